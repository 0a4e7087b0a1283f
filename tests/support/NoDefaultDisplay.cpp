// A test program uses the display it was given (DISPLAY: a private Xvfb that tools/test.sh
// or the test itself started) or none. Without DISPLAY, JUCE - ours and the copy inside
// each hosted plug-in, whose message thread opens the window system as it starts - falls
// back to ":0.0", a display the machine may run for something else and take away at any
// moment. A name X cannot parse (no colon) makes every open fail at once, connecting
// nowhere, and JUCE runs without a display as it does on a headless machine.
#include <cstdlib>

namespace
{
const bool noDefaultDisplay = []
{
    const auto* display = std::getenv ("DISPLAY");
    if (display == nullptr || *display == 0)
        setenv ("DISPLAY", "none", 1);
    return true;
}();
} // namespace
