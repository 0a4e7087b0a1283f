/*
 * Gives GUI tests a running JUCE, pixel comparison, a message loop to pump and synthetic mouse
 * input on real windows. Static initialisation registers an environment and a listener with gtest;
 * the listener notes the assertion count when a test starts and fails the test at its end for
 * those not covered by an expected scope. Desktop tests hold a display turn for the lifetime of
 * OnDesktop, whose gestures go through one send function that also runs the message loop. Live
 * sessions drive a separate program through a script and read its saved state back from a file.
 */
#include "GuiTestSupport.h"

#include "Snapshot.h"

#include "tests/support/DisplayTurn.h"

#include <cstdlib>

namespace GuiTests
{
namespace
{
juce::StringArray raised;
int expectedScopes = 0;

#if JUCE_LOG_ASSERTIONS
// Failed assertions of the running test outside expected scopes, as "file:line".
int assertionsAtTestStart = 0;
int assertionsExpected = 0;
int assertionsAtScopeStart = 0;

// Appends to the list, so callers clear it first. The newest entries are taken as the unexpected
// ones: with 10 assertions at the test's start, 15 now and 2 expected, it lists entries 12, 13 and
// 14.
void collectRaised()
{
    const auto total = qor::assertions::count();
    const auto unexpected = total - assertionsAtTestStart - assertionsExpected;
    for (int n = juce::jmax (assertionsAtTestStart, total - unexpected); n < total; ++n)
        raised.add (juce::File::createFileWithoutCheckingPath (qor::assertions::fileOf (n)).getFileName() + ":" +
                    juce::String (qor::assertions::lineOf (n)));
}
#endif

/** Starts JUCE for the whole executable. */
class GuiEnvironment : public ::testing::Environment
{
public:
    // JUCE starts here and stops in TearDown, because the environment object itself is created
    // during static initialisation, before main.
    void SetUp() override { initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }

    void TearDown() override { initialiser.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};

/** Fails each test that raised an assertion it did not expect. End events reach
    appended listeners before gtest's printer, so the failure shows under the test. */
class AssertionCheck : public ::testing::EmptyTestEventListener
{
    void OnTestStart (const ::testing::TestInfo&) override
    {
        raised.clear();
#if JUCE_LOG_ASSERTIONS
        assertionsAtTestStart = qor::assertions::count();
        assertionsExpected = 0;
#endif
    }

    void OnTestEnd (const ::testing::TestInfo&) override
    {
#if JUCE_LOG_ASSERTIONS
        collectRaised();
#endif
        if (! raised.isEmpty())
            ADD_FAILURE() << "JUCE assertion(s) raised: " << raised.joinIntoString (", ");
        raised.clear();
    }
};

// Evaluated for its side effects during static initialisation, so both objects are registered
// before the tests run. gtest takes ownership, so neither is deleted here.
const bool registered = []
{
    ::testing::AddGlobalTestEnvironment (new GuiEnvironment());
    ::testing::UnitTest::GetInstance()->listeners().Append (new AssertionCheck());
    return true;
}();
} // namespace

// Rebuilds the list from the counters when assertions are logged, so repeated calls add no
// duplicates. The reference is to the shared list, which the next call or test start changes.
// Assertions of a scope still open are included, since they are deducted only when it closes.
const juce::StringArray& assertionsRaised()
{
#if JUCE_LOG_ASSERTIONS
    raised.clear();
    collectRaised();
#endif
    return raised;
}

ScopedExpectedAssertions::ScopedExpectedAssertions()
{
#if JUCE_LOG_ASSERTIONS
    if (expectedScopes == 0)
        assertionsAtScopeStart = qor::assertions::count();
#endif
    ++expectedScopes;
}

ScopedExpectedAssertions::~ScopedExpectedAssertions()
{
    // The outermost scope adds the whole span at once and nested ones add nothing, so no assertion
    // is deducted twice.
    if (--expectedScopes == 0)
    {
#if JUCE_LOG_ASSERTIONS
        assertionsExpected += qor::assertions::count() - assertionsAtScopeStart;
#endif
    }
}

bool displayAvailable()
{
    const auto* display = std::getenv ("DISPLAY");
    return display != nullptr && *display != 0 &&
           juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

bool hasDisplay()
{
    const bool has = displayAvailable();
    // A test asks because it opens windows: it holds the display until it ends.
    if (has)
        testsupport::holdDisplayForThisTest();
    return has;
}

juce::Image render (juce::Component& component, float scale)
{
    return Snapshot::render (component, scale);
}

// A point outside the picture gives 0, the same as a transparent pixel, so a check for emptiness
// also passes there.
juce::uint32 argbAt (const juce::Image& image, int x, int y)
{
    if (! image.isValid() || ! image.getBounds().contains (x, y))
        return 0;
    return image.getPixelAt (x, y).getARGB();
}

// Compares the four channels separately, alpha included. For example, 0xff885f67 and 0xff8b5f67
// differ by 3 in red, so they match at tolerance 3 but not at 2.
bool near (juce::uint32 a, juce::uint32 b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs ((int) ((a >> shift) & 0xff) - (int) ((b >> shift) & 0xff)) > tolerance)
            return false;
    return true;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (da.getPixelColour (x, y) != db.getPixelColour (x, y))
                return false;
    return true;
}

void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool runMessageLoopUntil (const std::function<bool()>& condition, int maxMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + maxMilliseconds;
    while (! condition())
    {
        // The condition gets a last look at the deadline, so a result that arrived just in time
        // still counts.
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return condition();
        runMessageLoop (5);
    }
    return true;
}

void takeFocus (juce::Component& window)
{
    window.setWantsKeyboardFocus (true);
    window.toFront (true);
    window.grabKeyboardFocus();
    EXPECT_TRUE (
        runMessageLoopUntil ([&] { return juce::Process::isForegroundProcess() && window.hasKeyboardFocus (true); }))
        << "the window never got the keyboard focus";
    settleWindows();
}

void handlePostedMessages()
{
    // A change on the message thread posts the end of its group; messages are handled in
    // the order they were posted, so once one posted now has run, so has that end.
    auto handled = std::make_shared<std::atomic<bool>> (false);
    // The flag is shared because the wait may time out before the message runs; the late lambda
    // then still writes to live memory.
    juce::MessageManager::callAsync ([handled] { handled->store (true); });
    runMessageLoopUntil ([handled] { return handled->load(); });
}

//==============================================================================

OnDesktop::OnDesktop (juce::Component& component, juce::Point<int> screenPosition)
    : target (component)
{
    // Taken before the pointer or the window is touched and given back last in the destructor,
    // after the window has gone.
    testsupport::DisplayTurn::take();
    // Real enter and exit events from the real pointer would undo the hover the synthetic
    // events make: keep it in the screen's far corner, where no test window reaches.
    const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);
    if (! screen.isEmpty())
        juce::Desktop::setMousePosition (screen.getBottomRight() - juce::Point<int> (1, 1));
    wasOnDesktop = component.isOnDesktop();
    component.setTopLeftPosition (screenPosition);
    if (! wasOnDesktop)
        component.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    component.setVisible (true);
    component.toFront (false);
    time = juce::Time::currentTimeMillis();
    runMessageLoop (20); // JUCE's own asynchronous updates of a new window
    settleWindows();
}

OnDesktop::~OnDesktop()
{
    // Undoes only what the constructor did: a component already on the desktop stays there. The
    // target must outlive this object.
    if (! wasOnDesktop && target.isOnDesktop())
        target.removeFromDesktop();
    runMessageLoop (10);
    testsupport::DisplayTurn::give();
}

juce::ComponentPeer* OnDesktop::peer() const
{
    return target.getPeer();
}

void OnDesktop::send (juce::Point<float> position, juce::ModifierKeys mods)
{
    auto* p = peer();
    if (p == nullptr)
    {
        ADD_FAILURE() << "the component has no peer: no display?";
        return;
    }
    // Events carry their own clock, 20 ms apart. A click sends a move, a press and a release, so
    // two clicks in a row press 60 ms apart, within the usual double-click time.
    time += 20;
    // Also set globally, for code that reads the current modifiers instead of the event's.
    juce::ModifierKeys::currentModifiers = mods;
    p->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                         juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    runMessageLoop (15);
}

void OnDesktop::move (juce::Point<float> position)
{
    send (position, {});
}
void OnDesktop::press (juce::Point<float> position, juce::ModifierKeys buttons)
{
    // Moving there without buttons first lets the component see the pointer arrive before the
    // press.
    send (position, {});
    send (position, buttons);
}
void OnDesktop::dragTo (juce::Point<float> position, juce::ModifierKeys buttons)
{
    send (position, buttons);
}
void OnDesktop::release (juce::Point<float> position)
{
    send (position, {});
}
void OnDesktop::click (juce::Point<float> position)
{
    press (position);
    release (position);
}
void OnDesktop::leave()
{
    send ({-50.0f, -50.0f}, {});
}

// Returns nothing when the variable is unset, an empty block when the setting is missing or cannot
// be decoded, and otherwise the decoded state.
std::optional<juce::MemoryBlock> standaloneSavedState()
{
    const auto* path = std::getenv ("QOR_STANDALONE_SETTINGS");
    if (path == nullptr)
        return std::nullopt;
    juce::PropertiesFile::Options options;
    juce::PropertiesFile settings (juce::File (juce::String (path)), options);
    juce::MemoryBlock state;
    if (! state.fromBase64Encoding (settings.getValue ("filterState")))
        state.reset();
    return state;
}

//==============================================================================
juce::String LiveWindowSession::whyNot()
{
    // An empty answer means the session can run; run builds its command from both variables
    // checked here.
    if (std::getenv ("QOR_SNAPSHOT_TOOL") == nullptr || std::getenv ("QOR_SOURCE_DIR") == nullptr)
        return "run through its own CTest entry";
    if (std::system ("command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null") !=
        0)
        return "needs Xvfb, xdotool and ImageMagick";
    return {};
}

LiveWindowSession::LiveWindowSession (const juce::String& name)
    : folder (juce::File::getCurrentWorkingDirectory().getChildFile ("e2e/" + name))
{
    // Clears leftovers, so a state file from an earlier run cannot pass for this one's result.
    folder.deleteRecursively();
    folder.createDirectory();
}

bool LiveWindowSession::run (const juce::String& steps, const juce::String& window)
{
    const auto stepsFile = folder.getChildFile ("steps.txt");
    stepsFile.replaceWithText (steps);
    command = juce::String ("QOR_STATE_OUT='") + folder.getChildFile ("state.bin").getFullPathName() + "' bash '" +
              juce::String (std::getenv ("QOR_SOURCE_DIR")) + "/tools/xdo_session.sh' '" + folder.getFullPathName() +
              "' '" + stepsFile.getFullPathName() + "' -- '" + juce::String (std::getenv ("QOR_SNAPSHOT_TOOL")) +
              "' --window " + window + " --theme dark";
    // Blocks until the script ends; only a zero status counts as success.
    return std::system (command.toRawUTF8()) == 0;
}

// A missing or empty state file gives false and leaves the processor untouched.
bool LiveWindowSession::restoreInto (juce::AudioProcessor& processor) const
{
    juce::MemoryBlock saved;
    if (! folder.getChildFile ("state.bin").loadFileAsData (saved) || saved.isEmpty())
        return false;
    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    return true;
}

} // namespace GuiTests
