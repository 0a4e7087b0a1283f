#pragma once

#include "gui/laf/GeneralComboBoxLAF.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/OwnedPopups.h"
#include "gui/laf/PopupMenuLAF.h"
#include "gui/laf/PresetManagerComboBoxLAF.h"

namespace Snapshot
{
/** Owns the combo and menu styles the way the preset panel, the FX pages and the main
    editor do: a preset selector with category sub-menus, a key selector and an Add Tab
    button with its menu, each control bound to its style, and the pop-ups closed before
    any style goes. The live catalogue entry shows it in a window; GUI tests drive it
    with real mouse events. */
class ComboMenuOwnerSample : public juce::Component
{
public:
    explicit ComboMenuOwnerSample (bool dark);
    ~ComboMenuOwnerSample() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The editor's theme: only the Add Tab menu follows it. */
    void setDark (bool dark);
    void showAddTabMenu();

    juce::ComboBox presetBox, keyBox;
    juce::TextButton addTabButton{"Add Tab"};
    PresetManagerComboBoxLAF presetStyle;
    GeneralComboBoxLAF generalStyle;
    PopupMenuLAF menuStyle;
    /** The last module chosen in the Add Tab menu. */
    juce::String addedTab;

private:
    bool isDark = true;
    Gui::LookAndFeelBinding presetBinding{presetBox, presetStyle};
    Gui::LookAndFeelBinding keyBinding{keyBox, generalStyle};
    Gui::OwnedPopupsCloser popups{*this, {&presetStyle, &generalStyle, &menuStyle}};
};

} // namespace Snapshot
