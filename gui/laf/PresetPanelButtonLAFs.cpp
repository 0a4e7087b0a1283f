/*
 * Paints the undo, redo and save buttons as recoloured vector icons, and the previous and next
 * buttons as plain captions. Each icon class owns its drawing and passes it to
 * HoverRecolouredIcon::draw, which changes the drawing's colours before painting it. The colours
 * therefore persist between paints, and each paint must set them again for its own button.
 */
#include "PresetPanelButtonLAFs.h"

#include "EmbeddedArt.h"

namespace Gui
{
void HoverRecolouredIcon::draw (juce::Drawable* icon, juce::Graphics& g, juce::Rectangle<float> area, bool hovered)
{
    // Both directions are needed because the last paint's colour is still in the drawing. At rest,
    // parts in hoverArgb turn to restArgb; if none are left, nothing changes.
    if (hovered)
        EmbeddedArt::replaceColour (icon, juce::Colour (restArgb), juce::Colour (hoverArgb));
    else
        EmbeddedArt::replaceColour (icon, juce::Colour (hoverArgb), juce::Colour (restArgb));
    EmbeddedArt::draw (icon, g, area);
}

// Undo ----------------------------------------------------------------------------
FigmaUndoButtonLAF::FigmaUndoButtonLAF()
    : icon (EmbeddedArt::loadDrawable ("undoButton_svg"))
{
}
FigmaUndoButtonLAF::~FigmaUndoButtonLAF() = default;

// One instance can serve several buttons, since the recolouring happens right before each draw.
void FigmaUndoButtonLAF::drawIcon (juce::Graphics& g, juce::Rectangle<float> area, bool hovered)
{
    HoverRecolouredIcon::draw (icon.get(), g, area, hovered);
}

void FigmaUndoButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    // The component is asked directly and the passed flags are ignored, so pressing has no look of
    // its own.
    drawIcon (g, button.getLocalBounds().toFloat(), button.isMouseOver());
}

// Left empty so that the base style does not write the button's text over the icon.
void FigmaUndoButtonLAF::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

// Redo ----------------------------------------------------------------------------
FigmaRedoButtonLAF::FigmaRedoButtonLAF()
    : icon (EmbeddedArt::loadDrawable ("redoButton_svg"))
{
}
FigmaRedoButtonLAF::~FigmaRedoButtonLAF() = default;

// Redo has its own drawing, so its hover colour is independent of the undo icon's.
void FigmaRedoButtonLAF::drawIcon (juce::Graphics& g, juce::Rectangle<float> area, bool hovered)
{
    HoverRecolouredIcon::draw (icon.get(), g, area, hovered);
}

void FigmaRedoButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    drawIcon (g, button.getLocalBounds().toFloat(), button.isMouseOver());
}

void FigmaRedoButtonLAF::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

// Save ----------------------------------------------------------------------------
FigmaSaveButtonLAF::FigmaSaveButtonLAF()
    : icon (EmbeddedArt::loadDrawable ("saveButton_svg"))
{
}
FigmaSaveButtonLAF::~FigmaSaveButtonLAF() = default;

void FigmaSaveButtonLAF::drawIcon (juce::Graphics& g, juce::Rectangle<float> area, bool hovered)
{
    HoverRecolouredIcon::draw (icon.get(), g, area, hovered);
}

void FigmaSaveButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    // As with undo and redo, the whole button area is offered to the icon, with no margin.
    drawIcon (g, button.getLocalBounds().toFloat(), button.isMouseOver());
}

void FigmaSaveButtonLAF::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

// Previous / next -----------------------------------------------------------------
PreviousNextButtonLAF::PreviousNextButtonLAF()
    : captionFont (juce::Font (14.0f, juce::Font::bold))
{
}
PreviousNextButtonLAF::~PreviousNextButtonLAF() = default;

// Left empty to suppress the filled background of the base style.
void PreviousNextButtonLAF::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) {}

void PreviousNextButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    g.setColour (juce::Colour (highlighted || down ? litArgb : restArgb));
    g.setFont (captionFont);
    // The final argument lets a caption too wide for the button end in an ellipsis.
    g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, true);
}

} // namespace Gui
