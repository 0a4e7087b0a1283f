#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The preset panel's icon buttons (undo, redo, save) share one look: a framed
    drawing wholly 0xff4c596a at rest and wholly 0xffbbc5d4 under the mouse,
    recoloured in place at each paint. */
struct HoverRecolouredIcon
{
    static constexpr juce::uint32 restArgb = 0xff4c596a;
    static constexpr juce::uint32 hoverArgb = 0xffbbc5d4;

    /** Recolours the drawing for the state and draws it fitted into the area. */
    static void draw (juce::Drawable* icon, juce::Graphics&, juce::Rectangle<float> area, bool hovered);
};

/** The preset panel's "Undo" button. */
class FigmaUndoButtonLAF : public juce::LookAndFeel_V4
{
public:
    FigmaUndoButtonLAF();
    ~FigmaUndoButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** The drawing as a button in that mouse state shows it. */
    void drawIcon (juce::Graphics&, juce::Rectangle<float> area, bool hovered);

    std::unique_ptr<juce::Drawable> icon;
};

/** The preset panel's "Redo" button. */
class FigmaRedoButtonLAF : public juce::LookAndFeel_V4
{
public:
    FigmaRedoButtonLAF();
    ~FigmaRedoButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    void drawIcon (juce::Graphics&, juce::Rectangle<float> area, bool hovered);

    std::unique_ptr<juce::Drawable> icon;
};

/** The preset panel's save button. */
class FigmaSaveButtonLAF : public juce::LookAndFeel_V4
{
public:
    FigmaSaveButtonLAF();
    ~FigmaSaveButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    void drawIcon (juce::Graphics&, juce::Rectangle<float> area, bool hovered);

    std::unique_ptr<juce::Drawable> icon;
};

/** The preset panel's "<" and ">" buttons (one instance serves both): the caption
    alone, bold, brighter while hovered or pressed; no background at all. */
class PreviousNextButtonLAF : public juce::LookAndFeel_V4
{
public:
    PreviousNextButtonLAF();
    ~PreviousNextButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    static constexpr juce::uint32 restArgb = 0xff8f9bac;
    static constexpr juce::uint32 litArgb = 0xffb4bcc7;

private:
    juce::Font captionFont;
};

} // namespace Gui
