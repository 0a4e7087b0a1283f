#pragma once

#include "dsp/core/ApproxSmoothedValue.h"
#include "dsp/pitch/PitchConverter.h"
#include "dsp/pitch/PitchDetector.h"
#include "dsp/pitch/PitchShifter.h"

#include <juce_dsp/juce_dsp.h>

#include <memory>

/** One harmony voice: follows the sung note and transposes its mono input by the
    scale-true shift for its interval (a third is major or minor as the key and scale
    demand). The sung pitch is measured once per 2048 input samples; the shift is
    smoothed over 35 ms. The output lags the input by getLatencySamples().

    The public settings are written between blocks by the owning harmony unit on the
    audio thread and take effect at the next block. */
class PitchCorrector : public juce::dsp::ProcessorBase
{
public:
    PitchCorrector() = default;
    ~PitchCorrector() override;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    /** The block must have exactly one channel and at most the prepared block size. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override {}

    /** Key 16 + index (C2 upward) for the key choice index 0..11 (clamped). */
    static Key getKeyFromParameter (int index) noexcept;
    /** 1, -1, 2 (major, natural minor, harmonic minor) for index 0..2 (clamped). */
    static Scale getScaleFromParameter (int index) noexcept;

    /** The sung note (MIDI note number, fractional) of a frequency read with a tuning
        offset in cents; 0 for no frequency. */
    static float noteForFrequency (float frequencyHz, float centsOffset) noexcept;

    /** The harmony shift in semitones for a sung frequency with the current interval,
        cents, key and scale (before smoothing). */
    float computeShiftSemitones (float frequencyHz) noexcept;

    /** Last measured sung frequency (200 Hz before the first measurement). */
    float getDetectedFrequency() const noexcept { return detectedFrequency; }
    /** Current smoothed shift in semitones. */
    float getCurrentShiftSemitones() const noexcept { return shiftSmoother.getCurrentValue(); }
    /** Samples by which the voice lags its input; 0 before prepare. */
    int getLatencySamples() const noexcept;

    static constexpr int analysisSize = 2048;

    bool bypassed = false;
    float interval = 4.0f;
    float cents = 0.0f;
    Scale scale = -1;
    Key key = 16;

private:
    void processChunk (juce::dsp::AudioBlock<float> block) noexcept;

    PitchConverter converter;
    std::unique_ptr<PitchShifter> pitchShifter;
    std::unique_ptr<PitchDetector> pitchDetector;
    juce::AudioBuffer<float> analysisBuffer;
    int analysisWritePosition = 0;
    float detectedFrequency = 200.0f;
    ApproxSmoothedValue<float> shiftSmoother{0.0f};
    size_t maximumBlockSize = 0;
};
