#include "SliderWithScrollingTextLAF.h"

#include "EmbeddedArt.h"
#include "FontOptions.h"
#include "KnobTexts.h"
#include "PointerState.h"
#include "SharedPictures.h"
#include "UtilityFonts.h"

namespace Gui
{
SliderWithScrollingTextLAF::SliderWithScrollingTextLAF (bool horizontal)
    : arrows (EmbeddedArt::loadDrawable ("upDownArrows_timeSection_svg"))
    , backgroundLight (loadSharedPicture ("rangeSlider_bg_png"))
    , backgroundDark (loadSharedPicture ("rangeSlider_bg_DARK_png"))
    , horizontalLayout (horizontal)
    , font (FontOptions (Utility::getInterFont()).withPointHeight (9.0f))
{
}

SliderWithScrollingTextLAF::~SliderWithScrollingTextLAF() = default;

ValueReadout::Layout SliderWithScrollingTextLAF::layout (juce::Rectangle<float> bounds) const
{
    return ValueReadout::boxed (bounds, horizontalLayout, 53.0f);
}

juce::String SliderWithScrollingTextLAF::valueText (double value)
{
    return KnobText::decibelReadout (value);
}

void SliderWithScrollingTextLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float,
                                                   float, juce::Slider& slider)
{
    ValueReadout::paintBoxed (g, layout (juce::Rectangle<int> (x, y, width, height).toFloat()), horizontalLayout,
                              darkUI ? &backgroundDark : &backgroundLight, arrows.get(), font, textColour,
                              PointerState::of (slider).overOrDragging, slider.getName(),
                              valueText (slider.getValue()));
}

} // namespace Gui
