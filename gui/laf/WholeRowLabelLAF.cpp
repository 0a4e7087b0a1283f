/*
 * Paints a label in layers: background, then text, then a one-pixel outline on top. The glyphs are
 * laid out first and shifted before drawing, and they are left out while the label is being
 * edited, since its editor shows the text then.
 */
#include "WholeRowLabelLAF.h"

namespace Gui
{
void WholeRowLabelLAF::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The base style's label (LookAndFeel_V2), but for where the glyphs go.
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    if (! label.isBeingEdited())
    {
        const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
        const auto font = getLabelFont (label);
        const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        if (label.getText().isNotEmpty() && ! area.isEmpty())
        {
            // What Graphics::drawFittedText lays out, moved down by the nudge.
            juce::GlyphArrangement glyphs;
            // The line limit is how many whole font heights fit, but at least 1: a 25 px area with
            // a 10 px font gives 2, an 8 px area still 1.
            glyphs.addFittedText (font, label.getText(), (float) area.getX(), (float) area.getY(),
                                  (float) area.getWidth(), (float) area.getHeight(), label.getJustificationType(),
                                  juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                                  label.getMinimumHorizontalScale());
            // A count of -1 moves every glyph from index 0 on.
            glyphs.moveRangeOfGlyphs (0, -1, 0.0f, nudge);
            g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
            glyphs.draw (g);
        }
        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    }
    else if (label.isEnabled())
    {
        g.setColour (label.findColour (juce::Label::outlineColourId));
    }

    g.drawRect (label.getLocalBounds());
}

} // namespace Gui
