/*
 * Draws the movable handle of two meter fader styles and nothing else, with no call to the base
 * class for a track. Both overrides forward to one template helper, which works out the target
 * rectangles, then picks the pictures for the current theme and draws them. The styles differ in
 * the insets they pass.
 */
#include "LinearSliderMeterLAF.h"

#include "EmbeddedArt.h"
#include "MeterFaderHandle.h"

namespace
{
// Both styles read the fader's place in its meter rather than the bounds JUCE passes:
// the handle overhangs the slider's own area to the left and right.
template <typename Style>
void drawHandle (const Style& style, const Gui::MeterFaderHandle::Insets& insets, juce::Graphics& g, int height,
                 float sliderPos, const juce::Slider& slider)
{
    // With the dual meter insets, a slider at x 10, 40 wide and 100 high, with position 60 and
    // height 100, gets its shadow at (1, 9) sized 58 x 118 and its grip at (13, 6) sized 34 x 94.
    const auto targets = Gui::MeterFaderHandle::targets (insets, slider.getX(), slider.getWidth(), slider.getHeight(),
                                                         sliderPos, height);
    // Style is a template parameter because the two classes share no base that declares these
    // members; renaming one in either class breaks this line.
    Gui::MeterFaderHandle::draw (g, targets, style.darkUI ? style.shadowDark : style.shadowLight,
                                 style.darkUI ? style.thumbDark : style.thumbLight);
}
} // namespace

LinearSliderMeterLAF::LinearSliderMeterLAF()
    : thumbDark (Gui::EmbeddedArt::loadImage ("MainMeterSliderThumb_Dark_png"))
    , thumbLight (Gui::EmbeddedArt::loadImage ("MainMeterSliderThumb_Light_png"))
    , shadowLight (Gui::EmbeddedArt::loadImage ("mainSliderKnobShadow_png"))
    , shadowDark (Gui::EmbeddedArt::loadImage ("mainSliderKnobShadow_DARK_png"))
{
}

LinearSliderMeterLAF::~LinearSliderMeterLAF() = default;

void LinearSliderMeterLAF::drawLinearSlider (juce::Graphics& g, int, int, int, int height, float sliderPos, float,
                                             float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    drawHandle (*this, Gui::MeterFaderHandle::dualMeter, g, height, sliderPos, slider);
}

CompressorLinearSliderMeterLAF::CompressorLinearSliderMeterLAF()
    : thumbDark (Gui::EmbeddedArt::loadImage ("MainMeterSliderThumb_Dark_png"))
    , thumbLight (Gui::EmbeddedArt::loadImage ("MainMeterSliderThumb_Light_png"))
    , shadowLight (Gui::EmbeddedArt::loadImage ("mainSliderKnobShadow_png"))
    , shadowDark (Gui::EmbeddedArt::loadImage ("mainSliderKnobShadow_DARK_png"))
{
}

CompressorLinearSliderMeterLAF::~CompressorLinearSliderMeterLAF() = default;

void CompressorLinearSliderMeterLAF::drawLinearSlider (juce::Graphics& g, int, int, int, int height, float sliderPos,
                                                       float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The same slider as in the example above gets a shadow 56 wide here, from 40 - 2 + 18, and a
    // grip 32 wide. The 18 is added after the clamp at 0, so the shadow never gets narrower than
    // that.
    drawHandle (*this, Gui::MeterFaderHandle::compressorMeter, g, height, sliderPos, slider);
}
