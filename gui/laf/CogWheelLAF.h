#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The main editor's "SETTINGS" button: its caption at the left and a small cog at
    the right, both in one colour that dims while the mouse is away and more while
    the button is disabled. No theme: it reads on both panels. */
class CogWheelLAF : public juce::LookAndFeel_V4
{
public:
    CogWheelLAF();
    ~CogWheelLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** A cog outline inscribed in `bounds`: a smooth wave of rounded teeth between the
        radii (1 - toothDepth) R and R, plus a separate circle of radius holeRadius R
        (both fractions of the outer radius R). */
    juce::Path createCogPath (juce::Rectangle<float> bounds, int numberOfTeeth, float toothDepth,
                              float holeRadius) const;

    /** Where a button of this size draws its cog and its caption. */
    static juce::Rectangle<float> cogBoxFor (juce::Rectangle<int> buttonBounds);
    static juce::Rectangle<int> captionBoxFor (juce::Rectangle<int> buttonBounds);

    /** Cog and caption colour; paints rewrite its alpha (0.6 disabled, 0.8 at rest) and
        leave it as it was while the button is hovered or pressed. */
    juce::Colour iconColour{0xff929aa5};
    juce::Font font;

    static constexpr int numberOfTeeth = 8;
    static constexpr float toothDepth = 0.2f;
    static constexpr float holeRadius = 0.34f;
    /** Points on the rim: the outline is a polygon of this many segments. */
    static constexpr int rimSegments = 256;
};

} // namespace Gui
