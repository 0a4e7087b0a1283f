#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The "Confirm Reset" dialogs of every editor and page: a dark box with a pale
    frame, no icon, and buttons drawn as faint rounded boxes whose caption turns
    bold under the mouse. Each owner gives its own instance to the dialog it opens. */
class AlertWindowLAF : public juce::LookAndFeel_V4
{
public:
    /** The main plug-in's dialogs use Inter Bold at point heights 12 and 16; the
        module plug-ins' use Inter Medium at height 16 and Inter Bold at height 24. */
    enum class Fonts
    {
        mainPlugin,
        modulePlugin
    };

    explicit AlertWindowLAF (Fonts fonts = Fonts::mainPlugin);
    ~AlertWindowLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;

    /** The dialog's box and text in `bounds` (what drawAlertBox draws for an alert of that size). */
    void paintBox (juce::Graphics&, juce::Rectangle<int> bounds, juce::Rectangle<int> textArea,
                   juce::TextLayout&) const;

    /** The caption font of a dialog button in that state. */
    const juce::Font& captionFont (bool highlighted) const;

    /** Message text; never changed by drawing, so a dialog's message looks the same
        whichever caption was hovered last. */
    juce::Font messageFont;
    juce::Font titleFont;

    static constexpr juce::uint32 boxArgb = 0xff242936;

private:
    juce::Font captionBold, captionRegular;
};

} // namespace Gui
