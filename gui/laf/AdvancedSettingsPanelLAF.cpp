/*
 * Draws the settings panel's close button, switches and slider in three constant greys, plus an
 * accent used for the dot of a switch that is on. The form given at construction picks the
 * starting accent and decides in switchLayout where the parts of a switch go; drawToggleButton
 * asks for that layout at each paint, so nothing is cached. The slider shows its name as caption
 * and turns to millisecondsCaption while the mouse is over it or dragging.
 */
#include "AdvancedSettingsPanelLAF.h"

#include "Palette.h"
#include "UtilityFonts.h"

#include <locale>
#include <sstream>

AdvancedSettingsPanelLAF::AdvancedSettingsPanelLAF (Form formToUse)
    : form (formToUse)
    , font (Utility::getBaiJamjureeBold().withPointHeight (10.0f))
    , accentColour (formToUse == Form::mainEditor ? Gui::Palette::dynamicsAccent() : Gui::Palette::distortionAccent())
{
}

AdvancedSettingsPanelLAF::~AdvancedSettingsPanelLAF() = default;

void AdvancedSettingsPanelLAF::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
    // The close button is its text alone: no background, border or highlight.
}

void AdvancedSettingsPanelLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    g.setColour (juce::Colour (highlighted || down ? brightArgb : dimArgb));
    g.setFont (font);
    // The text is fixed, so the button's own caption has no effect on what is shown.
    g.drawText ("X", juce::Rectangle<int> (0, 0, button.getWidth(), button.getHeight()), juce::Justification::centred,
                true);
}

AdvancedSettingsPanelLAF::SwitchLayout AdvancedSettingsPanelLAF::switchLayout (juce::Point<int> positionInParent) const
{
    SwitchLayout l;
    if (form == Form::moduleEditor)
    {
        // The dots meet at x 12: off covers 3 to 12 and on covers 12 to 21, which leaves 3 px to
        // the outline at either end.
        l.outline = {0.0f, 10.0f, 24.0f, 15.0f};
        l.onDot = {12.0f, 13.0f, 9.0f, 9.0f};
        l.offDot = {3.0f, 13.0f, 9.0f, 9.0f};
        l.label = {32.0f, 6.0f, 100.0f, 25.0f};
        l.gradientStart = {0.0f, 10.0f};
        l.gradientEnd = {24.0f, 25.0f};
        return l;
    }

    // The main panel draws each switch from the toggle's place in the panel, not from its
    // own bounds; the on-dot keeps its fixed x of 12, so it sits inside the outline only
    // at the panel's own layout (x 41).
    const auto bx = (float) positionInParent.x, by = (float) positionInParent.y;
    // With the toggle at x 41 the outline spans 2 to 26, the off-dot 5 to 14 and the on-dot 12 to
    // 21. At x 60 the outline would span 21 to 45 while the on-dot stayed at 12 to 21, left of it.
    l.outline = {bx - 39.0f, by - 12.0f, 24.0f, 15.0f};
    l.onDot = {12.0f, by - 9.0f, 9.0f, 9.0f};
    l.offDot = {bx - 36.0f, by - 9.0f, 9.0f, 9.0f};
    l.label = {bx - 7.0f, by - 16.0f, 100.0f, 25.0f};
    l.gradientStart = {bx - 39.0f, by - 12.0f};
    l.gradientEnd = {bx - 15.0f, by + 3.0f};
    return l;
}

void AdvancedSettingsPanelLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool)
{
    // The position is relative to the parent, so in the main form moving a toggle also shifts the
    // drawing inside it.
    const auto l = switchLayout (button.getPosition());
    // Outline and off-dot share this gradient, so the dot has the shade the outline's diagonal has
    // at that spot.
    const juce::ColourGradient gradient (juce::Colour (gradientStartArgb), l.gradientStart, juce::Colour (brightArgb),
                                         l.gradientEnd, false);
    g.setGradientFill (gradient);
    g.drawRoundedRectangle (l.outline, 8.0f, 1.0f);

    const auto on = button.getToggleState();
    if (on)
    {
        g.setColour (accentColour);
        g.fillEllipse (l.onDot);
    }
    else
    {
        g.setGradientFill (gradient);
        g.fillEllipse (l.offDot);
    }

    g.setColour (juce::Colour (highlighted || on ? brightArgb : dimArgb));
    g.setFont (font);
    g.drawText (button.getButtonText(), l.label, juce::Justification::centredLeft, true);
}

juce::String AdvancedSettingsPanelLAF::millisecondsCaption (double value)
{
    std::ostringstream text;
    // The classic locale keeps the decimal point a dot whatever global locale the host has set.
    text.imbue (std::locale::classic());
    // Six significant digits in the stream's default notation: 12.50 gives "12.5ms" and 0.1234567
    // gives "0.123457ms", while 1000000 would turn into "1e+06ms".
    text.precision (6);
    text << value;
    return juce::String (text.str()) + "ms";
}

void AdvancedSettingsPanelLAF::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                 float sliderPos, float, float, juce::Slider::SliderStyle style,
                                                 juce::Slider& slider)
{
    // A style not listed here is drawn as vertical. The two- and three-value styles get a single
    // handle, since the minimum and maximum positions are ignored.
    const auto horizontal = style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar ||
                            style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;

    // The value line starts at the left end, or at the bottom for vertical styles, and runs to
    // sliderPos, which JUCE gives in the same coordinates as x and y.
    const juce::Point<float> start =
        horizontal ? juce::Point<float> (fx, fy + 0.5f * fh) : juce::Point<float> (fx + 0.5f * fw, fy + fh);
    const juce::Point<float> end =
        horizontal ? juce::Point<float> (sliderPos, fy + 0.5f * fh) : juce::Point<float> (fx + 0.5f * fw, sliderPos);

    // The outline runs along the track the value line follows, for vertical styles too.
    const auto outline = horizontal ? juce::Rectangle<float> (fx, fy + 0.5f * fh - 2.0f, fw, 4.0f)
                                    : juce::Rectangle<float> (fx + 0.5f * fw - 2.0f, fy, 4.0f, fh);
    g.setColour (juce::Colour (brightArgb));
    g.drawRoundedRectangle (outline, 1.0f, 1.0f);

    // A disabled slider dims its value line, handle and caption; the outline above keeps the
    // bright colour.
    const auto colour = juce::Colour (slider.isEnabled() ? brightArgb : dimArgb);
    g.setColour (colour);
    juce::Path line;
    line.startNewSubPath (start);
    line.lineTo (end);
    g.strokePath (line, {4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt});

    const auto r = (float) getSliderThumbRadius (slider);
    g.fillEllipse (end.x - r / 2.0f, end.y - r / 2.0f, r, r);

    g.setFont (font);
    // Counting a drag as well keeps the value on show when the mouse leaves the slider with the
    // button held.
    const auto caption = slider.isMouseOverOrDragging() ? millisecondsCaption (slider.getValue()) : slider.getName();
    // The caption fills the lower half, and the subtraction gives it the odd pixel: a height of 25
    // splits into 12 above and 13 for the text.
    g.drawText (caption, juce::Rectangle<int> (x, y + height / 2, width, height - height / 2),
                juce::Justification::centred, true);
}
