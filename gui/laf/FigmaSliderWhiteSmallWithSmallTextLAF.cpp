/*
 * Draws the small knob with its own row of measurements and font, through the shared WhiteKnob
 * layout and paint routines. drawRotarySlider ties the parts together: geometry places them,
 * flagLook supplies the look from this object, and caption picks the name or the mapped value by
 * whether the button is down. Art is loaded once in the constructor, while darkUI is read at each
 * paint.
 */
#include "FigmaSliderWhiteSmallWithSmallTextLAF.h"

#include "FontOptions.h"
#include "KnobTexts.h"
#include "PointerState.h"
#include "SharedPictures.h"
#include "UtilityFonts.h"

namespace Gui
{
FigmaSliderWhiteSmallWithSmallTextLAF::FigmaSliderWhiteSmallWithSmallTextLAF (bool whiteKnobToUse, juce::String suffix,
                                                                              float minShown, float maxShown)
    : whiteKnob (whiteKnobToUse)
    , shadow (loadSharedPicture ("smallSlider_Shadow_png"))
    , valueSuffix (std::move (suffix))
    , displayMin (minShown)
    , displayMax (maxShown)
    , font (FontOptions (Utility::getInterSemiBoldFont()).withPointHeight (9.0f))
{
    // The drawables are held by unique_ptr and cannot be copied, so they are moved out of the
    // local ring, which is left without them.
    auto ring = WhiteKnob::loadTickRing ("smallSlider_Dotted_lines_svg");
    trackTicks = std::move (ring.trackLight);
    litTicks = std::move (ring.litLight);
    litTicksDark = std::move (ring.litDark);
    trackTicksDark = std::move (ring.trackDark);
}

FigmaSliderWhiteSmallWithSmallTextLAF::~FigmaSliderWhiteSmallWithSmallTextLAF() = default;

WhiteKnob::Geometry FigmaSliderWhiteSmallWithSmallTextLAF::geometry (juce::Rectangle<float> bounds) const
{
    // This has to be the row that drawRotarySlider gives to paint, or the parts would be placed by
    // one set of measurements and drawn by another.
    return WhiteKnob::layout (WhiteKnob::smallWithSmallTextRow(), bounds, darkUI, WhiteKnob::designTickInset);
}

juce::String FigmaSliderWhiteSmallWithSmallTextLAF::caption (const juce::Slider& slider, bool held) const
{
    return held ? KnobText::mappedValue (slider.getValue(), slider.getMinimum(), slider.getMaximum(), displayMin,
                                         displayMax, valueSuffix)
                : slider.getName();
}

void FigmaSliderWhiteSmallWithSmallTextLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                              float sliderPosProportional, float rotaryStartAngle,
                                                              float rotaryEndAngle, juce::Slider& slider)
{
    // The button state is read at paint time, so the caption switches between name and value only
    // when a repaint follows the press or release.
    WhiteKnob::paint (g, WhiteKnob::smallWithSmallTextRow(),
                      geometry (juce::Rectangle<int> (x, y, width, height).toFloat()), WhiteKnob::flagLook (*this),
                      rotaryStartAngle, WhiteKnob::angleAt (sliderPosProportional, rotaryStartAngle, rotaryEndAngle),
                      caption (slider, PointerState::of (slider).buttonDown));
}

} // namespace Gui
