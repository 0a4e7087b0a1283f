// Renders components to PNG without a display.
//
//   qor_snapshot --list | --list-window-only   (every entry | those only --window shows)
//   qor_snapshot --component NAME [--theme dark|light|both] [--scale 1|2|both] [--out FOLDER]
//   qor_snapshot --gallery FOLDER
//   qor_snapshot --window NAME [--theme dark|light] [--seconds N]   (a real window, for a display or Xvfb)
#include "Snapshot.h"
#include "XErrorHandler.h"

#include <iostream>

namespace
{
juce::String argument (const juce::StringArray& args, const juce::String& name, const juce::String& fallback = {})
{
    const auto i = args.indexOf (name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

/** A plain window around one catalogue component; closing it ends the run. */
class PreviewWindow : public juce::DocumentWindow
{
public:
    PreviewWindow (const juce::String& name, std::unique_ptr<juce::Component> content)
        : juce::DocumentWindow (name, juce::Colour (0xff16181e), juce::DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar (false);
        setContentOwned (content.release(), true);
        centreWithSize (getWidth(), getHeight());
        setVisible (true);
    }
    void closeButtonPressed() override { closed = true; }
    bool closed = false;
};

int showWindow (const Snapshot::Entry& entry, bool dark, double seconds)
{
    PreviewWindow window (entry.name, entry.create (dark));
    const auto end = juce::Time::getMillisecondCounterHiRes() + seconds * 1000.0;
    while (! window.closed && (seconds <= 0.0 || juce::Time::getMillisecondCounterHiRes() < end))
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    return 0;
}

int run (const juce::StringArray& args)
{
    const auto& catalogue = Snapshot::Catalogue::standard();
    if (args.contains ("--list") || args.contains ("--list-window-only"))
    {
        const bool windowsOnly = args.contains ("--list-window-only");
        for (auto& e : catalogue.entries())
            if (! windowsOnly || e.windowOnly)
                std::cout << e.name << "\n";
        return 0;
    }
    if (args.contains ("--gallery"))
    {
        const juce::File folder (
            juce::File::getCurrentWorkingDirectory().getChildFile (argument (args, "--gallery", "gallery")));
        const auto failures = Snapshot::writeGallery (folder);
        std::cout << "gallery written to " << folder.getFullPathName() << (failures == 0 ? "" : " with failures")
                  << "\n";
        return failures == 0 ? 0 : 1;
    }
    if (args.contains ("--window"))
    {
        const auto* shown = catalogue.find (argument (args, "--window"));
        if (shown == nullptr)
        {
            std::cerr << "qor_snapshot: no component " << argument (args, "--window") << "\n";
            return 2;
        }
        return showWindow (*shown, argument (args, "--theme", "dark") != "light",
                           argument (args, "--seconds", "0").getDoubleValue());
    }
    const auto name = argument (args, "--component");
    const auto* entry = catalogue.find (name);
    if (entry == nullptr)
    {
        std::cerr << "usage: qor_snapshot --list | --component NAME [--theme dark|light|both] [--scale 1|2|both] "
                     "[--out FOLDER] | --gallery FOLDER\n";
        return 2;
    }
    const auto theme = argument (args, "--theme", "both");
    const auto scale = argument (args, "--scale", "both");
    const juce::File out (juce::File::getCurrentWorkingDirectory().getChildFile (argument (args, "--out", ".")));
    int failures = 0;
    for (auto dark : {true, false})
    {
        if ((theme == "dark" && ! dark) || (theme == "light" && dark))
            continue;
        for (auto s : {1.0f, 2.0f})
        {
            if ((scale == "1" && s != 1.0f) || (scale == "2" && s != 2.0f))
                continue;
            const auto file = Snapshot::renderEntry (*entry, dark, s, out);
            if (file == juce::File())
                ++failures;
            else
                std::cout << file.getFullPathName() << "\n";
        }
    }
    return failures == 0 ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    // A bare X server (no window manager) answers some of JUCE's window requests with
    // errors such as BadAtom, for atoms only a window manager creates.
    reportXErrorsAndCarryOn ("qor_snapshot");
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);
    return run (args);
}
