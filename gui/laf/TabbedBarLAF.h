#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The main editor's module tab bar: nothing behind the front tab, so the panel
    shows through; tabs keep the base overlap (-1), one pixel apart. */
class TabbedBarLAF : public juce::LookAndFeel_V4
{
public:
    TabbedBarLAF();
    ~TabbedBarLAF() override;

    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;
};

} // namespace Gui
