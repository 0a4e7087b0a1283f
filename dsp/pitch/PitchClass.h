#pragma once

#include "dsp/core/ApproxSmoothedValue.h"
#include "dsp/core/ParameterHandover.h"
#include "dsp/pitch/PitchCorrector.h"

#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <memory>

/** The "Harmony" effect: two scale-true harmony voices added to the sung voice, voice 1
    spread to the left and voice 2 to the right. Voice 1 follows channel 0, voice 2
    channel 1 (channel 0 of a mono block).

    The dry voice is not delayed: the harmony voices lag it by getLatencySamples(),
    which the owner may report or not.

    Settings reach the audio thread through a ParameterHandover: call setParameter() from
    any thread; process() applies them at the start of the next block.

    The two voices hold most of the unit's memory (their stretchers and rings, about 10 MB
    of heap at 48 kHz, of which about 1.5 MB is touched before they first run): prepare()
    builds them, so choosing the harmony needs nothing built. */
class PitchClass : private juce::dsp::ProcessorBase
{
public:
    /** The settings the owner hands over, as plain parameter values. */
    enum class Setting
    {
        level,          ///< harmony level, percent
        dryLevel,       ///< dry voice level, percent
        stereoSpread,   ///< percent
        key,            ///< key choice index, C upward
        scale,          ///< scale choice index: major, natural minor, harmonic minor
        cents,          ///< tuning offset of the input in cents
        voice1Bypass,   ///< non-zero mutes voice 1
        voice2Bypass,   ///< non-zero mutes voice 2
        voice1Interval, ///< interval choice index of voice 1, see semitonesForIntervalIndex
        voice2Interval, ///< interval choice index of voice 2
        count
    };

    PitchClass();
    ~PitchClass() override;

    /** Audio stopped. Applies the stored settings and builds the voices for `spec` (none
        for a spec they cannot run at: the dry voice then passes alone). */
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override {}

    /** Hands a setting over to the audio thread. Any thread, never blocks. */
    void setParameter (Setting setting, float plainValue) noexcept;

    /** Audio thread, after a block: the owner's audio runs, whether or not it ran this
        unit; voices first run from the next block on fade in. process() marks this too. */
    void markAudioRunning() noexcept { processedSincePrepare = true; }

    /** Number of voices whose memory this unit holds: 0 or 2. Any thread. */
    int getAllocatedVoiceCount() const noexcept { return allocatedVoices.load(); }

    /** Whether the audio thread runs the voices (set by process()). Any thread. */
    bool areVoicesRunning() const noexcept { return voicesRunning.load(); }

    /** Samples by which the harmony voices lag the dry voice; 0 before they were built. */
    int getLatencySamples() const noexcept { return latency.load(); }

    /** Semitones handed to a voice for an interval choice index ("-6rds" .. "6ths");
        indices outside the list give 4. */
    static float semitonesForIntervalIndex (int index) noexcept;

    /** What a voice is told before each block. */
    struct VoiceSettings
    {
        bool bypassed = false;
        float interval = 4.0f;
        float cents = 0.0f;
        Scale scale = -1;
        Key key = 16;
    };

    // Exposed for the owner's tests; process() is their only writer.
    VoiceSettings voice1;
    VoiceSettings voice2;

private:
    /** The two voices and their work buffers. */
    struct Voices
    {
        Voices (const juce::dsp::ProcessSpec& spec, std::atomic<int>& counter);
        ~Voices();
        PitchCorrector voice1;
        PitchCorrector voice2;
        juce::AudioBuffer<float> voice1Buffer;
        juce::AudioBuffer<float> voice2Buffer;
        std::atomic<int>& allocatedVoices;
    };

    void applySetting (size_t slot, float value) noexcept;
    void processChunk (Voices* voices, juce::dsp::AudioBlock<float> block) noexcept;

    float level = 0.0f;
    float stereoSpread = 0.5f;
    float dryLevel = 1.0f;
    int maximumBlockSize = 0;

    std::atomic<int> allocatedVoices{0};
    std::atomic<bool> voicesRunning{false};
    std::atomic<int> latency{0};
    std::unique_ptr<Voices> voices;
    int onsetSamples = 0; // samples the running voices have processed, up to their ramp's end
    int onsetRampSamples = 1;
    bool processedSincePrepare = false;
    bool processedVoices = false; // process() has run since prepare

    ParameterHandover<static_cast<size_t> (Setting::count)> handover;
    ApproxSmoothedValue<float> levelSmoother{0.0f};
    ApproxSmoothedValue<float> dryLevelSmoother{1.0f};
    ApproxSmoothedValue<float> spreadSmoother{0.5f};
};
