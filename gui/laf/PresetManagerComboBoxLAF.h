#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The preset selector of every preset panel and its category menus: the arrow sits at
    the box's left end before the preset name, and a ticked preset's dot stays level
    with the first line of its item. Looks the same in both themes. */
class PresetManagerComboBoxLAF : public juce::LookAndFeel_V4
{
public:
    PresetManagerComboBoxLAF();
    ~PresetManagerComboBoxLAF() override;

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
