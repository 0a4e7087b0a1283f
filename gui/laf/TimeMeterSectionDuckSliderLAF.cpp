/*
 * Draws a rotary slider as one line of text with arrows. Each paint takes the layout from the
 * slider's bounds and the text from its name and value, and hands both to the shared readout
 * painter. The rotary position and angles are ignored, since the text alone shows the value.
 */
#include "TimeMeterSectionDuckSliderLAF.h"

#include "EmbeddedArt.h"
#include "FontOptions.h"
#include "KnobTexts.h"
#include "PointerState.h"
#include "UtilityFonts.h"

namespace Gui
{
TimeMeterSectionDuckSliderLAF::TimeMeterSectionDuckSliderLAF()
    : arrows (EmbeddedArt::loadDrawable ("upDownArrows_timeSection_svg"))
    , font (FontOptions (Utility::getInterFont()).withPointHeight (10.0f))
{
}

TimeMeterSectionDuckSliderLAF::~TimeMeterSectionDuckSliderLAF() = default;

ValueReadout::Layout TimeMeterSectionDuckSliderLAF::layout (juce::Rectangle<float> bounds) const
{
    // This layout leaves box, plate and value empty; the text area spans the whole width, chevrons
    // included.
    return ValueReadout::line (bounds);
}

juce::String TimeMeterSectionDuckSliderLAF::lineText (const juce::String& name, double value)
{
    return KnobText::duckLine (name, value);
}

void TimeMeterSectionDuckSliderLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float,
                                                      float, float, juce::Slider& slider)
{
    ValueReadout::paintLine (g, layout (juce::Rectangle<int> (x, y, width, height).toFloat()), arrows.get(), font,
                             textColour, PointerState::of (slider).over,
                             lineText (slider.getName(), slider.getValue()));
}

} // namespace Gui
