#pragma once

#include "dsp/core/ParameterHandover.h"
#include "dsp/core/SteadyGain.h"
#include "dsp/core/PartitionedConvolver.h"
#include "dsp/eq/EQ.h"
#include "dsp/fx/SaturatingLadder.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>

/** Guitar-amplifier colouring: makeup gain, a driven 24 dB/oct ladder low-pass, a
    three-knob tone EQ and the impulse response of one of three amplifier and cabinet
    models, mixed with the dry voice. The dry path is delayed by the model's small
    latency so both stay aligned; the owner reports that latency to the host. */
class Amplifier : public juce::dsp::ProcessorBase
{
public:
    enum Setting
    {
        levelPercent, // "Amp Level", 0 ... 100
        drive,        // "Amp Drive", 1 ... 5
        lowsDb,       // "Amp Lows"
        midsDb,       // "Amp Mids"
        highsDb,      // "Amp Highs": the 3 kHz peak and the 11 kHz shelf
        numSettings
    };

    struct Model
    {
        const char* data;
        int dataSize;
        float makeupDb;
        double latencySeconds;
    };

    Amplifier();
    ~Amplifier() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Any thread: takes the parameter's plain value; applied at the next block. */
    void setParameter (Setting setting, float plainValue) noexcept { handover.set (setting, plainValue); }

    /** Chooses the model by its index in the amplifier model choice (0 ... 2); other
        indices keep the model playing. Any thread; taken up at the next block. */
    void setModel (int choiceIndex) noexcept { chosenModel.store (choiceIndex, std::memory_order_relaxed); }

    /** The three models in choice order. */
    static const Model* getModels() noexcept;
    static constexpr int numModels = 3;

    /** Latency of a model in samples at a rate (the sample count of its latency, truncated). */
    static int latencyForRate (double sampleRate, double latencySeconds) noexcept
    {
        return static_cast<int> (sampleRate * latencySeconds);
    }

    SaturatingLadder ladderFilter;
    PartitionedConvolver convolution;
    /** The models' responses at the prepared rate, in model order. */
    std::array<std::shared_ptr<const ConvolutionResponse>, numModels> responses;
    SteadyGain preGain;
    EQ eq{EQ::AnalyzerFeed::off};
    juce::dsp::DryWetMixer<float> dryWetMixer{500};
    float level = 0.0f;
    int latencySamples = 0;
    bool needsReload = true;
    int loadedChoiceIndex = 0;
    double sampleRateFactor = 1.0;
    double sampleRate = 44100.0;

private:
    void applyPendingSettings() noexcept;
    int currentChoiceIndex() const noexcept { return chosenModel.load (std::memory_order_relaxed); }
    /** Switches to a model and sets its makeup gain and latency; other indices change
        nothing. Every model's response is made ready in prepare, so this only selects
        one (cross-faded while audio runs) and is safe on the audio thread. */
    void loadModel (int index) noexcept;

    ParameterHandover<numSettings> handover;
    std::atomic<int> chosenModel{-1};
};
