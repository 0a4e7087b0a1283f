#pragma once

// For tests that open real popup menus and dialogs in windows on the display and drive
// them with mouse events through the windows' peers.
#include "GuiTestSupport.h"

#include <cstdlib>
#include <set>
#include <vector>

namespace GuiTests
{
/** The windows on the desktop now. */
inline std::set<juce::Component*> desktopComponents()
{
    std::set<juce::Component*> all;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        all.insert (desktop.getComponent (i));
    return all;
}

/** Visible windows that were not on the desktop before, in the order they appeared. */
inline std::vector<juce::Component::SafePointer<juce::Component>> newWindows (const std::set<juce::Component*>& before)
{
    std::vector<juce::Component::SafePointer<juce::Component>> found;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); before.count (c) == 0 && c->isVisible())
            found.push_back (c);
    return found;
}

/** The time stamp of the last event sendTo() sent: one clock for every test in the
    process, so that the times only ever go forward, started ahead of the one OnDesktop
    starts from. */
inline juce::int64 menuEventTime = juce::Time::currentTimeMillis() + 100000;

/** Sends one mouse event to another window (a menu) through its peer, with the real
    pointer moved there too: a menu also polls the pointer on a timer. */
inline void sendTo (juce::Component& window, juce::Point<int> local, juce::ModifierKeys buttons)
{
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    juce::Desktop::setMousePosition (window.localPointToGlobal (local));
    juce::ModifierKeys::currentModifiers = buttons;
    menuEventTime += 40;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, local.toFloat(), buttons,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            menuEventTime);
    runMessageLoop (40);
}

/** Rests the pointer on a point of a menu long enough for it to react (a category opens
    its sub-menu after about 100 ms). */
inline void hover (juce::Component& window, juce::Point<int> local)
{
    sendTo (window, local - juce::Point<int> (3, 0), {});
    for (int i = 0; i < 6; ++i)
        sendTo (window, local, {});
}

/** The centre of a menu window's item, in the window's coordinates (the origin when there
    is no such item). */
inline juce::Point<int> centreOfItem (juce::Component& menuWindow, int index)
{
    auto* item = menuWindow.getChildComponent (index);
    return item == nullptr ? juce::Point<int>() : item->getBounds().getCentre();
}

/** A test with real menus: it runs alone, as a menu closes as soon as another process
    takes the focus (its serial CTest entry sets QOR_SERIAL_DISPLAY), and fails when a
    window it opened outlives it. */
class LiveMenuTest : public ::testing::Test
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
        if (! ranLive())
            return;
        juce::PopupMenu::dismissAllActiveMenus();
        EXPECT_TRUE (runMessageLoopUntil ([&] { return desktopComponents() == before; }))
            << "a window outlived its test";
    }

    /** False when SetUp() skipped the test. */
    static bool ranLive() { return std::getenv ("QOR_SERIAL_DISPLAY") != nullptr && hasDisplay(); }

    std::set<juce::Component*> before;
};

} // namespace GuiTests
