#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Binding a control to a parameter of the tree. Each call replaces (and so destroys)
    the attachment the pointer held. An ID the tree does not hold leaves the control
    unbound. The attachments use the tree's undo manager, so changes made through the
    control can be undone. Message thread. */
namespace Utility
{
void attachSliders (std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>& attachment,
                    const juce::String& parameterID, juce::Slider& slider, juce::AudioProcessorValueTreeState& apvts);
void attachButtons (std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>& attachment,
                    const juce::String& parameterID, juce::Button& button, juce::AudioProcessorValueTreeState& apvts);
void attachComboBox (std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>& attachment,
                     const juce::String& parameterID, juce::ComboBox& comboBox,
                     juce::AudioProcessorValueTreeState& apvts);
} // namespace Utility
