/*
 * Colours the voice like a tape deck by convolving it with a recorded response, adding looped
 * hiss, applying makeup gain and blending in a delayed dry copy. prepare does the slow work: it
 * fetches the response and hiss loop from process-wide caches and derives the rate-dependent
 * gains. process then drains waiting settings and runs the chain in place, so prepare must come
 * first.
 */
#include "dsp/fx/Cassette.h"

#include "dsp/fx/EmbeddedImpulseResponse.h"

#include "MyBinaryData.h"

#include <array>
#include <mutex>

Cassette::Cassette()
{
    makeupGain.setGainDecibels (12.4f);
    dryWetMixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    dryWetMixer.setWetMixProportion (1.0f);
}

int Cassette::hissLoopIndexForRate (double sampleRate) noexcept
{
    // Rates of 44.1 and 48 kHz give 0, 88.2 and 96 kHz give 1, 176.4 and 192 kHz give 2.
    if (sampleRate < 88200.0 || sampleRate == 120000.0)
        return 0;
    return sampleRate < 120000.0 ? 1 : 2;
}

int Cassette::dryDelaySamplesForRate (double sampleRate) noexcept
{
    // Truncates, so 48 kHz gives 42 (from 42.99) and 192 kHz gives 171, within the 500 samples the
    // mixer is built for.
    return static_cast<int> (sampleRate * 0.0008956916);
}

LoopingAudioPlayer::Loop Cassette::sharedHissLoop (double sampleRate)
{
    // Up to 11.5 MB of WAV per loop: decode each at most once per process instead of
    // at every prepare of every instance.
    static std::mutex mutex;
    static std::array<LoopingAudioPlayer::Loop, 3> loops;

    const auto index = static_cast<size_t> (hissLoopIndexForRate (sampleRate));
    // Held through decoding too, so a second caller for the same loop waits and then finds it
    // filled.
    const std::lock_guard<std::mutex> lock (mutex);
    if (loops[index] == nullptr)
    {
        static const std::array<std::pair<const char*, int>, 3> resources{{
            {MyBinaryData::M205_Tape_Hiss_wav, MyBinaryData::M205_Tape_Hiss_wavSize},
            {MyBinaryData::M205_Tape_Hiss_96000_wav, MyBinaryData::M205_Tape_Hiss_96000_wavSize},
            {MyBinaryData::M205_Tape_Hiss_192000_wav, MyBinaryData::M205_Tape_Hiss_192000_wavSize},
        }};
        loops[index] =
            LoopingAudioPlayer::decode (resources[index].first, static_cast<size_t> (resources[index].second));
    }
    return loops[index];
}

void Cassette::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto r = spec.sampleRate;
    response = EmbeddedImpulseResponse::shared (
        MyBinaryData::Tape_48kHz_Short_wav, static_cast<size_t> (MyBinaryData::Tape_48kHz_Short_wavSize), r,
        PartitionedConvolver::partitionSizeFor (static_cast<int> (spec.maximumBlockSize)));
    convolution.prepare (spec, response->getLength());
    convolution.useResponse (response.get());
    makeupGain.prepare (spec);
    makeupGain.setRampDurationSeconds (0.02);
    dryWetMixer.prepare (spec);

    // Both factors are 1 at 44.1 kHz and move linearly with the rate: at 192 kHz the gain factor
    // is 0.6, so 14.8 dB becomes 8.88 dB, and the hiss factor is 1.85.
    gainFactor = 1.0 - 0.4 * (r - 44100.0) / 147900.0;
    makeupGain.setGainDecibels (static_cast<float> (gainFactor * 14.8));
    hissFactor = static_cast<float> (1.0 + 0.85 * (r - 44100.0) / 147900.0);

    loopPlayer.setLoop (sharedHissLoop (r));
    dryWetMixer.setWetLatency (static_cast<float> (dryDelaySamplesForRate (r)));
}

void Cassette::applyPendingSettings() noexcept
{
    handover.drain (
        [this] (std::size_t setting, float v)
        {
            if (setting == levelPercent)
                dryWetMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, v / 100.0f));
            else if (setting == hiss)
                loopPlayer.gain = v * hissFactor;
        });
}

void Cassette::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    applyPendingSettings();

    auto& block = context.getOutputBlock();
    if (block.getNumChannels() == 0 || block.getNumSamples() == 0)
        return;

    // The dry copy must be taken before the convolver overwrites the block. Hiss joins after the
    // convolution, so the response does not colour it, but makeup gain and the wet level do scale
    // it.
    dryWetMixer.pushDrySamples (block);
    convolution.process (block);
    loopPlayer.addNextBlock (block);
    makeupGain.process (context);
    dryWetMixer.mixWetSamples (block);
}

void Cassette::reset()
{
    dryWetMixer.reset();
    convolution.reset();
    makeupGain.reset();
    loopPlayer.restart();
}
