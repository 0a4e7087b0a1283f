#pragma once

#if defined(__linux__)
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <iostream>

/** Lets a program that draws on an X server without a window manager (a bare Xvfb) go on
    after an X error that is no fault of its own: a request naming a window another client,
    or the server, has just taken away. JUCE installs such a handler only in a standalone
    application; anywhere else Xlib's default one prints the error and ends the process. This
    one reports each kind of error once, on the standard error, and carries on. Call it
    before the first window opens; the handler stays for the life of the process. */
inline void reportXErrorsAndCarryOn (const char* programName)
{
    static const char* name = programName;
    static bool reported[256] = {};
    // Never closed: the handler must stay for as long as a display may be open.
    auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL);
    if (x11 == nullptr)
        return; // no X library: no display either, and nothing to handle
    using SetHandler = XErrorHandler (*) (XErrorHandler);
    if (auto* set = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
        set (
            [] (Display*, XErrorEvent* event)
            {
                if (event != nullptr && ! reported[event->error_code])
                {
                    reported[event->error_code] = true;
                    std::cerr << name << ": X error " << (int) event->error_code << " (request "
                              << (int) event->request_code << ") ignored\n";
                }
                return 0;
            });
}
#else
inline void reportXErrorsAndCarryOn (const char*) {}
#endif
