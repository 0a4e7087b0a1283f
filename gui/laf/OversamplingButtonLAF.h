#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The main editor's oversampling toggles ("OS", "4x", "8x"; one instance serves all
    three): the caption alone, bold, sized to the button, bright while on. */
class OversamplingButtonLAF : public juce::LookAndFeel_V4
{
public:
    OversamplingButtonLAF();
    ~OversamplingButtonLAF() override;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    /** The caption height for a toggle of that size. */
    static float captionHeightFor (int width, int height);

    juce::Colour textColour{juce::Colours::grey.brighter (0.7f)};
    /** Resized at each paint. */
    juce::Font font;

private:
    /** "Tahoma" Bold where the system has it, else the embedded Inter Bold: asking for
        a face by a name the system lacks would give the regular default face. */
    juce::Font captionFace;
};

} // namespace Gui
