/*
 * Styles a combo box and its popup rows with the drawing code of Gui::ComboMenu, handing it one
 * fixed colour pair and one font. The box body and its label are handled by separate JUCE
 * callbacks, so the label's left inset has to leave room for the arrow.
 */
#include "PresetManagerComboBoxLAF.h"

#include "ComboMenuDrawing.h"
#include "FontOptions.h"
#include "UtilityFonts.h"

using namespace Gui::ComboMenu;

PresetManagerComboBoxLAF::PresetManagerComboBoxLAF()
    : font (Gui::FontOptions (Utility::getInterTypeface()).withPointHeight (12.0f))
{
}

PresetManagerComboBoxLAF::~PresetManagerComboBoxLAF() = default;

void PresetManagerComboBoxLAF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool,
                                                  bool isActive, bool isHighlighted, bool isTicked, bool,
                                                  const juce::String& text, const juce::String&, const juce::Drawable*,
                                                  const juce::Colour*)
{
    drawItem (g, area, backgroundColour, textColour, font, TickPlacement::fixedFromTop, isActive, isHighlighted,
              isTicked, text);
}

void PresetManagerComboBoxLAF::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int buttonY, int,
                                             int buttonH, juce::ComboBox& box)
{
    // The button's x and width are ignored because the arrow's place comes from the button's
    // vertical extent alone.
    drawComboBody (g, width, height, arrowAtLeftEnd (buttonY, buttonH), backgroundColour, textColour, box.isEnabled());
}

// JUCE calls this when the box is laid out, not at each paint, so a changed textColour or font
// waits for the next layout.
void PresetManagerComboBoxLAF::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    placeLabel (label, labelBounds (box.getWidth(), box.getHeight(), 25, 75), textColour, font);
}
