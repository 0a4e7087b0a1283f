/*
 * Draws a dialog's box, text and buttons in fonts settled at construction. JUCE asks for the title
 * and message fonts while it lays out the text; drawAlertBox then passes the finished layout to
 * paintBox, and the buttons paint themselves through the two button overrides. The message font
 * also sets the size and spacing of both button captions, so the fonts belong together.
 */
#include "AlertWindowLAF.h"

#include "FontOptions.h"
#include "UtilityFonts.h"

namespace Gui
{
namespace
{
// The branches measure in different units, full font height against point height, so 16 and 12
// cannot be compared directly.
juce::Font messageFontFor (AlertWindowLAF::Fonts fonts)
{
    if (fonts == AlertWindowLAF::Fonts::modulePlugin)
        return FontOptions (Utility::getInterMediumFont()).withHeight (16.0f).withKerningFactor (0.05f);
    return FontOptions (Utility::getInterBoldFont()).withPointHeight (12.0f);
}

juce::Font titleFontFor (AlertWindowLAF::Fonts fonts)
{
    if (fonts == AlertWindowLAF::Fonts::modulePlugin)
        return FontOptions (Utility::getInterBoldFont()).withHeight (24.0f);
    return FontOptions (Utility::getInterBoldFont()).withPointHeight (16.0f);
}

/** A caption face at the message's size and spacing. */
juce::Font captionOn (const juce::Font& face, const juce::Font& message)
{
    // Copying the resolved height works for either unit the message font was built with.
    return face.withHeight (message.getHeight()).withExtraKerningFactor (message.getExtraKerningFactor());
}
} // namespace

// Members are initialised in the order of their declaration, and both captions read messageFont,
// so it must stay declared before them. Assigning messageFont later does not change the captions.
AlertWindowLAF::AlertWindowLAF (Fonts fonts)
    : messageFont (messageFontFor (fonts))
    , titleFont (titleFontFor (fonts))
    , captionBold (captionOn (Utility::getInterBoldFont(), messageFont))
    , captionRegular (captionOn (Utility::getInterFont(), messageFont))
{
}

AlertWindowLAF::~AlertWindowLAF() = default;

juce::Font AlertWindowLAF::getAlertWindowTitleFont()
{
    return titleFont;
}

juce::Font AlertWindowLAF::getAlertWindowMessageFont()
{
    return messageFont;
}

const juce::Font& AlertWindowLAF::captionFont (bool highlighted) const
{
    // Returns a reference to a member, valid only as long as this object lives.
    return highlighted ? captionBold : captionRegular;
}

void AlertWindowLAF::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                   juce::TextLayout& textLayout)
{
    paintBox (g, alert.getLocalBounds(), textArea, textLayout);
}

void AlertWindowLAF::paintBox (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Rectangle<int> textArea,
                               juce::TextLayout& textLayout) const
{
    // Only the size of the bounds counts: the box is painted from 0, 0 wherever they lie.
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();
    g.setColour (juce::Colour (boxArgb));
    g.fillRect (0, 0, w, h);

    // The cast selects the overload of withAlpha that takes 0 to 255; 0x99 is 153, or 60 %.
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x99));
    // drawRect draws its thickness inwards, so the frame covers the second to fourth pixel from
    // each edge and leaves one dark pixel outside it.
    g.drawRect (juce::Rectangle<int> (1, 1, juce::jmax (w - 2, 0), juce::jmax (h - 2, 0)), 3);

    // No icon, whatever the alert's icon type: the dialogs are questions in the suite's own look.
    textLayout.draw (g, juce::Rectangle<int> (textArea.getX() + 30, textArea.getY() + 10,
                                              juce::jmax (textArea.getWidth() - 60, 0),
                                              juce::jmax (textArea.getHeight() - 20, 0))
                            .toFloat());
}

void AlertWindowLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                           bool highlighted, bool)
{
    // The outline below is 2 px thick and centred on the box's edge, so it reaches 1 px outwards;
    // the inset of 2 px keeps it inside the button.
    const juce::Rectangle<float> box (2.0f, 2.0f, (float) juce::jmax (button.getWidth() - 4, 0),
                                      (float) juce::jmax (button.getHeight() - 4, 0));
    // A button 4 px or less in either direction has no box left to draw.
    if (box.isEmpty())
        return;
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x33));
    g.fillRoundedRectangle (box, 4.0f);
    // About 70 % white under the mouse and 30 % otherwise. The pressed state is ignored, so a
    // press adds no look of its own.
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (highlighted ? 0xb2 : 0x4c)));
    g.drawRoundedRectangle (box, 4.0f, 2.0f);
}

void AlertWindowLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool)
{
    g.setFont (captionFont (highlighted));
    g.setColour (highlighted ? juce::Colours::whitesmoke : juce::Colours::white.withAlpha ((juce::uint8) 0xd9));
    g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, true);
}

} // namespace Gui
