/*
 * Draws a small rotary knob by passing a look built from this object to the shared WhiteKnob
 * painter. The constructor loads the pictures once; each drawRotarySlider call then takes the
 * layout from geometry and the text from caption, so a change to darkUI or tickPadding shows at
 * the next paint.
 */
#include "FigmaSliderWhiteSmallLAF.h"

#include "FontOptions.h"
#include "KnobTexts.h"
#include "PointerState.h"
#include "SharedPictures.h"
#include "UtilityFonts.h"

namespace Gui
{
FigmaSliderWhiteSmallLAF::FigmaSliderWhiteSmallLAF (bool whiteKnobToUse, juce::String suffix, float minShown,
                                                    float maxShown)
    : whiteKnob (whiteKnobToUse)
    , shadow (loadSharedPicture ("smallSlider_Shadow_png"))
    , valueSuffix (std::move (suffix))
    , font (FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (10.0f).withKerningFactor (0.08f))
    , displayMin (minShown)
    , displayMax (maxShown)
{
    // One load yields the lit and unlit rings for both themes, and the moves hand their ownership
    // to this object.
    auto ring = WhiteKnob::loadTickRing ("smallSlider_Dotted_lines_svg");
    trackTicks = std::move (ring.trackLight);
    litTicks = std::move (ring.litLight);
    litTicksDark = std::move (ring.litDark);
    trackTicksDark = std::move (ring.trackDark);
}

FigmaSliderWhiteSmallLAF::~FigmaSliderWhiteSmallLAF() = default;

WhiteKnob::Geometry FigmaSliderWhiteSmallLAF::geometry (juce::Rectangle<float> bounds) const
{
    return WhiteKnob::layout (WhiteKnob::smallRow(), bounds, darkUI, tickPadding);
}

juce::String FigmaSliderWhiteSmallLAF::caption (const juce::Slider& slider, bool held) const
{
    // The slider's own range and the display range are passed separately, so the number shown can
    // differ from getValue(); the slider itself is not changed.
    return held ? KnobText::mappedValue (slider.getValue(), slider.getMinimum(), slider.getMaximum(), displayMin,
                                         displayMax, valueSuffix)
                : slider.getName();
}

void FigmaSliderWhiteSmallLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                 float sliderPosProportional, float rotaryStartAngle,
                                                 float rotaryEndAngle, juce::Slider& slider)
{
    // JUCE gives the position as a proportion from 0 to 1, which angleAt turns into the pointer's
    // angle between the start and end angles.
    WhiteKnob::paint (g, WhiteKnob::smallRow(), geometry (juce::Rectangle<int> (x, y, width, height).toFloat()),
                      WhiteKnob::flagLook (*this), rotaryStartAngle,
                      WhiteKnob::angleAt (sliderPosProportional, rotaryStartAngle, rotaryEndAngle),
                      caption (slider, PointerState::of (slider).buttonDown));
}

} // namespace Gui
