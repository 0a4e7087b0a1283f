#include "DelayRateSliderLAF.h"

#include "EmbeddedArt.h"
#include "FontOptions.h"
#include "KnobTexts.h"
#include "PointerState.h"
#include "SharedPictures.h"
#include "UtilityFonts.h"

namespace Gui
{
DelayRateSliderLAF::DelayRateSliderLAF (bool horizontal)
    : arrows (EmbeddedArt::loadDrawable ("upDownArrows_timeSection_svg"))
    , backgroundLight (loadSharedPicture ("rangeSlider_bg_png"))
    , backgroundDark (loadSharedPicture ("rangeSlider_bg_DARK_png"))
    , horizontalLayout (horizontal)
    , font (FontOptions (Utility::getInterFont()).withPointHeight (10.0f))
{
}

DelayRateSliderLAF::~DelayRateSliderLAF() = default;

ValueReadout::Layout DelayRateSliderLAF::layout (juce::Rectangle<float> bounds) const
{
    return ValueReadout::boxed (bounds, horizontalLayout, 50.0f);
}

juce::String DelayRateSliderLAF::valueText (double value)
{
    return KnobText::delayNote (value);
}

void DelayRateSliderLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float,
                                           juce::Slider& slider)
{
    ValueReadout::paintBoxed (g, layout (juce::Rectangle<int> (x, y, width, height).toFloat()), horizontalLayout,
                              darkUI ? &backgroundDark : &backgroundLight, arrows.get(), font, textColour,
                              PointerState::of (slider).overOrDragging, slider.getName(),
                              valueText (slider.getValue()));
}

} // namespace Gui
