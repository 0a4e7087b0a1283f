/*
 * Works out the places and colours of combo box and menu item parts, and paints them. The geometry
 * and colour functions depend on their arguments alone, so they can be called without a Graphics.
 * drawItem runs layoutItem and itemColours itself before painting, while drawComboBody takes an
 * Arrow the caller has already made. Nothing is kept between calls.
 */
#include "ComboMenuDrawing.h"

namespace Gui::ComboMenu
{
namespace
{
constexpr float arrowWidth = 8.0f;
constexpr float tickDiameter = 5.0f;
constexpr int fixedTickOffset = 10;
constexpr int textLeftGap = 15;
constexpr int textRightGap = 3;
constexpr int maxInset = 5;

/** The arrow's tip sits two thirds of the way down the button area rather than at a
    fixed depth, so taller boxes get a taller arrow. */
float tipY (int buttonY, int buttonH)
{
    // The arrow's base sits at half the height, so the arrow is a sixth of the button height deep:
    // 5 for a height of 30.
    return (float) buttonY + (float) buttonH / 1.5f;
}
} // namespace

Arrow arrowInButtonArea (int buttonX, int buttonY, int buttonW, int buttonH)
{
    // The arrow's middle lies 6 left of the area's centre. For buttonX 100 and buttonW 30, cx is
    // 115, the upper corners are at 105 and 113 and the tip is at 109.
    const auto cx = (float) (buttonX + buttonW / 2);
    const auto cy = (float) (buttonY + buttonH / 2);
    return {{cx - 10.0f, cy}, {cx - 10.0f + arrowWidth, cy}, {cx - 6.0f, tipY (buttonY, buttonH)}};
}

Arrow arrowAtLeftEnd (int buttonY, int buttonH)
{
    const auto cy = (float) (buttonY + buttonH / 2);
    return {{10.0f, cy}, {10.0f + arrowWidth, cy}, {14.0f, tipY (buttonY, buttonH)}};
}

void drawComboBody (juce::Graphics& g, int width, int height, const Arrow& arrow, juce::Colour background,
                    juce::Colour text, bool enabled)
{
    g.setColour (background);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 4.0f);

    juce::Path path;
    path.addTriangle (arrow.left, arrow.right, arrow.tip);
    // The cast selects the withAlpha overload that takes 0 to 255; the other one expects a float
    // from 0 to 1.
    g.setColour (text.withAlpha ((juce::uint8) (enabled ? 0xff : 0x33)));
    g.fillPath (path);
}

juce::Rectangle<int> labelBounds (int boxWidth, int boxHeight, int left, int widthCut)
{
    return {left, 1, juce::jmax (0, boxWidth - widthCut), juce::jmax (0, boxHeight - 2)};
}

void placeLabel (juce::Label& label, juce::Rectangle<int> bounds, juce::Colour text, const juce::Font& font)
{
    label.setBounds (bounds);
    label.setColour (juce::Label::textColourId, text);
    if (label.getFont() != font)
        label.setFont (font);
}

ItemLayout layoutItem (juce::Rectangle<int> area, TickPlacement placement)
{
    ItemLayout layout;
    layout.inner = area.reduced (1);
    // Integer division of the outer width: 0 below 20, 3 at 60, and 5 from 100 upwards.
    layout.inset = juce::jmin (area.getWidth() / 20, maxInset);

    const auto& r = layout.inner;
    const auto tickY = placement == TickPlacement::fixedFromTop
                           ? (float) (r.getY() + fixedTickOffset)
                           : (float) r.getY() + (float) r.getHeight() * 0.5f - tickDiameter * 0.5f;
    layout.tick = {(float) (r.getX() + layout.inset), tickY, tickDiameter, tickDiameter};

    // Each cut is limited to the width that is left. An area of 100 x 20 at the origin has its
    // tick from x 6 to 11 and its text from x 21, 70 wide.
    auto text = r.withX (r.getX() + layout.inset).withWidth (juce::jmax (0, r.getWidth() - 2 * layout.inset));
    text.removeFromLeft (juce::jmin (textLeftGap, text.getWidth()));
    text.removeFromRight (juce::jmin (textRightGap, text.getWidth()));
    layout.textArea = text;
    return layout;
}

ItemColours itemColours (juce::Colour background, juce::Colour text, bool active, bool highlighted)
{
    // The highlight is applied last, so it also replaces the dimmed text of an inactive item,
    // which still gets no fill.
    ItemColours colours;
    if (! active)
    {
        colours.filled = false;
        colours.text = text.withMultipliedAlpha (0.4f);
    }
    else
    {
        colours.fill = highlighted ? background.brighter (0.3f) : background;
        colours.text = text.brighter (0.3f);
    }

    // A highlighted item's text is the same light grey in every style and theme.
    if (highlighted)
        colours.text = juce::Colours::lightgrey.brighter (0.2f);
    return colours;
}

void drawItem (juce::Graphics& g, const juce::Rectangle<int>& area, juce::Colour background, juce::Colour text,
               const juce::Font& font, TickPlacement placement, bool isActive, bool isHighlighted, bool isTicked,
               const juce::String& itemText)
{
    // The state fill covers just the inner rectangle, so this background stays visible as a rim 1
    // wide around a highlighted item, and is all that lies behind an inactive one.
    g.setColour (background);
    g.fillRect (area);

    const auto layout = layoutItem (area, placement);
    const auto colours = itemColours (background, text, isActive, isHighlighted);
    if (colours.filled)
    {
        g.setColour (colours.fill);
        g.fillRect (layout.inner);
    }

    g.setFont (font);
    g.setColour (colours.text);
    if (isTicked)
        g.fillEllipse (layout.tick);

    if (itemText.isNotEmpty() && ! layout.textArea.isEmpty())
        g.drawFittedText (itemText, layout.textArea, juce::Justification::centredLeft, 1);
}

} // namespace Gui::ComboMenu
