// Waits for the X server: what a window's own requests (mapping, raising, the keyboard
// focus) bring back as events is handled before a test sends its first mouse event.
// Also counts the requests this process has sent the X server. The X headers' macros
// (None, Bool, ...) clash with GoogleTest's, so this file declares the helpers it shares
// with GuiTestSupport.h instead of including it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace juce
{
extern ::Window juce_messageWindowHandle; // JUCE's own hidden window, defined with its X code
}

namespace GuiTests
{
bool runMessageLoopUntil (const std::function<bool()>& condition, int maxMilliseconds);
void settleWindows()
{
#if JUCE_LINUX
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr || juce::juce_messageWindowHandle == 0)
        return;
    auto* x11 = juce::X11Symbols::getInstance();
    {
        // Once the server has answered, every event our requests so far caused has been
        // read into the connection's queue.
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        x11->xSync (display, False);
    }
    // JUCE empties that queue when its connection has something new to read, and any of
    // its own round trips can read that something into the queue first: while events
    // wait, send it a message of no meaning (to its own message window, whose events it
    // passes over) and let the message loop run, until the queue is empty.
    runMessageLoopUntil (
        [&]
        {
            const juce::XWindowSystemUtilities::ScopedXLock lock;
            if (x11->xEventsQueued (display, QueuedAlready) == 0)
                return true;
            XEvent nudge{};
            nudge.xclient.type = ClientMessage;
            nudge.xclient.window = juce::juce_messageWindowHandle;
            nudge.xclient.format = 32;
            x11->xSendEvent (display, juce::juce_messageWindowHandle, False, NoEventMask, &nudge);
            x11->xFlush (display);
            return false;
        },
        20000);
#endif
}

unsigned long xRequestsSent()
{
#if JUCE_LINUX
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return 0;
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    // The connection numbers its requests: the next one's number less one is how many went.
    return NextRequest (display) - 1;
#else
    return 0;
#endif
}
} // namespace GuiTests
