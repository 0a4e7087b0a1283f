/*
 * Connects a style record and a slider to the shared white knob painter. The constructor loads the
 * pictures, font and tick drawings; the theme setter later copies one theme's colours and shadow
 * into the members. Each paint picks the tick pair by the theme flag, computes the geometry and
 * passes everything on. Colours and shadow are drawn as the members hold them at that moment,
 * while ticks and geometry follow the flag.
 */
#include "WhiteKnobLAF.h"

#include "FontOptions.h"
#include "KnobTexts.h"
#include "PointerState.h"
#include "SharedPictures.h"
#include "UtilityFonts.h"

namespace Gui
{
WhiteKnobLAF::WhiteKnobLAF (const WhiteKnobStyle& s)
    : shadow (loadSharedPicture (s.shadowPicture))
    , shadowLight (shadow)
    , shadowDark (loadSharedPicture ("ReleaseSliderShadow_Dark_png"))
    , font (
          FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (s.captionPointHeight).withKerningFactor (0.08f))
    , style (s)
{
    // The ring only carries the drawings here; moving hands each one to its member, and a ring
    // that failed to load leaves the members null.
    auto ring = WhiteKnob::loadTickRing (style.tickRing);
    trackTicks = std::move (ring.trackLight);
    litTicks = std::move (ring.litLight);
    litTicksDark = std::move (ring.litDark);
    trackTicksDark = std::move (ring.trackDark);
}

WhiteKnobLAF::~WhiteKnobLAF() = default;

void WhiteKnobLAF::setDarkUI (bool dark)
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

WhiteKnob::Geometry WhiteKnobLAF::geometry (juce::Rectangle<float> bounds) const
{
    return WhiteKnob::layout (style.row(), bounds, darkUI, WhiteKnob::designTickInset);
}

juce::String WhiteKnobLAF::caption (const juce::Slider& slider, bool held) const
{
    if (! held)
        return slider.getName();
    // For a value of 25 in a range of 0 to 50, the first form prints from the 25 itself, the
    // second from its place halfway along the range.
    return style.heldCaption == WhiteKnobStyle::HeldCaption::wholePercent
               ? KnobText::wholePercent (slider.getValue())
               : KnobText::percentOfRange (slider.getValue(), slider.getMinimum(), slider.getMaximum());
}

void WhiteKnobLAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                     float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                     juce::Slider& slider)
{
    // The look borrows pointers to members and lives only for this call, so it owns nothing.
    WhiteKnob::Look look;
    look.unlitTicks = darkUI ? trackTicksDark.get() : trackTicks.get();
    look.litTicks = darkUI ? litTicksDark.get() : litTicks.get();
    look.shadow = &shadow;
    look.font = &font;
    look.colours = {outerTopColour, outerBottomColour, innerTopColour, innerBottomColour, pointerColour, textColour};
    WhiteKnob::paint (g, style.row(), geometry (juce::Rectangle<int> (x, y, width, height).toFloat()), look,
                      rotaryStartAngle, WhiteKnob::angleAt (sliderPosProportional, rotaryStartAngle, rotaryEndAngle),
                      caption (slider, PointerState::of (slider).buttonDown));
}

} // namespace Gui
