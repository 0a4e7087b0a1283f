/*
 * Draws a toggle as a text caption alone, scaled to the button. The typeface is chosen at
 * construction, and each paint derives a sized copy from it, so buttons of different sizes can
 * share one instance.
 */
#include "OversamplingButtonLAF.h"

#include "UtilityFonts.h"

namespace Gui
{
namespace
{
juce::Font boldCaptionFace()
{
    // The font list is searched once per process, so a font installed later is not noticed until a
    // restart.
    static const bool systemHasTahoma = juce::Font::findAllTypefaceNames().contains ("Tahoma", true);
    if (systemHasTahoma)
        return juce::Font ("Tahoma", "Bold", 14.0f);
    return Utility::getInterBoldFont();
}
} // namespace

OversamplingButtonLAF::OversamplingButtonLAF()
    : captionFace (boldCaptionFace())
{
    font = captionFace;
}

OversamplingButtonLAF::~OversamplingButtonLAF() = default;

float OversamplingButtonLAF::captionHeightFor (int width, int height)
{
    // A 36 x 22 button gives min(20 / 1.3, 34 / 1.7), about 15.4.
    return juce::jmax (0.0f, juce::jmin ((float) (height - 2) / 1.3f, (float) (width - 2) / 1.7f));
}

void OversamplingButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();
    font = captionFace.withHeight (captionHeightFor (w, h));
    g.setFont (font);
    // A disabled toggle is dimmed even while on.
    g.setColour (button.getToggleState() && button.isEnabled() ? textColour : textColour.darker (0.6f));

    const auto text = button.getButtonText();
    // The "Auto" box is 5 pixels shorter, which centres it slightly higher.
    if (text.isNotEmpty())
        g.drawText (text, juce::Rectangle<int> (1, 1, w - 2, h - 2), juce::Justification::centred, true);
    else
        g.drawText ("Auto", juce::Rectangle<int> (1, 1, w - 2, juce::jmax (h - 7, 0)), juce::Justification::centred,
                    true);
}

} // namespace Gui
