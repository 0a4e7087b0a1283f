#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The low-shelf and high-shelf band-type toggles of the EQ page: the shelf's shape in
    a rounded box that looks pressed in when on and raised when off. */
class ShelfButtonLAF : public juce::LookAndFeel_V4
{
public:
    ShelfButtonLAF();
    ~ShelfButtonLAF() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    juce::Colour accentColour{0xff885f67};
    /** Set once by the owner: false draws the high shelf. */
    bool lowShelf = true;
};

/** The peak band-type toggles of the EQ page: a bell in the same box as the shelves. */
class PeakButtonLAF : public juce::LookAndFeel_V4
{
public:
    PeakButtonLAF();
    ~PeakButtonLAF() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    juce::Colour accentColour{0xff885f67};
    /** The outline gradient of the last draw. */
    juce::ColourGradient gradient;
};

namespace Gui
{
/** The box, tint, curve stroke and outline every band-type toggle draws; `curve` is in
    box units. Returns the outline gradient it used. */
juce::ColourGradient drawBandTypeToggle (juce::Graphics& g, const juce::ToggleButton& button, juce::Colour accentColour,
                                         const juce::Path& curve, float offAlpha);
} // namespace Gui
