#pragma once

#include "dsp/core/DryWetBlend.h"
#include "dsp/core/HalfBandOversampler.h"
#include "dsp/core/ParameterHandover.h"
#include "dsp/core/SteadyGain.h"
#include "dsp/distortion/TapeSaturation.h"
#include "dsp/eq/ToneControl.h"

#include "params/EffectValues.h"

#include <juce_dsp/juce_dsp.h>

#include <limits>
#include <memory>

/** The saturation module of the vocal chain.

    A block passes an input gain set by the drive, one of four models ("Tape" at the
    base rate; "Soft Clipper", "Tube" and "Fuzz" at four times the sample rate), the
    tone tilt, an output gain (manual, or linked to the drive so loudness stays level)
    and a dry/wet mix whose dry path is delayed by the wet path's latency: the tape's mean
    delay, or the oversampler's for the oversampled models.

    The main plug-in holds one instance per ID set (main chain and extra tab); the
    Distortion Module holds one; the owners translate their parameters into set().
    Settings reach the audio thread only through the parameter hand-over: any thread may
    call set and the setters, process applies the changes at block start. */
class Distortion : private juce::dsp::ProcessorBase
{
public:
    /** The order of the "distModel" choices. */
    enum Model
    {
        tapeModel = 0,
        softClipperModel = 1,
        tubeModel = 2,
        fuzzModel = 3
    };

    Distortion();
    ~Distortion() override;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Starts the running distortion afresh, as prepare leaves it: the settings handed
        over so far applied, the ramps at them, the tape model (its flutter and generators
        from their start), the oversampler, the tone filter and the mixer's dry delay
        cleared. Never while a block runs; allocates nothing. */
    void reset() override;

    /** Takes one host value as its parameter's plain value (dB, 0..1, a model index whose
        integer part counts, or 0/1); a model index without a model changes nothing. */
    void set (DistortionValue value, float plainValue) noexcept;

    void setMix (float wetProportion);
    void setOutput (float outputDb);
    void setBias (float bias);

    /** The latest settings handed over (what the next block applies). Any thread. */
    bool isBypassed() const noexcept;
    bool isInOutLinked() const noexcept;
    int getDistortionModel() const noexcept;

    /** The delay this distortion adds, in whole samples, while it is not bypassed: the
        oversampler's latency for an oversampled model, the tape's mean delay for Tape. */
    int getLatencyInSamples() const noexcept;

    /** Built anew by every prepare; the owner may read its latency. */
    std::unique_ptr<HalfBandOversampler> oversampler;

    /** Model Tape. Its settings are written on the audio thread only. */
    TapeSaturation tape;

private:
    enum Slot : size_t
    {
        bypassSlot,
        linkSlot,
        driveSlot,
        toneSlot,
        outputSlot,
        mixSlot,
        biasSlot,
        modelSlot,
        numSlots
    };

    void applySetting (size_t slot, float value) noexcept;
    void processChunk (juce::dsp::AudioBlock<float> block) noexcept;
    /** Sets the input and output gains' targets from the drive, output and link. */
    void updateGains() noexcept;
    void shapeOversampled (juce::dsp::AudioBlock<float>& upsampled) noexcept;
    int currentWetLatency() const noexcept;

    ParameterHandover<numSlots> handover;

    bool inOutLinked = false;
    bool bypassed = false;
    SteadyGain inputGain, outputGain;
    // The dB the gains' targets were last set from: a conversion only on change.
    float inputGainDb = std::numeric_limits<float>::quiet_NaN(), outputGainDb = std::numeric_limits<float>::quiet_NaN();
    ToneControl toneControl;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> driveSmoothed, mixSmoothed, outputSmoothed,
        biasSmoothed;
    DryWetBlend dryWetMixer;
    float sampleRate = 48000.0f;
    int distortionModel = tapeModel;

    int preparedChannels = 0;
    int preparedBlockSize = 0;
    int oversamplerLatency = 0;
    int tapeLatency = 0;
};
