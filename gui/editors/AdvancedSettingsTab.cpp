/*
 * Lays out the settings panel's two switches and close button at fixed places over a rounded
 * background; pressing the close button only hides the panel, so the switches keep their states.
 */
#include "gui/editors/AdvancedSettingsTab.h"

AdvancedSettingsTab::AdvancedSettingsTab (juce::AudioProcessorValueTreeState&)
{
    addAndMakeVisible (showTooltipsToggle);
    addAndMakeVisible (darkThemeToggle);
    addAndMakeVisible (closeButton);

    closeButton.onClick = [this] { setVisible (false); };

    setLookAndFeel (&panelLAF);
    darkThemeToggle.setLookAndFeel (&panelLAF);
    showTooltipsToggle.setLookAndFeel (&panelLAF);
    showTooltipsToggle.addListener (this);
}

AdvancedSettingsTab::~AdvancedSettingsTab()
{
    // Members are destroyed in reverse order of declaration, so panelLAF goes before the buttons;
    // each component has to let go of it here first.
    showTooltipsToggle.removeListener (this);
    darkThemeToggle.setLookAndFeel (nullptr);
    showTooltipsToggle.setLookAndFeel (nullptr);
    closeButton.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

void AdvancedSettingsTab::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (fillArgb));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 13.0f);
}

void AdvancedSettingsTab::resized()
{
    darkThemeToggle.setBounds (darkThemeBounds());
    showTooltipsToggle.setBounds (tooltipsBounds());
    closeButton.setBounds (closeBounds (getWidth(), getHeight()));
}
