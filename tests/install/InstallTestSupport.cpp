/*
 * Runs shell commands, records folder trees as text and compares installed bundles with built
 * ones, so tests can judge the install script by what it leaves on disk. Script runs go through
 * runInstallScript to runCommand, which hands back status and output and leaves the verdict to the
 * caller. A tree's state is a map from relative path to a description string, so two states
 * compare with == and describeDifference explains a mismatch. The LV2 checks report through
 * gtest's own macros, so they belong inside a running test.
 */
#include "tests/install/InstallTestSupport.h"
#include "tests/support/HostHarness.h"
#include "tests/support/Lv2Enumerations.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace installtest
{
TempDir::TempDir()
{
    // mkdtemp overwrites the six X's in place, so it needs this writable string, which afterwards
    // holds the real folder name.
    auto pattern = (fs::temp_directory_path() / "qor-install-test.XXXXXX").string();
    if (::mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot create a temporary folder");
    dir = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the whole test program.
    std::error_code ignored;
    fs::remove_all (dir, ignored);
}

std::string shellQuoted (const std::string& text)
{
    // Inside single quotes the shell takes everything literally except the quote itself, so each
    // one closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'. Empty
    // text becomes '', still one argument.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string ("'\\''") : std::string (1, c);
    return quoted + "'";
}

CommandResult runCommand (const std::string& command)
{
    CommandResult result;
    // popen's pipe carries stdout alone, so stderr is redirected into it. The redirection applies
    // to the last command of the text, which for runInstallScript is the script and not the
    // preamble.
    auto* pipe = ::popen ((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;

    // The pipe is read to its end before pclose, so a command with much output neither blocks on a
    // full pipe nor loses its reader.
    std::array<char, 4096> chunk{};
    while (auto n = std::fread (chunk.data(), 1, chunk.size(), pipe))
        result.output.append (chunk.data(), n);

    const auto status = ::pclose (pipe);
    result.status = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    return result;
}

CommandResult runInstallScript (const fs::path& home, const std::string& arguments, const std::string& preamble)
{
    // Joined with &&, the script starts only if the preamble succeeds, and it inherits limits set
    // there.
    std::string command = preamble.empty() ? std::string() : preamble + " && ";
    command += "env -u XDG_DATA_HOME HOME=" + shellQuoted (home.string()) + " bash " +
               shellQuoted (QOR_INSTALL_SCRIPT) + " " + arguments;
    return runCommand (command);
}

Snapshot snapshot (const fs::path& root)
{
    Snapshot result;
    for (const auto& entry : fs::recursive_directory_iterator (root))
    {
        struct stat info
        {
        };
        // lstat describes a symbolic link itself, not its target.
        if (::lstat (entry.path().c_str(), &info) != 0)
            continue;

        std::ostringstream d;
        // The mode includes the file type bits, and the inode reveals a file replaced by an
        // identical copy.
        d << "mode " << std::oct << info.st_mode << std::dec << " inode " << info.st_ino;
        // A folder's own time changes whenever something is added to it and taken out
        // again; its entries show what matters.
        if (! S_ISDIR (info.st_mode))
            d << " size " << info.st_size << " mtime " << info.st_mtim.tv_sec << "." << info.st_mtim.tv_nsec;
        // Larger files are judged by inode, size and modification time alone, which keeps the
        // snapshot small.
        if (S_ISREG (info.st_mode) && info.st_size < 4096)
            d << " contents [" << readFile (entry.path()) << "]";
        result[fs::relative (entry.path(), root).string()] = d.str();
    }
    return result;
}

std::string describeDifference (const Snapshot& expected, const Snapshot& actual)
{
    std::ostringstream d;
    for (const auto& [path, what] : expected)
    {
        const auto found = actual.find (path);
        if (found == actual.end())
            d << "  gone:    " << path << "\n";
        else if (found->second != what)
            d << "  changed: " << path << " (" << what << " -> " << found->second << ")\n";
    }
    // The first loop has reported missing and changed entries, so only names new in `actual`
    // remain.
    for (const auto& [path, what] : actual)
        if (expected.count (path) == 0)
            d << "  added:   " << path << "\n";
    return d.str();
}

static bool sameFileBytes (const fs::path& a, const fs::path& b)
{
    if (fs::file_size (a) != fs::file_size (b))
        return false;
    std::ifstream ia (a, std::ios::binary), ib (b, std::ios::binary);
    std::array<char, 1 << 16> ca{}, cb{};
    // The last read comes up short and ends the loop after its bytes are compared: 70000 bytes are
    // read as 65536, then 4464.
    while (ia && ib)
    {
        ia.read (ca.data(), ca.size());
        ib.read (cb.data(), cb.size());
        if (ia.gcount() != ib.gcount() || ! std::equal (ca.begin(), ca.begin() + ia.gcount(), cb.begin()))
            return false;
    }
    return true;
}

bool sameContents (const fs::path& original, const fs::path& copy)
{
    if (fs::is_regular_file (original))
        return fs::is_regular_file (copy) && sameFileBytes (original, copy);
    if (! fs::is_directory (copy))
        return false;

    std::map<std::string, fs::path> left, right;
    for (const auto& e : fs::recursive_directory_iterator (original))
        left[fs::relative (e.path(), original).string()] = e.path();
    for (const auto& e : fs::recursive_directory_iterator (copy))
        right[fs::relative (e.path(), copy).string()] = e.path();
    // With equal counts, finding every left name on the right proves that the copy has no extra
    // entries.
    if (left.size() != right.size())
        return false;
    for (const auto& [name, path] : left)
    {
        const auto other = right.find (name);
        if (other == right.end() || fs::is_directory (path) != fs::is_directory (other->second))
            return false;
        if (fs::is_regular_file (path) && ! sameFileBytes (path, other->second))
            return false;
    }
    return true;
}

void writeFile (const fs::path& file, const std::string& contents)
{
    fs::create_directories (file.parent_path());
    // The temporary stream closes at the end of the statement, so the contents are written out
    // before a caller starts the script.
    std::ofstream (file, std::ios::binary) << contents;
}

std::string readFile (const fs::path& file)
{
    std::ifstream in (file, std::ios::binary);
    return {std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>()};
}
void expectLv2ChoicesAsBuilt (const fs::path& lv2Folder)
{
    for (const auto& product : products)
    {
        SCOPED_TRACE (product.name);
        const auto uri = hosttest::lv2UriOf (product.target).toStdString();
        const auto built =
            lv2test::readEnumerations (hosttest::bundlePath (product.target, hosttest::Format::LV2).toStdString(), uri);
        const auto installed =
            lv2test::readEnumerations ((lv2Folder / (std::string (product.name) + ".lv2")).string(), uri);
        // Both reads must succeed first, since two failed reads could otherwise compare as equal.
        ASSERT_EQ (built.error, "");
        ASSERT_EQ (installed.error, "");
        ASSERT_FALSE (installed.enumerations.empty());
        EXPECT_TRUE (installed.enumerations == built.enumerations);
        for (const auto& e : installed.enumerations)
        {
            SCOPED_TRACE (e.uri);
            // Our choices and toggles step by one from their minimum: item k sits at
            // minimum + k (JUCE's own points would run from 0 to 1 instead).
            ASSERT_EQ (e.points.size(), static_cast<size_t> (e.maximum - e.minimum) + 1);
            // With minimum 0 and maximum 3 there must be four points, with values 0, 1, 2 and 3.
            for (size_t k = 0; k < e.points.size(); ++k)
                EXPECT_EQ (e.points[k].value, e.minimum + static_cast<float> (k)) << e.points[k].label;
        }
    }
}

void expectLv2AuthorsWithoutEmptyUris (const fs::path& lv2Folder)
{
    for (const auto& product : products)
    {
        SCOPED_TRACE (product.name);
        const auto bundle = lv2Folder / (std::string (product.name) + ".lv2");
        int turtleFiles = 0;
        for (const auto& entry : fs::directory_iterator (bundle))
            if (entry.path().extension() == ".ttl")
            {
                ++turtleFiles;
                EXPECT_EQ (readFile (entry.path()).find ("<>"), std::string::npos) << entry.path().filename();
            }
        EXPECT_GE (turtleFiles, 2); // the manifest and the plug-in's description at least

        const auto author = lv2test::readAuthor (bundle.string(), hosttest::lv2UriOf (product.target).toStdString());
        ASSERT_EQ (author.error, "");
        EXPECT_EQ (author.name, "QOR");
        EXPECT_EQ (author.email, "");
        EXPECT_EQ (author.homepage, "");
    }
}
} // namespace installtest
