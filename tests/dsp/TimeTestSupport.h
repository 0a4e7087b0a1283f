#pragma once

#include "dsp/time/QORReverb.h"
#include "dsp/time/TimeProcessor.h"
#include "tests/support/TestSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace timetest
{
/** A reverb type as its owner's type macro sets it: the type's voicing, then the four knob
    values it writes into the knob parameters. A value that is no type changes nothing. */
inline void chooseReverbType (QORReverb& reverb, int type)
{
    reverb.setReverbType (type);
    ReverbTypeKnobs knobs{};
    if (! QORReverb::knobsOf (type, knobs))
        return;
    reverb.setDamping (knobs.dampingHz);
    reverb.setRoomSize (knobs.roomSize);
    reverb.setDiffusion (knobs.diffusion);
    reverb.setDecay (knobs.decaySeconds);
}

inline void chooseReverbType (TimeProcessor& time, int type)
{
    time.set (TimeValue::reverbType, static_cast<float> (type));
    ReverbTypeKnobs knobs{};
    if (! QORReverb::knobsOf (type, knobs))
        return;
    time.set (TimeValue::reverbDamping, knobs.dampingHz);
    time.set (TimeValue::reverbRoomSize, knobs.roomSize);
    time.set (TimeValue::reverbDiffusion, knobs.diffusion);
    time.set (TimeValue::reverbDecay, knobs.decaySeconds);
}

/** A host transport for the tempo-sync tests. */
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
