#pragma once

#include "processor/MainProcessorInternals.h"
#include "processor/MainProcessorInternals.h"
#include "processor/PluginProcessor.h"
#include "tests/support/ProcessorFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>

/** A prepared main processor with helpers to set parameters by plain value, as the
    host or the editor would. */
class MainProcessorFixture : public testsupport::ProcessorFixture<QORBasePluginAudioProcessor>
{
public:
    explicit MainProcessorFixture (double sampleRate = 48000.0, int block = 512, int inputs = 2, int outputs = 2)
    {
        setLayout (inputs, outputs);
        prepare (sampleRate, block);
    }

    /** Lets smoothed settings (mix, gains) reach their targets. */
    void settle()
    {
        render (testsupport::makeSilence (static_cast<int> (rate * 0.1), processor.getTotalNumOutputChannels()));
    }

    /** Switches every module and both de-essers off, leaving the master section. */
    void bypassAllModules()
    {
        for (const auto* id : {"compressorBypass", "eqBypass", "distBypass", "timeBypass", "fxBypassParam",
                               "deEsserBypass", "extraDeEssBypass"})
            set (id, 1.0f);
    }

    /** Sends an order as the editor would and runs one tiny block so the audio thread
        adopts it. */
    void useOrder (const std::vector<int>& entries, int extraType = -1)
    {
        processor.selectExtraProcessorType (extraType);
        std::vector<DSP_Options::Option> order;
        for (int e : entries)
            order.push_back (static_cast<DSP_Options::Option> (e));
        ASSERT_TRUE (processor.submitOrder (order, false));
        auto silence = testsupport::makeSilence (1, processor.getTotalNumOutputChannels());
        render (silence);
    }
};

/** A host play head with a fixed tempo (or none). */
class FixedPlayHead : public juce::AudioPlayHead
{
public:
    explicit FixedPlayHead (std::optional<double> bpmToReport, bool playing = true)
        : bpm (bpmToReport)
        , isPlaying (playing)
    {
    }

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        if (bpm.has_value())
            info.setBpm (*bpm);
        info.setIsPlaying (isPlaying);
        return info;
    }

    std::optional<double> bpm;
    bool isPlaying;
};
