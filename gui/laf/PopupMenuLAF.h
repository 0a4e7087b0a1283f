#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The main editor's Add Tab menu: bold items on the theme's menu colours. */
class PopupMenuLAF : public juce::LookAndFeel_V4
{
public:
    PopupMenuLAF();
    ~PopupMenuLAF() override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    /** Takes the dark or the light pair of menu colours; the owner calls it at set-up
        and at each theme change, before the menu is next shown. */
    void setDarkUI (bool dark);

    juce::Colour backgroundColour{0xff2a303c};
    juce::Colour textColour{0xff8f9bac};
    juce::Font font;
};
