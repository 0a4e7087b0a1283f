#pragma once

#include "tests/support/TestSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** A host transport for the tempo-sync tests. */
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

/** output - input: what an effect added to the block. */
inline testsupport::Buffer addedSignal (const testsupport::Buffer& output, const testsupport::Buffer& input)
{
    testsupport::Buffer wet (output);
    for (int c = 0; c < wet.getNumChannels(); ++c)
        wet.addFrom (c, 0, input, c, 0, input.getNumSamples(), -1.0f);
    return wet;
}
} // namespace timetest
