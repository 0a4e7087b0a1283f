/*
 * Renders synthetic tones, noise, impulses and extreme values through Distortion and checks what
 * comes out: gains, curve extremes, tone tilt, aliasing, latency, recovery and repeatability. A
 * typical test fills a Settings, lets makeDistortion prepare an instance and push the values,
 * renders a buffer through it and measures the result or compares it with a second render. Values
 * set after prepare may still be ramping, so measurements skip the start of a render or render
 * silence first. Bit-exact comparisons feed both instances the same input with matching block
 * splits, while comparisons across other splits allow a small tolerance.
 */
#include "dsp/distortion/Distortion.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <atomic>
#include <memory>
#include <thread>

using namespace testsupport;

namespace
{

// One complete set of parameter values. The defaults are fully wet with no drive, tone, output
// gain or bias, so a test that changes one field measures that field's effect on the wet path
// alone.
struct Settings
{
    int model = Distortion::tapeModel;
    float drive = 0.0f, tone = 0.0f, output = 0.0f, mix = 1.0f, bias = 0.0f;
    bool link = false, bypass = false;
};

// Writes every field, including those left at their defaults, so the outcome never rests on what a
// Distortion starts with. The switches and the model travel as floats: on is 1, off is 0.
void apply (Distortion& d, const Settings& s)
{
    d.set (DistortionValue::model, static_cast<float> (s.model));
    d.set (DistortionValue::bypass, s.bypass ? 1.0f : 0.0f);
    d.set (DistortionValue::link, s.link ? 1.0f : 0.0f);
    d.set (DistortionValue::drive, s.drive);
    d.set (DistortionValue::tone, s.tone);
    d.set (DistortionValue::output, s.output);
    d.set (DistortionValue::mix, s.mix);
    d.set (DistortionValue::bias, s.bias);
}

// Prepares first and sets the values afterwards, so they reach an instance that already knows its
// rate, block size and channel count. They may therefore still be ramping in when the first block
// is rendered, and callers have to allow for that.
std::unique_ptr<Distortion> makeDistortion (const Settings& s, double rate = 48000.0, int maxBlock = 512,
                                            int channels = 2)
{
    auto d = std::make_unique<Distortion>();
    d->prepare (makeSpec (rate, maxBlock, channels));
    apply (*d, s);
    return d;
}

// Indexes the table directly with no range check, so model must be 0 to 3 and the names must stay
// in the order of the model constants.
const char* modelName (int model)
{
    static const char* names[]{"Tape", "Soft Clipper", "Tube", "Fuzz"};
    return names[model];
}

/** Small-signal level change (dB) of a 1 kHz tone at -80 dBFS, after every ramp has settled. */
double smallSignalGainDb (const Settings& s)
{
    constexpr double rate = 48000.0;
    auto d = makeDistortion (s, rate);
    // The low level keeps the curves in their straight part. At 24 dB of drive the peak becomes
    // 1.0e-4 x 15.85 = 0.0016, where 1 - e^-x falls short of x by only about 0.08 %, or 0.007 dB,
    // well inside the 0.05 dB the gain test allows.
    const auto input = makeSine (rate, 1000.0, 24000, 1.0e-4f);
    const auto output = renderDsp (*d, input);
    // Measuring input and output in the same way and subtracting cancels the tone's own level,
    // leaving the gain.
    return toneLevelDb (output, 0, rate, 1000.0, 12000) - toneLevelDb (input, 0, rate, 1000.0, 12000);
}

/** Largest and smallest output sample of a 50 Hz sine of the given amplitude, once settled. */
std::pair<float, float> outputExtremes (const Settings& s, float amplitude)
{
    constexpr double rate = 48000.0;
    auto d = makeDistortion (s, rate);
    // At 50 Hz a cycle spans 960 samples, so some land practically on the crests and the extremes
    // are those of the curve itself.
    const auto output = renderDsp (*d, makeSine (rate, 50.0, 24000, amplitude));
    float hi = -1.0e9f, lo = 1.0e9f;
    // Skips the first 300 ms, where parameters may still be moving. The 9600 samples left hold ten
    // whole cycles.
    for (int i = 14400; i < output.getNumSamples(); ++i)
    {
        hi = std::max (hi, output.getSample (0, i));
        lo = std::min (lo, output.getSample (0, i));
    }
    return {hi, lo};
}

/** Strongest spectral component away from the harmonics of `fundamentalHz` (20 Hz ... 20 kHz),
    relative to the fundamental, in dB. */
double strongestAliasDb (const Buffer& b, double rate, double fundamentalHz)
{
    constexpr int order = 15;
    // Analyses the last 32768 samples, so the buffer must be at least that long. With 48000
    // samples the start is 15232, which leaves out the first 317 ms.
    const auto spectrum = spectrumDb (b, 0, b.getNumSamples() - (1 << order), order);
    const double binHz = rate / (1 << order);
    // The fundamental need not fall on a bin centre: 5000 Hz at 48 kHz is bin 3413.33. The search
    // below therefore takes the highest of the seven bins around the nearest one. The index is
    // unsigned, so that nearest bin must be at least 3 or the subtraction wraps.
    const auto fundamentalBin = static_cast<size_t> (std::lround (fundamentalHz / binHz));
    double fundamental = -400.0, strongest = -400.0;
    for (size_t k = fundamentalBin - 3; k <= fundamentalBin + 3; ++k)
        fundamental = std::max (fundamental, spectrum[k]);
    for (size_t k = 0; k < spectrum.size(); ++k)
    {
        const double hz = static_cast<double> (k) * binHz;
        // The nearest multiple of the fundamental, 0 Hz included. Genuine harmonics and their
        // skirts, 12 bins or about 17.6 Hz to each side at 48 kHz, are left out. With a 5 kHz
        // tone, the seventh harmonic at 35 kHz folds to 13 kHz, 2 kHz away from the nearest
        // multiple, and so counts as an alias.
        const double harmonic = std::round (hz / fundamentalHz) * fundamentalHz;
        if (hz < 20.0 || hz > 20000.0 || std::abs (hz - harmonic) < 12.0 * binHz)
            continue;
        strongest = std::max (strongest, spectrum[k]);
    }
    return strongest - fundamental;
}
} // namespace

//==============================================================================
TEST (Distortion, GainStagingOfEveryModel)
{
    // One setting and the level change it must cause. The rows encode a scaling per model: full
    // tape drive adds 15 dB rather than 24, and full output adds 17 dB, or 18 on the soft clipper.
    // Link takes back that same share of the drive, so the soft clipper at 24 dB keeps 24 - 18 = 6
    // dB and the fuzz at 12 dB keeps 12 - 8.5 = 3.5 dB.
    struct Row
    {
        int model;
        float drive;
        bool link;
        float output;
        double expectedDb; // relative to drive 0, link off, output 0
    };
    // Input gain, linked compensation and the output range per model.
    const Row rows[]{
        {Distortion::tapeModel, 24.0f, false, 0.0f, 15.0},
        {Distortion::tapeModel, 24.0f, true, 0.0f, 0.0},
        {Distortion::tapeModel, 0.0f, false, 24.0f, 17.0},
        {Distortion::tapeModel, 0.0f, false, -24.0f, -17.0},
        {Distortion::softClipperModel, 24.0f, false, 0.0f, 24.0},
        {Distortion::softClipperModel, 24.0f, true, 0.0f, 6.0},
        {Distortion::softClipperModel, 0.0f, false, 24.0f, 18.0},
        {Distortion::softClipperModel, 0.0f, false, -24.0f, -18.0},
        {Distortion::tubeModel, 24.0f, false, 0.0f, 24.0},
        {Distortion::tubeModel, 24.0f, true, 0.0f, 7.0},
        {Distortion::tubeModel, 0.0f, false, 24.0f, 17.0},
        {Distortion::fuzzModel, 24.0f, false, 0.0f, 24.0},
        {Distortion::fuzzModel, 24.0f, true, 0.0f, 7.0},
        {Distortion::fuzzModel, 0.0f, false, 24.0f, 17.0},
        {Distortion::fuzzModel, 12.0f, true, 12.0f, 12.0 - 12.0 * 17.0 / 24.0}, // link ignores output
    };

    // Indexed by the model constant. Each row is judged against its own model's neutral gain, so
    // the tape, whose neutral level is not pinned to 0 dB here, can share the table.
    double baseline[4];
    for (int model = 0; model < 4; ++model)
    {
        Settings s;
        s.model = model;
        baseline[model] = smallSignalGainDb (s);
        if (model != Distortion::tapeModel)
        {
            EXPECT_NEAR (baseline[model], 0.0, 0.02) << modelName (model); // every curve has unit slope at 0
        }
    }

    for (const auto& row : rows)
    {
        Settings s;
        s.model = row.model;
        s.drive = row.drive;
        s.link = row.link;
        s.output = row.output;
        EXPECT_NEAR (smallSignalGainDb (s) - baseline[row.model], row.expectedDb, 0.05)
            << modelName (row.model) << " drive " << row.drive << (row.link ? " linked" : "") << " output "
            << row.output;
    }
}

TEST (Distortion, ToneTiltsTheShapedSignal)
{
    for (const float tone : {2.0f, -2.0f})
    {
        Settings s;
        s.model = Distortion::tubeModel;
        s.tone = tone;
        // Builds a new instance for each frequency, so no filter state carries over from one tone
        // to the next. The tube has unity gain for small signals, which lets the measured gain be
        // read as the tone control's share with no baseline subtracted.
        const auto gainAt = [&] (double hz)
        {
            auto d = makeDistortion (s);
            const auto input = makeSine (48000.0, hz, 24000, 1.0e-4f);
            const auto output = renderDsp (*d, input);
            return toneLevelDb (output, 0, 48000.0, hz, 12000) - toneLevelDb (input, 0, 48000.0, hz, 12000);
        };
        // The tone value is the gain in dB near the top of the range and its negative near the
        // bottom: 2 means +2 dB at 12 kHz and -2 dB at 40 Hz. Running both signs shows that the
        // tilt is symmetrical.
        EXPECT_NEAR (gainAt (12000.0), tone, 0.15) << tone;
        EXPECT_NEAR (gainAt (40.0), -tone, 0.15) << tone;
    }
}

// Reads each curve through the highest and lowest output of a slow sine, with drive, tone and
// output neutral so that only the curve and the bias shape the result.
TEST (Distortion, StaticCurvesAndBias)
{
    struct Row
    {
        int model;
        float bias, amplitude;
        float expectedMax, expectedMin;
    };
    // With f(u) = 1 - e^-u for positive u and its odd mirror below zero, the tube at bias 1 gives
    // f(2 + 1) - f(1) = 0.950 - 0.632 = 0.318 at the top and f(-2 + 1) - f(1) = -1.264 at the
    // bottom. The fuzz applies f to tanh (x + bias) and subtracts nothing, so silence at bias 1
    // yields f(0.762) = 0.533.
    const Row rows[]{
        {Distortion::softClipperModel, 0.0f, 2.0f, 0.80381f, -0.80381f}, // (2/pi) atan ((pi/2) x)
        {Distortion::softClipperModel, 1.0f, 2.0f, 0.56631f, -0.53757f}, // bias drives the positive half harder
        {Distortion::tubeModel, 0.0f, 2.0f, 0.86466f, -0.86466f},
        {Distortion::tubeModel, 1.0f, 2.0f, 0.31809f, -1.26424f},
        {Distortion::tubeModel, 1.0f, 0.0f, 0.0f, 0.0f}, // the bias offset is removed
        {Distortion::fuzzModel, 0.0f, 2.0f, 0.61865f, -0.61865f},
        {Distortion::fuzzModel, 1.0f, 2.0f, 0.63030f, -0.53308f},
        {Distortion::fuzzModel, 1.0f, 0.0f, 0.53308f, 0.53308f}, // the bias offset stays
    };
    for (const auto& row : rows)
    {
        Settings s;
        s.model = row.model;
        s.bias = row.bias;
        const auto [hi, lo] = outputExtremes (s, row.amplitude);
        EXPECT_NEAR (hi, row.expectedMax, 0.004) << modelName (row.model) << " bias " << row.bias;
        EXPECT_NEAR (lo, row.expectedMin, 0.004) << modelName (row.model) << " bias " << row.bias;
    }
}

TEST (Distortion, BiasSetsTheTapeBias)
{
    auto d = makeDistortion ({});
    auto block = makeSilence (64);
    // Bias 0 to 1 maps onto a tape bias of 0.5 to 0.8. Going up first and then back to 0 also
    // shows that a raised value does not stick.
    for (const auto& [bias, tapeBias] : {std::pair{1.0f, 0.8f}, std::pair{0.0f, 0.5f}})
    {
        d->setBias (bias);
        // The field is read only after a block has been rendered, so a bias that is taken over
        // during processing counts as arrived.
        renderDsp (*d, block);
        EXPECT_NEAR (d->tape.tapeBias, tapeBias, 1.0e-6f) << bias;
    }

    // The bias reaches the tape's sound: at bias 1 the slew chain rounds off a bright signal.
    Settings plain, biased;
    biased.bias = 1.0f;
    const auto input = makeSine (48000.0, 8000.0, 24000, 0.5f);
    // The temporary instance lives until the end of the full expression, long enough for the
    // render; only the returned buffer is kept.
    const auto a = renderDsp (*makeDistortion (plain), input);
    const auto b = renderDsp (*makeDistortion (biased), input);
    EXPECT_LT (toneLevelDb (b, 0, 48000.0, 8000.0, 12000), toneLevelDb (a, 0, 48000.0, 8000.0, 12000) - 1.0);
}

TEST (Distortion, ModelRangeAndSwitches)
{
    // Never prepared: setting parameters and reading them back has to work before prepare.
    Distortion d;
    d.set (DistortionValue::model, 2.0f);
    EXPECT_EQ (d.getDistortionModel(), Distortion::tubeModel);
    d.set (DistortionValue::model, 3.7f); // the integer part counts
    EXPECT_EQ (d.getDistortionModel(), Distortion::fuzzModel);

    // Out-of-range models change nothing.
    for (const float bad : {4.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        d.set (DistortionValue::model, bad);
    // Still the fuzz from the 3.7 above, so a rejected value keeps the last good model rather than
    // clamping or falling back to the first.
    EXPECT_EQ (d.getDistortionModel(), Distortion::fuzzModel);

    EXPECT_FALSE (d.isBypassed());
    d.set (DistortionValue::link, 1.0f);
    d.set (DistortionValue::bypass, 1.0f);
    EXPECT_TRUE (d.isInOutLinked());
    EXPECT_TRUE (d.isBypassed());
}

//==============================================================================
TEST (Distortion, ReportedLatencyIsTheWetPathsDelayAndAnImpulseShowsIt)
{
    // The tape's mean delay: its flutter centre (the depth rounded up) and the clipper's sample.
    const std::pair<double, int> tapeCases[]{{44100.0, 3}, {48000.0, 3}, {96000.0, 5}, {192000.0, 8}};
    for (const auto& [rate, tapeLatency] : tapeCases)
    {
        for (int model = 0; model < 4; ++model)
        {
            Settings s;
            s.model = model;
            s.mix = 0.0f; // the dry path carries the compensation
            auto d = makeDistortion (s, rate, 1024);
            const bool tape = model == Distortion::tapeModel;
            // The tape's delay comes from the table, while the other models must report what their
            // oversampler reports, cut to a whole number of samples.
            const int expected = tape ? tapeLatency : static_cast<int> (d->oversampler->getLatencyInSamples());
            // Keeps the comparisons below from passing trivially with zero on both sides.
            EXPECT_GT (expected, 0);
            EXPECT_EQ (d->getLatencyInSamples(), expected) << modelName (model) << " @ " << rate;

            // Placing the impulse 200 ms in, 9600 samples at 48 kHz, gives the mix time to arrive
            // first.
            const int at = static_cast<int> (0.2 * rate);
            // The mean delay of a response, each sample's offset from the impulse weighted by its
            // signed value. Equal samples at offsets 3 and 4 give 3.5. For a linear path this is
            // the group delay at 0 Hz, so it catches fractional errors that the peak position
            // rounds away. The sum of the samples must not be zero.
            const auto centreOfGravity = [at] (const Buffer& response)
            {
                double moment = 0.0, area = 0.0;
                for (int i = at - 64; i < at + 512; ++i)
                {
                    moment += (i - at) * static_cast<double> (response.getSample (0, i));
                    area += response.getSample (0, i);
                }
                return moment / area;
            };

            const auto out = renderDsp (*d, makeImpulse (at + 4096, at), varyingBlocks());
            EXPECT_EQ (measureLatency (out, 0, at), expected) << modelName (model) << " @ " << rate;
            // The search starts 64 samples before the impulse, so anything that leaks out ahead of
            // the reported delay fails here even when the peak is in the right place.
            EXPECT_EQ (firstIndexAbove (out, 0, 1.0e-6f, at - 64) - at, expected);
            EXPECT_NEAR (out.getSample (1, at + expected), 1.0f, 1.0e-6f); // a pure delay

            // The wet path arrives with the same delay: the peak and the centre of gravity of
            // its (nearly linear, low-level) impulse response sit on the reported latency.
            s.mix = 1.0f;
            // A new instance, because s only takes effect when it is applied; the one above keeps
            // its dry mix.
            auto wet = makeDistortion (s, rate, 1024);
            if (! tape)
            {
                const auto response = renderDsp (*wet, makeImpulse (at + 4096, at, 2, 0.01f));
                EXPECT_EQ (measureLatency (response, 0, at), expected) << modelName (model) << " @ " << rate;
                // Half the peak is the threshold because a filtered response can ripple before its
                // main lobe, unlike the pure delay checked above.
                EXPECT_EQ (firstIndexAbove (response, 0, 0.5f * peak (response, 0), at - 64) - at, expected);
                EXPECT_NEAR (centreOfGravity (response), expected, 0.05) << modelName (model) << " @ " << rate;
                continue;
            }

            // The flutter moves the tape's delay around its centre: impulses spread over
            // several flutter cycles peak, on average, at the reported latency.
            const int spacing = static_cast<int> (0.05 * rate), count = 80;
            Buffer impulses (2, at + spacing * count);
            impulses.clear();
            for (int k = 0; k < count; ++k)
                for (int c = 0; c < 2; ++c)
                    impulses.setSample (c, at + k * spacing, 0.01f);
            const auto response = renderDsp (*wet, impulses);
            double sum = 0.0;
            // Each search covers 64 samples starting 16 before its impulse, far less than the
            // spacing, so neighbouring impulses cannot be confused. Subtracting the impulse
            // position leaves that impulse's delay.
            for (int k = 0; k < count; ++k)
                sum += argMaxAbs (response, 0, at + k * spacing - 16, 64) - (at + k * spacing);
            // A mean within half a sample is what makes the reported integer the nearest one.
            EXPECT_NEAR (sum / count, expected, 0.5) << "Tape @ " << rate;
        }
    }
}

// Combing appears when dry and wet are added with unequal delays. A mismatch of 3 samples at 48
// kHz would cancel around 48000 / (2 x 3) = 8 kHz, so a misaligned dry path shows up as a deep
// notch in the half mix.
TEST (Distortion, HalfMixIsTheBlendOfDryAndWetWithoutCombing)
{
    // Quiet noise, as a voice bus sees it; each model at its defaults and two other settings.
    constexpr double rate = 48000.0;
    const auto input = makeNoise (static_cast<int> (rate * 3), 2, 11, 0.05f);
    for (int model = 0; model < 4; ++model)
    {
        // The first entry stays at the defaults; the model and mix are filled in per run below.
        Settings variants[3];
        variants[1].drive = 12.0f;
        variants[1].tone = 2.0f;
        variants[2].drive = 6.0f;
        variants[2].tone = -2.0f;
        variants[2].bias = 0.5f;
        for (int v = 0; v < 3; ++v)
        {
            auto s = variants[v];
            s.model = model;
            s.mix = 1.0f;
            // The fully wet and half-mixed renders come from separate instances fed the same
            // noise, so neither inherits the other's state and the mix is the only setting that
            // differs.
            auto full = makeDistortion (s, rate);
            const auto wet = renderDsp (*full, input);
            s.mix = 0.5f;
            auto half = makeDistortion (s, rate);
            const auto mixed = renderDsp (*half, input);

            double worstHz = 0.0;
            const double deviation = partialMixDeviationDb (input, wet, mixed, 0, rate, 4800, &worstHz);
            EXPECT_LT (deviation, 3.0) << modelName (model) << ", setting " << v << ", at " << worstHz << " Hz";
        }
    }
}

TEST (Distortion, FullyWetIsTheWetPathAloneAndLeavingItDoesNotClick)
{
    // 100 % wet for a second, 40 % for a second, 100 % again; the mix moves at block starts.
    constexpr double rate = 48000.0;
    const int second = static_cast<int> (rate);
    const auto input = makeSine (rate, 220.0, 3 * second, 0.5f);
    for (const int model : {Distortion::tapeModel, Distortion::softClipperModel})
    {
        Settings s;
        s.model = model;
        s.drive = 12.0f;
        auto steady = makeDistortion (s, rate, 4096);
        // Uses the same block pattern as the run below. A bit-for-bit comparison needs both
        // instances to split the signal at the same samples.
        const auto wetOnly = renderDsp (*steady, input, varyingBlocks());

        auto d = makeDistortion (s, rate, 4096);
        int position = 0;
        const auto out = renderInBlocks (input, varyingBlocks(),
                                         [&] (juce::dsp::AudioBlock<float>& block)
                                         {
                                             // The mix is chosen from the position at the block's
                                             // start, so a block that straddles a boundary keeps
                                             // the old value and the move begins with the next
                                             // one.
                                             d->set (DistortionValue::mix,
                                                     position >= second && position < 2 * second ? 0.4f : 1.0f);
                                             position += static_cast<int> (block.getNumSamples());
                                             juce::dsp::ProcessContextReplacing<float> context (block);
                                             d->process (context);
                                         });

        // Fully wet, the output is the wet path's bit for bit, before and once back.
        float before = 0.0f, after = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < second; ++i)
            {
                before = std::max (before, std::abs (out.getSample (c, i) - wetOnly.getSample (c, i)));
                // Starts 200 ms after the return to fully wet, leaving the mix time to get there.
                // Scaling i by 4/5 fits the loop into what remains: the last index is 96000 + 9600
                // + 38399 = 143999, the final sample. Some indices repeat, which does not affect a
                // maximum.
                after = std::max (after, std::abs (out.getSample (c, 2 * second + second / 5 + i * 4 / 5) -
                                                   wetOnly.getSample (c, 2 * second + second / 5 + i * 4 / 5)));
            }
        EXPECT_EQ (before, 0.0f) << modelName (model);
        EXPECT_EQ (after, 0.0f) << modelName (model);

        // Around both moves the curvature stays within what either steady mix shows.
        const auto curvature = [&out] (int from, int to)
        {
            // The largest second difference, which needs from to be at least 2. A 220 Hz sine of
            // amplitude 0.5 at 48 kHz reaches only about 0.0004, while a sudden jump of 0.01 shows
            // up as 0.01, so a click stands out clearly.
            float worst = 0.0f;
            for (int i = from; i < to; ++i)
                worst = std::max (worst, std::abs (out.getSample (0, i) - 2.0f * out.getSample (0, i - 1) +
                                                   out.getSample (0, i - 2)));
            return worst;
        };
        // Both windows end 100 samples before the mix is due to change, so they contain steady
        // signal only, one fully wet and one at 40 %.
        const float steadyWorst =
            std::max (curvature (second / 2, second - 100), curvature (second * 3 / 2, 2 * second - 100));
        EXPECT_LT (curvature (second - 100, second + second / 5), steadyWorst * 1.05f) << modelName (model);
        EXPECT_LT (curvature (2 * second - 100, 2 * second + second / 5), steadyWorst * 1.05f) << modelName (model);
    }
}

TEST (Distortion, BypassPassesAudioUntouchedAndReportsNoLatency)
{
    Settings s;
    s.model = Distortion::fuzzModel;
    s.drive = 24.0f;
    s.bypass = true;
    // Bypass is set before the first block, so the comparison below holds from the very first
    // sample, with no fade from the processed sound.
    auto d = makeDistortion (s, 48000.0, 4096);
    EXPECT_EQ (d->getLatencyInSamples(), 0);

    const auto input = makeNoise (48000, 2, 7, 0.9f);
    const auto out = renderDsp (*d, input, varyingBlocks());
    EXPECT_EQ (maxAbsDifference (input, out), 0.0f);

    // The drive kept moving to its target while bypassed: switching back gives the full
    // fuzz (1 - e^-tanh (15.85 x 0.5)) as soon as the output gain's own short ramp is done.
    d->set (DistortionValue::bypass, 0.0f);
    // Checked before another block is rendered: the reported latency follows the switch itself.
    EXPECT_GT (d->getLatencyInSamples(), 0);
    // The peak tells whether the drive moved. Had it stayed at 0 dB, the fuzz would give only 1 -
    // e^-tanh (0.5) = 0.37 instead of 0.632.
    const auto after = renderDsp (*d, makeSine (48000.0, 440.0, 4800, 0.5f));
    EXPECT_NEAR (peak (after, 0, 1000), 0.632f, 0.01f);
}

//==============================================================================
TEST (Distortion, OversamplingLowersAliasingByAtLeast20dB)
{
    constexpr double rate = 48000.0, hz = 5000.0;
    const auto input = makeSine (rate, hz, 48000, 1.0f);

    // Counts through the model constants, which must stay consecutive from the soft clipper to the
    // fuzz.
    for (int model = Distortion::softClipperModel; model <= Distortion::fuzzModel; ++model)
    {
        Settings s;
        s.model = model;
        s.drive = 24.0f;
        s.link = true;
        const auto oversampled = renderDsp (*makeDistortion (s, rate), input);

        // The same curve applied at the base rate, as it would run without oversampling.
        auto baseRate = input;
        const float in = dbToGain (24.0);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < baseRate.getNumSamples(); ++i)
            {
                const float x = baseRate.getSample (c, i) * in;
                // The odd exponential curve of the tube, which the fuzz feeds with tanh. Writing
                // it with expm1 keeps precision near zero, where 1 - exp (-u) would lose digits.
                const auto f = [] (float u) { return u > 0.0f ? -std::expm1 (-u) : std::expm1 (u); };
                const float y = model == Distortion::softClipperModel ? 0.63661977f * std::atan (1.5707963f * x)
                                : model == Distortion::tubeModel      ? f (x)
                                                                      : f (std::tanh (x));
                baseRate.setSample (c, i, y);
            }

        // Each result is relative to its own fundamental, so the linked compensation, which only
        // the oversampled render has, does not bias the comparison.
        const double on = strongestAliasDb (oversampled, rate, hz);
        const double off = strongestAliasDb (baseRate, rate, hz);
        EXPECT_LT (on, off - 20.0) << modelName (model) << ": aliases " << on << " dB with, " << off
                                   << " dB without oversampling";
    }
}

//==============================================================================
TEST (Distortion, HostileInputStaysFiniteAndRecoversAtEveryRate)
{
    for (const double rate : {22050.0, 44100.0, 48000.0, 96000.0, 192000.0})
    {
        const int tenth = static_cast<int> (rate / 10);
        auto square = makeSilence (tenth);
        // A full-scale square that flips every 200 samples, whatever the rate.
        for (int i = 0; i < tenth; ++i)
            for (int c = 0; c < 2; ++c)
                square.setSample (c, i, (i / 200) % 2 == 0 ? 1.0f : -1.0f);
        // Only the size of this buffer matters; every sample is overwritten with NaN, infinity or
        // the most negative finite float in turn.
        auto burst = makeNoise (256);
        for (int i = 0; i < 256; ++i)
            for (int c = 0; c < 2; ++c)
                burst.setSample (c, i,
                                 i % 3 == 0   ? std::numeric_limits<float>::quiet_NaN()
                                 : i % 3 == 1 ? std::numeric_limits<float>::infinity()
                                              : -std::numeric_limits<float>::max());
        const auto sine = makeSine (rate, 440.0, 3 * tenth, 0.5f);
        // The silence lets the settings arrive, the square loads the processor with full-scale
        // signal, the burst follows directly and the sine then shows whether any of it lingers.
        const auto input = concat ({makeSilence (tenth), square, burst, sine});

        for (int model = 0; model < 4; ++model)
        {
            Settings s;
            s.model = model;
            s.drive = 18.0f;
            s.link = true;
            s.mix = 0.7f;
            s.bias = 0.3f;
            s.tone = 1.0f;
            auto d = makeDistortion (s, rate, 4096);
            const auto out = renderDsp (*d, input, varyingBlocks());
            // An assertion rather than an expectation: it ends the test here, since level
            // comparisons on non-finite output would mean nothing.
            ASSERT_TRUE (allFinite (out)) << modelName (model) << " @ " << rate;

            // After the burst the sine comes out as from a fresh instance.
            auto fresh = makeDistortion (s, rate, 4096);
            const auto reference = renderDsp (*fresh, sine, varyingBlocks());
            // The last tenth of a second begins at 4 x tenth + 256. The sine starts at 2 x tenth +
            // 256, so this is 200 ms into it, the same point at which the reference is measured.
            // The block splits fall differently on the sine in the two runs, so levels are
            // compared rather than samples.
            const int tail = input.getNumSamples() - tenth;
            EXPECT_NEAR (rmsDb (out, 0, tail), rmsDb (reference, 0, 2 * tenth), 0.5)
                << modelName (model) << " @ " << rate;
        }
    }
}

TEST (Distortion, BlockSizeDoesNotChangeTheSettledSound)
{
    const auto input = makeNoise (48000, 2, 11, 0.5f);
    for (int model = Distortion::softClipperModel; model <= Distortion::fuzzModel; ++model)
    {
        Settings s;
        s.model = model;
        s.drive = 12.0f;
        s.bias = 0.2f;
        s.mix = 0.8f;
        auto reference = makeDistortion (s, 48000.0, 512);
        const auto expected = renderDsp (*reference, input, blocksOf (512));

        // Blocks longer than announced run in announced-size pieces: sample-exact.
        auto small = makeDistortion (s, 48000.0, 512);
        // Equality holds from the first sample, ramps included, because 4096 is eight times 512
        // and the pieces therefore begin exactly where the reference's blocks do.
        EXPECT_EQ (maxAbsDifference (expected, renderDsp (*small, input, blocksOf (4096))), 0.0f);

        // Any other partition (1 ... 4096) reaches the same sound once the ramps settle.
        for (const auto& pattern : {blocksOf (1), varyingBlocks(), blocksOf (4096)})
        {
            // Prepared for 4096 this time, so the longest blocks stay within the announced size
            // and are a different partition from the reference.
            auto d = makeDistortion (s, 48000.0, 4096);
            const auto out = renderDsp (*d, input, pattern);
            float worst = 0.0f;
            for (int c = 0; c < 2; ++c)
                for (int i = 9600; i < input.getNumSamples(); ++i)
                    worst = std::max (worst, std::abs (out.getSample (c, i) - expected.getSample (c, i)));
            EXPECT_LT (worst, 1.0e-5f) << modelName (model) << " pattern of " << pattern.size();
        }
    }
}

TEST (Distortion, AutomationOfEverySettingIsRealtimeSafe)
{
    for (const int channels : {1, 2})
    {
        Distortion d;
        d.prepare (makeSpec (44100.0, 4096, channels));
        apply (d, {});
        const auto input = makeSine (44100.0, 330.0, 44100, 0.8f, channels);
        int blockIndex = 0;
        const auto out = renderInBlocks (input, varyingBlocks(),
                                         [&] (juce::dsp::AudioBlock<float>& block)
                                         {
                                             // Steps from 0 to 1 in eighths of a cycle, both ends
                                             // included, and increments the counter, so the lines
                                             // below already see the next index. With cycles of 8,
                                             // 4, 3 and 5 blocks, a combination of settings comes
                                             // round again only after 120 blocks.
                                             const float phase = static_cast<float> (blockIndex++ % 8) / 7.0f;
                                             d.set (DistortionValue::model, static_cast<float> (blockIndex % 4));
                                             d.set (DistortionValue::drive, 24.0f * phase);
                                             d.set (DistortionValue::tone, 4.0f * phase - 2.0f);
                                             d.set (DistortionValue::output, 48.0f * phase - 24.0f);
                                             d.set (DistortionValue::mix, phase);
                                             d.set (DistortionValue::bias, phase);
                                             d.set (DistortionValue::link, blockIndex % 3 == 0);
                                             d.set (DistortionValue::bypass, blockIndex % 5 == 0);
                                             juce::dsp::ProcessContextReplacing<float> context (block);
                                             d.process (context);
                                         });
        EXPECT_TRUE (allFinite (out));
        // In numbers, 18 dB is a factor of 7.94, and 1.75 x 7.94 = 13.9 leaves some headroom below
        // the limit.
        EXPECT_LT (peak (out, 0), 16.0f); // +18 dB at most after curves bounded near 1.75
    }
}

// One thread keeps changing parameters and reading the latency while this one renders. The
// interleaving differs from run to run, so only finite output can be demanded.
TEST (Distortion, ParameterChangesFromAnotherThreadWhileProcessing)
{
    auto d = makeDistortion ({}, 48000.0, 256);
    std::atomic<bool> done{false};
    std::thread automation (
        [&]
        {
            for (int i = 0; ! done.load(); ++i)
            {
                const float phase = static_cast<float> (i % 100) / 99.0f;
                d->set (DistortionValue::model, static_cast<float> (i % 4));
                d->set (DistortionValue::drive, 24.0f * phase);
                d->set (DistortionValue::bias, phase);
                d->set (DistortionValue::tone, 2.0f * phase);
                d->set (DistortionValue::link, i % 2 == 0 ? 1.0f : 0.0f);
                (void) d->getLatencyInSamples();
                std::this_thread::yield();
            }
        });
    const auto out = renderDsp (*d, makeNoise (48000, 2, 5, 0.5f), blocksOf (256));
    // Ends the other thread's loop, and the join must follow before d and done go out of scope,
    // since the thread uses both by reference. Destroying a thread that is still joinable would
    // terminate the program, so nothing between its start and the join may return early.
    done = true;
    automation.join();
    EXPECT_TRUE (allFinite (out));
}

TEST (Distortion, EveryModelRendersTheSameBounceAfterARestart)
{
    // The owners restart the distortion before a bounce as their host asks: the module
    // plug-in prepares it, the main plug-in prepares and resets it; a reset alone
    // restarts it as well.
    struct Restart
    {
        // The name appears in the failure trace; the two flags choose which calls make up the
        // restart, with prepare running before reset when both are set.
        const char* name;
        bool prepare, reset;
    };
    constexpr Restart restarts[]{{"prepare", true, false}, {"prepare and reset", true, true}, {"reset", false, true}};
    // Ending on the signal: whatever a restart failed to clear still shows at the end.
    const auto input =
        concat ({makeNoise (24000, 2, 17, 0.3f), makeSilence (12000), makeSine (48000.0, 220.0, 36000, 0.6f)});
    for (int model = Distortion::tapeModel; model <= Distortion::fuzzModel; ++model)
        for (const auto& restart : restarts)
        {
            SCOPED_TRACE (std::string (modelName (model)) + ", " + restart.name);
            Settings s;
            s.model = model;
            s.drive = 9.0f;
            s.tone = 3.0f;
            s.bias = -0.3f;
            s.mix = 0.7f;
            auto d = makeDistortion (s);
            renderDsp (*d, makeSilence (4800)); // the settings have arrived
            // The same restart precedes both renders, so the first one already starts from the
            // restarted state instead of from whatever the silence left behind.
            if (restart.prepare)
                d->prepare (makeSpec (48000.0, 512));
            if (restart.reset)
                d->reset();

            const auto first = renderDsp (*d, input, varyingBlocks());
            if (restart.prepare)
                d->prepare (makeSpec (48000.0, 512));
            if (restart.reset)
                EXPECT_REALTIME_SAFE (d->reset());
            // Repeats the first render's block pattern, because other splits are only expected to
            // agree within a tolerance. Any state that survives the restart, such as a filter
            // memory or a ramp position, then shows up as a difference in the bits.
            const auto again = renderDsp (*d, input, varyingBlocks());
            EXPECT_TRUE (bitIdentical (first, again)) << describeDifference (first, again);
        }
}
