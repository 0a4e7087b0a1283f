/*
 * Draws a slider as a name and a boxed value by leaving geometry and painting to ValueReadout. The
 * constructor takes font size, box width and value formatter from the Style; each paint computes
 * the layout afresh and passes it on with the plate of the current theme.
 */
#include "BoxedReadoutLAF.h"

#include "EmbeddedArt.h"
#include "FontOptions.h"
#include "PointerState.h"
#include "SharedPictures.h"
#include "UtilityFonts.h"

namespace Gui
{
BoxedReadoutLAF::BoxedReadoutLAF (const Style& style, bool horizontal)
    : arrows (EmbeddedArt::loadDrawable ("upDownArrows_timeSection_svg"))
    , backgroundLight (loadSharedPicture ("rangeSlider_bg_png"))
    , backgroundDark (loadSharedPicture ("rangeSlider_bg_DARK_png"))
    , textColour (style.textColour)
    , horizontalLayout (horizontal)
    , font (FontOptions (Utility::getInterFont()).withPointHeight (style.fontPointHeight))
    , boxWidth (style.boxWidth)
    , printValue (style.valueText)
{
    // Painting calls this pointer without a check, and jassert is active in debug builds only, so
    // a Style must set valueText.
    jassert (printValue != nullptr);
}

BoxedReadoutLAF::~BoxedReadoutLAF() = default;

ValueReadout::Layout BoxedReadoutLAF::layout (juce::Rectangle<float> bounds) const
{
    return ValueReadout::boxed (bounds, horizontalLayout, boxWidth);
}

void BoxedReadoutLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float,
                                        juce::Slider& slider)
{
    // The rotary position and angles go unused: the value is read from the slider itself and shown
    // as text.
    ValueReadout::paintBoxed (g, layout (juce::Rectangle<int> (x, y, width, height).toFloat()), horizontalLayout,
                              darkUI ? &backgroundDark : &backgroundLight, arrows.get(), font, textColour,
                              PointerState::of (slider).overOrDragging, slider.getName(),
                              printValue (slider.getValue()));
}

} // namespace Gui
