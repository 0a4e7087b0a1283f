/*
 * Checks which folders a preset manager creates, which files in them it lists and which it agrees
 * to load. Each test first redirects the data home with ScopedDataHome; that has to come before a
 * PresetManager is built, because its constructor creates folders under the root in force at that
 * moment. Tests then plant files with touchPreset and read the outcome through getAllPresets,
 * getPresetMenu and loadPreset. The main product has a tree of categories and key folders, while
 * the module products use a flat root.
 */
#include "PresetTestSupport.h"

#include "params/MainParamIDs.h"

#include <filesystem>

using namespace PresetTests;
using Service::PresetFolder;
using Service::PresetManager;
using Service::PresetProduct;

namespace
{
// Looks at direct subfolders only. A missing folder also gives an empty list, so a check for
// emptiness does not by itself show that the folder exists. The sort is case-sensitive, as in
// sorted(), because findChildFiles promises no order and both sides of a comparison must be
// ordered alike.
juce::StringArray childFolderNames (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findDirectories, false))
        names.add (f.getFileName());
    names.sort (false);
    return names;
}

juce::StringArray sorted (juce::StringArray names)
{
    names.sort (false);
    return names;
}

// The path may contain folders and comes without its extension, the same form that loadPreset
// takes. An empty parameters element is enough to be listed and to load.
void touchPreset (const juce::File& root, const juce::String& relativePath)
{
    writeText (root.getChildFile (relativePath + ".preset"), "<parameters/>");
}
} // namespace

TEST (PresetFolders, RootFollowsXdgDataHomeAndFallsBackToTheHomeFolder)
{
    ScopedDataHome home;
    EXPECT_EQ (PresetFolder::defaultRootFor ("QOR Melisna"), home.folder.getChildFile ("QOR/QOR Melisna"));

    // The XDG rules ignore relative paths.
    home.pointAt (juce::File());
    setenv ("XDG_DATA_HOME", "relative/place", 1);
    const auto fallback = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                              .getChildFile (".local/share/QOR/QOR Melisna EQ Module");
    // Only paths are compared here. No manager is built, so nothing gets created under the home
    // folder.
    EXPECT_EQ (PresetFolder::defaultRootFor ("QOR Melisna EQ Module"), fallback);
}

TEST (PresetFolders, FirstInstanceBuildsTheTreeAndLaterOnesCreateNothing)
{
    ScopedDataHome home;
    TinyProcessor processor;
    FakeChainTarget target;
    const auto root = PresetFolder::defaultRootFor ("QOR Melisna");
    ASSERT_FALSE (root.exists());

    {
        PresetManager first (processor.apvts, target, PresetProduct::mainPlugin());
        EXPECT_EQ (first.getDefaultDirectory(), root);
    }

    juce::StringArray expectedCategories;
    for (const auto& name : directories)
        expectedCategories.add (name);
    EXPECT_EQ (childFolderNames (root), sorted (expectedCategories));
    EXPECT_EQ (childFolderNames (root.getChildFile ("Major")), sorted (PresetFolder::keyFolders));
    EXPECT_EQ (childFolderNames (root.getChildFile ("Minor")), sorted (PresetFolder::keyFolders));
    EXPECT_TRUE (childFolderNames (root.getChildFile ("Pop")).isEmpty());

    // An emptied "Major" stays empty; a deleted "Minor" comes back whole; a deleted key
    // folder inside an existing scale folder is not recreated.
    for (const auto& key : PresetFolder::keyFolders)
        ASSERT_TRUE (root.getChildFile ("Major").getChildFile (key).deleteRecursively());
    ASSERT_TRUE (root.getChildFile ("Minor").deleteRecursively());
    // Adding or removing an entry sets a folder's modification time to the present. With the time
    // moved back an hour, a write into Pop by the second manager would show.
    const auto marker = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    root.getChildFile ("Pop").setLastModificationTime (marker);

    PresetManager second (processor.apvts, target, PresetProduct::mainPlugin());
    EXPECT_TRUE (childFolderNames (root.getChildFile ("Major")).isEmpty());
    EXPECT_EQ (childFolderNames (root.getChildFile ("Minor")), sorted (PresetFolder::keyFolders));
    // Both times are cut to whole seconds, as the file system may not keep the milliseconds: 5300
    // and 5000 both become 5.
    EXPECT_EQ (root.getChildFile ("Pop").getLastModificationTime().toMilliseconds() / 1000,
               marker.toMilliseconds() / 1000);
}

TEST (PresetFolders, ModulesCreateOnlyTheirOwnRoot)
{
    ScopedDataHome home;
    TinyProcessor processor;
    FakeModuleTarget target;

    for (const auto& product :
         {PresetProduct::dynamicsModule(), PresetProduct::eqModule(), PresetProduct::distortionModule(),
          PresetProduct::timeModule(), PresetProduct::fxModule()})
    {
        PresetManager manager (processor.apvts, target, product);
        EXPECT_EQ (manager.getDefaultDirectory(), home.folder.getChildFile ("QOR").getChildFile (product.folderName));
        // Needed beside the next check, which would also pass if the folder did not exist.
        EXPECT_TRUE (manager.getDefaultDirectory().isDirectory());
        EXPECT_TRUE (childFolderNames (manager.getDefaultDirectory()).isEmpty());
    }
}

TEST (PresetFolders, ListingKeepsOnlyThePlacesTheMenuShows)
{
    ScopedDataHome home;
    TinyProcessor processor;
    FakeChainTarget target;
    PresetManager manager (processor.apvts, target, PresetProduct::mainPlugin());
    const auto root = manager.getDefaultDirectory();

    // Major/Loose lies in a scale folder but in no key folder, and Pop/Old/Gone is one level too
    // deep for a category, so neither is listed.
    for (const auto* path : {"Warm Lead", "Pop/Bright", "Minor/C/Dark", "Major/Loose", "Pop/Old/Gone"})
        touchPreset (root, path);

    // Menu order: categories, Major keys, Minor keys, module categories, the root last.
    EXPECT_EQ (manager.getAllPresets(), (juce::StringArray{"Pop/Bright", "Minor/C/Dark", "Warm Lead"}));
}

TEST (PresetFolders, MenuMirrorsTheTreeInOrderWithItemPaths)
{
    ScopedDataHome home;
    TinyProcessor processor;
    FakeChainTarget target;
    PresetManager manager (processor.apvts, target, PresetProduct::mainPlugin());
    const auto root = manager.getDefaultDirectory();

    for (const auto* path : {"Song", "Pop/Song", "Male/b2", "Male/B10", "Male/a", "Major/F#/Song", "FX Presets/Wobble",
                             "Elsewhere/Hidden", "Pop/Deeper/Gone"})
        touchPreset (root, path);
    writeText (root.getChildFile ("Pop/Notes.txt"), "not a preset");
    // A folder with the preset extension must not pass for a file, hence the empty Rock section at
    // index 6.
    root.getChildFile ("Rock/Folder.preset").createDirectory();

    const auto menu = manager.getPresetMenu();
    // Labels can differ from folder names: files in "FX Presets" show under FX, and files directly
    // in the root under User Presets.
    const juce::StringArray labels{"Male",       "Female",     "Pop",     "HipHop", "R&B",
                                   "Electronic", "Rock",       "Major",   "Minor",  "Dynamics",
                                   "EQ",         "Saturation", "Spatial", "FX",     "User Presets"};
    ASSERT_EQ (menu.size(), (size_t) labels.size());
    for (size_t i = 0; i < menu.size(); ++i)
        EXPECT_EQ (menu[i].label, labels[(int) i]);

    const auto itemPaths = [] (const Service::PresetMenuSection& section)
    {
        juce::StringArray paths;
        for (const auto& item : section.items)
            paths.add (item.path);
        return paths;
    };

    // Names are compared without case and with digits read as numbers: 2 is less than 10, so b2
    // precedes B10. A plain character sort would give B10, a, b2.
    EXPECT_EQ (itemPaths (menu[0]), (juce::StringArray{"Male/a", "Male/b2", "Male/B10"}));
    EXPECT_EQ (itemPaths (menu[2]), (juce::StringArray{"Pop/Song"}));
    EXPECT_TRUE (menu[6].items.empty());
    ASSERT_EQ (menu[7].subSections.size(), 12u);
    ASSERT_EQ (menu[8].subSections.size(), 12u);
    EXPECT_EQ (menu[7].subSections[6].label, "F#");
    EXPECT_EQ (itemPaths (menu[7].subSections[6]), (juce::StringArray{"Major/F#/Song"}));
    EXPECT_EQ (menu[7].subSections[6].items[0].name, "Song");
    EXPECT_EQ (itemPaths (menu[13]), (juce::StringArray{"FX Presets/Wobble"}));
    EXPECT_EQ (itemPaths (menu[14]), (juce::StringArray{"Song"}));

    // The flat list is the menu read from top to bottom, with key folders unfolded in place and
    // empty sections leaving nothing.
    EXPECT_EQ (manager.getAllPresets(), (juce::StringArray{"Male/a", "Male/b2", "Male/B10", "Pop/Song", "Major/F#/Song",
                                                           "FX Presets/Wobble", "Song"}));
}

TEST (PresetFolders, EmptyOrMissingRootListsNothing)
{
    ScopedDataHome home;
    TinyProcessor processor;
    FakeChainTarget target;
    PresetManager manager (processor.apvts, target, PresetProduct::mainPlugin());
    // Takes the tree away while the manager is alive; listing has to cope with a root that is
    // gone.
    ASSERT_TRUE (manager.getDefaultDirectory().deleteRecursively());

    EXPECT_TRUE (manager.getAllPresets().isEmpty());
    const auto menu = manager.getPresetMenu();
    // The sections and keys are fixed and do not depend on the folders found on disk.
    EXPECT_EQ (menu.size(), 15u);
    EXPECT_EQ (menu[7].subSections.size(), 12u);
    EXPECT_FALSE (manager.loadPreset ("Anything").wasSuccessful());
}

TEST (PresetFolders, ModulesListOnlyRootFiles)
{
    ScopedDataHome home;
    TinyProcessor processor;
    FakeModuleTarget target;
    PresetManager manager (processor.apvts, target, PresetProduct::eqModule());
    const auto root = manager.getDefaultDirectory();

    for (const auto* path : {"Bright", "Air", "Pop/Inside", "Deep/Er/Still"})
        touchPreset (root, path);

    EXPECT_EQ (manager.getAllPresets(), (juce::StringArray{"Air", "Bright"}));
    const auto menu = manager.getPresetMenu();
    ASSERT_EQ (menu.size(), 1u);
    EXPECT_TRUE (menu[0].subSections.empty());
    // The file exists, but a module refuses a path below its root, whereas the main product
    // accepts nested paths.
    EXPECT_FALSE (manager.loadPreset ("Pop/Inside").wasSuccessful());
}

TEST (PresetFolders, FilesThatLeaveTheRootAreNeitherListedNorLoaded)
{
    ScopedDataHome home;
    TinyProcessor processor;
    FakeChainTarget target;
    PresetManager manager (processor.apvts, target, PresetProduct::mainPlugin());
    const auto root = manager.getDefaultDirectory();

    const auto outside = home.folder.getChildFile ("outside");
    touchPreset (outside, "Stolen");
    touchPreset (root, "Pop/Real");

    namespace fs = std::filesystem;
    const auto path = [] (const juce::File& f) { return fs::path (f.getFullPathName().toStdString()); };
    fs::create_symlink (path (outside.getChildFile ("Stolen.preset")), path (root.getChildFile ("Pop/Link.preset")));
    // A link that stays inside the root is an ordinary preset.
    fs::create_symlink (path (root.getChildFile ("Pop/Real.preset")),
                        path (root.getChildFile ("Dynamics Presets/Alias.preset")));
    // The manager has already made Rock, and a link cannot be created under a name that is taken.
    ASSERT_TRUE (root.getChildFile ("Rock").deleteRecursively());
    fs::create_directory_symlink (path (outside), path (root.getChildFile ("Rock")));

    EXPECT_EQ (manager.getAllPresets(), (juce::StringArray{"Pop/Real", "Dynamics Presets/Alias"}));
    EXPECT_TRUE (manager.loadPreset ("Dynamics Presets/Alias").wasSuccessful());
    // Being absent from the list is not enough, because loadPreset accepts a path that was never
    // listed.
    EXPECT_FALSE (manager.loadPreset ("Pop/Link").wasSuccessful());
    EXPECT_FALSE (manager.loadPreset ("Rock/Stolen").wasSuccessful());
    EXPECT_TRUE (manager.loadPreset ("Pop/Real").wasSuccessful());
}
