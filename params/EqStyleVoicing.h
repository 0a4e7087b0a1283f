#pragma once

#include "params/SavedStateFrame.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** Whether one EQ runs its style's band qualities and hidden peaks or a new EQ's (see
    EQ::setStyleVoiced), kept wherever the EQ's other settings are: saved with the state
    and presets under `key` (only where the style alone does not say it, so older states
    keep their bytes), brought back by a restore or preset load, and part of the undo step
    of the style change that voiced it. A state saved before the voicing was saved loads as
    it always loaded into a new instance: voiced by any style but Classic. */
class EqStyleVoicing : private juce::ValueTree::Listener
{
public:
    EqStyleVoicing (juce::AudioProcessorValueTreeState& parameters, const juce::Identifier& key,
                    const juce::String& styleID, std::function<bool()> isVoiced, std::function<void (bool)> setVoiced);
    ~EqStyleVoicing() override;

    /** For the owner's state frame. */
    SavedStateFrame::Extra savedState() const;

    /** After a change of the style that somebody set (not a whole state); any thread. On
        the message thread the voicing joins the undo step the change is in. */
    void styleSet();

private:
    bool voicedByStyle (const juce::ValueTree& tree) const;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    juce::AudioProcessorValueTreeState& apvts;
    const juce::Identifier key;
    const juce::String styleID;
    std::function<bool()> voiced;
    std::function<void (bool)> setVoiced;

    JUCE_DECLARE_NON_COPYABLE (EqStyleVoicing)
};
