#pragma once

#include "dsp/core/MeterLevel.h"
#include "dsp/dynamics/CompressorConstants.h"
#include "dsp/core/Delay.h"
#include "dsp/core/DryWetBlend.h"
#include "dsp/core/SteadyGain.h"
#include "dsp/eq/EQ.h"
#include "dsp/dynamics/GainReductionComputer.h"
#include "dsp/dynamics/LookAheadGainReduction.h"
#include "dsp/core/ParameterHandover.h"
#include "dsp/eq/ToneControl.h"

#include "params/EffectValues.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>

/** The vocal compressor: feed-forward, soft knee, gain computed in dB from a stereo-linked
    detector that a tone tilt (and, in two styles, a high shelf) shapes; crest-factor
    automatic timing, a look-ahead style, style-dependent saturation, automatic or manual
    makeup and a dry/wet mix.

    The main plug-in and the module plug-ins differ only in the CompressorConstants table
    given at construction. Delay and reverb use an instance as a ducker keyed by their dry
    signal (setUseSideChain, setSideChain and the direct setters).

    Every setting travels through the parameter hand-over and is applied at the start of a
    block, so a style (ratio, knee, shelf, look-ahead together) is never seen half done. */
class QORCompressor : private juce::dsp::ProcessorBase
{
public:
    /** The styles "Clean", "Analogue", "Tube" and "Dynamic" (look-ahead). */
    enum CompressorModel
    {
        clean = 0,
        analogue = 1,
        tube = 2,
        dynamic = 3
    };

    /** Time-constant modes, the item indices of the time-constant choice. */
    enum TimeConstantMode
    {
        fast = 0,
        slow = 1,
        automatic = 2
    };

    explicit QORCompressor (const CompressorConstants& constants = CompressorConstants::mainPlugin());
    ~QORCompressor() override;

    /** Sizes everything for the rate, maximum block and channels, and applies pending
        settings. Not for the audio thread. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Envelope, crest and look-ahead state survive a reset; only prepare restarts them. */
    void reset() override;

    /** Chooses a style by index; an index without constants changes nothing. Any thread. */
    void setCompressorModel (int model) noexcept;
    /** Chooses fast, slow or automatic timing; any other value changes nothing. Any thread. */
    void setTimeConstants (int mode) noexcept;

    /** Applies one host value as its parameter's plain value (indices for the style and
        the time constants, 0/1 for switches). Any thread. */
    void set (CompressorValue value, float plainValue) noexcept;

    /** While on, every block re-applies the last time-constant mode chosen, so automatic
        timing follows the crest estimate; the owner of a host-driven instance turns it on
        before prepare. Off, a mode applies once and fixed times may replace it. */
    void setTimeConstantsEveryBlock (bool shouldReapply) noexcept;

    // Direct settings, for owners that configure an instance themselves (duckers) and
    // for wiring. Any thread; applied at the start of the next block.
    void setBypassed (bool shouldBeBypassed) noexcept;
    void setThreshold (float thresholdDb) noexcept;
    /** Also sets the slope 1/ratio - 1; overrides the style's ratio until the next style. */
    void setRatio (float ratio) noexcept;
    /** The parameter's plain value; the main build reads -40 dB or less as no limit. */
    void setRangeParameter (float rangeDb) noexcept;
    /** Range as it comes, in dB; GainReductionComputer::unlimitedRange for no floor. */
    void setRange (float rangeDb) noexcept;
    /** Wet proportion, limited to 0..1 for the mixer; the plain value feeds the auto makeup. */
    void setMix (float mix) noexcept;
    void setMakeup (float makeupDb) noexcept;
    void setAutoMakeup (bool enabled) noexcept;
    /** Detector tilt in dB: positive makes the compressor react more to highs. */
    void setTone (float toneDb) noexcept;
    /** Fixed attack and release times in seconds; a later time-constant mode replaces them. */
    void setAttackTime (float seconds) noexcept;
    void setReleaseTime (float seconds) noexcept;
    /** When on, the detector listens to the key given by setSideChain. */
    void setUseSideChain (bool shouldUseSideChain) noexcept;

    /** Audio thread, before process: the key for the next block (at most the prepared
        block size and two channels; missing samples count as silence). The key is read
        where it lies, so it must stay as it is until that process call returns. */
    void setSideChain (const juce::dsp::AudioBlock<const float>& key) noexcept
    {
        sideChainSamples = std::min (static_cast<int> (key.getNumSamples()), std::max (0, maximumBlockSize));
        sideChainChannels = std::min (static_cast<int> (key.getNumChannels()), static_cast<int> (sideChain.size()));
        for (int c = 0; c < sideChainChannels; ++c)
            sideChain[static_cast<size_t> (c)] = key.getChannelPointer (static_cast<size_t> (c));
    }

    /** Opt-in for owners that keep the detector tone at 0 dB and never choose a look-ahead
        style or automatic timing (the duckers): while the range is 0 dB, the envelope is at
        rest and makeup, colour and mix are neutral, a block cannot change the audio, so
        only non-finite samples are silenced and the detector is not run. The look-ahead
        lines and the crest estimate do not advance in such blocks. Not for the audio thread. */
    void setSkipsTransparentBlocks (bool shouldSkip) noexcept { skipsTransparentBlocks = shouldSkip; }

    bool isBypassed() const noexcept;
    /** Latency that the current style adds: the look-ahead length in the look-ahead style. */
    int getLatencySamples() const noexcept;
    /** Look-ahead length at the prepared rate, floor (0.005 x rate) samples. */
    int getLookAheadSamples() const noexcept { return lookAheadSamples; }

    /** The static curve a block applies with this threshold and style (their parameters'
        plain values, the style as its item index) in an instance its owner drives through
        set(): the threshold as given, the style's ratio and knee. A style this build has
        no constants for changes nothing, so the last style chosen stays in force (the
        construction curve before any). Reads no audio-thread state: any thread, whether
        or not audio runs. */
    CompressorCurve curveFor (float thresholdDb, float style) const noexcept;

    /** Values as the last block applied them, for pages and owners. */
    int getCompressorModel() const noexcept { return publishedModel.load (std::memory_order_relaxed); }
    float getThreshold() const noexcept { return publishedThreshold.load (std::memory_order_relaxed); }
    float getRatio() const noexcept { return publishedRatio.load (std::memory_order_relaxed); }
    float getKnee() const noexcept { return publishedKnee.load (std::memory_order_relaxed); }
    float getAttackTime() const noexcept { return publishedAttack.load (std::memory_order_relaxed); }
    float getReleaseTime() const noexcept { return publishedRelease.load (std::memory_order_relaxed); }

    /** maxGainReduction (dB, 0 or below) and maxInputLevel of the latest block. */
    const GainReductionComputer& getGainReductionComputer() const noexcept { return gainReductionComputer; }

    const CompressorConstants& getConstants() const noexcept { return constants; }

    /** Peak level of the block before and after compression (before makeup and mix), dB,
        not below -100. */
    MeterReading inputLevelDb{-60.0f};
    MeterReading outputLevelDb{-60.0f};

private:
    enum Slot : size_t
    {
        bypassSlot,
        thresholdSlot,
        styleSlot,
        ratioSlot,
        timeConstantsSlot,
        attackSlot,
        releaseSlot,
        mixSlot,
        makeupSlot,
        autoMakeupSlot,
        rangeSlot,
        toneSlot,
        sideChainSlot,
        numSlots
    };

    void write (Slot slot, float value) noexcept;
    void applySettings() noexcept;
    void applySetting (size_t slot, float value) noexcept;
    void applyStyle (int model) noexcept;
    /** The constants of a style, or null for an index this build defines no style for. */
    const CompressorConstants::Style* styleOf (int model) const noexcept;
    void applyTimeConstants (int mode) noexcept;
    void publish() noexcept;

    void processChunk (juce::dsp::AudioBlock<float> block, int keyOffset, float& inputPeak, float& outputPeak) noexcept;
    void updateCrestFactor (const float* signal, int numSamples) noexcept;
    void buildDetector (const juce::dsp::AudioBlock<float>& block, int keyOffset) noexcept;
    void applyColour (juce::dsp::AudioBlock<float>& block) const noexcept;
    bool isTransparent() const noexcept;
    float makeupGainDb() const noexcept;
    // The automatic makeup gain last computed and what it was computed from (audio thread).
    struct AutoMakeupCache
    {
        std::array<float, 6> inputs{};
        float db = 0.0f;
        bool valid = false;
    };
    mutable AutoMakeupCache autoMakeupCache;

    const CompressorConstants& constants;
    ParameterHandover<numSlots> settings;
    // Write order of the slots, so changes that override each other (a style and a
    // later ratio) are applied in the order they were made.
    std::atomic<std::uint32_t> writeCounter{0};
    std::array<std::atomic<std::uint32_t>, numSlots> writeStamps{};

    GainReductionComputer gainReductionComputer;
    LookAheadGainReduction lookAheadGainReduction;
    Delay lookAheadDelay;
    // Linear dry/wet rule with 50 ms ramps. The dry signal is the chunk just before the
    // gains act: undelayed without look-ahead and, with it, delayed by the look-ahead
    // line exactly as far as the wet path. Fully wet and steady, nothing is copied or mixed.
    DryWetBlend dryWet;
    SteadyGain outputGain;
    float appliedMakeupDb = 0.0f; // the dB the output gain's target was last set from
    ToneControl toneControl;
    // Only its high shelf runs; two styles move it and let it shape the detector.
    EQ sideChainEQ{EQ::AnalyzerFeed::off};

    juce::AudioBuffer<float> detectorBuffer;
    std::array<const float*, 2> sideChain{};
    int sideChainSamples = 0;
    int sideChainChannels = 0;
    int lastDetectorSamples = 0;

    double sampleRate = 0.0;
    int maximumBlockSize = 0;
    int preparedChannels = 0;
    int lookAheadSamples = 0;

    // Audio-thread copies of the settings.
    int compressorModel = clean;
    bool bypassed = false;
    float mix = 1.0f;
    float makeupDb = 0.0f;
    bool autoMakeup = false;
    bool useSideChain = false;
    bool lookAheadEnabled = false;
    bool shelfFiltersDetector = false;
    int colour = 0;
    bool skipsTransparentBlocks = false;

    // Crest-factor automatic timing.
    double peakSquared = 0.0, meanSquared = 0.0;
    double crestCoefficient = 0.0, crestCoefficientComplement = 1.0;
    static constexpr double autoAttackBase = 0.05, autoReleaseBase = 1.0, crestSmoothing = 0.9;
    double blockMeanAttack = 0.0, blockMeanRelease = 0.0;
    double smoothedAutoAttack = 0.0, smoothedAutoRelease = 0.0;

    std::atomic<int> requestedModel{-1};      // -1: none chosen yet
    std::atomic<int> chosenTimeConstants{-1}; // -1: none chosen yet
    std::atomic<bool> timeConstantsEveryBlock{false};
    std::atomic<int> publishedModel{clean};
    std::atomic<float> publishedThreshold{0.0f}, publishedRatio{0.0f}, publishedKnee{0.0f}, publishedAttack{0.0f},
        publishedRelease{0.0f};

    JUCE_DECLARE_NON_COPYABLE (QORCompressor)
};
