#pragma once

#include "gui/laf/AdvancedSettingsPanelLAF.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The main editor's settings panel: the tooltip and theme switches and its close
    button. The editor listens to the switches and keeps their states in the UI state;
    the panel only lays them out and hides itself on "X". */
class AdvancedSettingsTab : public juce::Component, public juce::Button::Listener
{
public:
    explicit AdvancedSettingsTab (juce::AudioProcessorValueTreeState& apvts);
    ~AdvancedSettingsTab() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override {}

    static juce::Rectangle<int> darkThemeBounds() noexcept { return {41, 17, 100, 25}; }
    static juce::Rectangle<int> tooltipsBounds() noexcept { return {41, 35, 130, 45}; }
    static juce::Rectangle<int> closeBounds (int w, int h) noexcept
    {
        const int side = juce::jmin (w, 30);
        return {w - side, 0, side, juce::jmin (h, 30)};
    }
    static constexpr juce::uint32 fillArgb = 0xe61a1d21;

    juce::ToggleButton showTooltipsToggle{"SHOW TOOLTIPS"};
    juce::ToggleButton darkThemeToggle{"DARK THEME"};
    juce::TextButton closeButton{"X"};
    AdvancedSettingsPanelLAF panelLAF;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedSettingsTab)
};
