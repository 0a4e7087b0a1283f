// The preset bar in a real window, driven by mouse events through the window's peer:
// "<" and ">" step, a pick in a sub-menu loads that file, and the bar may go while its
// menu, its question or JUCE's save dialog is open; a path typed into the save dialog
// is refused, and a long name's sub-menu stays beside the menu.
#include "LiveMenuSupport.h"
#include "PresetPanelFixture.h"

#include <functional>

using namespace GuiTests;
using namespace PresetPanelTests;

namespace
{
// The serial CTest entry gui_preset_panel_live runs these.
class PresetPanelLive : public LiveMenuTest
{
protected:
    void TearDown() override
    {
        LiveMenuTest::TearDown();
        if (! ranLive())
            return;
        EXPECT_TRUE (runMessageLoopUntil (
            [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
    }
};
} // namespace

TEST_F (PresetPanelLive, ClicksOnPreviousAndNextStep)
{
    PanelFixture f (true);
    f.add ("Male/A", 1.0f);
    f.add ("Male/B", 2.0f);
    f.add ("Pop/C", 3.0f);
    auto& panel = f.build();
    {
        OnDesktop desk (panel);
        desk.click ({316.0f, 12.0f});
        EXPECT_EQ (f.current(), "Male/A");
        desk.click ({316.0f, 12.0f});
        EXPECT_EQ (f.current(), "Male/B");
        desk.click ({290.0f, 12.0f});
        desk.click ({290.0f, 12.0f});
        EXPECT_EQ (f.current(), "Pop/C");
        EXPECT_FLOAT_EQ (f.gain(), 3.0f);
        EXPECT_EQ (f.selectedPath(), "Pop/C");
        EXPECT_EQ (f.changes, 4);
        EXPECT_FALSE (panel.presetList.isPopupActive()) << "a step click reached the selector below";
    }
}

TEST_F (PresetPanelLive, APickInASubMenuLoadsThatFile)
{
    PanelFixture f (true);
    f.add ("Male/A", 1.0f);
    f.add ("Pop/Song", 4.0f);
    f.add ("Song", 8.0f);
    auto& panel = f.build();
    {
        OnDesktop desk (panel);
        takeFocus (panel);
        const auto withPanel = desktopComponents();
        desk.click ({150.0f, 13.0f});
        runMessageLoopUntil ([&] { return ! newWindows (withPanel).empty(); });
        auto menus = newWindows (withPanel);
        ASSERT_EQ (menus.size(), 1u);
        auto menu = menus.front();

        // "Pop" is the third category; its sub-menu opens beside the menu (on the menu's
        // own timer, once the pointer rests there).
        hover (*menu, centreOfItem (*menu, 2));
        runMessageLoopUntil ([&] { return newWindows (withPanel).size() >= 2; });
        auto open = newWindows (withPanel);
        ASSERT_EQ (open.size(), 2u) << "Pop's sub-menu did not open";
        auto sub = open[0] == menu ? open[1] : open[0];
        const auto song = centreOfItem (*sub, 0);
        hover (*sub, song);
        ASSERT_NE (sub, nullptr) << "the sub-menu closed by itself";
        sendTo (*sub, song, juce::ModifierKeys::leftButtonModifier);
        if (sub != nullptr && sub->isVisible())
            sendTo (*sub, song, {});
        runMessageLoopUntil ([&] { return f.changes > 0; });

        EXPECT_EQ (f.current(), "Pop/Song");
        EXPECT_FLOAT_EQ (f.gain(), 4.0f);
        EXPECT_EQ (f.selectedPath(), "Pop/Song");
        EXPECT_EQ (f.changes, 1);
    }
}

TEST_F (PresetPanelLive, GoingWhileItsMenuQuestionOrSaveDialogIsOpen)
{
    enum class Open
    {
        menu,
        question,
        saveDialog
    };
    // The menu last: synthetic presses that open a menu leave JUCE's pointer state
    // behind for the next window of this process.
    for (const auto open : {Open::question, Open::saveDialog, Open::menu})
    {
        SCOPED_TRACE ((int) open);
        PanelFixture f (true);
        f.add ("Male/A");
        f.add ("Keep");
        auto& panel = f.build();
        auto desk = std::make_unique<OnDesktop> (panel);
        takeFocus (panel);
        const auto withPanel = desktopComponents();

        switch (open)
        {
        case Open::menu:
            desk->click ({150.0f, 13.0f});
            break;
        case Open::question:
            panel.saveToChosenFile (f.root().getChildFile ("Keep"));
            break;
        case Open::saveDialog:
            panel.saveButton.triggerClick();
            break;
        }
        runMessageLoopUntil ([&] { return ! newWindows (withPanel).empty(); });
        ASSERT_FALSE (newWindows (withPanel).empty()) << "nothing opened";
        if (open == Open::saveDialog)
        {
            ASSERT_NE (panel.getSaveDialog(), nullptr);
        }

        desk.reset();
        f.panel.reset();
        EXPECT_TRUE (runMessageLoopUntil ([&] { return newWindows (withPanel).empty(); }))
            << "a window outlived the panel";
    }
}

namespace
{
/** JUCE's own save dialog of the panel, once it is open. */
juce::FileChooserDialogBox* openSaveDialog()
{
    return dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
}

template <typename Kind>
Kind* findIn (juce::Component& parent, const std::function<bool (Kind&)>& wanted)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<Kind*> (child); found != nullptr && wanted (*found))
            return found;
        if (auto* inner = findIn<Kind> (*child, wanted))
            return inner;
    }
    return nullptr;
}

/** The open save dialog's file browser and the box its file name is typed into (null where
    there is none). */
struct SaveDialogParts
{
    juce::FileBrowserComponent* browser = nullptr;
    juce::TextEditor* nameBox = nullptr;
};

SaveDialogParts partsOf (juce::FileChooserDialogBox& dialog)
{
    SaveDialogParts parts;
    parts.browser = findIn<juce::FileBrowserComponent> (dialog, [] (auto&) { return true; });
    if (parts.browser != nullptr)
        parts.nameBox = findIn<juce::TextEditor> (*parts.browser, [browser = parts.browser] (juce::TextEditor& e)
                                                  { return e.getParentComponent() == browser; });
    return parts;
}

/** Runs the message loop until the condition holds, for at most about five seconds. */
bool waitUntil (const std::function<bool()>& condition)
{
    for (int i = 0; i < 100 && ! condition(); ++i)
        runMessageLoop (50);
    return condition();
}
} // namespace

TEST_F (PresetPanelLive, APathTypedIntoTheSaveDialogIsRefusedAndNothingIsWritten)
{
    // Return in the name box, or the dialog's "Save" button; into a folder that does not
    // exist and into one that does (a category folder of the main plug-in).
    for (const auto* typed : {"a/b", "Pop/b"})
        for (const bool byReturn : {true, false})
        {
            SCOPED_TRACE (juce::String (typed) + (byReturn ? ", Return" : ", Save button"));
            PanelFixture f (true);
            f.add ("Male/A");
            auto& panel = f.build();
            OnDesktop desk (panel);
            takeFocus (panel);
            const auto filesBefore = f.root().findChildFiles (juce::File::findFilesAndDirectories, true, "*");

            panel.saveButton.triggerClick();
            ASSERT_TRUE (waitUntil ([] { return openSaveDialog() != nullptr; })) << "no save dialog";
            auto* dialog = openSaveDialog();
            const auto [browser, nameBox] = partsOf (*dialog);
            ASSERT_NE (browser, nullptr);
            ASSERT_NE (nameBox, nullptr);
            const auto shownFolder = browser->getRoot();

            nameBox->grabKeyboardFocus();
            nameBox->setText (typed, true);
            runMessageLoop (30);
            if (byReturn)
            {
                nameBox->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
            }
            else
            {
                // The dialog stayed where it was: the name is still the whole typed text.
                EXPECT_EQ (browser->getRoot(), shownFolder);
                auto* save = findIn<juce::TextButton> (*dialog, [] (juce::TextButton& b)
                                                       { return b.getButtonText() == "Save"; });
                ASSERT_NE (save, nullptr);
                save->triggerClick();
            }

            ASSERT_TRUE (waitUntil ([&] { return panel.getOpenDialog() != nullptr; })) << "nothing told the user";
            EXPECT_EQ (openSaveDialog(), nullptr) << "the save dialog stayed open";
            auto* message = panel.getOpenDialog();
            EXPECT_EQ (message->getName(), "Preset not saved");
            EXPECT_TRUE (message->getDescription().contains ("A preset name cannot contain \"/\""))
                << message->getDescription();
            EXPECT_EQ (f.root().findChildFiles (juce::File::findFilesAndDirectories, true, "*"), filesBefore);
            EXPECT_FALSE (f.root().getChildFile ("b.preset").exists());
            EXPECT_FALSE (f.root().getChildFile ("a").exists());
            EXPECT_TRUE (f.current().isEmpty());
            EXPECT_EQ (f.changes, 0);

            for (auto* child : message->getChildren())
                if (auto* ok = dynamic_cast<juce::TextButton*> (child); ok != nullptr && ok->getButtonText() == "OK")
                    ok->triggerClick();
            EXPECT_TRUE (waitUntil ([&] { return panel.getOpenDialog() == nullptr; }));
        }
}

TEST_F (PresetPanelLive, ALongNamesSubMenuOpensBesideTheMenuNoWiderThanTheSelector)
{
    PanelFixture f (true);
    juce::String name ("Long ");
    while (name.length() < 229)
        name << "name " << juce::String (name.length());
    name = name.substring (0, 228) + "z";
    ASSERT_TRUE (f.manager->savePreset (name).wasSuccessful());
    auto& panel = f.build();
    {
        OnDesktop desk (panel);
        takeFocus (panel);
        const auto withPanel = desktopComponents();
        desk.click ({150.0f, 13.0f});
        runMessageLoop (80);
        auto menus = newWindows (withPanel);
        ASSERT_EQ (menus.size(), 1u);
        auto menu = menus.front();

        // "User Presets" is the last of the fifteen categories.
        hover (*menu, centreOfItem (*menu, 14));
        auto open = newWindows (withPanel);
        ASSERT_EQ (open.size(), 2u) << "the sub-menu did not open";
        auto sub = open[0] == menu ? open[1] : open[0];
        const auto menuBounds = menu->getScreenBounds();
        const auto subBounds = sub->getScreenBounds();
        EXPECT_LE (subBounds.getWidth(), PresetPanel::boundsOf (PresetPanel::Child::presetList).getWidth());
        EXPECT_GE (subBounds.getX(), menuBounds.getRight() - 4) << "the sub-menu opened over the menu";
        juce::PopupMenu::dismissAllActiveMenus();
        runMessageLoop (80);
    }
}

namespace
{
/** Paints the component in its window as it would paint itself and keeps a copy of the
    picture: what the window shows of it since its last paint. */
struct ShownPicture final : juce::CachedComponentImage
{
    explicit ShownPicture (juce::Component& c)
        : component (c)
    {
    }
    void paint (juce::Graphics& g) override
    {
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        {
            juce::Graphics drawn (image);
            component.paintEntireComponent (drawn, true);
        }
        g.drawImageAt (image, 0, 0);
        shown = image;
    }
    bool invalidateAll() override { return true; }
    bool invalidate (const juce::Rectangle<int>&) override { return true; }
    void releaseResources() override {}

    juce::Component& component;
    juce::Image shown;
};

/** Clicks a button of another window (a dialog) through that window's peer. */
void clickIn (juce::Component& window, juce::Component& button)
{
    const auto at = window.getLocalPoint (&button, button.getLocalBounds().getCentre());
    sendTo (window, at, {});
    sendTo (window, at, juce::ModifierKeys::leftButtonModifier);
    sendTo (window, at, {});
}
} // namespace

// The save button under the pointer wears its hover look; a click opens JUCE's save
// dialog over the window, and the pointer may move on into it. Once the dialog (and the
// "Preset not saved" message that may follow it) is gone, the button shows the look the
// pointer gives it now: its resting look when the pointer went elsewhere, its hover look
// when it never left.
TEST_F (PresetPanelLive, TheSaveButtonShowsTheLookThePointerGivesItOnceItsDialogsAreGone)
{
    struct Case
    {
        const char* name;
        const char* typed;  // "a/b" is refused, with a message to confirm
        bool pointerLeaves; // into the save dialog and the message, by the mouse
    };
    for (const auto& c : {Case{"saved, the pointer in the dialog", "Lead", true},
                          Case{"refused and confirmed, the pointer in the dialogs", "a/b", true},
                          Case{"saved from the keyboard, the pointer left on the button", "Lead", false}})
    {
        SCOPED_TRACE (c.name);
        PanelFixture f (true);
        auto& panel = f.build();
        OnDesktop desk (panel);
        takeFocus (panel);
        auto* picture = new ShownPicture (panel.saveButton);
        panel.saveButton.setCachedComponentImage (picture); // the button owns it
        ASSERT_TRUE (waitUntil ([&] { return picture->shown.isValid(); }));
        const auto resting = picture->shown.createCopy();

        // The look asks where the system pointer is: it goes along with the events.
        const auto onSave = PresetPanel::boundsOf (PresetPanel::Child::save).getCentre();
        sendTo (panel, onSave - juce::Point<int> (3, 0), {});
        sendTo (panel, onSave, {});
        ASSERT_TRUE (waitUntil ([&] { return ! samePixels (picture->shown, resting); })) << "no hover look";
        const auto lit = picture->shown.createCopy();

        clickIn (panel, panel.saveButton);
        ASSERT_TRUE (waitUntil ([] { return openSaveDialog() != nullptr; })) << "no save dialog";
        auto* dialog = openSaveDialog();
        const auto [browser, nameBox] = partsOf (*dialog);
        ASSERT_NE (browser, nullptr);
        ASSERT_NE (nameBox, nullptr);
        if (c.pointerLeaves)
        {
            const auto inBox = dialog->getLocalPoint (nameBox, nameBox->getLocalBounds().getCentre());
            sendTo (*dialog, inBox - juce::Point<int> (3, 0), {});
            sendTo (*dialog, inBox, {});
        }
        nameBox->grabKeyboardFocus();
        nameBox->setText (c.typed, true);
        nameBox->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        ASSERT_TRUE (waitUntil ([] { return openSaveDialog() == nullptr; })) << "the save dialog stayed open";

        if (juce::String (c.typed).contains ("/"))
        {
            ASSERT_TRUE (waitUntil ([&] { return panel.getOpenDialog() != nullptr; })) << "nothing told the user";
            auto* message = panel.getOpenDialog();
            auto* ok =
                findIn<juce::TextButton> (*message, [] (juce::TextButton& b) { return b.getButtonText() == "OK"; });
            ASSERT_NE (ok, nullptr);
            clickIn (*message, *ok);
            ASSERT_TRUE (waitUntil ([&] { return panel.getOpenDialog() == nullptr; })) << "the message stayed open";
        }
        else
        {
            ASSERT_TRUE (waitUntil ([&] { return f.root().getChildFile ("Lead.preset").existsAsFile(); }));
        }

        const auto& expected = c.pointerLeaves ? resting : lit;
        EXPECT_TRUE (waitUntil ([&] { return samePixels (picture->shown, expected); }))
            << (c.pointerLeaves ? "the button stayed lit" : "the hover look went with the pointer still on it");
        panel.saveButton.setCachedComponentImage (nullptr);
    }
}
