/*
 * Paints a two-position switch from embedded art, in the order caption, track, shadow, thumb. The
 * constructor loads the art for both themes once, setDarkUI stores the theme and the caption
 * colour, and drawToggleButton chooses pictures and positions from that theme and the toggle
 * state.
 */
#include "FigmaSimpleAdvancedButtonLAF.h"

#include "EmbeddedArt.h"
#include "FontOptions.h"
#include "Palette.h"
#include "UtilityFonts.h"

namespace Gui
{
FigmaSimpleAdvancedButtonLAF::FigmaSimpleAdvancedButtonLAF()
    : trackOn (EmbeddedArt::loadDrawable ("simpleAdv_bg_svg"))
    , trackOff (EmbeddedArt::loadDrawable ("simpleAdv_bg_svg"))
    , trackOnDark (EmbeddedArt::loadDrawable ("simpleAdv_bg_DARK_svg"))
    , trackOffDark (EmbeddedArt::loadDrawable ("advButtonGB_DARK_svg"))
    , thumb (EmbeddedArt::loadDrawable ("simpleAdv_thumb_svg"))
    , thumbDark (EmbeddedArt::loadDrawable ("simpleAdv_thumb_DARK_svg"))
    , shadowLight (EmbeddedArt::loadImage ("simpleAdvancedButton_shadow_png"))
    , shadowDark (EmbeddedArt::loadImage ("simpleAdvancedButton_shadow_DARK_png"))
    , font (FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (11.0f))
{
    // The light "off" track is the "on" track darkened once, here, not per paint.
    EmbeddedArt::replaceColour (trackOff.get(), Palette::lightPaleGrey(), Palette::lightThemeText());
}

FigmaSimpleAdvancedButtonLAF::~FigmaSimpleAdvancedButtonLAF() = default;

// Only stores the theme; nothing here repaints, so a button already on screen changes at its next
// paint.
void FigmaSimpleAdvancedButtonLAF::setDarkUI (bool dark)
{
    darkUI = dark;
    textColour = Palette::text (dark);
}

void FigmaSimpleAdvancedButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    g.setFont (font);
    g.setColour (textColour);
    g.drawText ("ADV", juce::Rectangle<int> (10, 9, 30, 17), juce::Justification::centred, true);

    const auto on = button.getToggleState();
    const auto* track = darkUI ? (on ? trackOnDark.get() : trackOffDark.get()) : (on ? trackOn.get() : trackOff.get());
    const auto& shadow = darkUI ? shadowDark : shadowLight;
    const auto shadowX = on ? 37.0f : 56.0f;
    // The track spans x 43 to 81, so the 17-wide thumb keeps a gap of 2 at either end: it starts
    // at 45 when on and ends at 79 when off.
    const auto thumbX = on ? 45.0f : 62.0f;

    EmbeddedArt::draw (track, g, {43.0f, 8.0f, 38.0f, 18.0f});

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // Drawn after the track and before the thumb so that it lies between them. The clamps stop a
    // tiny button giving a negative size: 90 by 30 gives 38 by 22, and a width under 52 gives 0.
    EmbeddedArt::draw (shadow, g,
                       {shadowX, 10.0f, juce::jmax (w - 52.0f, 0.0f), juce::jmin (juce::jmax (h - 8.0f, 0.0f), 26.0f)},
                       juce::RectanglePlacement::stretchToFit);

    EmbeddedArt::draw (darkUI ? thumbDark.get() : thumb.get(), g, {thumbX, 8.0f, 17.0f, 18.0f});
}

} // namespace Gui
