#include "dsp/time/DuckedSend.h"
#include "dsp/core/NoDenormals.h"

#include "dsp/core/MeterLevel.h"
#include "dsp/core/NonFinite.h"

DuckedSend::DuckedSend (const TimeConfig& config, float duckerAttackSeconds)
    : inputLevelLeft (config.initialMeterDb)
    , inputLevelRight (config.initialMeterDb)
    , ducker (config.duckerConstants)
{
    ducker.setThreshold (-40.0f);
    ducker.setAttackTime (duckerAttackSeconds);
    ducker.setReleaseTime (0.15f);
    ducker.setRatio (10.0f);
    // No ducking until "Duck" asks for it, as the parameter's default says.
    ducker.setRange (0.0f);
    ducker.setUseSideChain (true);
    // Without "Duck" the ducker passes the wet signal as it is: no need to run it.
    ducker.setSkipsTransparentBlocks (true);
}

void DuckedSend::prepare (const juce::dsp::ProcessSpec& spec)
{
    auto stereo = spec;
    stereo.numChannels = 2;
    prepareSend (stereo);

    maximumBlockSize = static_cast<int> (std::max<juce::uint32> (1, stereo.maximumBlockSize));
    dryBuffer.setSize (2, maximumBlockSize);
    wetBuffer.setSize (2, maximumBlockSize);
    dryBuffer.clear();
    wetBuffer.clear();
    ducker.prepare (stereo);
}

void DuckedSend::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    ScopedFlushToZero noDenormals;
    beginBlock();

    auto block = context.getOutputBlock();
    if (context.isBypassed || block.getNumChannels() == 0 || maximumBlockSize == 0)
        return;

    // Hosts may hand over more than they announced; work in prepared-size pieces.
    const auto total = block.getNumSamples();
    for (size_t start = 0; start < total; start += static_cast<size_t> (maximumBlockSize))
        processPieceFrontEnd (
            block.getSubBlock (start, std::min (total - start, static_cast<size_t> (maximumBlockSize))));
}

void DuckedSend::processPieceFrontEnd (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto numChannels = std::min<size_t> (block.getNumChannels(), 2);
    const auto n = static_cast<int> (block.getNumSamples());

    // The copies feed a recirculating line and the ducker's envelope: keep them finite.
    float peaks[2] = {0.0f, 0.0f};
    for (size_t c = 0; c < numChannels; ++c)
    {
        const auto ch = static_cast<int> (c);
        peaks[c] = NonFinite::copyFinite (block.getChannelPointer (c), dryBuffer.getWritePointer (ch),
                                          wetBuffer.getWritePointer (ch), n);
    }

    juce::dsp::AudioBlock<float> dry (dryBuffer.getArrayOfWritePointers(), numChannels, static_cast<size_t> (n));
    // A mono block reads the same on both meters.
    inputLevelLeft.storePeak (peaks[0]);
    inputLevelRight.storePeak (numChannels > 1 ? peaks[1] : peaks[0]);

    processPiece (block, dry);
}

void DuckedSend::duck (const juce::dsp::AudioBlock<float>& dry, juce::dsp::AudioBlock<float> wet) noexcept
{
    ducker.setSideChain (dry);
    ducker.process (juce::dsp::ProcessContextReplacing<float> (wet));
}
