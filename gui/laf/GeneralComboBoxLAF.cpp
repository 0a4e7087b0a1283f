/*
 * Gives combo boxes and their popup menus one pair of colours and one font, passing JUCE's drawing
 * callbacks on to the shared ComboMenu helpers. Nothing here depends on a theme.
 */
#include "GeneralComboBoxLAF.h"

#include "ComboMenuDrawing.h"
#include "FontOptions.h"
#include "UtilityFonts.h"

using namespace Gui::ComboMenu;

GeneralComboBoxLAF::GeneralComboBoxLAF()
    : font (Gui::FontOptions (Utility::getInterFont()).withPointHeight (12.0f))
{
}

GeneralComboBoxLAF::~GeneralComboBoxLAF() = default;

void GeneralComboBoxLAF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool, bool isActive,
                                            bool isHighlighted, bool isTicked, bool, const juce::String& text,
                                            const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    // The shortcut text, icon and per-item colour that JUCE passes are not used; textColour is
    // this object's member.
    drawItem (g, area, backgroundColour, textColour, font, TickPlacement::centred, isActive, isHighlighted, isTicked,
              text);
}

void GeneralComboBoxLAF::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                       int buttonW, int buttonH, juce::ComboBox& box)
{
    drawComboBody (g, width, height, arrowInButtonArea (buttonX, buttonY, buttonW, buttonH), backgroundColour,
                   textColour, box.isEnabled());
}

void GeneralComboBoxLAF::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label gets the same colour and font as the menu items, so the chosen text matches the
    // list.
    placeLabel (label, labelBounds (box.getWidth(), box.getHeight(), 10, 30), textColour, font);
}
