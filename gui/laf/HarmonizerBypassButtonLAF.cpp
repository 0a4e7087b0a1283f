/*
 * Paints a toggle as up to four layers, back to front: icon, track strip, shadow, thumb. The
 * constructor loads the artwork for both themes, setDarkUI records the theme and recolours the two
 * icons in place, and each paint asks layout for fresh rectangles, so no geometry is kept between
 * paints. The icons are the shared state: one pair serves both themes, while the switch parts have
 * separate dark drawings.
 */
#include "HarmonizerBypassButtonLAF.h"

#include "EmbeddedArt.h"
#include "Palette.h"

HarmonizerBypassButtonLAF::HarmonizerBypassButtonLAF (int voiceToShow)
    : voiceIcon1 (Gui::EmbeddedArt::loadDrawable ("harmonyBypass1Icon_svg"))
    , voiceIcon2 (Gui::EmbeddedArt::loadDrawable ("harmonyBypass2Icon_svg"))
    , trackOn (Gui::EmbeddedArt::loadDrawable ("simpleAdv_bg_svg"))
    , trackOff (Gui::EmbeddedArt::loadDrawable ("simpleAdv_bg_svg"))
    , thumb (Gui::EmbeddedArt::loadDrawable ("simpleAdv_thumb_svg"))
    , voice (voiceToShow)
    , shadowLight (Gui::EmbeddedArt::loadImage ("simpleAdvancedButton_shadow_png"))
    , trackOnDark (Gui::EmbeddedArt::loadDrawable ("simpleAdv_bg_DARK_svg"))
    , trackOffDark (Gui::EmbeddedArt::loadDrawable ("advButtonGB_DARK_svg"))
    , thumbDark (Gui::EmbeddedArt::loadDrawable ("simpleAdv_thumb_DARK_svg"))
    , shadowDark (Gui::EmbeddedArt::loadImage ("simpleAdvancedButton_shadow_DARK_png"))
{
    // trackOn and trackOff start from the same picture, so this recolouring is what tells the two
    // states apart in the light theme. The dark theme loads two different pictures instead.
    Gui::EmbeddedArt::replaceColour (trackOff.get(), Gui::Palette::lightPaleGrey(), Gui::Palette::lightThemeText());
}

HarmonizerBypassButtonLAF::~HarmonizerBypassButtonLAF() = default;

void HarmonizerBypassButtonLAF::setDarkUI (bool dark)
{
    // Recolouring is a search and replace, so it must look for the colour the opposite theme left
    // behind: going dark turns 0xff555d6a into 0xff929aa5, going light does the reverse.
    const auto from = dark ? Gui::Palette::lightThemeText() : Gui::Palette::darkThemeText();
    darkUI = dark;
    iconColour = Gui::Palette::text (dark);
    Gui::EmbeddedArt::replaceColour (voiceIcon1.get(), from, Gui::Palette::text (dark));
    Gui::EmbeddedArt::replaceColour (voiceIcon2.get(), from, iconColour);
}

HarmonizerBypassButtonLAF::Layout HarmonizerBypassButtonLAF::layout (int width, int height, bool on, bool dark)
{
    const auto w = (float) width, h = (float) height;
    // The switch takes at most the bottom 12 pixels. A 64 x 30 button gets a strip from y 18, an
    // icon box of 59 x 13 and a shadow 20 wide.
    const auto t = juce::jmin (12.0f, h);
    const auto stripTop = h - t;

    Layout l;
    l.icon = {2.5f, 2.5f, juce::jmax (w - 5.0f, 0.0f), juce::jmax (h - t - 5.0f, 0.0f)};
    l.track = {0.0f, stripTop, w, t};
    // The shadow lies to the right of the thumb and only exists on switches wider than 44.
    l.shadow = {on ? 33.0f : 52.0f, stripTop + 6.0f, juce::jmax (w - 44.0f, 0.0f), t};
    // The on thumb starts further left than the off thumb, and its light box is 4 wider than the
    // dark one, reaching 1 pixel past the button's left edge.
    if (on)
        l.thumb = dark ? juce::Rectangle<float>{1.0f, stripTop + 1.0f, 10.0f, 10.0f}
                       : juce::Rectangle<float>{-1.0f, stripTop + 1.0f, 14.0f, 10.0f};
    else
        l.thumb = {10.0f, stripTop + 1.0f, 12.0f, 10.0f};
    return l;
}

void HarmonizerBypassButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto on = button.getToggleState();
    const auto l = layout (button.getWidth(), button.getHeight(), on, darkUI);

    const juce::Drawable* icon = voice == 1 ? voiceIcon1.get() : voice == 2 ? voiceIcon2.get() : nullptr;
    Gui::EmbeddedArt::draw (icon, g, l.icon);

    const juce::Drawable* track =
        darkUI ? (on ? trackOnDark.get() : trackOffDark.get()) : (on ? trackOn.get() : trackOff.get());
    Gui::EmbeddedArt::draw (track, g, l.track);

    // Stretched, not fitted: the shadow follows the strip's length and height.
    Gui::EmbeddedArt::draw (darkUI ? shadowDark : shadowLight, g, l.shadow, juce::RectanglePlacement::stretchToFit);

    Gui::EmbeddedArt::draw (darkUI ? thumbDark.get() : thumb.get(), g, l.thumb);
}
