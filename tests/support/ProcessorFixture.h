#pragma once

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace testsupport
{
/** A plug-in processor under test, driven as a host would: bus layout, prepare,
    parameters by plain value, rendering under the realtime guard, state. The
    processor must expose its parameter tree as `apvts`. */
template <typename Processor>
class ProcessorFixture
{
public:
    /** 1 = mono, 2 = stereo; returns whether the processor accepted the layout. */
    bool setLayout (int inputs, int outputs)
    {
        const auto set = [] (int n)
        { return n == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo(); };
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set (inputs));
        layout.outputBuses.add (set (outputs));
        return processor.setBusesLayout (layout);
    }

    void prepare (double sampleRate, int block)
    {
        rate = sampleRate;
        maxBlock = block;
        processor.setRateAndBufferSizeDetails (sampleRate, block);
        processor.prepareToPlay (sampleRate, block);
    }

    void set (const juce::String& id, float plainValue)
    {
        auto* p = processor.apvts.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    }

    float value (const juce::String& id) const { return processor.apvts.getRawParameterValue (id)->load(); }

    /** Renders in blocks of the prepared size unless a pattern is given. */
    Buffer render (const Buffer& input, const BlockPattern& pattern = {}, bool checkRealtime = true)
    {
        return renderProcessor (processor, input, pattern.empty() ? blocksOf (maxBlock) : pattern, checkRealtime);
    }

    juce::MemoryBlock save()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    void restore (const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }

    WholeProcessor<Processor> processor;
    double rate = 48000.0;
    int maxBlock = 512;
};
} // namespace testsupport
