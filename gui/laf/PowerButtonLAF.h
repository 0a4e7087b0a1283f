#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The power (bypass) toggle of every module page: an open circle with a bar
    through its gap, in `onColour` while the module is bypassed or the toggle is
    disabled and in `offColour` while it processes. */
class PowerButtonLAF : public juce::LookAndFeel_V4
{
public:
    /** The module plug-ins draw a bypassed or disabled symbol at alpha 0.6 whatever
        `onColour`'s own alpha; the main plug-in uses `onColour` as it is. */
    enum class Form
    {
        mainPlugin,
        modulePlugin
    };

    explicit PowerButtonLAF (Form form = Form::mainPlugin);
    ~PowerButtonLAF() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    /** The theme as the pages apply it. */
    void setDarkUI (bool dark);

    /** The colour the symbol is drawn in for a toggle in that state. */
    juce::Colour symbolColour (bool on, bool enabled) const;

    juce::Colour onColour{0xffbbc5d4};
    juce::Colour offColour{0xff4c596a};
    bool darkUI = true;
    const Form form;
};

} // namespace Gui
