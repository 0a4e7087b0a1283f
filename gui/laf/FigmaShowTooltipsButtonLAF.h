#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** A show-tooltips toggle: an information icon, lit while on or under the mouse
    (recoloured in place at each paint). */
class FigmaShowTooltipsButtonLAF : public juce::LookAndFeel_V4
{
public:
    FigmaShowTooltipsButtonLAF();
    ~FigmaShowTooltipsButtonLAF() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    /** The icon as a toggle that is lit (on or hovered) or not shows it. */
    void drawIcon (juce::Graphics&, juce::Rectangle<float> area, bool lit);

    std::unique_ptr<juce::Drawable> icon;
    static constexpr juce::uint32 restArgb = 0xff8f9bac, litArgb = 0xffbbc5d4;
};

} // namespace Gui
