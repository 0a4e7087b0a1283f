#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The automatic make-up gain and "Link" toggles: a framed chain link whose lines are
    in the drawing's own colour while on and dimmed while off (recoloured in place at
    each paint; the soft square behind keeps its gradient). */
class FigmaDistortionAutoGainButtonLAF : public juce::LookAndFeel_V4
{
public:
    FigmaDistortionAutoGainButtonLAF();
    ~FigmaDistortionAutoGainButtonLAF() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    /** The theme as the pages apply it. */
    void setDarkUI (bool dark);

    /** The line colour of a toggle in that state and theme. */
    static juce::Colour lineColour (bool on, bool dark);

    bool darkUI = true;
    std::unique_ptr<juce::Drawable> icon, iconDark;
};

} // namespace Gui
