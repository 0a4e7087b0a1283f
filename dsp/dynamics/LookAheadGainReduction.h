#pragma once

#include <vector>

/** Look-ahead fade of the compressor's gain reduction.

    Holds the gain-reduction values (dB) back by the look-ahead length and turns every
    dip into a straight ramp that starts that many samples earlier, so the delayed audio
    is already turned down when the loud sample arrives. Sized in prepare; push, process
    and read never allocate. */
class LookAheadGainReduction
{
public:
    /** Stores the look-ahead time (0 for a value at or below 0) and, once a rate is
        known, prepares again. Allocates: not for the audio thread. */
    void setDelayTime (double seconds);

    /** Sizes the ring for blocks of up to `maximumBlockSize` values and clears it. */
    void prepare (double newSampleRate, int maximumBlockSize);

    /** Writes a block of gain-reduction values (at most the prepared block size). */
    void pushSamples (const float* source, int numSamples) noexcept;

    /** Ramps the values of the latest push, each in turn, into the older ones. */
    void process() noexcept;

    /** Reads the values pushed `getDelayInSamples()` samples ago. */
    void readSamples (float* destination, int numSamples) noexcept;

    int getDelayInSamples() const noexcept { return delayInSamples; }

    /** Look-ahead length in whole samples for a time and rate. */
    static int samplesFor (double seconds, double rate) noexcept;

private:
    double sampleRate = 0.0;
    int blockSize = 0;
    double delay = 0.005;
    int delayInSamples = 0;
    int writePosition = 0;
    int lastPushedSamples = 0;
    std::vector<float> buffer;
};
