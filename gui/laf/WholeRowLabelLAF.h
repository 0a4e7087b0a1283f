#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** Draws a label as the base style does, with its text a sixty-fourth of a pixel lower.
    The software renderer puts each glyph on the row nearest its baseline, and a baseline
    on a half pixel goes to the even one of its two rows, counted from the top of the image
    being painted; a repaint paints into an image that starts where the repainted area
    starts. Text centred onto a half pixel (8 pt Bai Jamjuree, 10 px high, in a 25 px
    label) would so sit a row higher or lower by where a repaint began. Nudged, it always
    takes the row below, and a baseline anywhere else keeps its row. */
class WholeRowLabelLAF : public juce::LookAndFeel_V4
{
public:
    static constexpr float nudge = 1.0f / 64.0f;

    void drawLabel (juce::Graphics&, juce::Label&) override;
};

} // namespace Gui
