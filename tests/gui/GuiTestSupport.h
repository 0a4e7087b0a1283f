#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

/** Support for the GUI tests: JUCE's message manager, a record of JUCE assertions that
    fails any test which raised one it did not expect, and small picture helpers. */
namespace GuiTests
{
/** Assertions raised since the current test started (file:line of each). Only builds
    that compile JUCE's assertions in (the sanitizer builds) record any. */
const juce::StringArray& assertionsRaised();

/** Assertions inside the scope's lifetime are expected and do not fail the test
    (a test that provokes one on purpose). */
class ScopedExpectedAssertions
{
public:
    ScopedExpectedAssertions();
    ~ScopedExpectedAssertions();
};

/** True when the process has a display to open windows on (tests that need a real
    peer skip without one). With a display, the asking test holds it until it ends, so no
    other test program's windows come and go or take the focus meanwhile. */
bool hasDisplay();

/** True when the process has a display, without holding it: for a long test whose only
    windows are OnDesktop ones, each of which holds the display while it is up, so that
    other test programs get their turns in between. */
bool displayAvailable();

/** Paints the component (and its children) into a new ARGB image at the scale. */
juce::Image render (juce::Component& component, float scale = 1.0f);

/** The pixel as 0xAARRGGBB; 0 outside the image. */
juce::uint32 argbAt (const juce::Image& image, int x, int y);

/** True when every channel of the two colours differs by at most `tolerance`. */
bool near (juce::uint32 a, juce::uint32 b, int tolerance = 2);

/** Two images of the same size with the same pixels. */
bool samePixels (const juce::Image& a, const juce::Image& b);

/** Runs the message loop for about `milliseconds` (timers, async updates, repaints). */
void runMessageLoop (int milliseconds);

/** Runs the message loop until the condition holds, at most `maxMilliseconds` (a bound
    generous enough for a loaded machine: a condition that holds ends the wait at once);
    the condition's last answer. */
bool runMessageLoopUntil (const std::function<bool()>& condition, int maxMilliseconds = 20000);

/** Runs the message loop until every message posted so far has been handled: the end of
    the group of changes made so far on the message thread (so the next change starts a
    group of its own), and the host being told of what the plug-in wrote in answer. */
void handlePostedMessages();

/** Handles every event the X server sends back for this process's window requests so
    far (a mapped window's exposure and crossing events, a focus change), so that none
    arrives in the middle of the mouse events a test sends next. */
void settleWindows();

/** How many requests this process has sent the X server so far (0 without a display):
    what a step costs the display is the difference across it. */
unsigned long xRequestsSent();

/** Gives a window on the display the keyboard focus and waits until the X server has
    made this process the active one (a popup menu closes itself while its process is
    not); a failed expectation if that never happens. */
void takeFocus (juce::Component& window);

/** Puts a component in a real top-level window on the display, so that mouse events go
    through JUCE's peer exactly as a user's do (hover, press, drag, release, double
    click, popup menus). Needs hasDisplay(). Positions are in the component's own
    coordinates. Each event runs the message loop briefly afterwards. */
class OnDesktop
{
public:
    explicit OnDesktop (juce::Component& component, juce::Point<int> screenPosition = {100, 100});
    ~OnDesktop();

    juce::ComponentPeer* peer() const;

    void move (juce::Point<float> position);
    void press (juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    void dragTo (juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);
    void release (juce::Point<float> position);
    void click (juce::Point<float> position);
    /** Moves away from every child (to the window's corner and out). */
    void leave();

private:
    void send (juce::Point<float> position, juce::ModifierKeys mods);
    juce::Component& target;
    bool wasOnDesktop = false;
    juce::int64 time = 0;
};

/** The plug-in state a built Standalone saved in its settings file when its window closed:
    the last step of a Standalone session (tests/gui/e2e/standalone-session.sh names the
    file in QOR_STANDALONE_SETTINGS). Nothing when the variable is not set; an empty block
    when the file holds no state. */
std::optional<juce::MemoryBlock> standaloneSavedState();

/** A snapshot-tool window driven by xdotool (tools/xdo_session.sh) on a private display;
    the window saves its processor's state when it goes. Runs through the test's own CTest
    entry, which names the snapshot tool and the source folder. */
class LiveWindowSession
{
public:
    /** Why a session cannot run here, or an empty string. */
    static juce::String whyNot();

    /** Screenshots go to a fresh folder e2e/<name> and stay for a look after the run. */
    explicit LiveWindowSession (const juce::String& name);

    /** Runs the xdotool steps against the catalogue window, which lives until the session
        closes it (its state is written then); false (with `command` telling what ran) when
        the session failed. */
    bool run (const juce::String& steps, const juce::String& window);
    /** The older form with a lifetime in seconds: the window no longer has one, so the
        number is not used. Kept until every caller uses the form above. */
    bool run (const juce::String& steps, const juce::String& window, int /*seconds*/) { return run (steps, window); }

    /** Hands the state the window saved to `processor`; false when there is none. */
    bool restoreInto (juce::AudioProcessor& processor) const;

    const juce::File folder;
    juce::String command;
};

/** For its lifetime, records the repaints that reach a component (its own and its
    visible children's) where JUCE hands them to the component's cached image, and keeps
    them from going further: what a change asks to repaint, without a display. */
class RepaintCounter
{
public:
    explicit RepaintCounter (juce::Component& c)
        : component (c)
        , hook (new Hook (c))
    {
        component.setCachedComponentImage (hook); // the component owns it
        clear();                                  // installing it repainted once
    }
    ~RepaintCounter() { component.setCachedComponentImage (nullptr); }

    int count() const { return hook->areas.getNumRectangles(); }
    juce::Rectangle<int> bounds() const { return hook->areas.getBounds(); }
    /** Whether the repaints asked for so far cover every pixel of the area. */
    bool covers (juce::Rectangle<int> area) const { return hook->areas.containsRectangle (area); }
    void clear() { hook->areas.clear(); }

private:
    struct Hook : juce::CachedComponentImage
    {
        explicit Hook (juce::Component& c)
            : component (c)
        {
        }
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override
        {
            areas.add (component.getLocalBounds());
            return false;
        }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            areas.add (area);
            return false;
        }
        void releaseResources() override {}
        juce::Component& component;
        juce::RectangleList<int> areas;
    };

    juce::Component& component;
    Hook* hook;
};

} // namespace GuiTests

/** gtest printable colour for failure messages. */
#define QOR_ARGB(v) ::testing::PrintToString (juce::String::toHexString ((juce::uint32) (v)).toStdString())
