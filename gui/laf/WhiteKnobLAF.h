#pragma once

#include "Palette.h"
#include "WhiteKnobPainter.h"
#include "WhiteKnobTheme.h"

namespace Gui
{
/** What sets one white knob style apart from another: its row of proportions, its shadow
    picture, its tick ring, the caption's size and what the caption shows while held. */
struct WhiteKnobStyle
{
    enum class HeldCaption
    {
        percentOfRange, // the position in the range, as a whole percentage
        wholePercent    // the value itself (0..100), as a whole percentage
    };

    const WhiteKnob::Row& (*row)();
    const char* shadowPicture;
    const char* tickRing;
    float captionPointHeight;
    HeldCaption heldCaption;
};

/** The white rotary knob the medium, large and MIX knob styles share: the knob's name
    under it, and while held its value. Its owner writes its colours and shadow
    (setDarkUI writes the whole theme column). */
class WhiteKnobLAF : public juce::LookAndFeel_V4
{
public:
    explicit WhiteKnobLAF (const WhiteKnobStyle& style);
    ~WhiteKnobLAF() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** Where the knob's parts go in these bounds, in the theme now in force. */
    WhiteKnob::Geometry geometry (juce::Rectangle<float> bounds) const;
    /** The text under the knob: what a user reads with the button held or not. */
    juce::String caption (const juce::Slider& slider, bool held) const;

    /** Writes the owners' theme column: colours, shadow and darkUI. */
    void setDarkUI (bool dark);

    juce::Image shadow; // the one drawn: the owner assigns shadowLight or shadowDark
    juce::Image shadowLight, shadowDark;
    std::unique_ptr<juce::Drawable> trackTicks, litTicks, litTicksDark, trackTicksDark;
    juce::Colour backgroundColour{0xffffffff}; // a theme field owners keep; the knob does not draw it
    juce::Colour outerTopColour{0xfff2f8ff}, outerBottomColour{0xff949eac}; // rim disc, top to bottom
    juce::Colour pointerColour{Palette::lightThemeTextArgb};
    juce::Colour innerTopColour{0xffe5ebf4}, innerBottomColour{0xffced6e0}; // face, top to bottom
    juce::Colour textColour = WhiteKnobTheme::initialText();
    juce::Font font;
    bool darkUI = true; // picks the tick drawings and where the shadow goes

private:
    const WhiteKnobStyle style;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WhiteKnobLAF)
};

} // namespace Gui
