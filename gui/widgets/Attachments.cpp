/*
 * Three typed entry points forward to one template that ties a slider, button or combo box to a
 * parameter of the tree. The caller owns the attachment through the pointer it passes in, so the
 * control and the tree must both outlive what that pointer holds.
 */
#include "gui/widgets/Attachments.h"

namespace Utility
{
namespace
{
template <typename Attachment, typename Control>
void attach (std::unique_ptr<Attachment>& attachment, const juce::String& parameterID, Control& control,
             juce::AudioProcessorValueTreeState& apvts)
{
    // The old attachment must let go of the control before the new one takes it over.
    attachment.reset();
    // For an ID the tree holds, constructing the attachment also moves the control to the
    // parameter's current value.
    attachment = std::make_unique<Attachment> (apvts, parameterID, control);
}
} // namespace

void attachSliders (std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>& attachment,
                    const juce::String& parameterID, juce::Slider& slider, juce::AudioProcessorValueTreeState& apvts)
{
    attach (attachment, parameterID, slider, apvts);
}

void attachButtons (std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>& attachment,
                    const juce::String& parameterID, juce::Button& button, juce::AudioProcessorValueTreeState& apvts)
{
    attach (attachment, parameterID, button, apvts);
}

void attachComboBox (std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>& attachment,
                     const juce::String& parameterID, juce::ComboBox& comboBox,
                     juce::AudioProcessorValueTreeState& apvts)
{
    attach (attachment, parameterID, comboBox, apvts);
}
} // namespace Utility
