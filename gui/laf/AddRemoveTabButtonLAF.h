#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The colours of the main editor's round "Add Tab" and "Remove Tab" knobs in one
    theme: both styles take the same values. */
struct TabKnobTheme
{
    juce::Colour outerTop, outerBottom, sign, innerTop, innerBottom;

    static TabKnobTheme forTheme (bool dark);
};

/** The main editor's "Add Tab" button: a round knob with a plus sign and a drop
    shadow; it sinks a pixel under the mouse and three while pressed. */
class AddTabButtonLAF : public juce::LookAndFeel_V4
{
public:
    AddTabButtonLAF();
    ~AddTabButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** The theme as the main editor applies it. */
    void setDarkUI (bool dark);

    bool darkUI = true;
    juce::Image shadowLight, shadowDark;
    juce::Colour outerTopColour{0xfff2f8ff};
    juce::Colour outerBottomColour{0xff949eac};
    juce::Colour signColour{0xff555d6a};
    juce::Colour innerTopColour{0xffe5ebf4};
    juce::Colour innerBottomColour{0xffced6e0};
};

/** The main editor's "Remove Tab" button: the same knob with a minus sign, its
    gradients running to the knob's bottom instead of its centre. */
class RemoveTabButtonLAF : public juce::LookAndFeel_V4
{
public:
    RemoveTabButtonLAF();
    ~RemoveTabButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    void setDarkUI (bool dark);

    bool darkUI = true;
    juce::Image shadowLight, shadowDark;
    juce::Colour outerTopColour{0xfff2f8ff};
    juce::Colour outerBottomColour{0xff949eac};
    juce::Colour signColour{0xff555d6a};
    juce::Colour innerTopColour{0xffe5ebf4};
    juce::Colour innerBottomColour{0xffced6e0};
};

} // namespace Gui
