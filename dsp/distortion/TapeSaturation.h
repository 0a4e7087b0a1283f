#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cstdint>

/** Tape-machine saturation behind the distortion's "Tape" model.

    A stereo pair runs in double precision at the base rate through input gain, a
    companding high-frequency pre-emphasis, flutter (a randomly wandering modulated
    delay), nine bias-steered slew limiters, a head stage that saturates lows and highs
    differently with a resonant head bump, the matching de-emphasis, output gain, a soft
    clipper with one sample of delay and a float-LSB noise floor. Rate-dependent
    quantities are scaled by os = sampleRate / 44100, so the character is referenced to
    44.1 kHz at every rate. Below 44.1 kHz the one-pole filters (emphasis, mid roller, low
    cut) take the pole that keeps their 44.1 kHz time constant rather than the scaled
    coefficient, which leaves its stable range below 22.05 kHz.

    Settings are plain fields written by the owner between blocks on the audio thread.
    Each instance owns its random generators, so instances on different threads never
    share hidden state. They are seeded alike in every instance and start again from
    those seeds at every prepare and reset, with the flutter and every filter: a render
    after either repeats the first render of a new instance sample for sample. */
class TapeSaturation : public juce::dsp::ProcessorBase
{
public:
    TapeSaturation();

    /** Takes the rate and starts afresh, as reset does. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Back to the state construction left: empty flutter rings, the sweep at its start,
        every filter, slew stage and the clipper cleared, the generators at their seeds.
        The settings and the rate stay. Allocates nothing. */
    void reset() override;

    // Settings, 0 ... 1 each.
    float inputDrive = 0.5f;
    float emphasisBalance = 0.5f;
    float emphasisFrequency = 0.5f;
    float flutterDepth = 0.5f;
    float flutterSpeed = 0.5f;
    float tapeBias = 0.5f;
    float headBumpAmount = 0.5f;
    float headBumpFrequency = 0.5f;
    float outputLevel = 0.5f;

    /** What one block derives from the settings and the sample rate. */
    struct BlockSettings
    {
        double os = 1.0;
        double inputGain = 1.0;
        double encodeCoefficient = 0.0, decodeCoefficient = 0.0;
        double encodeAmount = 0.0, decodeAmount = 0.0;
        double flutterDepthSamples = 0.0, flutterSpeed = 0.0;
        /** Centre of the flutter's wander: the depth rounded up to whole samples, so the
            mean delay can be compensated exactly by the owner's dry path and the host. */
        double flutterCentreSamples = 0.0;
        double bias = 0.0;
        std::array<double, 9> slewThresholds{}; // stage 1 (widest) first
        double soften = 0.0;
        double midRollerCoefficient = 0.0, lowCutCoefficient = 0.0;
        double headBumpMix = 0.0, headBumpDrive = 0.0, headBumpCubic = 0.0;
        double bandPassAFrequency = 0.0, bandPassBFrequency = 0.0; // normalised to the sample rate
        double outputGain = 1.0;
    };

    /** The values the next block will use. */
    BlockSettings computeBlockSettings() const noexcept;

    double getSampleRate() const noexcept { return sampleRate; }

    /** The mean delay of the wet signal in whole samples with the current settings: the
        flutter's centre plus the clipper's one sample. */
    int getLatencyInSamples() const noexcept;

    /** Quality of both head-bump band-passes. */
    static constexpr double headBumpQ = 0.6180339887498949;

    /** Head-bump resonator: a constant-peak band-pass biquad in transposed direct form II. */
    struct BandPass
    {
        double frequency = 0.0, q = 0.0;
        double a0 = 0.0, a1 = 0.0, a2 = 0.0, b1 = 0.0, b2 = 0.0;
        double s1[2]{}, s2[2]{};

        void setFrequency (double normalisedFrequency, double quality) noexcept;
        void clear() noexcept;

        inline double processSample (double in, int channel) noexcept
        {
            const double out = a0 * in + s1[channel];
            s1[channel] = a1 * in - b1 * out + s2[channel];
            s2[channel] = a2 * in - b2 * out;
            return out;
        }
    };

private:
    struct SlewStage
    {
        double previous[2]{};
        double threshold = 0.0;
    };

    struct EmphasisState
    {
        double encodeLowPass = 0.0, decodeLowPass = 0.0;
        double encodeCompander = 1.0, decodeCompander = 1.0;
        double encodeHistory = 0.0, decodeHistory = 0.0;
    };

    struct ClipperState
    {
        double last = 0.0;
        bool wasPositiveClip = false, wasNegativeClip = false;
    };

    static constexpr int flutterRingUsed = 1000;

    /** The settings and rate the cached block settings were derived from. */
    struct SettingsKey
    {
        float values[9]{};
        double rate = 0.0;
        bool operator== (const SettingsKey& other) const noexcept;
    };
    SettingsKey currentKey() const noexcept;
    /** Derives the block settings and the band-pass coefficients again when a setting or
        the rate changed since the last block; the libm calls stay out of steady blocks. */
    void updateBlockSettings() noexcept;

    BlockSettings blockSettings;
    SettingsKey blockSettingsKey;
    bool blockSettingsValid = false;

    /** Input, pre-emphasis and flutter of one channel. */
    double processFront (double x, int channel, const BlockSettings& s) noexcept;
    /** The bias's slew limiters, both channels. */
    void processSlew (double& left, double& right, const BlockSettings& s) noexcept;
    /** Head, de-emphasis, output gain, clipper and noise of one channel. */
    double processBack (double x, int channel, const BlockSettings& s) noexcept;
    void advanceFlutter (int channel, const BlockSettings& s) noexcept;
    /** A wrap of the sweep, a new step or a due exact value. */
    void advanceFlutterSlowly (int channel, double step) noexcept;
    void resyncSweep (int channel) noexcept;
    /** Turns the sweep's sine and cosine on by one step. */
    void rotateSweep (int channel) noexcept;

    std::array<SlewStage, 9> slew{};
    double sampleRate = 44100.0;
    std::array<EmphasisState, 2> emphasis{};
    std::array<std::array<double, 1002>, 2> flutterRing{};
    double sweep[2]{juce::MathConstants<double>::pi, juce::MathConstants<double>::pi};
    double nextMaximum[2]{0.5, 0.5};
    // sin and cos of the sweep, turned by the step's rotation each sample and taken
    // exactly again at a wrap, after sweepResyncInterval samples, or when flutter resumes.
    static constexpr int sweepResyncInterval = 4096;
    double sweepSin[2]{}, sweepCos[2]{-1.0, -1.0};
    double sweepStep[2]{-1.0, -1.0}, sweepStepSin[2]{}, sweepStepCos[2]{};
    int sweepResyncCountdown[2]{};
    int flutterIndex = 0;
    double midRoller[2]{}, lowCut[2]{}, headBump[2]{};
    BandPass bandPassA, bandPassB;
    std::array<ClipperState, 2> clipper{};
    std::uint32_t noiseState[2]{};
    /** The generators' seeds, drawn once at construction; reset starts them there again. */
    std::uint32_t noiseSeed[2]{};
};
