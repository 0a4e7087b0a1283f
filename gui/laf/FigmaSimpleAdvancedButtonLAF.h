#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The simple/advanced switch of each module tab and module editor: the caption
    "ADV" beside a pill track whose thumb sits left while the toggle is on (simple
    page) and right while off (advanced page). */
class FigmaSimpleAdvancedButtonLAF : public juce::LookAndFeel_V4
{
public:
    FigmaSimpleAdvancedButtonLAF();
    ~FigmaSimpleAdvancedButtonLAF() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    /** The theme as the tab buttons and module editors apply it. */
    void setDarkUI (bool dark);

    bool darkUI = true;
    std::unique_ptr<juce::Drawable> trackOn, trackOff, trackOnDark, trackOffDark, thumb, thumbDark;
    juce::Colour textColour{0xff555d6a};
    juce::Image shadowLight, shadowDark;
    juce::Font font;
};

} // namespace Gui
