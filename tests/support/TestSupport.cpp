/*
 * Builds deterministic test signals, pushes them through audio code in uneven blocks, and reduces
 * the results to numbers a test can compare. The usual path is a generator, then a render helper
 * that works on its own copy of the input, then a measurement; measureGainAtDb and
 * partialMixDeviationDb chain several of these themselves. Measurements taking a start and length
 * share resolveLength, so a negative length runs to the end and a long one is cut there. Levels
 * that go through gainToDb bottom out at -240 dB, so silence gives a finite number.
 */
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace testsupport
{
Buffer makeSilence (int numSamples, int numChannels)
{
    // The AudioBuffer constructor leaves its samples uninitialised, so the clear is what makes
    // this silence.
    Buffer b (numChannels, numSamples);
    b.clear();
    return b;
}

Buffer makeSine (double sampleRate, double frequencyHz, int numSamples, float amplitude, int numChannels)
{
    Buffer b (numChannels, numSamples);
    // Phase step per sample in radians. At 48 kHz a 1000 Hz tone advances 2π/48, so it starts at
    // 0, crests at sample 12 and repeats every 48 samples.
    const double w = juce::MathConstants<double>::twoPi * frequencyHz / sampleRate;
    for (int i = 0; i < numSamples; ++i)
    {
        const auto v = static_cast<float> (amplitude * std::sin (w * i));
        for (int c = 0; c < numChannels; ++c)
            b.setSample (c, i, v);
    }
    return b;
}

// Sets one sample per channel in an otherwise silent buffer. The position must lie within 0 to
// numSamples - 1, because setSample does not clamp it.
Buffer makeImpulse (int numSamples, int position, int numChannels, float amplitude)
{
    auto b = makeSilence (numSamples, numChannels);
    for (int c = 0; c < numChannels; ++c)
        b.setSample (c, position, amplitude);
    return b;
}

Buffer makeNoise (int numSamples, int numChannels, unsigned seed, float amplitude)
{
    Buffer b (numChannels, numSamples);
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-amplitude, amplitude);
    // One generator fills channel 0 completely before channel 1, so the channels differ from each
    // other. Channel 0 stays the same for a given seed when channels are added, but a new length
    // shifts the values every later channel receives.
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            b.setSample (c, i, dist (rng));
    return b;
}

// The frequency grows by a constant ratio per second, so each octave gets equal time: from 100 Hz
// to 1000 Hz it passes about 316 Hz halfway. Both frequencies must be positive and different,
// since k is the log of their ratio and the phase divides by it.
Buffer makeSweep (double sampleRate, double f0, double f1, int numSamples, float amplitude, int numChannels)
{
    Buffer b (numChannels, numSamples);
    const double duration = numSamples / sampleRate;
    const double k = std::log (f1 / f0);
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        // This is the integral of 2π · f0 · exp(t / duration · k), the instantaneous frequency in
        // radians. Using the integral keeps the phase continuous; subtracting 1 makes it start at
        // zero.
        const double phase =
            juce::MathConstants<double>::twoPi * f0 * duration / k * (std::exp (t / duration * k) - 1.0);
        const auto v = static_cast<float> (amplitude * std::sin (phase));
        for (int c = 0; c < numChannels; ++c)
            b.setSample (c, i, v);
    }
    return b;
}

Buffer concat (const std::vector<Buffer>& parts)
{
    int total = 0;
    // The first part sets the channel count, so each later part needs at least that many channels.
    // An empty list gives a buffer with no channels and no samples.
    const int channels = parts.empty() ? 0 : parts.front().getNumChannels();
    for (auto& p : parts)
        total += p.getNumSamples();
    Buffer out (channels, total);
    int pos = 0;
    for (auto& p : parts)
    {
        for (int c = 0; c < channels; ++c)
            out.copyFrom (c, pos, p, c, 0, p.getNumSamples());
        pos += p.getNumSamples();
    }
    return out;
}

BlockPattern varyingBlocks()
{
    // The sizes add up to 6855 samples, so a render must be at least that long to visit every one
    // of them before the cycle restarts.
    return {1, 17, 512, 3, 4096, 64, 255, 1000, 2, 128, 777};
}

Buffer renderInBlocks (const Buffer& input, const BlockPattern& pattern, const BlockProcess& process,
                       bool checkRealtime)
{
    Buffer out (input);
    juce::dsp::AudioBlock<float> whole (out);
    const int total = out.getNumSamples();
    size_t patternIndex = 0;
    int pos = 0;
    while (pos < total)
    {
        // The max with 1 keeps the loop advancing if the pattern holds a zero or negative size,
        // and the min shortens the last block. With 600 samples and a pattern of 512, the blocks
        // are 512 and 88.
        const int size = std::min (pattern.empty() ? 512 : std::max (1, pattern[patternIndex]), total - pos);
        patternIndex = pattern.empty() ? 0 : (patternIndex + 1) % pattern.size();
        auto block = whole.getSubBlock (static_cast<size_t> (pos), static_cast<size_t> (size));

        RealtimeGuard guard;
        process (block);
        // Disarming comes before the check and the report, because building the failure message
        // allocates and would otherwise be counted against the process call.
        guard.disarm();
        if (checkRealtime && ! guard.isClean())
        {
            ADD_FAILURE() << "process call at sample " << pos << " (block " << size << "): " << guard.describe();
            checkRealtime = false; // one report per render is enough
        }
        pos += size;
    }
    return out;
}

Buffer renderProcessor (juce::AudioProcessor& processor, const Buffer& input, const BlockPattern& pattern,
                        bool checkRealtime)
{
    const int channels = std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
    // A processor works in place, so the buffer needs room for its inputs or outputs, whichever
    // are more. Channels beyond those of the input start silent.
    Buffer out (std::max (channels, input.getNumChannels()), input.getNumSamples());
    out.clear();
    for (int c = 0; c < input.getNumChannels(); ++c)
        out.copyFrom (c, 0, input, c, 0, input.getNumSamples());

    juce::MidiBuffer midi;
    // Reserves space before the guard is armed, so a processor that adds a few MIDI events does
    // not have to grow the buffer inside the watched call.
    midi.ensureSize (1024);
    const int total = out.getNumSamples();
    size_t patternIndex = 0;
    int pos = 0;
    while (pos < total)
    {
        const int size = std::min (pattern.empty() ? 512 : std::max (1, pattern[patternIndex]), total - pos);
        patternIndex = pattern.empty() ? 0 : (patternIndex + 1) % pattern.size();
        // The view refers to the memory of `out` from `pos` on, so processBlock writes straight
        // into the result. It is built before the guard, which keeps its own setup out of the
        // counts.
        Buffer view (out.getArrayOfWritePointers(), out.getNumChannels(), pos, size);

        RealtimeGuard guard;
        processor.processBlock (view, midi);
        guard.disarm();
        if (checkRealtime && ! guard.isClean())
        {
            ADD_FAILURE() << "processBlock at sample " << pos << " (block " << size << "): " << guard.describe();
            checkRealtime = false;
        }
        // Drops events the processor left behind, which would otherwise arrive as input with the
        // next block.
        midi.clear();
        pos += size;
    }
    return out;
}

// Turns a requested length into one that fits: with 1000 samples and a start of 900, both -1 and
// 200 become 100. A start past the end gives a negative result, so callers must cope with lengths
// of zero or less.
static int resolveLength (const Buffer& b, int start, int length)
{
    return length < 0 ? b.getNumSamples() - start : std::min (length, b.getNumSamples() - start);
}

double rms (const Buffer& b, int channel, int start, int length)
{
    length = resolveLength (b, start, length);
    // An empty range reads as silence instead of dividing by zero.
    if (length <= 0)
        return 0.0;
    double sum = 0.0;
    const float* d = b.getReadPointer (channel, start);
    for (int i = 0; i < length; ++i)
        sum += static_cast<double> (d[i]) * d[i];
    return std::sqrt (sum / length);
}

double rmsDb (const Buffer& b, int channel, int start, int length)
{
    return gainToDb (rms (b, channel, start, length));
}

float peak (const Buffer& b, int channel, int start, int length)
{
    length = resolveLength (b, start, length);
    float p = 0.0f;
    const float* d = b.getReadPointer (channel, start);
    // std::max keeps `p` when the sample is NaN, because the comparison is false. A peak therefore
    // says nothing about NaNs; allFinite is the check for those.
    for (int i = 0; i < length; ++i)
        p = std::max (p, std::abs (d[i]));
    return p;
}

double peakDb (const Buffer& b, int channel, int start, int length)
{
    return gainToDb (peak (b, channel, start, length));
}

// Returns an index counted from the beginning of the buffer, not from `start`, or -1 for an empty
// range. The first of several equal peaks wins.
int argMaxAbs (const Buffer& b, int channel, int start, int length)
{
    length = resolveLength (b, start, length);
    int best = -1;
    // Starting below zero lets the first sample win even when it is 0, so a silent range returns
    // `start` and not -1.
    float bestValue = -1.0f;
    const float* d = b.getReadPointer (channel);
    for (int i = start; i < start + length; ++i)
        if (std::abs (d[i]) > bestValue)
        {
            bestValue = std::abs (d[i]);
            best = i;
        }
    return best;
}

int firstIndexAbove (const Buffer& b, int channel, float threshold, int start)
{
    const float* d = b.getReadPointer (channel);
    // The comparison is strict, so a threshold of 0 finds the first sample that is not zero.
    for (int i = start; i < b.getNumSamples(); ++i)
        if (std::abs (d[i]) > threshold)
            return i;
    return -1;
}

bool allFinite (const Buffer& b)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
    {
        const float* d = b.getReadPointer (c);
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (! std::isfinite (d[i]))
                return false;
    }
    return true;
}

// Compares sample i of `a` with sample i + offsetInB of `b`, so a render delayed by 64 samples
// lines up with its source when passed as `b` with an offset of 64. The offset must not be
// negative. If the buffers do not overlap the result is 0.
float maxAbsDifference (const Buffer& a, const Buffer& b, int offsetInB)
{
    float worst = 0.0f;
    const int channels = std::min (a.getNumChannels(), b.getNumChannels());
    const int n = std::min (a.getNumSamples(), b.getNumSamples() - offsetInB);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < n; ++i)
            worst = std::max (worst, std::abs (a.getSample (c, i) - b.getSample (c, i + offsetInB)));
    return worst;
}

// Stricter than comparing values: +0 and -0 count as different, while NaNs with equal bits count
// as the same. The shape check must come first, as memcmp reads the length of `a` from both
// buffers.
bool bitIdentical (const Buffer& a, const Buffer& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    const auto bytes = sizeof (float) * static_cast<size_t> (a.getNumSamples());
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), bytes) != 0)
            return false;
    return true;
}

std::string describeDifference (const Buffer& reference, const Buffer& other)
{
    if (reference.getNumChannels() != other.getNumChannels() || reference.getNumSamples() != other.getNumSamples())
        return "different shapes: " + std::to_string (reference.getNumChannels()) + " x " +
               std::to_string (reference.getNumSamples()) + " and " + std::to_string (other.getNumChannels()) + " x " +
               std::to_string (other.getNumSamples());
    if (bitIdentical (reference, other))
        return "identical";

    // These start outside the valid range so that the first mismatch replaces both. They bound the
    // mismatches over all channels; samples between them may still agree.
    int firstSample = reference.getNumSamples(), lastSample = -1;
    double differenceEnergy = 0.0, referenceEnergy = 0.0;
    for (int c = 0; c < reference.getNumChannels(); ++c)
        for (int i = 0; i < reference.getNumSamples(); ++i)
        {
            const float r = reference.getSample (c, i), o = other.getSample (c, i);
            // Compares bits, as bitIdentical does, so a pair such as +0 and -0 is still located
            // although it adds nothing to the difference energy.
            if (std::memcmp (&r, &o, sizeof r) != 0)
            {
                firstSample = std::min (firstSample, i);
                lastSample = std::max (lastSample, i);
            }
            const double d = static_cast<double> (o) - r;
            differenceEnergy += d * d;
            referenceEnergy += static_cast<double> (r) * r;
        }
    // An energy ratio, hence 10 and not 20 times the log. A render 10 % louder than its reference
    // reads about -20 dB. The tiny terms avoid a division by zero and the log of zero.
    const double residualDb = 10.0 * std::log10 ((differenceEnergy + 1.0e-300) / (referenceEnergy + 1.0e-300));
    return "samples " + std::to_string (firstSample) + " ... " + std::to_string (lastSample) + " of " +
           std::to_string (reference.getNumSamples()) + " differ, residual " +
           juce::String (residualDb, 1).toStdString() + " dB";
}

int measureLatency (const Buffer& output, int channel, int impulsePosition)
{
    // The search begins at the impulse, so earlier output is ignored. A silent output gives 0,
    // because argMaxAbs then returns its start.
    return argMaxAbs (output, channel, impulsePosition) - impulsePosition;
}

// Tries each lag in turn, at a cost of roughly the length times maxLag. The sum keeps its sign, so
// a polarity-inverted copy does not score at its true delay. Noise suits this better than a steady
// tone, whose match repeats every period.
int measureDelayByCorrelation (const Buffer& input, const Buffer& output, int channel, int maxLag)
{
    const int n = std::min (input.getNumSamples(), output.getNumSamples());
    const float* x = input.getReadPointer (channel);
    const float* y = output.getReadPointer (channel);
    int bestLag = 0;
    double best = -1.0e300;
    for (int lag = 0; lag <= maxLag && lag < n; ++lag)
    {
        double sum = 0.0;
        for (int i = 0; i + lag < n; ++i)
            sum += static_cast<double> (x[i]) * y[i + lag];
        // Only a strictly larger sum replaces the best, so ties go to the shortest lag and silence
        // gives 0.
        if (sum > best)
        {
            best = sum;
            bestLag = lag;
        }
    }
    return bestLag;
}

// Correlates the windowed samples with a cosine and a sine at exactly the requested frequency,
// which need not fall on an FFT bin. The range needs at least three samples, because the window is
// zero at both ends.
double toneLevelDb (const Buffer& b, int channel, double sampleRate, double frequencyHz, int start, int length)
{
    length = resolveLength (b, start, length);
    const double w = juce::MathConstants<double>::twoPi * frequencyHz / sampleRate;
    double re = 0.0, im = 0.0, windowSum = 0.0;
    const float* d = b.getReadPointer (channel, start);
    for (int i = 0; i < length; ++i)
    {
        const double window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (length - 1));
        re += d[i] * window * std::cos (w * i);
        im -= d[i] * window * std::sin (w * i);
        windowSum += window;
    }
    // Combining both parts makes the result independent of the tone's phase. A sine of amplitude A
    // correlates to A · windowSum / 2, so doubling and dividing by windowSum gives back A.
    const double amplitude = 2.0 * std::sqrt (re * re + im * im) / windowSum;
    return gainToDb (amplitude);
}

std::vector<double> spectrumDb (const Buffer& b, int channel, int start, int order)
{
    const int n = 1 << order;
    juce::dsp::FFT fft (order);
    // The transform works in place and needs twice its size as room. Samples past the end of the
    // buffer stay zero here and add nothing to windowSum.
    std::vector<float> data (static_cast<size_t> (2 * n), 0.0f);
    double windowSum = 0.0;
    for (int i = 0; i < n && start + i < b.getNumSamples(); ++i)
    {
        const double window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (n - 1));
        data[static_cast<size_t> (i)] = static_cast<float> (b.getSample (channel, start + i) * window);
        windowSum += window;
    }
    fft.performFrequencyOnlyForwardTransform (data.data());
    std::vector<double> result (static_cast<size_t> (n / 2 + 1));
    // The doubling accounts for the half of a sine's energy in the mirrored negative frequencies.
    // The first and last bins have no mirror, so a constant signal reads about 6 dB high.
    for (size_t k = 0; k < result.size(); ++k)
        result[k] = gainToDb (2.0 * data[k] / windowSum);
    return result;
}

double peakFrequency (const Buffer& b, int channel, double sampleRate, int start, int order, double minHz, double maxHz)
{
    const auto spectrum = spectrumDb (b, channel, start, order);
    const double binHz = sampleRate / (1 << order);
    // Both limits stay one bin inside the spectrum, because the interpolation below reads the
    // neighbours on either side of the peak.
    const auto lo = static_cast<size_t> (std::max (1.0, std::floor (minHz / binHz)));
    const auto hi = static_cast<size_t> (std::min<double> (spectrum.size() - 2, std::ceil (maxHz / binHz)));
    size_t best = lo;
    for (size_t k = lo; k <= hi; ++k)
        if (spectrum[k] > spectrum[best])
            best = k;
    const double a = spectrum[best - 1], m = spectrum[best], c = spectrum[best + 1];
    const double denom = a - 2.0 * m + c;
    // The vertex of the parabola through the three dB values, in bins from the strongest.
    // Neighbours of -6 and -2 dB around a 0 dB peak give 0.5 · (-4) / (-8) = 0.25, towards the
    // louder side. Three equal values have no vertex, so the offset stays 0.
    const double offset = std::abs (denom) > 1e-12 ? 0.5 * (a - c) / denom : 0.0;
    return (static_cast<double> (best) + offset) * binHz;
}

std::vector<double> bandResponseDb (const Buffer& input, const Buffer& output, int channel, double sampleRate,
                                    const std::vector<double>& frequencies, int start)
{
    // Bins of at most about 6 Hz, so the lowest band still holds several.
    const int order = juce::jlimit (10, 16, static_cast<int> (std::ceil (std::log2 (sampleRate / 6.0))));
    // At 48 kHz the order is 13, giving frames of 8192 samples and bins of 5.86 Hz. The buffers
    // need at least one whole frame after `start`; with none, both powers stay zero and each band
    // reads 0 dB.
    const int n = 1 << order;
    juce::dsp::FFT fft (order);
    std::vector<float> data (static_cast<size_t> (2 * n));
    std::vector<double> inPower (static_cast<size_t> (n / 2 + 1)), outPower (inPower.size());

    const auto accumulate = [&] (const Buffer& b, int frame, std::vector<double>& power)
    {
        // The previous transform left its results in this shared buffer, so it is wiped before the
        // next frame is loaded.
        std::fill (data.begin(), data.end(), 0.0f);
        for (int i = 0; i < n; ++i)
        {
            const double window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (n - 1));
            data[static_cast<size_t> (i)] = static_cast<float> (b.getSample (channel, frame + i) * window);
        }
        fft.performFrequencyOnlyForwardTransform (data.data());
        for (size_t k = 0; k < power.size(); ++k)
            power[k] += static_cast<double> (data[k]) * data[k];
    };

    const int end = std::min (input.getNumSamples(), output.getNumSamples());
    // Input and output go through the same frames and window, so the window gain and the frame
    // count cancel in the ratio and need no scaling.
    for (int frame = start; frame + n <= end; frame += n / 2)
    {
        accumulate (input, frame, inPower);
        accumulate (output, frame, outPower);
    }

    std::vector<double> result;
    const double binHz = sampleRate / n;
    const double edge = std::pow (2.0, 1.0 / 12.0);
    for (const double f : frequencies)
    {
        // The band reaches a twelfth of an octave to each side. For 100 Hz at 48 kHz that is 94.4
        // to 105.9 Hz, which holds bins 17 and 18. Taking at least `lo` as the upper limit keeps
        // one bin when a band is narrower than the bin spacing.
        const auto lo = static_cast<size_t> (std::max (1.0, std::ceil (f / edge / binHz)));
        const auto hi = std::max (lo, static_cast<size_t> (std::floor (f * edge / binHz)));
        double in = 0.0, out = 0.0;
        for (size_t k = lo; k <= hi && k < inPower.size(); ++k)
        {
            in += inPower[k];
            out += outPower[k];
        }
        // Summing power before dividing weights each bin by its energy. The floor keeps the log
        // finite for a band without signal.
        result.push_back (10.0 * std::log10 (std::max (out, 1.0e-30) / std::max (in, 1.0e-30)));
    }
    return result;
}

const std::vector<double>& thirdOctavesTo10k()
{
    static const std::vector<double> centres{100.0,  125.0,  160.0,  200.0,  250.0,  315.0,  400.0,
                                             500.0,  630.0,  800.0,  1000.0, 1250.0, 1600.0, 2000.0,
                                             2500.0, 3150.0, 4000.0, 5000.0, 6300.0, 8000.0, 10000.0};
    return centres;
}

double partialMixDeviationDb (const Buffer& input, const Buffer& full, const Buffer& half, int channel,
                              double sampleRate, int start, double* worstHz)
{
    const auto& bands = thirdOctavesTo10k();
    const auto wet = bandResponseDb (input, full, channel, sampleRate, bands, start);
    const auto mixed = bandResponseDb (input, half, channel, sampleRate, bands, start);
    double worst = 0.0;
    for (size_t i = 0; i < bands.size(); ++i)
    {
        // Averages linear gains, not decibels: a wet response of -6 dB is a gain of 0.5, so the
        // half mix should have 0.75, or -2.5 dB. Phase is left out on purpose of the formula, so
        // cancellation between misaligned dry and wet paths shows up as deviation.
        const double expected = gainToDb (0.5 * (1.0 + std::pow (10.0, wet[i] / 20.0)));
        const double deviation = std::abs (mixed[i] - expected);
        // `worstHz` is written only when a deviation exceeds the worst so far, so it keeps the
        // caller's value if no band deviates at all.
        if (deviation > worst)
        {
            worst = deviation;
            if (worstHz != nullptr)
                *worstHz = bands[i];
        }
    }
    return worst;
}

double measureGainAtDb (const std::function<void()>& prepareFresh, const BlockProcess& process, double sampleRate,
                        double frequencyHz, float amplitude, double seconds, int channel)
{
    prepareFresh();
    const int n = static_cast<int> (seconds * sampleRate);
    const auto input = makeSine (sampleRate, frequencyHz, n, amplitude);
    const auto output = renderInBlocks (input, blocksOf (512), process);
    // Skipping the first half leaves time for filters and smoothers to settle. At 48 kHz and 0.5
    // seconds, samples 12000 to 23999 are measured. Reading input and output over the same range
    // makes the sine's own level cancel.
    const int start = n / 2;
    return toneLevelDb (output, channel, sampleRate, frequencyHz, start) -
           toneLevelDb (input, channel, sampleRate, frequencyHz, start);
}
} // namespace testsupport
