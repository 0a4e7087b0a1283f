#pragma once

#include <atomic>

/** What the host last prepared a processor with, for readers on any thread (an editor's
    pages on the message thread). JUCE keeps the processor's own rate, block size and
    channel counts in plain fields that a host's thread sets while an editor may read
    them; the processor publishes them here as each prepare begins. Before the first
    prepare the rate and block size are 0. */
struct PreparedSetup
{
    std::atomic<double> sampleRate{0.0};
    std::atomic<int> blockSize{0}, inputChannels{0}, outputChannels{0};

    void publish (double rate, int block, int inputs, int outputs) noexcept
    {
        sampleRate.store (rate);
        blockSize.store (block);
        inputChannels.store (inputs);
        outputChannels.store (outputs);
    }
};
