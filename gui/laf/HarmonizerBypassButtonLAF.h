#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The bypass toggles of the two harmony voices: the voice's icon above a small
    two-position switch whose thumb sits left when the voice is bypassed. */
class HarmonizerBypassButtonLAF : public juce::LookAndFeel_V4
{
public:
    /** voice: 1 or 2 picks the icon; any other value draws the switch alone. */
    explicit HarmonizerBypassButtonLAF (int voice);
    ~HarmonizerBypassButtonLAF() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    /** The owner's theme write: the flag, the icon colour, and the icons recoloured from
        the other theme's colour (a repeated write finds nothing left to recolour). */
    void setDarkUI (bool dark);

    /** Where each part goes in a button `width` x `height`. */
    struct Layout
    {
        juce::Rectangle<float> icon, track, shadow, thumb;
    };
    static Layout layout (int width, int height, bool on, bool dark);

    bool darkUI = true;
    std::unique_ptr<juce::Drawable> voiceIcon1, voiceIcon2, trackOn, trackOff, thumb;
    int voice;
    juce::Image shadowLight;
    std::unique_ptr<juce::Drawable> trackOnDark, trackOffDark, thumbDark;
    juce::Colour iconColour{0xff555d6a};
    juce::Image shadowDark;
};
