/*
 * Runs the install script against throwaway folders and checks what it copies, refuses, replaces
 * and removes. The first test installs the real build's artefacts; the FakeBuild tests use a tiny
 * tree with one product, where changed, failed and missing items can be staged. A typical test
 * runs the script, compares the destinations with the build tree, then uninstalls and compares the
 * folder with its earlier state. Every run passes --no-build, so the artefacts must exist
 * beforehand.
 */
#include "tests/install/InstallTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace installtest;

namespace
{
/** The built artefacts, as the build lists them: "<format> <path>" per line. */
struct Artefact
{
    std::string format;
    fs::path path;
};

std::vector<Artefact> builtArtefacts()
{
    // Each line is split at its first space only, so a path may contain spaces: "standalone /b/QOR
    // Melisna" gives "standalone" and "/b/QOR Melisna". Lines without a space are skipped.
    std::vector<Artefact> result;
    std::istringstream lines (readFile (fs::path (QOR_BUILD_DIR) / "qor-deliverables.txt"));
    for (std::string line; std::getline (lines, line);)
        if (const auto space = line.find (' '); space != std::string::npos)
            result.push_back ({line.substr (0, space), line.substr (space + 1)});
    return result;
}

fs::path userDestination (const fs::path& home, const Artefact& a)
{
    // Any format other than vst3 and lv2 counts as a program and goes to .local/bin.
    const auto folder = a.format == "vst3" ? home / ".vst3" : a.format == "lv2" ? home / ".lv2" : home / ".local/bin";
    return folder / a.path.filename();
}

/** Things a user already had: another maker's plug-ins and program, and their own
    presets in the data folder. */
void fillWithOtherFiles (const fs::path& home)
{
    writeFile (home / ".vst3/Other Maker.vst3/Contents/x86_64-linux/Other Maker.so", "not ours");
    writeFile (home / ".lv2/other.lv2/manifest.ttl", "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n");
    writeFile (home / ".local/bin/other-tool", "#!/bin/sh\n");
    writeFile (home / ".local/share/QOR/QOR Melisna/Pop/My Voice.preset", "<preset/>");
}

// The build folder is quoted here, but `extra` is appended as it stands, so callers pass it ready
// for the shell.
std::string args (const std::string& extra, const fs::path& buildDir = QOR_BUILD_DIR)
{
    return "--user --no-build --build-dir " + shellQuoted (buildDir.string()) + (extra.empty() ? "" : " " + extra);
}
} // namespace

TEST (UserInstall, InstallsTheBuiltArtefactsRepeatsWithoutChangesAndUninstallsToThePreviousState)
{
    const auto artefacts = builtArtefacts();
    // Six products in three formats each. The check also stops the test when the list is absent or
    // empty, as the loop below would then pass without comparing anything.
    ASSERT_EQ (artefacts.size(), 18u);

    TempDir home;
    fillWithOtherFiles (home.path());
    // Taken after the user's own files are in place, so the final comparison covers their inodes
    // and times as well as their contents.
    const auto before = snapshot (home.path());

    const auto first = runInstallScript (home.path(), args (""));
    ASSERT_EQ (first.status, 0) << first.output;
    for (const auto& a : artefacts)
    {
        const auto dest = userDestination (home.path(), a);
        EXPECT_TRUE (sameContents (a.path, dest)) << dest;
        // sameContents compares names and bytes but not modes, so the executable bit needs its own
        // check.
        if (a.format == "standalone")
        {
            EXPECT_NE (fs::status (dest).permissions() & fs::perms::owner_exec, fs::perms::none) << dest;
        }
    }
    expectLv2ChoicesAsBuilt (home.path() / ".lv2");

    const auto installed = snapshot (home.path());
    // Nothing has changed since the first run, so this one must not rewrite anything: even a copy
    // with identical bytes would show up through its inode or modification time.
    const auto second = runInstallScript (home.path(), args (""));
    EXPECT_EQ (second.status, 0) << second.output;
    EXPECT_EQ (installed, snapshot (home.path())) << describeDifference (installed, snapshot (home.path()));

    const auto removed = runInstallScript (home.path(), args ("--uninstall"));
    EXPECT_EQ (removed.status, 0) << removed.output;
    EXPECT_EQ (before, snapshot (home.path())) << describeDifference (before, snapshot (home.path()));
}

/** A stand-in build tree with one small product, so that failures can be staged
    without touching the real build. */
class FakeBuild : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeBuild ("v1");
        fs::create_directories (home.path());
    }

    /** `bigPart` bytes go into the VST3's shared object (a copy limited in file size
        fails on it). */
    void writeBuild (const std::string& version, size_t bigPart = 1000)
    {
        // Calling this again overwrites the same tree, which stands for a newer build. The version
        // is part of each item's contents, so going from "v1" to "v2" changes all three.
        const auto b = build.path();
        writeFile (b / "A.vst3/Contents/x86_64-linux/A.so", version + std::string (bigPart, 'x'));
        writeFile (b / "A.lv2/manifest.ttl", "manifest " + version);
        writeFile (b / "A.lv2/libA.so", "lv2 " + version);
        writeFile (b / "A", "#!/bin/sh\necho " + version + "\n");
        // writeFile does not make a file executable, so the program gets its mode here, rwx--x--x.
        fs::permissions (b / "A", fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        // The list has the same form that builtArtefacts reads: a format, a space and an absolute
        // path.
        writeFile (b / "qor-deliverables.txt", "vst3 " + (b / "A.vst3").string() + "\nlv2 " + (b / "A.lv2").string() +
                                                   "\nstandalone " + (b / "A").string() + "\n");
    }

    CommandResult install (const std::string& extra = {}, const std::string& preamble = {})
    {
        return runInstallScript (home.path(), args (extra, build.path()), preamble);
    }

    fs::path vst3() const { return home.path() / ".vst3/A.vst3"; }
    fs::path lv2() const { return home.path() / ".lv2/A.lv2"; }
    fs::path program() const { return home.path() / ".local/bin/A"; }

    /** Hidden temporary copies left next to the destinations. */
    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> found;
        // A failed or refused run may not have created every folder, and iterating over an absent
        // one would throw.
        for (const auto* folder : {".vst3", ".lv2", ".local/bin"})
            if (fs::is_directory (home.path() / folder))
                for (const auto& e : fs::directory_iterator (home.path() / folder))
                    if (e.path().filename().string().rfind (".", 0) == 0)
                        found.push_back (e.path().string());
        return found;
    }

    // gtest makes a new fixture object for each test, so every test starts with its own build tree
    // and an empty home.
    TempDir build, home;
};

TEST_F (FakeBuild, AnItemOfTheSameNameThatItDidNotInstallIsLeftAloneUnlessForced)
{
    writeFile (program(), "someone else's program");
    writeFile (home.path() / ".vst3/Other.vst3/x", "other");
    const auto before = snapshot (home.path());

    // A refused item makes the whole run report failure, although the other two items are
    // installed.
    const auto refused = install();
    EXPECT_NE (refused.status, 0);
    EXPECT_NE (refused.output.find ("left alone"), std::string::npos) << refused.output;
    EXPECT_NE (refused.output.find (program().string()), std::string::npos) << refused.output;
    EXPECT_EQ (readFile (program()), "someone else's program");
    EXPECT_TRUE (sameContents (build.path() / "A.vst3", vst3())); // the rest is installed
    EXPECT_TRUE (sameContents (build.path() / "A.lv2", lv2()));

    // Removing takes only what was installed: the other program stays.
    ASSERT_EQ (install ("--uninstall").status, 0);
    // `before` already holds the other program, so equality shows that it was neither removed nor
    // rewritten.
    EXPECT_EQ (before, snapshot (home.path())) << describeDifference (before, snapshot (home.path()));

    // The other program is still in the way after the uninstall, so this run meets the same
    // conflict and only --force differs.
    const auto forced = install ("--force");
    EXPECT_EQ (forced.status, 0) << forced.output;
    EXPECT_NE (forced.output.find ("replacing"), std::string::npos) << forced.output;
    EXPECT_TRUE (sameContents (build.path() / "A", program()));
}

TEST_F (FakeBuild, AnInstalledItemChangedSinceIsNeitherOverwrittenNorRemoved)
{
    ASSERT_EQ (install().status, 0);
    // This edits the installed copy, not the build, so the file no longer matches what the script
    // put there.
    writeFile (vst3() / "Contents/x86_64-linux/A.so", "patched by the user");
    writeBuild ("v2");

    const auto again = install();
    EXPECT_NE (again.status, 0);
    EXPECT_EQ (readFile (vst3() / "Contents/x86_64-linux/A.so"), "patched by the user");
    EXPECT_TRUE (sameContents (build.path() / "A.lv2", lv2())) << "unchanged items still update";

    const auto removed = install ("--uninstall");
    // Unlike an install that refuses an item, an uninstall that leaves one behind still counts as
    // a success.
    EXPECT_EQ (removed.status, 0) << removed.output;
    EXPECT_NE (removed.output.find ("left in place"), std::string::npos) << removed.output;
    EXPECT_EQ (readFile (vst3() / "Contents/x86_64-linux/A.so"), "patched by the user");
    EXPECT_FALSE (fs::exists (lv2()));
    EXPECT_FALSE (fs::exists (program()));
}

TEST_F (FakeBuild, AFailedCopyLeavesNoHalfCopiedBundleAndKeepsThePreviousInstall)
{
    // A file-size limit kills the copy part-way through the 2 MB shared object.
    const std::string limit = "ulimit -f 256";
    // 2 << 20 is 2097152 bytes. The limit of 256 blocks is 131072 or 262144 bytes, depending on
    // whether the shell counts 512 or 1024 to a block, so this file exceeds it while the small
    // items fit.
    writeBuild ("v1", 2 << 20);

    const auto fresh = install ({}, limit);
    EXPECT_NE (fresh.status, 0);
    EXPECT_FALSE (fs::exists (vst3()));
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE (leftovers().empty()) << leftovers().front();
    EXPECT_TRUE (sameContents (build.path() / "A.lv2", lv2())); // the small items made it

    // A good install, then a failed update: the installed v1 stays whole.
    ASSERT_EQ (install().status, 0);
    writeBuild ("v2", 2 << 20);
    const auto update = install ({}, limit);
    EXPECT_NE (update.status, 0);
    // The expected string is rebuilt in full, so a truncated file or a mixture of the two versions
    // would fail.
    EXPECT_EQ (readFile (vst3() / "Contents/x86_64-linux/A.so"), "v1" + std::string (2 << 20, 'x'));
    EXPECT_TRUE (leftovers().empty()) << leftovers().front();

    // What did get installed is still on record and goes with --uninstall.
    const auto removed = install ("--uninstall");
    EXPECT_EQ (removed.status, 0) << removed.output;
    // The home folder started empty, so the folders and records that the installs created must be
    // gone too.
    EXPECT_TRUE (fs::is_empty (home.path())) << describeDifference ({}, snapshot (home.path()));
}

TEST_F (FakeBuild, MissingArtefactsStopItBeforeAnythingIsCopied)
{
    // The deliverables list still names this bundle, so the script is told of an artefact that
    // does not exist.
    fs::remove_all (build.path() / "A.lv2");
    const auto result = install();
    EXPECT_NE (result.status, 0);
    EXPECT_NE (result.output.find ("not built"), std::string::npos) << result.output;
    // The VST3 and the program are present in the build, yet they must not be copied either.
    EXPECT_TRUE (fs::is_empty (home.path())) << describeDifference ({}, snapshot (home.path()));
}

TEST_F (FakeBuild, APrefixInstallUsesTheSameFoldersAsCMakeAndRemovesCleanly)
{
    TempDir prefix;
    // This local string hides the helper args(), which would add --user to the command.
    const auto args = "--no-build --build-dir " + shellQuoted (build.path().string()) + " --prefix " +
                      shellQuoted (prefix.path().string());
    const auto installed = runInstallScript (home.path(), args);
    ASSERT_EQ (installed.status, 0) << installed.output;
    EXPECT_TRUE (sameContents (build.path() / "A.vst3", prefix.path() / "lib/vst3/A.vst3"));
    EXPECT_TRUE (sameContents (build.path() / "A.lv2", prefix.path() / "lib/lv2/A.lv2"));
    EXPECT_TRUE (sameContents (build.path() / "A", prefix.path() / "bin/A"));
    // A prefix install must leave nothing in the home folder, not even a record of what it
    // installed.
    EXPECT_TRUE (fs::is_empty (home.path()));

    // The uninstall repeats the same prefix and build folder, so it acts on the tree installed
    // above.
    const auto removed = runInstallScript (home.path(), args + " --uninstall");
    EXPECT_EQ (removed.status, 0) << removed.output;
    EXPECT_TRUE (fs::is_empty (prefix.path())) << describeDifference ({}, snapshot (prefix.path()));
}
