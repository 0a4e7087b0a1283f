#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The reset button of every module page: a framed circular arrow, drawn wholly in
    the enabled or the disabled colour of the theme. The drawing is recoloured in
    place at each paint, so its stored two colours become one at the first paint. */
class FigmaResetButtonLAF : public juce::LookAndFeel_V4
{
public:
    FigmaResetButtonLAF();
    ~FigmaResetButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** The theme as the pages apply it. */
    void setDarkUI (bool dark);

    juce::Colour disabledColour{0xffbbc5d4};
    juce::Colour enabledColour{0xff4c596a};
    bool darkUI = true;
    std::unique_ptr<juce::Drawable> icon, iconDark;
};

/** The main editor's "Reset" (reset everything) button: a circular arrow with its
    lettering, the same in every state and theme. */
class FigmaResetALLButtonLAF : public juce::LookAndFeel_V4
{
public:
    FigmaResetALLButtonLAF();
    ~FigmaResetALLButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    std::unique_ptr<juce::Drawable> icon;
};

} // namespace Gui
