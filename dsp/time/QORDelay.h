#pragma once

#include "dsp/core/ParameterHandover.h"
#include "dsp/time/DuckedSend.h"

#include <juce_dsp/juce_dsp.h>

#include <atomic>

/** The echo half of the Time module: a per-channel or ping-pong echo, optionally locked
    to the host tempo in note values, ducked by its own compressor keyed from the dry
    voice so the echoes dip while the singer sings and swell in the gaps. The dry
    signal passes unchanged; the delay only adds to it.

    Settings arrive through the parameter hand-over and are applied at the start of a
    block. SyncDelayToBPM runs on the audio thread before each block. */
class QORDelay : public DuckedSend
{
public:
    static constexpr double maximumDelaySeconds = 6.0;
    /** Tempo used when the host reports none, or one below 1 bpm. */
    static constexpr int fallbackBpm = 120;

    explicit QORDelay (const TimeConfig& config = TimeConfig::mainPlugin());

    /** Clears the delay line; ducker, meters and settings stay. */
    void reset() override;

    /** Recomputes the tempo-synced length from the host tempo and the note value of
        setSyncNote (nothing while none was set). Audio thread; allocation-free. */
    void SyncDelayToBPM (juce::AudioPlayHead* playHead) noexcept;

    // Any thread; applied at the start of the next block.
    /** Echo level 0..1; 0 switches the delay off and freezes the line. */
    void setLevel (float proportion) noexcept { settings.set (levelSlot, proportion); }
    /** Feedback 0..1 (held there: more would let the echoes grow without end). */
    void setFeedback (float proportion) noexcept { settings.set (feedbackSlot, std::clamp (proportion, 0.0f, 1.0f)); }
    /** Ping-pong cross-mix 0..1: 0.5 gives identical channels, 1 swaps them. */
    void setWidth (float proportion) noexcept { settings.set (widthSlot, std::clamp (proportion, 0.0f, 1.0f)); }
    void setPingPong (bool shouldPingPong) noexcept { settings.set (pingPongSlot, shouldPingPong ? 1.0f : 0.0f); }
    void setSyncToBpm (bool shouldSync) noexcept { settings.set (syncSlot, shouldSync ? 1.0f : 0.0f); }
    /** Free delay time; whole milliseconds at the rate of the last prepare. */
    void setDelayTimeMs (float milliseconds) noexcept;

    /** Length the last block used (or will use), in samples. */
    float getDelaySamples() const noexcept { return publishedDelaySamples.load (std::memory_order_relaxed); }
    float getSyncedDelaySamples() const noexcept { return syncedDelaySamples.load (std::memory_order_relaxed); }
    int getBpm() const noexcept { return bpm.load (std::memory_order_relaxed); }

    /** The synced note value as an item index of the "Delay Sync Times" choice (its length
        in delaySyncQuarterNotes, params/EffectValues.h). Any thread; read by SyncDelayToBPM. */
    void setSyncNote (int itemIndex) noexcept { syncNote.store (itemIndex, std::memory_order_relaxed); }

    MeterReading wetLevelLeft, wetLevelRight;

private:
    enum Slot : size_t
    {
        levelSlot,
        feedbackSlot,
        widthSlot,
        pingPongSlot,
        syncSlot,
        delayTimeSlot,
        numSlots
    };

    void prepareSend (const juce::dsp::ProcessSpec& stereoSpec) override;
    void beginBlock() noexcept override { applySettings(); }
    void processPiece (juce::dsp::AudioBlock<float> block, juce::dsp::AudioBlock<float> dry) noexcept override;
    void applySettings() noexcept;
    float clampToLine (float samples) const noexcept;

    const float idleMeterDb;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delayLine{4};
    ParameterHandover<numSlots> settings;

    // Audio-thread copies of the settings.
    float feedback = 0.0f, width = 0.5f, level = 0.0f, delaySamples = 0.0f;
    bool syncToBpm = true, pingPong = false;

    std::atomic<int> syncNote{-1};
    // What the synced length was last worked out from (audio thread).
    int syncedIndex = -1, syncedBpm = 0;
    double syncedRate = 0.0;
    std::atomic<int> bpm{fallbackBpm};
    std::atomic<double> sampleRate{48000.0};
    std::atomic<float> syncedDelaySamples{0.0f}, publishedDelaySamples{0.0f};
    bool delayTimeGiven = false;
    float maximumDelaySamples = 0.0f;
};
