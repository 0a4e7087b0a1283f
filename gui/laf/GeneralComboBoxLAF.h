#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The key and amplifier-model selectors of the FX pages and their menus: a dark
    rounded box with the arrow at its right end. Looks the same in both themes. */
class GeneralComboBoxLAF : public juce::LookAndFeel_V4
{
public:
    GeneralComboBoxLAF();
    ~GeneralComboBoxLAF() override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    juce::Colour backgroundColour{0xff2a303c};
    juce::Colour textColour{0xff8f9bac};
    juce::Font font;
};
