#pragma once

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <memory>

/** Plays a decoded audio file as an endless loop, one loop frame per output sample,
    added to a block. The decoded loop is an immutable buffer that may be shared by
    every player in the process; loading replaces the player's reference to it and
    happens only while no block is processed (in the owner's prepare), so the audio
    thread reads it without a lock. */
class LoopingAudioPlayer
{
public:
    using Loop = std::shared_ptr<const juce::AudioBuffer<float>>;

    LoopingAudioPlayer();

    /** Decodes an in-memory audio file and plays it from its start. Data that no
        registered format can read leave the current loop in place. Not on the audio
        thread. Returns true if the data were decoded. */
    bool loadFromBinaryData (const void* data, size_t size);

    /** Plays an already decoded loop from its start (a null loop is ignored). */
    void setLoop (Loop newLoop) noexcept;

    /** Decodes an in-memory audio file into a new loop buffer (null if unreadable). */
    static Loop decode (const void* data, size_t size);

    /** Audio thread: when the host plays, adds n frames of the loop times `gain` to the
        first channels of the block (channel c takes loop channel c modulo the loop's
        channel count) and advances the read position, wrapping at the loop's end. */
    void addNextBlock (juce::dsp::AudioBlock<float>& block) noexcept;

    /** Plays the loop from its start again. Not while a block is processed. */
    void restart() noexcept { position = 0; }

    bool isLoaded() const noexcept { return loop != nullptr; }
    int getPosition() const noexcept { return position; }
    const juce::AudioBuffer<float>* getLoopBuffer() const noexcept { return loop.get(); }

    /** Factor applied to the loop samples; set on the audio thread. */
    float gain = 1.0f;
    /** Written by the owner before every block: true while the host transport plays. */
    std::atomic<bool> hostIsPlaying{false};

private:
    Loop loop;
    int position = 0;
};
