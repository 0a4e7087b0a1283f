#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The main editor's master bypass toggle: a power glyph on a round plate, the
    glyph pale while the whole chain is bypassed. */
class FigmaMasterBypassButtonLAF : public juce::LookAndFeel_V4
{
public:
    FigmaMasterBypassButtonLAF();
    ~FigmaMasterBypassButtonLAF() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    /** Swaps the plate and recolours both glyphs for the theme; the same theme twice
        leaves everything as after once. */
    void setDarkUI (bool dark);

    /** Where the glyph goes on a toggle of that size. */
    static juce::Rectangle<float> glyphBoxFor (juce::Rectangle<int> buttonBounds);

    /** Glyph of a processing plug-in (toggle off) and of a bypassed one (toggle on). */
    std::unique_ptr<juce::Drawable> onIcon, offIcon;
    juce::Image plate, plateLight, plateDark;
    bool darkUI = true;

    static constexpr juce::uint32 processingLightArgb = 0xff555d6a, processingDarkArgb = 0xff929aa5;
    static constexpr juce::uint32 bypassedLightArgb = 0xffbfc8d4, bypassedDarkArgb = 0xff5b6067;
};

} // namespace Gui
