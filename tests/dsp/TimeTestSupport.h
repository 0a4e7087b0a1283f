#pragma once

#include "tests/support/TestSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** A host transport for the tempo-sync tests and the note-value choice the delay reads. */
namespace timetest
{
class FakePlayHead final : public juce::AudioPlayHead
{
public:
    /** No position at all (some hosts outside playback). */
    bool hasPosition = true;
    /** The tempo the host reports; empty means a position without a tempo. */
    juce::Optional<double> bpm{120.0};

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};
        PositionInfo info;
        if (bpm.hasValue())
            info.setBpm (*bpm);
        return info;
    }
};

/** The "Delay Sync Times" choice: quarter-note counts, straight, dotted and triplet. */
inline std::unique_ptr<juce::AudioParameterChoice> makeSyncChoice (int index = 6)
{
    auto choice = std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID{"delaySyncChoiceParam", 1}, "Delay Sync Times",
        juce::StringArray{"2", "2", "2", "1", "1", "1", "0.5", "0.5", "0.5", "0.25", "0.25", "0.25"}, 6);
    *choice = index;
    return choice;
}

inline std::unique_ptr<juce::AudioParameterChoice> makeReverbTypeChoice (int index = 0)
{
    auto choice = std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID{"reverbChoices", 1}, "Reverb Type",
        juce::StringArray{"Room", "Hall", "Chamber", "Small", "Medium", "Large", "Huge"}, 0);
    *choice = index;
    return choice;
}

/** output - input: what an effect added to the block. */
inline testsupport::Buffer addedSignal (const testsupport::Buffer& output, const testsupport::Buffer& input)
{
    testsupport::Buffer wet (output);
    for (int c = 0; c < wet.getNumChannels(); ++c)
        wet.addFrom (c, 0, input, c, 0, input.getNumSamples(), -1.0f);
    return wet;
}
} // namespace timetest
