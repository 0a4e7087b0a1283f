// The preset bar in a real window, driven by mouse events through the window's peer:
// "<" and ">" step, a pick in a sub-menu loads that file, and the bar may go while its
// menu, its question or JUCE's save dialog is open.
#include "PresetPanelFixture.h"

#include <cstdlib>
#include <set>

using namespace GuiTests;
using namespace PresetPanelTests;

namespace
{
std::set<juce::Component*> desktopComponents()
{
    std::set<juce::Component*> all;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        all.insert (desktop.getComponent (i));
    return all;
}

std::vector<juce::Component::SafePointer<juce::Component>> newWindows (const std::set<juce::Component*>& before)
{
    std::vector<juce::Component::SafePointer<juce::Component>> found;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); before.count (c) == 0 && c->isVisible())
            found.push_back (c);
    return found;
}

juce::int64 eventTime = juce::Time::currentTimeMillis() + 200000;

/** One mouse event to another window (a menu) through its peer; the real pointer goes
    there too, as a menu also polls it. */
void sendTo (juce::Component& window, juce::Point<int> local, juce::ModifierKeys buttons)
{
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    juce::Desktop::setMousePosition (window.localPointToGlobal (local));
    juce::ModifierKeys::currentModifiers = buttons;
    eventTime += 40;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, local.toFloat(), buttons,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            eventTime);
    runMessageLoop (40);
}

void hover (juce::Component& window, juce::Point<int> local)
{
    sendTo (window, local - juce::Point<int> (3, 0), {});
    for (int i = 0; i < 6; ++i)
        sendTo (window, local, {});
}

juce::Point<int> centreOfItem (juce::Component& menuWindow, int index)
{
    auto* item = menuWindow.getChildComponent (index);
    return item == nullptr ? juce::Point<int>() : item->getBounds().getCentre();
}

void takeFocus (juce::Component& window)
{
    window.setWantsKeyboardFocus (true);
    window.toFront (true);
    window.grabKeyboardFocus();
    runMessageLoop (30);
}

/** Real windows and menus: run alone (a menu closes when another process takes the
    focus), through the serial CTest entry gui_preset_panel_live. */
class PresetPanelLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv ("QOR_SERIAL_DISPLAY") == nullptr)
            GTEST_SKIP() << "runs serially (QOR_SERIAL_DISPLAY=1)";
        if (! hasDisplay())
            GTEST_SKIP() << "no display";
        before = desktopComponents();
    }

    void TearDown() override
    {
        if (std::getenv ("QOR_SERIAL_DISPLAY") == nullptr || ! hasDisplay())
            return;
        juce::PopupMenu::dismissAllActiveMenus();
        EXPECT_TRUE (runMessageLoopUntil ([&] { return desktopComponents() == before; }))
            << "a window outlived its test";
        EXPECT_TRUE (runMessageLoopUntil (
            [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
    }

    std::set<juce::Component*> before;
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
