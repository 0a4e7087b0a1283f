/*
 * Installs the build tree into a temporary prefix and tests the result as a user would find it:
 * which files land where, what the LV2 descriptions say, and whether a host can load and play a
 * bundle of each format. The command runs in SetUpTestSuite, and its outcome and prefix are held
 * in statics that the tests only read, so their order does not matter. Each test first requires a
 * zero exit status in SetUp.
 */
#include "tests/install/InstallTestSupport.h"
#include "tests/support/HostHarness.h"
#include "tests/support/JuceTestEnvironment.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

QOR_JUCE_TEST_ENVIRONMENT();

using namespace installtest;
using hosttest::Format;

namespace
{
/** `cmake --install` of the Release build into a temporary prefix, once per process. */
class CMakeInstall : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        prefix = std::make_unique<TempDir>();

        // `cmake --install` records what it installed in the build tree's
        // install_manifest.txt; a user's own record of a real install must survive this
        // test, including when several of these tests run at once.
        const fs::path build = QOR_BUILD_DIR;
        const auto record = build / "install_manifest.txt";
        // flock waits until no other process holds the lock. O_CLOEXEC keeps the descriptor out of
        // the cmake child, since a copy there would hold the lock as well.
        const auto lock = ::open ((build / ".qor-install-test.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
        if (lock >= 0)
            ::flock (lock, LOCK_EX);
        // Read under the lock, or the record of another test's install could be taken for the
        // user's own.
        const bool hadRecord = fs::exists (record);
        const auto previous = hadRecord ? readFile (record) : std::string();

        install = std::make_unique<CommandResult> (runCommand (shellQuoted (QOR_CMAKE_COMMAND) + " --install " +
                                                               shellQuoted (build.string()) + " --prefix " +
                                                               shellQuoted (prefix->path().string())));
        // Put back before the lock is released; where there was no record, the one this install
        // wrote is removed.
        if (hadRecord)
            writeFile (record, previous);
        else
            fs::remove (record);
        if (lock >= 0)
            ::close (lock);
    }

    static void TearDownTestSuite()
    {
        install.reset();
        prefix.reset();
    }

    // A fatal failure in SetUp keeps the test body from running, so the tests need not expect a
    // half-filled prefix.
    void SetUp() override { ASSERT_EQ (install->status, 0) << install->output; }

    static fs::path root() { return prefix->path(); }

    /** Loads an installed bundle, plays noise through it and checks that the code that
        ran is the installed copy's (its shared object is mapped from the prefix). */
    static void loadsAndPlays (const fs::path& bundle, Format format, const char* target)
    {
        // Declared before the plug-in so that it is destroyed after it.
        hosttest::PluginHost host;
        juce::String error;
        auto plugin = host.loadBundle (bundle.string(), format, hosttest::lv2UriOf (target), error);
        ASSERT_NE (plugin, nullptr) << error;
        ASSERT_TRUE (plugin->prepare (48000.0, 512));

        const auto input = testsupport::makeNoise (48000, 2, 7, 0.25f);
        const auto output = plugin->process (input, 512);
        EXPECT_TRUE (testsupport::allFinite (output));
        // A low bar of 5 % of the input's level: silence fails, while the effect may still change
        // the level.
        EXPECT_GT (testsupport::rms (output, 0, 24000), testsupport::rms (input, 0) * 0.05);

        // Linux lists the files mapped into the process here, so it must be read while the plug-in
        // is loaded. The build tree holds the same bundles, and only the path tells which copy
        // ran.
        const auto maps = readFile ("/proc/self/maps");
        EXPECT_NE (maps.find (bundle.string()), std::string::npos)
            << "the plug-in's code was not loaded from " << bundle;
    }

    static inline std::unique_ptr<TempDir> prefix;
    static inline std::unique_ptr<CommandResult> install;
};
} // namespace

TEST_F (CMakeInstall, EveryBundleAndProgramLandsBelowThePrefixWhereHostsLook)
{
    std::set<std::string> expected;
    for (const auto& product : products)
    {
        const std::string name = product.name;
        SCOPED_TRACE (name);

        const auto vst3 = root() / "lib/vst3" / (name + ".vst3");
        EXPECT_TRUE (fs::is_regular_file (vst3 / "Contents/x86_64-linux" / (name + ".so")));
        EXPECT_TRUE (sameContents (hosttest::bundlePath (product.target, Format::VST3).toStdString(), vst3));

        const auto lv2 = root() / "lib/lv2" / (name + ".lv2");
        EXPECT_TRUE (fs::is_regular_file (lv2 / "manifest.ttl"));
        EXPECT_TRUE (fs::is_regular_file (lv2 / ("lib" + name + ".so")));
        EXPECT_TRUE (sameContents (hosttest::bundlePath (product.target, Format::LV2).toStdString(), lv2));

        const auto program = root() / "bin" / name;
        ASSERT_TRUE (fs::is_regular_file (program));
        EXPECT_NE (fs::status (program).permissions() & fs::perms::owner_exec, fs::perms::none);

        expected.insert ({"lib/vst3/" + name + ".vst3", "lib/lv2/" + name + ".lv2", "bin/" + name});
    }

    // Nothing else lands in the three folders, and nothing outside them.
    std::set<std::string> found;
    // Not recursive, so a bundle, which is a folder, counts as one entry.
    for (const auto* folder : {"lib/vst3", "lib/lv2", "bin"})
        for (const auto& entry : fs::directory_iterator (root() / folder))
            found.insert (fs::relative (entry.path(), root()).string());
    EXPECT_EQ (found, expected);

    std::set<std::string> top;
    for (const auto& entry : fs::directory_iterator (root()))
        top.insert (entry.path().filename().string());
    for (const auto& entry : fs::directory_iterator (root() / "lib"))
        top.insert ("lib/" + entry.path().filename().string());
    EXPECT_EQ (top, (std::set<std::string>{"bin", "lib", "lib/lv2", "lib/vst3"}));

    // --prefix moves everything: each file CMake reports installing is below it.
    std::istringstream lines (install->output);
    int reported = 0;
    for (std::string line; std::getline (lines, line);)
        for (const std::string tag : {"-- Installing: ", "-- Up-to-date: "})
            if (line.rfind (tag, 0) == 0)
            {
                ++reported;
                // Holds only where the prefix starts right behind the tag: "-- Installing: " is 15
                // characters long, so the path must begin at index 15. The trailing slash rules
                // out a sibling folder whose name merely begins like the prefix.
                EXPECT_EQ (line.rfind (root().string() + "/", tag.size()), tag.size()) << line;
            }
    // Without a minimum, output that matched neither tag would pass unchecked.
    EXPECT_GE (reported, 18);
}

TEST_F (CMakeInstall, TheInstalledLv2BundlesOfferEachItemAtItsOwnValue)
{
    expectLv2ChoicesAsBuilt (root() / "lib/lv2");
}

TEST_F (CMakeInstall, TheInstalledLv2BundlesNameTheirAuthorWithoutAnEmptyAddress)
{
    expectLv2AuthorsWithoutEmptyUris (root() / "lib/lv2");
}

TEST_F (CMakeInstall, AHostLoadsTheInstalledVst3)
{
    loadsAndPlays (root() / "lib/vst3/QOR Melisna.vst3", Format::VST3, "QORMelisna");
}

TEST_F (CMakeInstall, AHostLoadsTheInstalledLv2)
{
    loadsAndPlays (root() / "lib/lv2/QOR Melisna EQ Module.lv2", Format::LV2, "QOREQModule");
}
