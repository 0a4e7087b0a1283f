/*
 * Draws the medium knob from colours and pictures held in the object itself. setDarkUI copies a
 * theme into those members and swaps the shadow; drawRotarySlider later gathers them into a
 * WhiteKnob::Look, picks the tick rings by darkMode, and paints with the layout from geometry and
 * the text from caption. The colours, shadow and darkMode belong together, so they should change
 * through setDarkUI.
 */
#include "FirgmaSliderWhiteMediumLAF.h"

#include "FontOptions.h"
#include "KnobTexts.h"
#include "PointerState.h"
#include "SharedPictures.h"
#include "UtilityFonts.h"

namespace Gui
{
// lightShadowImage copies shadowImage, so shadowImage has to be initialised first, and C++ does
// that in declaration order, not in the order listed here. juce::Image is a shared handle, so the
// copy does not duplicate the pixels.
FirgmaSliderWhiteMediumLAF::FirgmaSliderWhiteMediumLAF()
    : shadowImage (loadSharedPicture ("medium_slider_shadows_png"))
    , lightShadowImage (shadowImage)
    , darkShadowImage (loadSharedPicture ("ReleaseSliderShadow_Dark_png"))
    , captionFont (FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (10.0f).withKerningFactor (0.08f))
{
    auto ring = WhiteKnob::loadTickRing ("mediumSlider_Lines_svg");
    scaleLinesLight = std::move (ring.trackLight);
    valueLinesLight = std::move (ring.litLight);
    valueLinesDark = std::move (ring.litDark);
    scaleLinesDark = std::move (ring.trackDark);
}

void FirgmaSliderWhiteMediumLAF::setDarkUI (bool dark)
{
    const auto& theme = WhiteKnobTheme::forTheme (dark);
    backgroundColour = theme.background;
    knobTopColour = theme.outerTop;
    knobBottomColour = theme.outerBottom;
    pointerColour = theme.pointer;
    faceTopColour = theme.innerTop;
    faceBottomColour = theme.innerBottom;
    textColour = theme.text;
    // The current shadow is overwritten here, which is why the light picture is also kept in a
    // member of its own for the way back.
    shadowImage = dark ? darkShadowImage : lightShadowImage;
    darkMode = theme.darkUI;
}

FirgmaSliderWhiteMediumLAF::~FirgmaSliderWhiteMediumLAF() = default;

WhiteKnob::Geometry FirgmaSliderWhiteMediumLAF::geometry (juce::Rectangle<float> bounds) const
{
    return WhiteKnob::layout (WhiteKnob::mediumRow(), bounds, darkMode, WhiteKnob::designTickInset);
}

juce::String FirgmaSliderWhiteMediumLAF::caption (const juce::Slider& slider, bool held) const
{
    return held ? KnobText::percentOfRange (slider.getValue(), slider.getMinimum(), slider.getMaximum())
                : slider.getName();
}

void FirgmaSliderWhiteMediumLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                   float sliderPosProportional, float rotaryStartAngle,
                                                   float rotaryEndAngle, juce::Slider& slider)
{
    WhiteKnob::Look look;
    // The look only borrows pointers to members of this object, so it must not outlive it.
    look.unlitTicks = darkMode ? scaleLinesDark.get() : scaleLinesLight.get();
    look.litTicks = darkMode ? valueLinesDark.get() : valueLinesLight.get();
    look.shadow = &shadowImage;
    look.font = &captionFont;
    // Filled by position: outer top and bottom, face top and bottom, pointer, then text. setDarkUI
    // assigns them in another order, and a mix-up would still compile.
    look.colours = {knobTopColour, knobBottomColour, faceTopColour, faceBottomColour, pointerColour, textColour};
    WhiteKnob::paint (g, WhiteKnob::mediumRow(), geometry (juce::Rectangle<int> (x, y, width, height).toFloat()), look,
                      rotaryStartAngle, WhiteKnob::angleAt (sliderPosProportional, rotaryStartAngle, rotaryEndAngle),
                      caption (slider, PointerState::of (slider).buttonDown));
}

} // namespace Gui
