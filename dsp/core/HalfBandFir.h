#pragma once

#include <vector>

/** One linear-phase half-band FIR low-pass (JUCE's equiripple half-band design), used
    both ways round: decimate() halves the rate of a stream, interpolate() doubles the
    rate of another. Each direction keeps its own state, sample by sample, so the output
    does not depend on how the audio is split into blocks.

    The filter is symmetric with an odd number of taps, so a stream halved by one and
    doubled back by the other comes out delayed by exactly getRoundTripDelay() samples
    at the higher rate, whatever runs between the two at the lower rate that delays by
    whole samples there.

    prepare() allocates; decimate() and interpolate() neither allocate nor lock. */
class HalfBandFir
{
public:
    /** Designs the filter: transition width relative to the higher rate (centred on a
        quarter of it), stopband level in dB (negative). Clears both states. */
    void prepare (float normalisedTransitionWidth, float stopbandDb);
    void reset() noexcept;

    /** Takes one sample at the higher rate. Every other one, starting with the first
        after prepare() or reset(), returns true with a sample at the lower rate in
        `output`. */
    bool decimate (float input, float& output) noexcept;

    /** Takes one sample at the lower rate; gives the two at the higher rate it becomes. */
    void interpolate (float input, float& first, float& second) noexcept;

    /** Delay of decimate() followed by interpolate(), in samples at the higher rate (the
        filter's order; 0 before prepare()). */
    int getRoundTripDelay() const noexcept { return 2 * centre; }

private:
    // Taps h[0], h[2], ..., h[centre - 1] of the filter; the others are 0 but the centre
    // tap (exactly 0.5) and the mirror image of these.
    std::vector<float> evenTaps;
    int centre = 0; // index of the centre tap: odd

    // Twice as long as they need be, each sample written in both halves, so the newest
    // samples always lie side by side.
    std::vector<float> decimateHistory; // the last 2 * centre + 1 inputs at the higher rate
    int decimatePosition = 0;
    bool decimatePhase = false;            // true: the next input is one the lower rate skips
    std::vector<float> interpolateHistory; // the last centre + 1 inputs at the lower rate
    int interpolatePosition = 0;
};
