/*
 * Draws a small knob whose caption is the harmony interval its value stands for. drawRotarySlider
 * takes the layout from geometry and the text from caption, then hands both to WhiteKnob::paint
 * with a look built from this object. The pictures are loaded once and kept here, while darkUI is
 * read at each layout.
 */
#include "FigmaVoiceIntervalSliderLAF.h"

#include "FontOptions.h"
#include "KnobTexts.h"
#include "PointerState.h"
#include "SharedPictures.h"
#include "UtilityFonts.h"

namespace Gui
{
FigmaVoiceIntervalSliderLAF::FigmaVoiceIntervalSliderLAF()
    : shadow (loadSharedPicture ("smallSlider_Shadow_png"))
    , font (FontOptions (Utility::getInterSemiBoldFont()).withPointHeight (9.0f))
{
    // The rings for both themes are kept, so a theme change needs no reload.
    auto ring = WhiteKnob::loadTickRing ("smallSlider_Dotted_lines_svg");
    trackTicks = std::move (ring.trackLight);
    litTicks = std::move (ring.litLight);
    litTicksDark = std::move (ring.litDark);
    trackTicksDark = std::move (ring.trackDark);
}

FigmaVoiceIntervalSliderLAF::~FigmaVoiceIntervalSliderLAF() = default;

WhiteKnob::Geometry FigmaVoiceIntervalSliderLAF::geometry (juce::Rectangle<float> bounds) const
{
    return WhiteKnob::layout (WhiteKnob::smallWithSmallTextRow(), bounds, darkUI, WhiteKnob::designTickInset);
}

// The held parameter keeps the signature in line with the other knobs' caption; unlike them, this
// one does not use the slider's name.
juce::String FigmaVoiceIntervalSliderLAF::caption (const juce::Slider& slider, bool held) const
{
    juce::ignoreUnused (held); // the interval is the text, held or not
    return KnobText::voiceInterval (slider.getValue());
}

void FigmaVoiceIntervalSliderLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                    float sliderPosProportional, float rotaryStartAngle,
                                                    float rotaryEndAngle, juce::Slider& slider)
{
    // geometry and paint must be given the same row, as both work from its measurements.
    WhiteKnob::paint (g, WhiteKnob::smallWithSmallTextRow(),
                      geometry (juce::Rectangle<int> (x, y, width, height).toFloat()), WhiteKnob::flagLook (*this),
                      rotaryStartAngle, WhiteKnob::angleAt (sliderPosProportional, rotaryStartAngle, rotaryEndAngle),
                      caption (slider, PointerState::of (slider).buttonDown));
}

} // namespace Gui
