#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The "Ping-Pong" toggle of the advanced time page: one ring, or two overlapping
    rings while on, above the button's component name. */
class DelayPingPongButtonLAF : public juce::LookAndFeel_V4
{
public:
    DelayPingPongButtonLAF();
    ~DelayPingPongButtonLAF() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    /** The theme as the advanced time page applies it. */
    void setDarkUI (bool dark);

    bool darkUI = true;
    juce::Font font;
    juce::Colour textColour{0xff4c596a};
    juce::Colour spareColour{0xffbbc5d4};
};

} // namespace Gui
