#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/* The drawing the combo box and menu styles share. The styles differ only in a few
   numbers (label box, arrow anchor, tick height, colours, face), so the geometry lives
   here once and each style passes its own numbers; tests read the same functions. */
namespace Gui::ComboMenu
{
/** The three corners of a combo box's downward arrow. */
struct Arrow
{
    juce::Point<float> left, right, tip;
};

/** An arrow 8 wide centred in the button area the combo box hands over. */
Arrow arrowInButtonArea (int buttonX, int buttonY, int buttonW, int buttonH);

/** An arrow at a fixed place near the left end of the box, whatever the button area. */
Arrow arrowAtLeftEnd (int buttonY, int buttonH);

/** The rounded body and its arrow. A disabled box (or one inside a disabled parent)
    keeps its body and draws the arrow faint; a pressed box looks like a resting one. */
void drawComboBody (juce::Graphics& g, int width, int height, const Arrow& arrow, juce::Colour background,
                    juce::Colour text, bool enabled);

/** The label's place: `left` from the box's left edge, 1 from the top, `widthCut`
    narrower than the box; never negative in a box too small for it. */
juce::Rectangle<int> labelBounds (int boxWidth, int boxHeight, int left, int widthCut);

/** Places and styles the combo box's label; touches the font only when it differs, so
    a label is not repainted on every layout. */
void placeLabel (juce::Label& label, juce::Rectangle<int> bounds, juce::Colour text, const juce::Font& font);

/** Where a menu item's tick dot sits: centred in the item, or a fixed distance below
    its inner top edge (for menus whose items are all one height). */
enum class TickPlacement
{
    centred,
    fixedFromTop
};

/** The parts of one menu item. */
struct ItemLayout
{
    juce::Rectangle<int> inner;    // the item less 1 on every side
    int inset = 0;                 // min (width / 20, 5)
    juce::Rectangle<float> tick;   // the 5 x 5 dot of a ticked item
    juce::Rectangle<int> textArea; // never of negative size
};

ItemLayout layoutItem (juce::Rectangle<int> area, TickPlacement placement);

/** Fill (none for an inactive item) and text colour of an item in a state. */
struct ItemColours
{
    bool filled = true;
    juce::Colour fill, text;
};

ItemColours itemColours (juce::Colour background, juce::Colour text, bool active, bool highlighted);

/** One menu item: the item's background, its state fill, a tick dot and the text on
    one line. Separators draw as an item without text; sub-menu arrows, shortcuts and
    icons are not drawn. */
void drawItem (juce::Graphics& g, const juce::Rectangle<int>& area, juce::Colour background, juce::Colour text,
               const juce::Font& font, TickPlacement placement, bool isActive, bool isHighlighted, bool isTicked,
               const juce::String& itemText);

} // namespace Gui::ComboMenu
