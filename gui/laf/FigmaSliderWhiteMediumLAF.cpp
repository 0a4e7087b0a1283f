#include "FigmaSliderWhiteMediumLAF.h"

#include "FontOptions.h"
#include "KnobTexts.h"
#include "PointerState.h"
#include "SharedPictures.h"
#include "UtilityFonts.h"

namespace Gui
{
FigmaSliderWhiteMediumLAF::FigmaSliderWhiteMediumLAF()
    : shadow (loadSharedPicture ("medium_slider_shadows_png"))
    , shadowLight (shadow)
    , shadowDark (loadSharedPicture ("ReleaseSliderShadow_Dark_png"))
    , font (FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (10.0f).withKerningFactor (0.08f))
{
    auto ring = WhiteKnob::loadTickRing ("mediumSlider_Lines_svg");
    trackTicks = std::move (ring.trackLight);
    litTicks = std::move (ring.litLight);
    litTicksDark = std::move (ring.litDark);
    trackTicksDark = std::move (ring.trackDark);
}

void FigmaSliderWhiteMediumLAF::setDarkUI (bool dark)
{
    const auto& theme = WhiteKnobTheme::forTheme (dark);
    backgroundColour = theme.background;
    outerTopColour = theme.outerTop;
    outerBottomColour = theme.outerBottom;
    pointerColour = theme.pointer;
    innerTopColour = theme.innerTop;
    innerBottomColour = theme.innerBottom;
    textColour = theme.text;
    shadow = dark ? shadowDark : shadowLight;
    darkUI = theme.darkUI;
}

FigmaSliderWhiteMediumLAF::~FigmaSliderWhiteMediumLAF() = default;

WhiteKnob::Geometry FigmaSliderWhiteMediumLAF::geometry (juce::Rectangle<float> bounds) const
{
    return WhiteKnob::layout (WhiteKnob::mediumRow(), bounds, darkUI, WhiteKnob::designTickInset);
}

juce::String FigmaSliderWhiteMediumLAF::caption (const juce::Slider& slider, bool held) const
{
    return held ? KnobText::percentOfRange (slider.getValue(), slider.getMinimum(), slider.getMaximum())
                : slider.getName();
}

void FigmaSliderWhiteMediumLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                  float sliderPosProportional, float rotaryStartAngle,
                                                  float rotaryEndAngle, juce::Slider& slider)
{
    WhiteKnob::Look look;
    look.unlitTicks = darkUI ? trackTicksDark.get() : trackTicks.get();
    look.litTicks = darkUI ? litTicksDark.get() : litTicks.get();
    look.shadow = &shadow;
    look.font = &font;
    look.colours = {outerTopColour, outerBottomColour, innerTopColour, innerBottomColour, pointerColour, textColour};
    WhiteKnob::paint (g, WhiteKnob::mediumRow(), geometry (juce::Rectangle<int> (x, y, width, height).toFloat()), look,
                      rotaryStartAngle, WhiteKnob::angleAt (sliderPosProportional, rotaryStartAngle, rotaryEndAngle),
                      caption (slider, PointerState::of (slider).buttonDown));
}

} // namespace Gui
