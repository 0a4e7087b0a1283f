#include "FirgmaSliderWhiteLargeLAF.h"

#include "FontOptions.h"
#include "KnobTexts.h"
#include "PointerState.h"
#include "SharedPictures.h"
#include "UtilityFonts.h"

namespace Gui
{
FirgmaSliderWhiteLargeLAF::FirgmaSliderWhiteLargeLAF()
    : shadow (loadSharedPicture ("largeKnobShadow_png"))
    , shadowLight (shadow)
    , shadowDark (loadSharedPicture ("ReleaseSliderShadow_Dark_png"))
    , font (FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (10.0f).withKerningFactor (0.08f))
{
    auto ring = WhiteKnob::loadTickRing ("largeKnobDottedLine_svg");
    trackTicks = std::move (ring.trackLight);
    litTicks = std::move (ring.litLight);
    litTicksDark = std::move (ring.litDark);
    trackTicksDark = std::move (ring.trackDark);
}

void FirgmaSliderWhiteLargeLAF::setDarkUI (bool dark)
{
    const auto& theme = WhiteKnobTheme::forTheme (dark);
    outerTopColour = theme.outerTop;
    outerBottomColour = theme.outerBottom;
    pointerColour = theme.pointer;
    innerTopColour = theme.innerTop;
    innerBottomColour = theme.innerBottom;
    textColour = theme.text;
    shadow = dark ? shadowDark : shadowLight;
    darkUI = theme.darkUI;
}

FirgmaSliderWhiteLargeLAF::~FirgmaSliderWhiteLargeLAF() = default;

WhiteKnob::Geometry FirgmaSliderWhiteLargeLAF::geometry (juce::Rectangle<float> bounds) const
{
    return WhiteKnob::layout (WhiteKnob::largeRow(), bounds, darkUI, WhiteKnob::designTickInset);
}

juce::String FirgmaSliderWhiteLargeLAF::caption (const juce::Slider& slider, bool held) const
{
    return held ? KnobText::percentOfRange (slider.getValue(), slider.getMinimum(), slider.getMaximum())
                : slider.getName();
}

void FirgmaSliderWhiteLargeLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                  float sliderPosProportional, float rotaryStartAngle,
                                                  float rotaryEndAngle, juce::Slider& slider)
{
    WhiteKnob::Look look;
    look.unlitTicks = darkUI ? trackTicksDark.get() : trackTicks.get();
    look.litTicks = darkUI ? litTicksDark.get() : litTicks.get();
    look.shadow = &shadow;
    look.font = &font;
    look.colours = {outerTopColour, outerBottomColour, innerTopColour, innerBottomColour, pointerColour, textColour};
    WhiteKnob::paint (g, WhiteKnob::largeRow(), geometry (juce::Rectangle<int> (x, y, width, height).toFloat()), look,
                      rotaryStartAngle, WhiteKnob::angleAt (sliderPosProportional, rotaryStartAngle, rotaryEndAngle),
                      caption (slider, PointerState::of (slider).buttonDown));
}

} // namespace Gui
