// JUCE opens the X11 libraries with dlopen when a test touches the desktop and closes
// them again at shutdown. Those libraries keep per-display caches for the life of the
// process, which the leak checker then reports from an unloaded, nameless module that no
// suppression can name. Keeping them loaded (RTLD_NODELETE) lets tools/lsan.supp name
// them; our own allocations are still checked.
#if defined(QOR_SANITIZED_BUILD) && defined(__linux__)
#include <dlfcn.h>

#include <initializer_list>

namespace
{
const bool systemLibrariesKeptLoaded = []
{
    for (auto* name : {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXinerama.so.1", "libXrender.so.1",
                       "libXrandr.so.2", "libXss.so.1", "libfontconfig.so.1", "libfreetype.so.6"})
        dlopen (name, RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}();
} // namespace
#endif
