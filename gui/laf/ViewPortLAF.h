#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The scroll bars of the main editor's viewport around the module tab bar: only
    the thumb, in three rounded layers, without its right 7 pixels; no track. */
class ViewPortLAF : public juce::LookAndFeel_V4
{
public:
    ViewPortLAF();
    ~ViewPortLAF() override;

    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                        bool isMouseDown) override;

    /** Writes the flag and the five thumb colours of the theme. */
    void setDarkUI (bool dark);

    bool darkUI = true;
    juce::Colour outerTopColour{0xfff2f8ff};
    juce::Colour outerBottomColour{0xff949eac};
    juce::Colour coreColour{0xff555d6a};
    juce::Colour innerTopColour{0xffe5ebf4};
    juce::Colour innerBottomColour{0xffced6e0};
};

} // namespace Gui
