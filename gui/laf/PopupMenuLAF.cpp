/*
 * Paints popup menu rows through the drawing code of Gui::ComboMenu, with a font made once at
 * construction and two colours that setDarkUI picks. Before setDarkUI runs, the header's defaults
 * apply, and they equal the light pair.
 */
#include "PopupMenuLAF.h"

#include "ComboMenuDrawing.h"
#include "FontOptions.h"
#include "Palette.h"
#include "UtilityFonts.h"

using namespace Gui::ComboMenu;

namespace
{
/** The menu's colours per theme; the light pair is the combo boxes' own. */
struct MenuColours
{
    juce::uint32 background, text;
};
constexpr MenuColours lightMenu{0xff2a303c, 0xff8f9bac};
constexpr MenuColours darkMenu{0xff1f2229, Gui::Palette::darkThemeTextArgb};
} // namespace

PopupMenuLAF::PopupMenuLAF()
    : font (Gui::FontOptions (Utility::getInterBoldFont()).withPointHeight (12.0f))
{
}

PopupMenuLAF::~PopupMenuLAF() = default;

// The separator, submenu, shortcut, icon and per-item colour arguments are dropped, so drawItem
// cannot tell such rows from ordinary ones.
void PopupMenuLAF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool, bool isActive,
                                      bool isHighlighted, bool isTicked, bool, const juce::String& text,
                                      const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    drawItem (g, area, backgroundColour, textColour, font, TickPlacement::centred, isActive, isHighlighted, isTicked,
              text);
}

// Only the stored colours change; nothing is repainted from here.
void PopupMenuLAF::setDarkUI (bool dark)
{
    const auto& pair = dark ? darkMenu : lightMenu;
    backgroundColour = juce::Colour (pair.background);
    textColour = juce::Colour (pair.text);
}
