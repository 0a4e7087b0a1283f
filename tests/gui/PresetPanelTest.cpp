// The preset bar without a window: the menu it builds from the preset folder, picks,
// previous and next, the end of a save with its question and failure reports, its
// layout, following the current preset whoever sets it, and going away while its
// dialogs are open or while a real processor renders on another thread.
#include "PresetPanelFixture.h"

#include "processor/PluginProcessor.h"

#include <atomic>
#include <cmath>

#include <thread>

using namespace GuiTests;
using namespace PresetPanelTests;

namespace
{
// Flat copy of the few item fields the tests compare, so menus can be checked with plain vectors.
struct MenuEntry
{
    juce::String text;
    int id = 0;
    bool enabled = false;
    // Borrowed from the menu the entry was read from, so it is valid only while that menu lives
    // and is not rebuilt. It is null for an ordinary preset item.
    const juce::PopupMenu* subMenu = nullptr;
};

// Reads one level only: a sub-menu shows up as a single entry, and its contents need another call
// on subMenu. The items are copied because the iterator's current item changes with next().
std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({item.text, item.itemID, item.isEnabled, item.subMenu.get()});
    }
    return entries;
}

juce::StringArray textsOf (const std::vector<MenuEntry>& entries)
{
    juce::StringArray texts;
    for (const auto& e : entries)
        texts.add (e.text);
    return texts;
}

// Order matters here: itemsIn uses a label's position as its index into the root menu, and the
// empty-root test compares the whole array. If the menu gains, loses or moves a category, this
// list has to change with it.
const juce::StringArray categoryLabels{"Male",       "Female",     "Pop",     "HipHop", "R&B",
                                       "Electronic", "Rock",       "Major",   "Minor",  "Dynamics",
                                       "EQ",         "Saturation", "Spatial", "FX",     "User Presets"};
// The position doubles as the index into a Major or Minor sub-menu, so "C#" stands for entry 1.
const juce::StringArray keyLabels{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

/** The items of one category sub-menu (or of a key sub-menu, "Major/C"). */
std::vector<MenuEntry> itemsIn (PresetPanel& panel, const juce::String& category)
{
    // Read afresh on every call, since loading the list again can replace the menu and its
    // sub-menus. For "Major/C#" the part before the slash gives index 7, and the part after it
    // picks entry 1 of that sub-menu. An unknown category yields an empty vector, so a test
    // comparing expected items fails instead of crashing.
    const auto top = entriesOf (*panel.presetList.getRootMenu());
    const auto index = categoryLabels.indexOf (category.upToFirstOccurrenceOf ("/", false, false));
    if (index < 0 || index >= (int) top.size() || top[(size_t) index].subMenu == nullptr)
        return {};
    const auto inCategory = entriesOf (*top[(size_t) index].subMenu);
    if (! category.containsChar ('/'))
        return inCategory;
    // Only Major and Minor hold sub-menus, and the part after the slash has to be one of
    // keyLabels, because it is used directly as an index.
    const auto key = keyLabels.indexOf (category.fromFirstOccurrenceOf ("/", false, false));
    return inCategory[(size_t) key].subMenu != nullptr ? entriesOf (*inCategory[(size_t) key].subMenu)
                                                       : std::vector<MenuEntry>{};
}

// Changes only the stored name. No preset file is read and no parameter moves, so a test can claim
// any current preset, even one that does not exist.
void setCurrentName (PanelFixture& f, const juce::String& name)
{
    f.processor.apvts.state.setProperty (Service::PresetManager::presetNameProperty, name, nullptr);
}

/** The ids of the presets in the selector (sub-menu entries have none). */
std::vector<int> presetIds (PresetPanel& panel)
{
    std::vector<int> ids;
    // The second argument makes the iterator descend into sub-menus, so the ids come out in the
    // order a user reads the menu. Id 0 marks the entries that cannot be picked.
    for (juce::PopupMenu::MenuItemIterator it (*panel.presetList.getRootMenu(), true); it.next();)
        if (it.getItem().itemID != 0)
            ids.push_back (it.getItem().itemID);
    return ids;
}

// Finds a button by its visible text and returns nullptr when there is none. Tests also use the
// nullptr result, to tell a question (Replace and Cancel) from a plain message (OK).
juce::TextButton* dialogButton (juce::AlertWindow& dialog, const juce::String& text)
{
    for (auto* c : dialog.getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (c); b != nullptr && b->getButtonText() == text)
            return b;
    return nullptr;
}

// Presses a dialog button the way a user would. The dialog may be deleted by the time this
// returns, so the reference and any pointer to it must not be used afterwards; ask the panel for
// its open dialog again.
void press (juce::AlertWindow& dialog, const juce::String& text)
{
    auto* button = dialogButton (dialog, text);
    // A failed ASSERT leaves only this helper. The calling test is marked as failed but carries on
    // with its next line.
    ASSERT_NE (button, nullptr) << text;
    // triggerClick only posts a message. The loop has to run for the click to arrive, for the
    // dialog to close and for its result to reach the panel.
    button->triggerClick();
    runMessageLoop (80);
}

void click (juce::Button& button)
{
    // The click is posted, not carried out at once, so without the message loop the checks that
    // follow would still see the old state.
    button.triggerClick();
    runMessageLoop (20);
}

// Searches sub-folders too and takes files of any extension, so a stray temporary file would be
// noticed as well. Comparing two of these arrays compares paths only; a file whose contents
// changed needs readBytes.
juce::Array<juce::File> presetFilesBelow (const juce::File& folder)
{
    return folder.findChildFiles (juce::File::findFiles, true, "*");
}
} // namespace

//==============================================================================
TEST (PresetPanelMenu, EmptyRootListsEveryCategoryEnabledAndSelectsNothing)
{
    PanelFixture f (true);
    auto& panel = f.build();

    const auto top = entriesOf (*panel.presetList.getRootMenu());
    EXPECT_EQ (textsOf (top), categoryLabels);
    for (const auto& category : top)
    {
        SCOPED_TRACE (category.text);
        EXPECT_TRUE (category.enabled);
        ASSERT_NE (category.subMenu, nullptr);
        const auto inside = entriesOf (*category.subMenu);
        if (category.text == "Major" || category.text == "Minor")
        {
            EXPECT_EQ (textsOf (inside), keyLabels);
            for (const auto& key : inside)
            {
                ASSERT_NE (key.subMenu, nullptr);
                EXPECT_TRUE (key.enabled);
                EXPECT_EQ (key.subMenu->getNumItems(), 0);
            }
        }
        else
        {
            EXPECT_TRUE (inside.empty());
        }
    }
    EXPECT_TRUE (presetIds (panel).empty());
    EXPECT_EQ (panel.presetList.getSelectedId(), 0);
    EXPECT_TRUE (panel.presetList.getText().isEmpty());
    EXPECT_FALSE (panel.showsFlatList());
}

// Ids run through the whole menu without a gap or a restart per category: three in Male take 100
// to 102, Female goes on at 103, the key folder gets 105 and the root preset, listed last under
// User Presets, gets 106. pathOfItem must lead back from each id to the right file.
TEST (PresetPanelMenu, ItemIdsCountFromOneHundredInMenuOrder)
{
    PanelFixture f (true);
    for (auto* path : {"Male/Alto", "Male/Bass", "Male/Chest", "Female/Airy", "Female/Bright", "Major/C#/Hook", "Solo"})
        f.add (path);
    auto& panel = f.build();

    // One menu, named as itemsIn expects it, with the ids and texts it should hold in order.
    struct Expect
    {
        const char* menu;
        std::vector<int> ids;
        juce::StringArray texts;
    };
    const Expect expected[]{{"Male", {100, 101, 102}, {"Alto", "Bass", "Chest"}},
                            {"Female", {103, 104}, {"Airy", "Bright"}},
                            {"Major/C#", {105}, {"Hook"}},
                            {"User Presets", {106}, {"Solo"}}};
    for (const auto& e : expected)
    {
        SCOPED_TRACE (e.menu);
        const auto items = itemsIn (panel, e.menu);
        std::vector<int> ids;
        for (const auto& item : items)
            ids.push_back (item.id);
        EXPECT_EQ (ids, e.ids);
        EXPECT_EQ (textsOf (items), e.texts);
    }
    EXPECT_EQ (panel.pathOfItem (101), "Male/Bass");
    EXPECT_EQ (panel.pathOfItem (105), "Major/C#/Hook");
    EXPECT_EQ (panel.pathOfItem (106), "Solo");
    EXPECT_EQ (presetIds (panel), (std::vector<int>{100, 101, 102, 103, 104, 105, 106}));
}

// Both entries show the text "Song", so the text cannot tell them apart; only the full path can. A
// current name in another case, or one whose folder has no such file, must select nothing rather
// than the nearest match.
TEST (PresetPanelMenu, SameNameInTwoFoldersSelectsOnlyTheExactPath)
{
    PanelFixture f (true);
    f.add ("Pop/Song");
    f.add ("Song");

    const std::pair<const char*, const char*> cases[]{
        {"Pop/Song", "Pop/Song"}, {"Song", "Song"}, {"pop/song", ""}, {"", ""}, {"Rock/Song", ""}};
    for (const auto& [current, selected] : cases)
    {
        SCOPED_TRACE (current);
        // Set before the panel is built, so this covers the selection made on construction. Later
        // changes of the name are covered by the PresetPanelFollows test.
        setCurrentName (f, current);
        auto& panel = f.build();

        const auto pop = itemsIn (panel, "Pop");
        const auto user = itemsIn (panel, "User Presets");
        ASSERT_EQ (pop.size(), 1u);
        ASSERT_EQ (user.size(), 1u);
        EXPECT_EQ (pop[0].text, "Song");
        EXPECT_EQ (user[0].text, "Song");
        // Pop comes before User Presets in the menu, and ids count in menu order.
        EXPECT_LT (pop[0].id, user[0].id);

        EXPECT_EQ (f.selectedPath(), juce::String (selected));
        // Checks the id as well as the path. For the cases that select nothing, the empty path has
        // to map to the same id the selector reports.
        EXPECT_EQ (panel.presetList.getSelectedId(), panel.itemIdOf (selected));
    }
}

// Each file but the first breaks one rule of the listing: a folder below a category, a folder that
// is no category, a file in Major outside any key folder, a wrong extension, and a directory that
// merely ends in ".preset".
TEST (PresetPanelMenu, OnlyPresetFilesOfTheListedFoldersAppear)
{
    PanelFixture f (true);
    f.add ("Male/Keep");
    f.add ("Male/Deeper/Nested");
    f.add ("Unlisted/Stray");
    f.add ("Major/Loose");
    // The content is a proper preset, so only the extension can keep this file out of the menu.
    PresetTests::writeText (f.root().getChildFile ("Male/Notes.txt"), presetFile (0.0f));
    f.root().getChildFile ("Male/Folder.preset").createDirectory();
    auto& panel = f.build();

    juce::StringArray paths;
    for (const auto id : presetIds (panel))
        paths.add (panel.pathOfItem (id));
    EXPECT_EQ (paths, juce::StringArray{"Male/Keep"});
}

// A module has no categories: its ids start at 1 instead of 100 and presets in sub-folders are
// left out. The files are added out of order to show that the list is sorted, which puts Beta
// second with id 2.
TEST (PresetPanelMenu, ModuleShowsOneFlatListFromIdOne)
{
    PanelFixture f (false);
    for (auto* path : {"Beta", "Alpha", "Gamma", "Sub/Hidden"})
        f.add (path);
    setCurrentName (f, "Beta");
    auto& panel = f.build();

    EXPECT_TRUE (panel.showsFlatList());
    const auto items = entriesOf (*panel.presetList.getRootMenu());
    EXPECT_EQ (textsOf (items), (juce::StringArray{"Alpha", "Beta", "Gamma"}));
    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ (items[i].id, (int) i + 1);
        EXPECT_EQ (items[i].subMenu, nullptr);
    }
    EXPECT_EQ (panel.presetList.getSelectedId(), 2);
    EXPECT_EQ (panel.presetList.getText(), "Beta");
}

//==============================================================================
TEST (PresetPanelPick, AnItemLoadsExactlyItsOwnFile)
{
    PanelFixture f (true);
    f.add ("Major/C/Song", 3.0f);
    f.add ("Song", 7.0f);
    auto& panel = f.build();

    const std::pair<const char*, float> picks[]{{"Major/C/Song", 3.0f}, {"Song", 7.0f}, {"Major/C/Song", 3.0f}};
    int changes = 0;
    for (const auto& [path, gain] : picks)
    {
        SCOPED_TRACE (path);
        // The synchronous notification runs the panel's handler before the call returns, so no
        // message loop is needed. Each pick differs from the one before it, because a ComboBox
        // stays silent when its selection does not change.
        panel.presetList.setSelectedId (panel.itemIdOf (path), juce::sendNotificationSync);
        EXPECT_EQ (f.current(), juce::String (path));
        EXPECT_FLOAT_EQ (f.gain(), gain);
        EXPECT_EQ (f.selectedPath(), juce::String (path));
        // Counts exactly one change report per pick; a second report from the selector following
        // the new preset would fail here.
        EXPECT_EQ (f.changes, ++changes);
        EXPECT_EQ (panel.getOpenDialog(), nullptr);
    }
}

TEST (PresetPanelPick, AFailedPickIsReportedAndTheCurrentPresetShowsAgain)
{
    if (! hasDisplay())
        GTEST_SKIP() << "JUCE needs a screen to lay out a dialog";
    struct Case
    {
        const char* what;
        // Damages the file after the panel has listed it, so the menu still offers an entry that
        // can no longer be loaded.
        std::function<void (PanelFixture&)> spoil;
        // The path that should still be in the menu after the failure, or empty if the entry
        // should be gone. A file with bad content still exists and stays listed, while a deleted
        // one must drop out.
        const char* stillListed;
    };
    const Case cases[]{
        {"unreadable content",
         [] (PanelFixture& f) { PresetTests::writeText (f.root().getChildFile ("Pop/Broken.preset"), "not a preset"); },
         "Pop/Broken"},
        {"deleted after listing", [] (PanelFixture& f) { f.root().getChildFile ("Pop/Broken.preset").deleteFile(); },
         ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PanelFixture f (true);
        f.add ("Male/Good", 2.0f);
        f.add ("Pop/Broken", 5.0f);
        // Loaded through the manager and before the panel exists, so there is a good preset to
        // fall back to and the panel's change count stays at 0.
        ASSERT_TRUE (f.manager->loadPreset ("Male/Good").wasSuccessful());
        auto& panel = f.build();
        c.spoil (f);

        panel.presetList.setSelectedId (panel.itemIdOf ("Pop/Broken"), juce::sendNotificationSync);

        auto* dialog = panel.getOpenDialog();
        ASSERT_NE (dialog, nullptr);
        EXPECT_TRUE (dialog->getDescription().contains ("Pop/Broken")) << dialog->getDescription();
        EXPECT_EQ (f.current(), "Male/Good");
        EXPECT_FLOAT_EQ (f.gain(), 2.0f);
        EXPECT_EQ (f.selectedPath(), "Male/Good");
        // Compares two truths: whether the menu still has an id for the path, and whether the case
        // expects one. This shows that the panel reads the folder again after a failed pick.
        EXPECT_EQ (panel.itemIdOf ("Pop/Broken") != 0, juce::String (c.stillListed).isNotEmpty());
        EXPECT_EQ (f.changes, 0);
        press (*dialog, "OK");
        EXPECT_EQ (panel.getOpenDialog(), nullptr);
    }
}

//==============================================================================
TEST (PresetPanelSteps, PreviousAndNextWalkTheListExactly)
{
    struct Case
    {
        const char* what;
        bool mainPlugin;
        std::vector<const char*> files; // names starting with '!' are not loadable
        const char* current;
        bool forward;
        // Path of the preset that must be current afterwards. It must name a loadable entry of
        // files, since the expected gain is looked up through it.
        const char* expected;
    };
    const Case cases[]{
        {"main: next without a current preset", true, {"Male/A", "Pop/B", "C"}, "", true, "Male/A"},
        {"main: previous without a current preset", true, {"Male/A", "Pop/B", "C"}, "", false, "C"},
        {"main: next wraps", true, {"Male/A", "Pop/B", "C"}, "C", true, "Male/A"},
        {"main: previous wraps", true, {"Male/A", "Pop/B", "C"}, "Male/A", false, "C"},
        {"main: one preset, next", true, {"Pop/Only"}, "Pop/Only", true, "Pop/Only"},
        {"main: one preset, previous", true, {"Pop/Only"}, "Pop/Only", false, "Pop/Only"},
        {"main: next passes an unloadable entry", true, {"Male/A", "!Male/B", "Male/C"}, "Male/A", true, "Male/C"},
        {"main: previous passes an unloadable entry", true, {"Male/A", "!Male/B", "Male/C"}, "Male/C", false, "Male/A"},
        {"main: a bare name listed nowhere starts at the first entry",
         true,
         {"Male/Song", "Rock/Song"},
         "Song",
         true,
         "Male/Song"},
        {"main: next from a key folder",
         true,
         {"Major/C/Hook", "Minor/C/Hook", "Dynamics Presets/Glue"},
         "Major/C/Hook",
         true,
         "Minor/C/Hook"},
        {"module: next without a current preset", false, {"A", "B", "C"}, "", true, "A"},
        {"module: previous without a current preset", false, {"A", "B", "C"}, "", false, "C"},
        {"module: next wraps", false, {"A", "B", "C"}, "C", true, "A"},
        {"module: previous wraps", false, {"A", "B", "C"}, "A", false, "C"},
        {"module: one preset", false, {"Only"}, "Only", true, "Only"},
        {"module: next passes an unloadable entry", false, {"A", "!B", "C"}, "A", true, "C"},
        {"module: a name differing in case counts as not found", false, {"A", "B"}, "b", true, "A"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PanelFixture f (c.mainPlugin);
        float gain = 1.0f;
        float expectedGain = 0.0f;
        // Every file gets its own gain by position, and unloadable ones use up a number too. With
        // Male/A, !Male/B and Male/C the gains are 1, 2 and 3, so next from Male/A must end with a
        // gain of 3.
        for (juce::String file : c.files)
        {
            if (file.startsWithChar ('!'))
                PresetTests::writeText (f.root().getChildFile (file.substring (1) + ".preset"), "<broken");
            else
                f.add (file, gain);
            if (file == c.expected)
                expectedGain = gain;
            gain += 1.0f;
        }
        setCurrentName (f, c.current);
        // Matters most for the lists with one preset, where the name is the same before and after
        // the click. The gain going from -20 back to 1 is then the proof that the file was loaded
        // again.
        f.processor.set ("gainDb", -20.0f); // a reload must show
        auto& panel = f.build();

        click (c.forward ? panel.nextButton : panel.previousButton);

        EXPECT_EQ (f.current(), juce::String (c.expected));
        EXPECT_FLOAT_EQ (f.gain(), expectedGain);
        EXPECT_EQ (f.selectedPath(), juce::String (c.expected));
        EXPECT_EQ (f.changes, 1);
        EXPECT_EQ (panel.getOpenDialog(), nullptr);
    }
}

// Keeps two cases apart that both end with nothing loaded: an empty list, where a click does
// nothing at all, and a list in which every entry fails, where the user has to be told.
TEST (PresetPanelSteps, NothingToStepToIsQuietAndAllUnloadableIsReported)
{
    if (! hasDisplay())
        GTEST_SKIP() << "JUCE needs a screen to lay out a dialog";
    for (const bool mainPlugin : {true, false})
    {
        SCOPED_TRACE (mainPlugin ? "main" : "module");
        PanelFixture f (mainPlugin);
        auto& panel = f.build();
        click (panel.nextButton);
        click (panel.previousButton);
        EXPECT_EQ (panel.getOpenDialog(), nullptr);
        EXPECT_EQ (f.changes, 0);
        EXPECT_TRUE (f.current().isEmpty());

        PresetTests::writeText (f.root().getChildFile ("Broken.preset"), "<broken");
        // The file was written after the panel was built, so the list must be read again before
        // next can find it.
        panel.loadPresetList();
        click (panel.nextButton);
        ASSERT_NE (panel.getOpenDialog(), nullptr);
        EXPECT_TRUE (panel.getOpenDialog()->getDescription().contains ("Broken"));
        EXPECT_EQ (f.changes, 0);
        EXPECT_TRUE (f.current().isEmpty());
        EXPECT_EQ (panel.presetList.getSelectedId(), 0);
    }
}

//==============================================================================
TEST (PresetPanelSave, TheWholeTypedNameGoesToTheRootAndIsSelectedThere)
{
    PanelFixture f (true);
    f.add ("Pop/Lead v1.2");
    f.add ("Lead v1");
    auto& panel = f.build();
    const auto lead = f.root().getChildFile ("Lead v1.2.preset");
    // Kept to show that the preset with the shortened name is not overwritten.
    const auto v1Bytes = PresetTests::readBytes (f.root().getChildFile ("Lead v1.preset"));

    // The dialog may have been moved to another folder: only the typed name counts.
    const auto elsewhere = f.home.folder.getChildFile ("Elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory());
    panel.saveToChosenFile (elsewhere.getChildFile ("Lead v1.2"), "Lead v1.2");

    EXPECT_TRUE (lead.existsAsFile());
    EXPECT_EQ (presetFilesBelow (elsewhere).size(), 0);
    EXPECT_EQ (PresetTests::readBytes (f.root().getChildFile ("Lead v1.preset")), v1Bytes);
    EXPECT_EQ (f.current(), "Lead v1.2");
    EXPECT_EQ (f.selectedPath(), "Lead v1.2");
    // User Presets is the last category, so the root file has a higher id than its namesake in
    // Pop. Both show the same text, so the text check below could not tell them apart.
    EXPECT_GT (panel.presetList.getSelectedId(), panel.itemIdOf ("Pop/Lead v1.2"));
    EXPECT_EQ (panel.presetList.getText(), "Lead v1.2");
    EXPECT_EQ (f.changes, 1);
    EXPECT_EQ (panel.getOpenDialog(), nullptr);

    // With the extension typed, too; in a module, into its flat folder.
    PanelFixture m (false);
    auto& modulePanel = m.build();
    // No typed text is passed here, so the name comes from the file itself. Only the ".preset"
    // ending is removed, and "v1.2" stays whole.
    modulePanel.saveToChosenFile (m.root().getChildFile ("Lead v1.2.preset"));
    EXPECT_TRUE (m.root().getChildFile ("Lead v1.2.preset").existsAsFile());
    EXPECT_EQ (m.selectedPath(), "Lead v1.2");
    EXPECT_EQ (modulePanel.presetList.getText(), "Lead v1.2");
}

TEST (PresetPanelSave, AFolderTypedIntoTheNameNeverLeadsOutOfTheRoot)
{
    PanelFixture f (true);
    auto& panel = f.build();
    // Only the last part of the path, "x", becomes the preset name, and the file is written to the
    // root whatever folder the path points at.
    panel.saveToChosenFile (juce::File (f.root().getFullPathName() + "/../x"));
    EXPECT_TRUE (f.root().getChildFile ("x.preset").existsAsFile());
    EXPECT_FALSE (f.root().getParentDirectory().getChildFile ("x.preset").exists());
    EXPECT_EQ (f.selectedPath(), "x");
}

// An empty File is what a cancelled file dialog returns. The other two choices leave no name once
// the extension or the blanks are taken away. They are dropped silently, without the message that
// a refused name gets.
TEST (PresetPanelSave, CancelOrAnEmptyNameDoesNothing)
{
    PanelFixture f (true);
    f.add ("Male/A");
    ASSERT_TRUE (f.manager->loadPreset ("Male/A").wasSuccessful());
    auto& panel = f.build();
    const auto before = presetFilesBelow (f.home.folder);

    for (const auto& chosen : {juce::File(), f.root().getChildFile (".preset"), f.root().getChildFile ("   ")})
    {
        SCOPED_TRACE (chosen.getFullPathName());
        panel.saveToChosenFile (chosen);
        EXPECT_EQ (presetFilesBelow (f.home.folder), before);
        EXPECT_EQ (panel.getOpenDialog(), nullptr);
        EXPECT_EQ (f.current(), "Male/A");
        EXPECT_EQ (f.selectedPath(), "Male/A");
        EXPECT_EQ (f.changes, 0);
    }
}

// Goes through both answers with the same file. Cancel must leave its bytes, the current preset
// and the change count alone; Replace must write the present parameter values and make the preset
// current.
TEST (PresetPanelSave, ReplacingAPresetAsksFirst)
{
    if (! hasDisplay())
        GTEST_SKIP() << "JUCE needs a screen to lay out a dialog";
    PanelFixture f (true);
    f.add ("Keep", 1.0f);
    auto& panel = f.build();
    const auto file = f.root().getChildFile ("Keep.preset");
    const auto original = PresetTests::readBytes (file);
    // Differs from the stored 1, so a replaced file can be told from the original by its bytes and
    // by the gain it loads.
    f.processor.set ("gainDb", 9.0f);

    panel.saveToChosenFile (f.root().getChildFile ("Keep"));
    auto* question = panel.getOpenDialog();
    ASSERT_NE (question, nullptr);
    EXPECT_NE (dialogButton (*question, "Replace"), nullptr);
    EXPECT_NE (dialogButton (*question, "Cancel"), nullptr);
    EXPECT_TRUE (question->getDescription().contains ("Keep")) << question->getDescription();
    press (*question, "Cancel");
    EXPECT_EQ (panel.getOpenDialog(), nullptr);
    EXPECT_EQ (PresetTests::readBytes (file), original);
    EXPECT_TRUE (f.current().isEmpty());
    EXPECT_EQ (f.changes, 0);

    panel.saveToChosenFile (f.root().getChildFile ("Keep"));
    // Asked for again because the earlier question was closed by its Cancel button and its pointer
    // is no longer valid.
    ASSERT_NE (panel.getOpenDialog(), nullptr);
    press (*panel.getOpenDialog(), "Replace");
    EXPECT_EQ (panel.getOpenDialog(), nullptr);
    EXPECT_NE (PresetTests::readBytes (file), original);
    EXPECT_EQ (f.current(), "Keep");
    EXPECT_EQ (f.selectedPath(), "Keep");
    EXPECT_EQ (f.changes, 1);

    // Moves the gain away from 9 first; otherwise the load below could do nothing and the check
    // would still pass.
    f.processor.set ("gainDb", 0.0f);
    ASSERT_TRUE (f.manager->loadPreset ("Keep").wasSuccessful());
    EXPECT_FLOAT_EQ (f.gain(), 9.0f);
}

TEST (PresetPanelSave, RefusedNamesAndFailedWritesAreReportedAndChangeNothing)
{
    if (! hasDisplay())
        GTEST_SKIP() << "JUCE needs a screen to lay out a dialog";
    struct Case
    {
        const char* what;
        const char* typed;
        bool failingDisk;
        // The name belongs to an existing preset, so the replace question comes first and the
        // write fails only after it is answered.
        bool replaces;
    };
    // Names as a save dialog can return them: the last part of a path.
    const Case cases[]{{"a home-folder name", "~a", false, false}, {"the parent folder", "..", false, false},
                       {"a hidden file", ".x", false, false},      {"a backslash", "a\\b", false, false},
                       {"a failing disk", "New", true, false},     {"a failing disk after Replace", "A", true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PanelFixture f (true);
        f.add ("Male/A", 2.0f);
        f.add ("A", 4.0f);
        ASSERT_TRUE (f.manager->loadPreset ("Male/A").wasSuccessful());
        // Replaces the manager's writer with one that always fails, so a full disk can be tested
        // without filling one. It is set after the fixture's files are in place and the first
        // preset is loaded.
        if (c.failingDisk)
            f.manager->setFileWriter ([] (const juce::File&, const juce::MemoryBlock&)
                                      { return juce::Result::fail ("The disk is full."); });
        auto& panel = f.build();
        const auto before = presetFilesBelow (f.home.folder);
        panel.saveToChosenFile (juce::File (f.root().getFullPathName() + "/" + c.typed));
        if (c.replaces)
        {
            ASSERT_NE (panel.getOpenDialog(), nullptr);
            press (*panel.getOpenDialog(), "Replace");
        }

        // Fetched only now: where a question was answered above, the panel's open dialog is the
        // failure message that followed it.
        auto* message = panel.getOpenDialog();
        ASSERT_NE (message, nullptr);
        EXPECT_NE (dialogButton (*message, "OK"), nullptr);
        EXPECT_EQ (dialogButton (*message, "Replace"), nullptr);
        // The preset manager's own words.
        EXPECT_TRUE (message->getDescription().contains (c.failingDisk ? "The disk is full." : "A preset name cannot"))
            << message->getDescription();
        EXPECT_EQ (presetFilesBelow (f.home.folder), before);
        EXPECT_FALSE (f.home.folder.getChildFile ("x.preset").exists());
        EXPECT_EQ (f.current(), "Male/A");
        EXPECT_EQ (f.selectedPath(), "Male/A");
        EXPECT_EQ (f.changes, 0);
        press (*message, "OK");
        EXPECT_EQ (panel.getOpenDialog(), nullptr);
    }
}

// A slash in a typed name turns into a folder in the path that a dialog returns, so the last part
// alone would look like a valid name. Saving "b" when the user typed "a/b" would be wrong, so the
// panel has to refuse it and say why.
TEST (PresetPanelSave, ANameHoldingAPathSeparatorIsRefusedAndNothingIsWritten)
{
    if (! hasDisplay())
        GTEST_SKIP() << "JUCE needs a screen to lay out a dialog";
    struct Case
    {
        const char* what;
        const char* chosenBelowRoot;
        // Empty where the dialog gives no typed text, which leaves only the chosen path to judge
        // by. In the "../b" case it is the other way round: the chosen path looks harmless and
        // only the typed text shows the separator.
        const char* typed;
    };
    // What a save dialog hands back for a typed "a/b": the file b in a folder a, and
    // (JUCE's own dialog) the typed text.
    const Case cases[]{{"a folder that does not exist, from a native dialog", "a/b", ""},
                       {"a folder that does not exist, as typed", "a/b", "a/b"},
                       {"a folder that exists, as typed", "Pop/b", "Pop/b"},
                       {"a backslash, as typed", "a\\b", "a\\b"},
                       {"a path out of the folder, as typed", "b", "../b"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PanelFixture f (true);
        f.add ("Pop/Song");
        f.add ("Male/A");
        ASSERT_TRUE (f.manager->loadPreset ("Male/A").wasSuccessful());
        auto& panel = f.build();
        const auto before = presetFilesBelow (f.home.folder);

        panel.saveToChosenFile (juce::File (f.root().getFullPathName() + "/" + c.chosenBelowRoot), c.typed);

        auto* message = panel.getOpenDialog();
        ASSERT_NE (message, nullptr) << "nothing told the user";
        // The same kind of message as a name that is too long: the name rules' words.
        EXPECT_EQ (message->getName(), "Preset not saved");
        EXPECT_TRUE (message->getDescription().contains ("A preset name cannot contain \"/\" or \"\\\""))
            << message->getDescription();
        EXPECT_NE (dialogButton (*message, "OK"), nullptr);
        EXPECT_EQ (presetFilesBelow (f.home.folder), before);
        // The refused save must not leave a new folder behind either; the list of files above
        // would not show an empty one.
        EXPECT_FALSE (f.root().getChildFile ("a").exists());
        EXPECT_EQ (f.current(), "Male/A");
        EXPECT_EQ (f.changes, 0);
        press (*message, "OK");
        EXPECT_EQ (panel.getOpenDialog(), nullptr);
    }
}

//==============================================================================
namespace
{
// A name of 229 characters: longer than any menu can show, short enough to be saved.
juce::String longName()
{
    juce::String name ("Long ");
    while (name.length() < 229)
        name << "name " << juce::String (name.length());
    return name.substring (0, 228) + "z";
}
} // namespace

// Shortening may affect only what is shown: the file, the path behind the item and the current
// preset keep the full name. The shown text must fit both limits, the selector's text area and the
// width of a menu item, and be as long as they allow.
TEST (PresetPanelMenu, ALongNameIsShownShortenedWithAnEllipsisAndKeepsItsFile)
{
    const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    const auto name = longName();
    ASSERT_EQ (name.length(), 229);

    for (const bool mainPlugin : {true, false})
    {
        SCOPED_TRACE (mainPlugin ? "main plug-in" : "module");
        PanelFixture f (mainPlugin);
        f.add ("Short one");
        // Saved through the manager, so its name rules must accept this length.
        ASSERT_TRUE (f.manager->savePreset (name).wasSuccessful());
        EXPECT_TRUE (f.root().getChildFile (name + ".preset").existsAsFile()) << "the file keeps its name";
        auto& panel = f.build();

        const auto items = mainPlugin ? itemsIn (panel, "User Presets") : entriesOf (*panel.presetList.getRootMenu());
        ASSERT_EQ (items.size(), 2u);
        // Found by its beginning and not by position, so this test does not depend on how the two
        // names are sorted.
        const auto& shown = items[0].text.startsWith ("Long") ? items[0] : items[1];
        const auto& shortOne = items[0].text.startsWith ("Long") ? items[1] : items[0];
        EXPECT_EQ (shortOne.text, "Short one");
        EXPECT_TRUE (shown.text.endsWith (ellipsis)) << shown.text;
        // The ellipsis is one character in a juce::String, so dropping one leaves the part that
        // must be the beginning of the full name.
        EXPECT_TRUE (name.startsWith (shown.text.dropLastCharacters (1))) << shown.text;
        EXPECT_GT (shown.text.length(), 20) << "shortened more than it needs";
        EXPECT_EQ (panel.pathOfItem (shown.id), name);

        // Drawn within the selector's text area, and no menu item wider than the selector.
        auto& style = panel.presetList.getLookAndFeel();
        auto* comboStyle = dynamic_cast<PresetManagerComboBoxLAF*> (&style);
        ASSERT_NE (comboStyle, nullptr);
        EXPECT_LE (comboStyle->font.getStringWidthFloat (shown.text), PresetPanel::maxShownNameWidth);
        int width = 0, height = 0;
        style.getIdealPopupMenuItemSize (shown.text, false, 25, width, height);
        const auto selectorWidth = PresetPanel::boundsOf (PresetPanel::Child::presetList).getWidth();
        // The popup's border is added on both sides, hence twice.
        EXPECT_LE (width + 2 * style.getPopupMenuBorderSize(), selectorWidth);
        // One more character would not have fitted.
        const auto longer = name.substring (0, shown.text.length()).trimEnd() + ellipsis;
        int longerWidth = 0;
        style.getIdealPopupMenuItemSize (longer, false, 25, longerWidth, height);
        EXPECT_TRUE (comboStyle->font.getStringWidthFloat (longer) > PresetPanel::maxShownNameWidth ||
                     longerWidth + 2 * style.getPopupMenuBorderSize() > selectorWidth);

        // The selector shows the shortened name of the current preset, and loads the file.
        ASSERT_TRUE (f.manager->loadPreset (name).wasSuccessful());
        // Brings the selector up to date at once, without waiting for the message loop.
        panel.loadPresetList();
        EXPECT_EQ (f.selectedPath(), name);
        EXPECT_EQ (panel.presetList.getText(), shown.text);
        EXPECT_EQ (panel.shownName ("Short one"), "Short one");
    }
}

//==============================================================================
TEST (PresetPanelLayout, ChildrenKeepTheirPlacesAtAnySize)
{
    PanelFixture f (true);
    auto& panel = f.build();
    using C = PresetPanel::Child;
    const std::pair<C, juce::Rectangle<int>> table[]{{C::undo, {2, 0, 25, 25}},         {C::redo, {33, 0, 26, 25}},
                                                     {C::presetList, {70, 0, 262, 27}}, {C::previous, {278, 0, 25, 25}},
                                                     {C::next, {303, 0, 26, 25}},       {C::save, {342, 0, 25, 25}}};
    for (const auto size : {juce::Point<int> (367, 27), juce::Point<int> (600, 60), juce::Point<int> (100, 10)})
    {
        SCOPED_TRACE (size.toString());
        panel.setSize (size.x, size.y);
        for (const auto& [which, bounds] : table)
        {
            EXPECT_EQ (PresetPanel::boundsOf (which), bounds);
            EXPECT_EQ (panel.child (which).getBounds(), bounds);
        }
    }

    panel.setSize (367, 27);
    panel.setVisible (true); // hit tests need a showing component
    // "<" and ">" lie over the selector's right end and take the clicks there.
    EXPECT_EQ (panel.getComponentAt (290, 12), &panel.previousButton);
    EXPECT_EQ (panel.getComponentAt (316, 12), &panel.nextButton);
    auto* middle = panel.getComponentAt (150, 12);
    // A ComboBox has a label as a child, which may be what the point hits, so a child of the
    // selector counts as well.
    EXPECT_TRUE (middle == &panel.presetList || panel.presetList.isParentOf (middle));

    const std::pair<juce::TextButton*, const char*> texts[]{{&panel.saveButton, "Save"},
                                                            {&panel.previousButton, "<"},
                                                            {&panel.nextButton, ">"},
                                                            {&panel.undoButton, "Undo"},
                                                            {&panel.redoButton, "Redo"}};
    for (const auto& [button, text] : texts)
    {
        EXPECT_EQ (button->getButtonText(), text);
        EXPECT_TRUE (button->isVisible());
    }
    for (auto* b : {&panel.saveButton, &panel.previousButton, &panel.nextButton})
        EXPECT_EQ (b->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    EXPECT_EQ (panel.undoButton.getName(), "Undo");
    EXPECT_EQ (panel.redoButton.getName(), "Redo");
}

// The panel gives these buttons no action of its own. Undo runs just the callback set here and
// redo, which has none, does nothing; neither may load a preset or report a change.
TEST (PresetPanelLayout, UndoAndRedoActOnlyThroughTheEditorsCallbacks)
{
    PanelFixture f (true);
    f.add ("Male/A", 3.0f);
    auto& panel = f.build();
    int undos = 0;
    panel.undoButton.onClick = [&] { ++undos; };
    click (panel.undoButton);
    click (panel.redoButton);
    EXPECT_EQ (undos, 1);
    EXPECT_TRUE (f.current().isEmpty());
    EXPECT_EQ (f.changes, 0);
}

//==============================================================================
TEST (PresetPanelFollows, TheSelectorShowsWhateverBecameCurrent)
{
    PanelFixture f (true);
    f.add ("Male/A", 1.0f);
    f.add ("Pop/B", 2.0f);
    auto& panel = f.build();
    // Runs at once: it loads Male/A and keeps a copy of the whole state, to be restored later.
    // EXPECT is used because ASSERT returns without a value and would not compile in a lambda that
    // returns one.
    const auto stateWithA = [&]
    {
        EXPECT_TRUE (f.manager->loadPreset ("Male/A").wasSuccessful());
        return f.processor.apvts.copyState();
    }();
    // The selector follows the current preset through the message loop, so it is checked only
    // after the loop has run.
    runMessageLoop (30);
    EXPECT_EQ (f.selectedPath(), "Male/A");

    // Loaded by someone else (another editor, an automation of the host).
    ASSERT_TRUE (f.manager->loadPreset ("Pop/B").wasSuccessful());
    runMessageLoop (30);
    EXPECT_EQ (f.selectedPath(), "Pop/B");

    // A host restoring a project, on its own thread.
    std::thread host ([&] { f.processor.apvts.replaceState (stateWithA.createCopy()); });
    // Joined before the loop runs, so the new state is complete when the selector catches up.
    host.join();
    runMessageLoop (30);
    EXPECT_EQ (f.selectedPath(), "Male/A");
    EXPECT_EQ (panel.presetList.getText(), "A");
    EXPECT_EQ (f.changes, 0); // the panel made none of these loads
}

//==============================================================================
TEST (PresetPanelLifetime, GoingWhileADialogIsOpenLeavesNothingBehind)
{
    if (! hasDisplay())
        GTEST_SKIP() << "JUCE needs a screen to lay out a dialog";
    for (const bool question : {true, false})
    {
        SCOPED_TRACE (question ? "replace question" : "failure message");
        PanelFixture f (true);
        f.add ("Keep");
        auto& panel = f.build();
        panel.saveToChosenFile (juce::File (f.root().getFullPathName() + (question ? "/Keep" : "/~a")));
        // A SafePointer turns null when its component is deleted, so it can be tested afterwards
        // where a plain pointer would dangle.
        juce::Component::SafePointer<juce::Component> dialog (panel.getOpenDialog());
        ASSERT_NE (dialog, nullptr);

        f.panel.reset();
        EXPECT_EQ (dialog, nullptr);
        runMessageLoop (60); // the dialog's late report must find nobody
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    }
}

// The panel holds one dialog at a time. A failure message arriving while the replace question is
// open takes its place, and the question must not stay behind as a second modal window.
TEST (PresetPanelLifetime, ANewDialogReplacesAnOpenOne)
{
    if (! hasDisplay())
        GTEST_SKIP() << "JUCE needs a screen to lay out a dialog";
    PanelFixture f (true);
    f.add ("Keep");
    auto& panel = f.build();
    panel.saveToChosenFile (f.root().getChildFile ("Keep"));
    juce::Component::SafePointer<juce::Component> first (panel.getOpenDialog());
    ASSERT_NE (first, nullptr);
    panel.saveToChosenFile (juce::File (f.root().getFullPathName() + "/~a"));
    // Gives the first dialog time to be deleted, which need not happen inside the call that
    // replaces it.
    runMessageLoop (60);
    EXPECT_EQ (first, nullptr);
    ASSERT_NE (panel.getOpenDialog(), nullptr);
    EXPECT_NE (dialogButton (*panel.getOpenDialog(), "OK"), nullptr);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1);
    press (*panel.getOpenDialog(), "OK");
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST (PresetPanelLifetime, ComingAndGoingWhileAProcessorRenders)
{
    // Created before the processor, so it is already in place when the presets are saved and is
    // destroyed after everything else here.
    PresetTests::ScopedDataHome home;
    auto processor = makeWhole<QORBasePluginAudioProcessor>();
    auto& manager = processor->getPresetManager();
    ASSERT_TRUE (manager.savePreset ("First").wasSuccessful());
    ASSERT_TRUE (manager.savePreset ("Second").wasSuccessful());

    processor->setPlayConfigDetails (2, 2, 48000.0, 256);
    // Must come before the audio thread starts, as processBlock needs a prepared processor.
    processor->prepareToPlay (48000.0, 256);
    std::atomic<bool> running{true};
    std::atomic<int> blocks{0};
    // From here to the join, use EXPECT and not ASSERT: an early return would destroy a
    // std::thread that is still joinable, which ends the whole test program.
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            while (running)
            {
                // Filled again for every block because processBlock writes its output into the
                // same buffer.
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 256; ++i)
                        buffer.setSample (ch, i, 0.1f * std::sin (0.05f * (float) i));
                processor->processBlock (buffer, midi);
                ++blocks;
                // A block of 256 samples at 48 kHz lasts about 5.3 ms. Waiting only half a
                // millisecond makes the blocks come faster than in real time, so more of them
                // overlap with a panel being built or deleted.
                std::this_thread::sleep_for (std::chrono::microseconds (500));
            }
        });

    // Taken before the first panel, so that any dialog window left on the desktop shows up as a
    // difference at the end.
    const auto windowsBefore = juce::Desktop::getInstance().getNumComponents();
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        auto panel = std::make_unique<PresetPanel> (manager);
        panel->setSize (367, 27);
        // Every tenth panel goes while its question is open.
        if (cycle % 10 == 0)
            panel->saveToChosenFile (manager.getDefaultDirectory().getChildFile ("First"));
        // Posted, not run at once: the click is handled in the short loop below, so a preset load
        // can happen while the other thread renders.
        panel->nextButton.triggerClick();
        runMessageLoop (2);
        panel.reset();
    }
    // Lets late messages from deleted panels and dialogs arrive before anything is counted.
    runMessageLoop (50);

    // The order matters: stop the loop, wait for the thread, and only then release and delete the
    // processor it was using.
    running = false;
    audio.join();
    // Makes sure the audio thread really rendered; without a single block the test would prove
    // nothing.
    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    processor->releaseResources();
    processor.reset();
}
