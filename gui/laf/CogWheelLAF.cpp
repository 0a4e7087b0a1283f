/*
 * Paints a button as a left-aligned caption and a stroked cog at the right, both from the
 * background callback, which is why the text callback draws nothing. Two static helpers turn the
 * button's bounds into the cog and caption boxes, and createCogPath builds the outline from the
 * cog box. iconColour is state carried between paints: a paint may rewrite its alpha, and the next
 * one starts from what was left.
 */
#include "CogWheelLAF.h"

#include "FontOptions.h"
#include "UtilityFonts.h"

namespace Gui
{
CogWheelLAF::CogWheelLAF()
    : font (FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (11.0f).withKerningFactor (0.05f))
{
}

CogWheelLAF::~CogWheelLAF() = default;

juce::Rectangle<float> CogWheelLAF::cogBoxFor (juce::Rectangle<int> buttonBounds)
{
    // The cog gets a slot up to 28 wide at the right edge, shrunk to a centred square when the
    // button is lower than that. At 100 x 20, m is 20, the square starts at x 76 and the cog is 7
    // a side around (86, 10).
    const auto w = (float) buttonBounds.getWidth();
    const auto h = (float) buttonBounds.getHeight();
    const auto s = juce::jmin (w, 28.0f);
    const auto m = juce::jmin (h, s);
    const juce::Rectangle<float> square (w - s + (s - m) / 2.0f, (h - m) / 2.0f, m, m);
    const auto side = juce::jmax (0.0f, juce::jmax (m - 12.0f, 0.0f) - 1.0f);
    return juce::Rectangle<float> (side, side).withCentre (square.getCentre());
}

juce::Rectangle<int> CogWheelLAF::captionBoxFor (juce::Rectangle<int> buttonBounds)
{
    // The cog's slot starts at width - 28, so caption and slot stay apart from a width of 100
    // upwards.
    return {0, 0, juce::jmin (buttonBounds.getWidth(), 72), buttonBounds.getHeight()};
}

juce::Path CogWheelLAF::createCogPath (juce::Rectangle<float> bounds, int teeth, float depth, float hole) const
{
    juce::Path path;
    const auto outerRadius = juce::jmin (bounds.getWidth(), bounds.getHeight()) / 2.0f;
    const auto centre = bounds.getCentre();
    const auto d = depth * outerRadius;
    const auto base = outerRadius - d;

    for (int i = 0; i <= rimSegments; ++i)
    {
        const auto theta = (float) i / (float) rimSegments * juce::MathConstants<float>::twoPi;
        // The sine makes one full wave per tooth and moves r between base and the outer radius:
        // for a cog 15 a side with depth 0.2, between 6 and 7.5.
        const auto r = base + d * (0.5f + 0.5f * std::sin ((float) teeth * theta));
        const juce::Point<float> p (centre.x + r * std::cos (theta), centre.y + r * std::sin (theta));
        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    path.closeSubPath();

    const auto holeR = hole * outerRadius;
    // The final true starts a new sub-path; without it a line would join the rim to the circle.
    path.addCentredArc (centre.x, centre.y, holeR, holeR, 0.0f, 0.0f, juce::MathConstants<float>::twoPi, true);
    return path;
}

void CogWheelLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto bounds = button.getLocalBounds();
    const auto cogBox = cogBoxFor (bounds);

    // The alpha is left alone while hovered or pressed: whatever the last paint away
    // from the mouse wrote stays (so a button re-enabled under the mouse keeps 0.6).
    if (! button.isEnabled())
        iconColour = iconColour.withAlpha ((juce::uint8) 0x99);
    else if (! button.isMouseButtonDown() && ! button.isMouseOver())
        iconColour = iconColour.withAlpha ((juce::uint8) 0xcc);

    const juce::PathStrokeType stroke (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
    g.strokePath (createCogPath (cogBox, numberOfTeeth, toothDepth, holeRadius), stroke,
                  juce::AffineTransform::translation (0.0f, 0.25f));

    g.setColour (iconColour);
    g.strokePath (createCogPath (cogBox, numberOfTeeth, toothDepth, holeRadius), stroke);

    g.setFont (font);
    g.drawText (button.getButtonText(), captionBoxFor (bounds), juce::Justification::centredLeft, true);
}

void CogWheelLAF::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
    // The caption is drawn with the cog, in the same colour.
}

} // namespace Gui
