/*
 * Helpers that read and write processor parameters as plain values, converting to and from the 0
 * to 1 form JUCE parameters hold, and that set up a processor for playback in the order a host
 * would.
 */
#pragma once

#include "modules/distortion/PluginProcessor.h"
#include "modules/dynamics/PluginProcessor.h"
#include "modules/eq/PluginProcessor.h"
#include "tests/support/ScratchDataHome.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>

namespace moduletest
{
/** Plain values of every parameter, by ID. */
inline std::map<juce::String, float> plainValues (juce::AudioProcessor& processor)
{
    std::map<juce::String, float> values;
    // Parameters that are not ranged have no such conversion and are left out.
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            values[ranged->getParameterID()] = ranged->convertFrom0to1 (ranged->getValue());
    return values;
}

inline void setPlain (juce::AudioProcessorValueTreeState& apvts, const juce::String& id, float plainValue)
{
    auto* p = apvts.getParameter (id);
    // A failed ASSERT returns from this function only; the calling test goes on with the value
    // unset.
    ASSERT_NE (p, nullptr) << id;
    p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
}

inline float plain (juce::AudioProcessorValueTreeState& apvts, const juce::String& id)
{
    auto* p = apvts.getParameter (id);
    // EXPECT is used because ASSERT cannot return from a function with a result; an unknown ID
    // yields 0.
    EXPECT_NE (p, nullptr) << id;
    return p == nullptr ? 0.0f : p->convertFrom0to1 (p->getValue());
}

/** Sets the bus layout (1 = mono, 2 = stereo on both sides) and prepares. */
inline bool prepare (juce::AudioProcessor& processor, double sampleRate, int block, int channels = 2)
{
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    if (! processor.setBusesLayout (layout))
        return false;
    // Stores the rate and block size that getSampleRate and getBlockSize return, so they are
    // already right inside prepareToPlay.
    processor.setRateAndBufferSizeDetails (sampleRate, block);
    processor.prepareToPlay (sampleRate, block);
    return true;
}
using testsupport::runOnAnotherThreadWhileMessagesRun;
} // namespace moduletest
