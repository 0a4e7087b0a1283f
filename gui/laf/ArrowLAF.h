#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The image carousel's arrow toggles: a thin chevron, the same colour in every
    state and theme, that moves down a pixel while pressed. */
class ArrowLAF : public juce::LookAndFeel_V4
{
public:
    ArrowLAF();
    ~ArrowLAF() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    /** The chevron's tip for a toggle of that size (its open end is 5 px to the side). */
    static juce::Point<float> tipFor (int width, int height);

    bool pointsLeft = false;
    static constexpr juce::uint32 chevronArgb = 0xff8f9bac;
};

} // namespace Gui
