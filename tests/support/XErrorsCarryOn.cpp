// Test programs open windows on a private X server without a window manager, several
// programs at once: a request may name a window another client has just taken away, or an
// atom only a window manager creates. Such an X error is no fault of the code under test,
// and must not end the whole program the way Xlib's default handler does (JUCE installs
// its own, forgiving one only in a standalone application). It is reported and passed over.
#include "tools/snapshot/XErrorHandler.h"

namespace
{
const bool xErrorsCarryOn = []
{
    reportXErrorsAndCarryOn ("test");
    return true;
}();
} // namespace
