/*
 * Checks that saving a preset either completes or leaves everything as it was: files on disk,
 * parameters, target state and current name. The tests take a snapshot, provoke a refusal or a
 * failed write, then compare the snapshot, the bytes of the old file and the folder listing.
 * Failures come from bad names, a name already taken, an injected write function that stops half
 * way, a root that is a plain file, and a small disk filled to the end. The last test calls the
 * file writer directly, without a manager.
 */
#include "PresetTestSupport.h"

#include "presets/AtomicFileWriter.h"

#include <sys/mount.h>

using namespace PresetTests;
using Service::AtomicFileWriter;
using Service::PresetManager;
using Service::PresetProduct;
using Service::PresetResult;
using Status = PresetResult::Status;

namespace
{
// Lists plain files of every extension, without entering subfolders, so a temporary file left
// behind by a write shows up next to the presets. Sorting makes the result independent of
// directory order, and a folder without files gives an empty array.
juce::StringArray filesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
        names.add (f.getFileName());
    names.sort (false);
    return names;
}

// Writes the first half of the bytes, then fails as a full disk would.
bool failHalfWay (juce::OutputStream& out, const void* data, size_t numBytes)
{
    // Some bytes must reach the stream before the failure, so that there is a partial result to
    // discard: of a 14-byte block, 7 are written.
    out.write (data, numBytes / 2);
    return false;
}

class SavePresets : public ::testing::Test
{
protected:
    SavePresets()
        : manager (std::make_unique<PresetManager> (processor.apvts, target, PresetProduct::mainPlugin()))
    {
    }

    juce::File root() const { return manager->getDefaultDirectory(); }
    Snapshot snapshot() { return takeSnapshot (processor, target, *manager); }

    // Declaration order matters: members are built from top to bottom, so the data home is in
    // place before the manager asks for its folder, and the processor and target exist before the
    // manager receives them. Destruction runs the other way, so the manager goes first.
    ScopedDataHome home;
    TinyProcessor processor;
    FakeChainTarget target;
    std::unique_ptr<PresetManager> manager;
};
} // namespace

TEST_F (SavePresets, ATypedNameIsANameNeverAPath)
{
    ASSERT_TRUE (manager->savePreset ("Before").wasSuccessful());
    const auto filesBefore = filesIn (root());

    // With the seven characters of ".preset" this makes a file name of 257, over the 255 bytes
    // that common file systems allow.
    const juce::String tooLong = juce::String::repeatedString ("x", 250);
    for (const auto& name :
         {juce::String(), juce::String ("   "), juce::String ("Pop/Lead"), juce::String ("../Lead"),
          juce::String ("/tmp/Lead"), juce::String ("Back\\slash"), juce::String ("."), juce::String (".."),
          juce::String (".hidden"), juce::String ("~"), juce::String ("~/Lead"), juce::String ("Line\nBreak"),
          juce::String ("Tab\tName"), juce::String ("Bell\x07"), juce::String ("Del\x7f"), tooLong})
    {
        const auto before = snapshot();
        // Overwrite mode rules out a refusal for an existing file, so the status has to come from
        // the name check itself.
        const auto result = manager->savePreset (name, PresetManager::SaveMode::overwrite);
        EXPECT_EQ (result.status, Status::invalidName) << name;
        EXPECT_TRUE (result.message.isNotEmpty()) << name;
        EXPECT_TRUE (snapshot() == before) << name;
        EXPECT_FALSE (manager->presetExists (name)) << name;
    }

    EXPECT_EQ (filesIn (root()), filesBefore);
    // "../Lead" taken as a path would have put its file in this parent folder.
    EXPECT_EQ (filesIn (root().getParentDirectory()), juce::StringArray());
    EXPECT_EQ (manager->getCurrentPresetName(), "Before");
}

TEST_F (SavePresets, DotsSpacesAndSymbolsStayPartOfTheName)
{
    for (const auto* name : {"Lead v1", "Lead v1.2", "R&B Vibes", "Ünïcödé Lead", "Lead.preset", "Mix (final) #2"})
    {
        // The literals hold UTF-8 bytes, and a juce::String built straight from a char pointer
        // expects plain ASCII, so the accented name needs the explicit conversion.
        const auto result = manager->savePreset (juce::String::fromUTF8 (name));
        ASSERT_TRUE (result.wasSuccessful()) << name << ": " << result.message;
        // The suffix is added even when the name already ends in it: "Lead.preset" is stored as
        // "Lead.preset.preset".
        EXPECT_TRUE (root().getChildFile (juce::String::fromUTF8 (name) + ".preset").existsAsFile()) << name;
        EXPECT_EQ (manager->getCurrentPresetName(), juce::String::fromUTF8 (name));
    }

    // Cutting a name at its last dot would turn "Lead v1.2" into "Lead v1" and make these two
    // presets collide.
    EXPECT_TRUE (manager->getAllPresets().contains ("Lead v1.2"));
    EXPECT_TRUE (manager->getAllPresets().contains ("Lead v1"));
    EXPECT_TRUE (manager->loadPreset ("Lead v1.2").wasSuccessful());

    // What a save dialog hands back keeps every dot the user typed.
    EXPECT_EQ (PresetManager::presetNameFromChosenFile (root().getChildFile ("Lead v1.2")), "Lead v1.2");
    EXPECT_EQ (PresetManager::presetNameFromChosenFile (root().getChildFile ("Lead v1.2.preset")), "Lead v1.2");

    // A folder the user moved to exists; a typed "a/b" comes back as b in a folder a that
    // does not, and the whole typed name is what the rules then refuse.
    ASSERT_TRUE (root().getChildFile ("Pop").createDirectory());
    EXPECT_EQ (PresetManager::presetNameFromChosenFile (root().getChildFile ("Pop/Lead")), "Lead");
    EXPECT_EQ (PresetManager::presetNameFromChosenFile (root().getChildFile ("a/b")), "a/b");
    // The name begins after the deepest folder that exists. Pop was created above and a was not,
    // so the result is "a/b/Lead", with the final ".preset" removed.
    EXPECT_EQ (PresetManager::presetNameFromChosenFile (root().getChildFile ("Pop/a/b/Lead.preset")), "a/b/Lead");
    const auto refused = manager->savePreset (PresetManager::presetNameFromChosenFile (root().getChildFile ("a/b")));
    EXPECT_FALSE (refused.wasSuccessful());
    EXPECT_TRUE (refused.message.contains ("cannot contain")) << refused.message;
    // The refused save must not have created the folder on its way, nor have kept only the last
    // part of the name.
    EXPECT_FALSE (root().getChildFile ("a").exists());
    EXPECT_FALSE (root().getChildFile ("b.preset").exists());
}

TEST_F (SavePresets, ReplacingAPresetNeedsConfirmation)
{
    processor.set ("gainDb", 1.0f);
    ASSERT_TRUE (manager->savePreset ("Warm Lead").wasSuccessful());
    const auto firstBytes = readBytes (root().getChildFile ("Warm Lead.preset"));
    ASSERT_TRUE (manager->savePreset ("Other").wasSuccessful());

    // Gain now differs from the stored 1.0, so a clash that wrote anyway would change the bytes
    // compared below.
    processor.set ("gainDb", 2.0f);
    EXPECT_TRUE (manager->presetExists ("Warm Lead"));
    const auto before = snapshot();
    const auto clash = manager->savePreset ("Warm Lead");
    EXPECT_EQ (clash.status, Status::alreadyExists);
    EXPECT_TRUE (clash.message.isNotEmpty());
    EXPECT_EQ (readBytes (root().getChildFile ("Warm Lead.preset")), firstBytes);
    EXPECT_TRUE (snapshot() == before);

    ASSERT_TRUE (manager->savePreset ("Warm Lead", PresetManager::SaveMode::overwrite).wasSuccessful());
    EXPECT_EQ (manager->getCurrentPresetName(), "Warm Lead");
    EXPECT_EQ (filesIn (root()), (juce::StringArray{"Other.preset", "Warm Lead.preset"}));

    // Moves gain away from both saved values. Only the overwritten file can bring back 2.0; the
    // first version would give 1.0.
    processor.set ("gainDb", 9.0f);
    ASSERT_TRUE (manager->loadPreset ("Warm Lead").wasSuccessful());
    EXPECT_FLOAT_EQ (processor.value ("gainDb"), 2.0f);
}

TEST_F (SavePresets, AFailedWriteKeepsTheOldFileAndTheCurrentName)
{
    ASSERT_TRUE (manager->savePreset ("Keep").wasSuccessful());
    const auto oldBytes = readBytes (root().getChildFile ("Keep.preset"));
    ASSERT_TRUE (manager->savePreset ("Current").wasSuccessful());

    // The manager still goes through the real AtomicFileWriter and only the step that puts out the
    // bytes is replaced, so the writer's own cleanup after a failure is exercised too.
    manager->setFileWriter ([] (const juce::File& file, const juce::MemoryBlock& bytes)
                            { return AtomicFileWriter::write (file, bytes, failHalfWay); });

    processor.set ("gainDb", -4.0f);
    const auto before = snapshot();
    // "Keep" exists and "Brand New" does not, which covers both a failed replacement and a failed
    // first write. Overwrite mode lets "Keep" get as far as the writer.
    for (const auto* name : {"Keep", "Brand New"})
    {
        const auto result = manager->savePreset (name, PresetManager::SaveMode::overwrite);
        EXPECT_EQ (result.status, Status::writeFailed) << name;
        EXPECT_TRUE (result.message.isNotEmpty());
        EXPECT_TRUE (snapshot() == before) << name;
    }

    EXPECT_EQ (readBytes (root().getChildFile ("Keep.preset")), oldBytes);
    EXPECT_EQ (filesIn (root()), (juce::StringArray{"Current.preset", "Keep.preset"})); // no temporary left
    EXPECT_EQ (manager->getCurrentPresetName(), "Current");
}

TEST (PresetSaveFailures, ARootThatCannotExistFailsEverySaveAndLoadCleanly)
{
    ScopedDataHome home;
    const auto blocker = home.folder.getChildFile ("not-a-folder");
    ASSERT_TRUE (blocker.replaceWithText ("a file where the presets should go"));
    // A plain file cannot contain folders, so no preset folder can be created beneath this root.
    // The redirection has to come before the manager is built.
    home.pointAt (blocker);

    TinyProcessor processor;
    FakeChainTarget target;
    PresetManager manager (processor.apvts, target, PresetProduct::mainPlugin());
    EXPECT_FALSE (manager.getDefaultDirectory().exists());

    processor.set ("gainDb", 3.0f);
    const auto before = takeSnapshot (processor, target, manager);

    const auto saved = manager.savePreset ("Lead");
    EXPECT_EQ (saved.status, Status::writeFailed);
    EXPECT_TRUE (saved.message.contains ("cannot be created"));
    EXPECT_FALSE (manager.loadPreset ("Lead").wasSuccessful());
    EXPECT_FALSE (manager.loadNextPreset().wasSuccessful());
    EXPECT_TRUE (manager.getAllPresets().isEmpty());
    EXPECT_TRUE (takeSnapshot (processor, target, manager) == before);
    EXPECT_EQ (blocker.loadFileAsString(), "a file where the presets should go");
}

namespace
{
/** A tiny tmpfs as the data folder, where the disk really runs full. */
class FullDisk : public ::testing::Test
{
protected:
    // Mounting needs privileges that many machines withhold, in which case the test is skipped.
    // The mounted flag is set only after success, because TearDown runs after a skip as well and
    // must not unmount what was never mounted.
    void SetUp() override
    {
        mountPoint = home.folder.getChildFile ("small-disk");
        ASSERT_TRUE (mountPoint.createDirectory().wasOk());
        if (mount ("tmpfs", mountPoint.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=128k") != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here; the injected write failure covers this path";
        mounted = true;
        home.pointAt (mountPoint);
    }

    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the mount is gone by the
        // time the temporary home is.
        if (mounted)
            umount (mountPoint.getFullPathName().toRawUTF8());
    }

    static void fillUp (const juce::File& folder)
    {
        juce::FileOutputStream filler (folder.getChildFile ("filler.bin"));
        juce::HeapBlock<char> chunk (4096, true);
        // The 1000 rounds are only a ceiling: they would write about 4 MB, while 128 KiB is used
        // up after at most 32 chunks. Flushing each time pushes the data out of the stream's
        // buffer, so a full disk shows in the status and ends the loop on the next round.
        for (int i = 0; i < 1000 && filler.write (chunk, 4096) && filler.getStatus().wasOk(); ++i)
            filler.flush();
    }

    ScopedDataHome home;
    juce::File mountPoint;
    bool mounted = false;
};
} // namespace

TEST_F (FullDisk, SavesFailWithoutHarmingThePresetTheyWouldReplace)
{
    TinyProcessor processor;
    FakeChainTarget target;
    PresetManager manager (processor.apvts, target, PresetProduct::mainPlugin());
    ASSERT_TRUE (manager.savePreset ("Keep").wasSuccessful());
    const auto keepFile = manager.getDefaultDirectory().getChildFile ("Keep.preset");
    const auto oldBytes = readBytes (keepFile);
    ASSERT_TRUE (manager.savePreset ("Current").wasSuccessful());

    // Filled only now, because the two presets above need room to be saved first.
    fillUp (mountPoint);

    processor.set ("gainDb", 7.0f);
    const auto before = takeSnapshot (processor, target, manager);
    for (const auto* name : {"Keep", "Brand New"})
    {
        const auto result = manager.savePreset (name, PresetManager::SaveMode::overwrite);
        EXPECT_EQ (result.status, Status::writeFailed) << name;
        EXPECT_TRUE (takeSnapshot (processor, target, manager) == before) << name;
    }

    EXPECT_EQ (readBytes (keepFile), oldBytes);
    // The filler lies directly in the mount point, outside the preset folder, so it does not
    // appear in this listing.
    EXPECT_EQ (filesIn (manager.getDefaultDirectory()), (juce::StringArray{"Current.preset", "Keep.preset"}));
    EXPECT_TRUE (manager.loadPreset ("Keep").wasSuccessful());
}

TEST (AtomicFileWriting, ReplacesWholeOrNotAtAll)
{
    ScopedDataHome home;
    const auto target = home.folder.getChildFile ("file.preset");
    // The sizes count the characters without the terminating zero: 14 and 23.
    juce::MemoryBlock first ("first contents", 14), second ("second, longer contents", 23);

    ASSERT_TRUE (AtomicFileWriter::write (target, first).wasOk());
    EXPECT_EQ (readBytes (target), first);
    ASSERT_TRUE (AtomicFileWriter::write (target, second).wasOk());
    EXPECT_EQ (readBytes (target), second);

    // Seven of the 14 bytes go out before the failure, yet the target must keep its 23 earlier
    // bytes and nothing else may remain in the folder.
    EXPECT_TRUE (AtomicFileWriter::write (target, first, failHalfWay).failed());
    EXPECT_EQ (readBytes (target), second);
    EXPECT_EQ (filesIn (home.folder), juce::StringArray{"file.preset"});

    // The writer does not create missing parent folders; it reports failure and leaves the path
    // absent.
    EXPECT_TRUE (AtomicFileWriter::write (home.folder.getChildFile ("missing/file.preset"), first).failed());
    EXPECT_FALSE (home.folder.getChildFile ("missing").exists());

    const auto folderInTheWay = home.folder.getChildFile ("folder.preset");
    ASSERT_TRUE (folderInTheWay.createDirectory().wasOk());
    EXPECT_TRUE (AtomicFileWriter::write (folderInTheWay, first).failed());
    EXPECT_TRUE (folderInTheWay.isDirectory());
}
