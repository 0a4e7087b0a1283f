/*
 * Runs a block in place through gain, a saturation curve, tone, output gain and a dry/wet blend.
 * Setters only write slots of the hand-over; process and reset drain those slots through
 * applySetting into the plain members and ramp targets that the audio code reads. process then
 * cuts the block into pieces for processChunk, which advances the ramps, refreshes the gains and
 * picks the tape or the oversampled path. Until prepare has built the oversampler, process drains
 * the settings and leaves the audio as it is. prepare ends in reset, so both leave the same
 * starting state.
 */
#include "dsp/distortion/Distortion.h"
#include "dsp/core/NoDenormals.h"

#include "dsp/distortion/WaveshaperMath.h"

#include <cmath>

namespace
{
constexpr float halfPi = 1.5707963267948966f;
constexpr float twoOverPi = 0.6366197723675814f;

/** Exponential saturation: 1 - e^-u above zero, e^u - 1 below (expm1 keeps small signals exact). */
inline float expSaturate (float u) noexcept
{
    return u > 0.0f ? -std::expm1 (-u) : std::expm1 (u);
}

// Arctangent clipper whose small-signal slope is 1 on one side of zero and 1 + absT on the side
// that t's sign selects. Dividing by 1 + absT at the end cancels the first factor and sets the
// ceiling to 1 / (1 + absT): with t = 0.5 the output stays within about 0.667 and positive input
// starts out 1.5 times steeper. absT must be the magnitude of t.
inline float softClip (float x, float t, float absT) noexcept
{
    float a = x * halfPi * (1.0f + absT);
    if ((a > 0.0f && t > 0.0f) || (a < 0.0f && t <= 0.0f))
        a *= 1.0f + absT;
    return twoOverPi * waveshaper::atan (a) / (1.0f + absT);
}

/** Per model: input gain in dB for drive d, output range k and link compensation c. */
struct GainStaging
{
    float inputDb, rangeDb, linkDb;
};

// Example for a drive of 24 dB: Tape gets 15 dB in and 15 dB of compensation, Soft Clipper 24 and
// 18, Tube and Fuzz (the default case) 24 and 17.
GainStaging gainStagingFor (int model, float driveDb) noexcept
{
    switch (model)
    {
    case Distortion::tapeModel:
        return {driveDb * 15.0f / 24.0f, 17.0f, driveDb * 15.0f / 24.0f};
    case Distortion::softClipperModel:
        return {driveDb, 18.0f, driveDb * 18.0f / 24.0f};
    default:
        return {driveDb, 17.0f, driveDb * 17.0f / 24.0f};
    }
}

/** Anything a host might hand us as audio becomes something every stage can hold:
    non-finite samples are silenced and absurd levels (beyond +100 dBFS) are bounded. */
void sanitise (juce::dsp::AudioBlock<float>& block) noexcept
{
    constexpr float limit = 1.0e5f;
    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
    {
        auto* d = block.getChannelPointer (ch);
        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            const float v = d[i];
            // The test is written as a negated <= because every comparison with NaN is false. An
            // infinity fails it too, but is not NaN, so it becomes 1e5 with its own sign instead
            // of zero.
            if (! (std::abs (v) <= limit)) // also true for NaN
                d[i] = std::isnan (v) ? 0.0f : std::copysign (limit, v);
        }
    }
}
} // namespace

Distortion::Distortion()
{
    // These replace the tape's own defaults before prepare asks it for its latency, which depends
    // on flutterDepth. At 48 kHz a depth of 0.55 gives about 1.51 samples, rounded up to 2, plus 1
    // for the clipper: 3 samples.
    tape.emphasisBalance = 0.4f;
    tape.flutterDepth = 0.55f;
    tape.headBumpAmount = 0.59f;
}

Distortion::~Distortion() = default;

void Distortion::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = static_cast<float> (spec.sampleRate);
    tape.prepare (spec);

    // Ramps last 20 ms in whole samples, 960 at 48 kHz.
    for (auto* s : {&driveSmoothed, &mixSmoothed, &outputSmoothed, &biasSmoothed})
        s->reset (static_cast<int> (std::floor (0.02 * static_cast<double> (sampleRate))));
    // Every setting is applied again, by reset() below, and the ramps start at it.
    handover.markAllChanged();

    // At least one channel and one sample: process advances by preparedBlockSize, so a zero here
    // would keep its loop from ever ending.
    preparedChannels = static_cast<int> (std::max<juce::uint32> (1, spec.numChannels));
    preparedBlockSize = static_cast<int> (std::max<juce::uint32> (1, spec.maximumBlockSize));
    const juce::dsp::ProcessSpec safeSpec{spec.sampleRate, static_cast<juce::uint32> (preparedBlockSize),
                                          static_cast<juce::uint32> (preparedChannels)};

    for (auto* g : {&inputGain, &outputGain})
    {
        g->prepare (safeSpec);
        g->setRampDurationSeconds (0.02);
    }

    oversampler = std::make_unique<HalfBandOversampler>();
    oversampler->prepare (preparedChannels, preparedBlockSize);
    oversamplerLatency = oversampler->getLatencyInSamples();
    // Read after tape.prepare, since the tape's delay grows with the sample rate. Both latencies
    // are kept so that a model change only has to choose between them.
    tapeLatency = tape.getLatencyInSamples();

    // The larger of the two latencies is given as the maximum, so either model's delay fits
    // without preparing again.
    dryWetMixer.prepare (spec.sampleRate, preparedChannels, preparedBlockSize,
                         std::max (oversamplerLatency, tapeLatency));

    toneControl.prepare (safeSpec);
    reset();
}

void Distortion::reset()
{
    // The settings handed over so far take effect now, without a ramp: what the
    // distortion ran with before (or nothing, since construction) leaves no trace in
    // the first block, so a bounce after a restart renders the same each time.
    handover.drain ([this] (size_t slot, float value) { applySetting (slot, value); });
    tape.reset();
    if (oversampler != nullptr)
        oversampler->reset();
    toneControl.reset();

    // The ramps must land on their targets before updateGains and the mix below, which read
    // current values; otherwise the first block would start from the old settings.
    for (auto* s : {&driveSmoothed, &mixSmoothed, &outputSmoothed, &biasSmoothed})
        s->setCurrentAndTargetValue (s->getTargetValue());
    updateGains();
    inputGain.reset();
    outputGain.reset();
    dryWetMixer.setWetLatency (currentWetLatency());
    dryWetMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, mixSmoothed.getCurrentValue()));
    dryWetMixer.reset();
}

//==============================================================================
void Distortion::set (DistortionValue value, float plainValue) noexcept
{
    switch (value)
    {
    case DistortionValue::bypass:
        handover.set (bypassSlot, plainValue != 0.0f ? 1.0f : 0.0f);
        break;
    case DistortionValue::link:
        handover.set (linkSlot, plainValue != 0.0f ? 1.0f : 0.0f);
        break;
    case DistortionValue::drive:
        handover.set (driveSlot, plainValue);
        break;
    case DistortionValue::tone:
        handover.set (toneSlot, plainValue);
        break;
    case DistortionValue::output:
        setOutput (plainValue);
        break;
    case DistortionValue::mix:
        setMix (plainValue);
        break;
    case DistortionValue::bias:
        setBias (plainValue);
        break;
    case DistortionValue::model:
        // Checked before the cast, because converting NaN or infinity to an integer is undefined.
        if (! std::isfinite (plainValue))
            return;
        // 1.9 selects model 1 and -0.4 selects model 0, while 4 is ignored and the previous model
        // stays.
        if (const auto m = static_cast<long> (plainValue); m >= tapeModel && m <= fuzzModel) // truncates toward zero
            handover.set (modelSlot, static_cast<float> (m));
        break;
    }
}

void Distortion::setMix (float wetProportion)
{
    // Stored without limiting; the value is held to 0..1 where it is passed to the mixer.
    handover.set (mixSlot, wetProportion);
}
void Distortion::setOutput (float outputDb)
{
    handover.set (outputSlot, outputDb);
}
void Distortion::setBias (float bias)
{
    handover.set (biasSlot, bias);
}

bool Distortion::isBypassed() const noexcept
{
    return handover.get (bypassSlot) != 0.0f;
}
bool Distortion::isInOutLinked() const noexcept
{
    return handover.get (linkSlot) != 0.0f;
}
int Distortion::getDistortionModel() const noexcept
{
    return static_cast<int> (handover.get (modelSlot));
}

// Answers from the handed-over settings, so it can be ahead of the audio until the next block
// drains them. Bypass reports 0 because processChunk then returns before anything delays the
// signal.
int Distortion::getLatencyInSamples() const noexcept
{
    if (oversampler == nullptr || isBypassed())
        return 0;
    return getDistortionModel() == tapeModel ? tapeLatency : oversamplerLatency;
}

// Uses the model already applied to the audio, unlike getLatencyInSamples, so the dry delay
// matches the path the current block really takes.
int Distortion::currentWetLatency() const noexcept
{
    // Below 10 kHz the oversampler's phase is a pure delay to within a few degrees, so a
    // delayed dry path blends with it without combing.
    return distortionModel == tapeModel ? tapeLatency : oversamplerLatency;
}

//==============================================================================
void Distortion::applySetting (size_t slot, float value) noexcept
{
    // A non-finite value leaves the former setting in force, which keeps NaN out of the ramps and
    // the tape's settings.
    if (! std::isfinite (value))
        return;

    switch (slot)
    {
    case bypassSlot:
        bypassed = value != 0.0f;
        break;
    case linkSlot:
        inOutLinked = value != 0.0f;
        break;
    case driveSlot:
        driveSmoothed.setTargetValue (value);
        break;
    case toneSlot:
        toneControl.tone = value;
        break;
    case outputSlot:
        outputSmoothed.setTargetValue (value);
        break;
    case mixSlot:
        mixSmoothed.setTargetValue (value);
        break;
    case biasSlot:
    {
        biasSmoothed.setTargetValue (value);
        // The sign is taken off first, since a fractional power of a negative number is NaN, and
        // put back in the next line. The 0.3 power makes small biases count strongly: 0.1 gives
        // about 0.65, 1 gives 0.8 and -1 gives 0.2. Zero gives exactly 0.5, where the tape skips
        // its slew stage. The tape takes this value at once; only the oversampled models follow
        // the ramp.
        const float magnitude = std::pow (std::abs (value), 0.3f);
        tape.tapeBias = 0.5f + 0.3f * (value > 0.0f ? magnitude : (value < 0.0f ? -magnitude : 0.0f));
        break;
    }
    case modelSlot:
        distortionModel = static_cast<int> (value);
        break;
    default:
        break;
    }
}

void Distortion::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // Decaying filter tails must not turn into denormals, whoever calls us.
    const ScopedFlushToZero noDenormals;
    handover.drain ([this] (size_t slot, float value) { applySetting (slot, value); });

    if (oversampler == nullptr)
        return; // not prepared yet: pass the audio through

    auto block = context.getOutputBlock();
    // Channels beyond the prepared count are left untouched.
    const auto channels = std::min (block.getNumChannels(), static_cast<size_t> (preparedChannels));
    block = block.getSubsetChannelBlock (0, channels);

    // Hosts may exceed the size they announced; the oversampler and the mixer hold one
    // prepared block, so longer blocks run in prepared-size pieces.
    const auto total = block.getNumSamples();
    // With 512 samples prepared, a block of 1000 runs as 512 and then 488.
    for (size_t start = 0; start < total; start += static_cast<size_t> (preparedBlockSize))
        processChunk (block.getSubBlock (start, std::min (total - start, static_cast<size_t> (preparedBlockSize))));
}

void Distortion::processChunk (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto n = static_cast<int> (block.getNumSamples());
    if (n == 0)
        return;

    // The ramps move a whole piece at a time, so drive, mix and output each take one value per
    // piece: the one at its end. This happens ahead of the bypass test, so they keep moving while
    // bypassed.
    driveSmoothed.skip (n);
    mixSmoothed.skip (n);
    outputSmoothed.skip (n);
    biasSmoothed.skip (n);

    dryWetMixer.setWetLatency (currentWetLatency());
    dryWetMixer.setWetMixProportion (juce::jlimit (0.0f, 1.0f, mixSmoothed.getCurrentValue()));
    updateGains();

    if (bypassed)
        return;

    // Done before the dry copy is taken, so the dry path is bounded as well. The copy in turn must
    // precede the input gain, which overwrites the block.
    sanitise (block);
    dryWetMixer.pushDrySamples (block);

    juce::dsp::ProcessContextReplacing<float> context (block);
    inputGain.process (context);

    if (distortionModel == tapeModel)
        tape.process (context);
    else
    {
        auto upsampled = oversampler->processSamplesUp (block);
        shapeOversampled (upsampled);
        oversampler->processSamplesDown (block);
    }

    toneControl.process (context);
    outputGain.process (context);
    dryWetMixer.mixWetSamples (block);
}

void Distortion::updateGains() noexcept
{
    const auto staging = gainStagingFor (distortionModel, driveSmoothed.getCurrentValue());
    // The stored value starts as NaN, which differs from everything, so the first call always sets
    // the gain.
    if (staging.inputDb != inputGainDb)
    {
        inputGainDb = staging.inputDb;
        inputGain.setGainDecibels (inputGainDb);
    }
    const float k = staging.rangeDb;
    // Linked, the output setting is ignored and the drive's compensation is applied instead.
    // Otherwise -24..24 is stretched onto -k..k: with k = 17, a setting of 12 gives 36 * 34 / 48 -
    // 17 = 8.5 dB, and 0 stays 0.
    const float outDb =
        inOutLinked ? -staging.linkDb : (outputSmoothed.getCurrentValue() + 24.0f) * 2.0f * k / 48.0f - k;
    if (outDb != outputGainDb)
    {
        outputGainDb = outDb;
        outputGain.setGainDecibels (outDb);
    }
}

void Distortion::shapeOversampled (juce::dsp::AudioBlock<float>& up) noexcept
{
    const auto channels = up.getNumChannels();
    const auto samples = up.getNumSamples();
    const int model = distortionModel;

    if (! biasSmoothed.isSmoothing())
    {
        // Steady bias: its terms are constants of the block and the loops vectorise.
        const float b = biasSmoothed.getCurrentValue();
        for (size_t ch = 0; ch < channels; ++ch)
        {
            float* d = up.getChannelPointer (ch);
            switch (model)
            {
            case softClipperModel:
            {
                const float t = waveshaper::expSaturate (b), absT = std::abs (t);
                // The same curve as softClip with its factors worked out once. For t = 0.5 the
                // base is about 2.356, the slope above zero 3.534 and the output scale 0.424. At t
                // = 0 both slopes are equal, so it does not matter which branch zero takes.
                const float base = halfPi * (1.0f + absT);
                const float slopeAbove = t > 0.0f ? base * (1.0f + absT) : base;
                const float slopeBelow = t > 0.0f ? base : base * (1.0f + absT);
                waveshaper::softClipBuffer (d, samples, slopeAbove, slopeBelow, twoOverPi / (1.0f + absT));
                break;
            }
            case tubeModel:
            {
                waveshaper::tubeBuffer (d, samples, b, waveshaper::expSaturate (b));
                break;
            }
            // Only Fuzz arrives here: set admits models 0 to 3 alone, and processChunk sends Tape
            // elsewhere.
            default:
                waveshaper::fuzzBuffer (d, samples, b);
                break;
            }
        }
        return;
    }

    // While the bias moves it takes one step per channel and up-sampled sample.
    for (size_t i = 0; i < samples; ++i)
    {
        for (size_t ch = 0; ch < channels; ++ch)
        {
            float& x = up.getChannelPointer (ch)[i];
            // If the ramp ends partway through the block, getNextValue goes on returning the
            // target, so the loop can finish without switching to the steady path.
            const float b = biasSmoothed.getNextValue();
            switch (model)
            {
            case softClipperModel:
            {
                const float t = waveshaper::expSaturate (b);
                x = softClip (x, t, std::abs (t));
                break;
            }
            case tubeModel:
                // Subtracting the curve's value at the bias keeps silence at zero: x = 0 gives 0
                // whatever b is.
                x = waveshaper::expSaturate (x + b) - waveshaper::expSaturate (b);
                break;
            default:
                x = waveshaper::expSaturate (waveshaper::tanh (x + b));
                break;
            }
        }
    }
}
