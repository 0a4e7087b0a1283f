/*
 * Compresses audio in place. Each chunk yields a one-channel detector, taken from the audio or a
 * side-chain key, which is filtered and turned into a gain per sample; the gain is applied to
 * every processed channel, followed by colour, makeup and the dry/wet mix. Setters only queue
 * stamped values; prepare and process replay them through applySettings, and publish copies the
 * result into atomics for readers elsewhere. The previous detector also feeds a crest-factor
 * estimate that drives the automatic attack and release. prepare has to come before process, as it
 * sizes the buffers and sets the rate.
 */
#include "dsp/dynamics/QORCompressor.h"
#include "dsp/core/NoDenormals.h"
#include "dsp/core/NonFinite.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double lookAheadSeconds = 0.005;
constexpr float dbToNeper = 0.11512925464970229f; // ln (10) / 20

inline float dbToGain (float db) noexcept
{
    // At or below -100 dB the gain is exactly zero. NaN fails the comparison too and also gives
    // zero.
    return db > -100.0f ? std::exp (db * dbToNeper) : 0.0f;
}

float peakOf (const juce::dsp::AudioBlock<float>& block) noexcept
{
    float p = 0.0f;
    const auto n = static_cast<int> (block.getNumSamples());
    for (size_t c = 0; c < block.getNumChannels(); ++c)
    {
        p = std::max (p, MeterLevel::peak (block.getChannelPointer (c), n));
    }
    return p;
}

// A NaN or infinity would stay for good in the recursive state of the dry path's delay
// and the detector filters; such samples are taken as silence. Returns the block's peak
// magnitude after the clean-up.
float silenceNonFiniteSamples (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto n = static_cast<int> (block.getNumSamples());
    float peak = 0.0f;
    for (size_t c = 0; c < block.getNumChannels(); ++c)
        peak = std::max (peak, NonFinite::silenceAndPeak (block.getChannelPointer (c), n));
    return peak;
}

// Choice indices arrive as floats; anything that is not a finite number selects nothing.
inline int truncatedIndex (float value) noexcept
{
    // The magnitude limit keeps the cast to int in range, as converting a larger float would be
    // undefined. The fraction is dropped: 1.9 selects 1.
    return std::isfinite (value) && std::abs (value) < 1.0e6f ? static_cast<int> (value) : -1;
}
} // namespace

QORCompressor::QORCompressor (const CompressorConstants& constantsToUse)
    : constants (constantsToUse)
{
    gainReductionComputer.setRatio (constants.defaultRatio);
    gainReductionComputer.setKnee (constants.defaultKneeDb);
    gainReductionComputer.setRange (constants.defaultRangeDb);

    // No rate is known yet, so this only stores the time; the ring is sized in prepare.
    lookAheadGainReduction.setDelayTime (lookAheadSeconds);
    lookAheadDelay.delayTime = lookAheadSeconds;

    // Of the detector's equaliser only the high shelf is active. Its frequency and gain are
    // replaced later by styles that set a shelf.
    sideChainEQ.lowCutBypassed = true;
    sideChainEQ.lowPeakBypassed = true;
    sideChainEQ.lowMidBypassed = true;
    sideChainEQ.midHighBypassed = true;
    sideChainEQ.lowShelfBypassed = true;
    sideChainEQ.highCutBypassed = true;
    sideChainEQ.highShelfBypassed = false;
    sideChainEQ.highShelf = {6000.0f, constants.defaultShelfGainDb, 0.71f};

    outputGain.setRampDurationSeconds (0.01);
    outputGain.setGainLinear (1.0f);

    // The slots start from the values the members already hold. The -1 for the time constants is
    // no mode, so attack and release stand on their own until one is chosen.
    settings.setSilently (thresholdSlot, gainReductionComputer.getThreshold());
    settings.setSilently (styleSlot, static_cast<float> (clean));
    settings.setSilently (ratioSlot, gainReductionComputer.getRatio());
    settings.setSilently (timeConstantsSlot, -1.0f);
    settings.setSilently (attackSlot, gainReductionComputer.getAttackTime());
    settings.setSilently (releaseSlot, gainReductionComputer.getReleaseTime());
    settings.setSilently (mixSlot, mix);
    settings.setSilently (rangeSlot, gainReductionComputer.getRange());
    publish();
}

QORCompressor::~QORCompressor() = default;

//==============================================================================
void QORCompressor::write (Slot slot, float value) noexcept
{
    // Slots overlap: a style also sets the ratio, and a timing mode also sets attack and release.
    // The stamp records which write came last, so that applySettings can replay them in that
    // order. It is stored before the value is handed over.
    writeStamps[slot].store (writeCounter.fetch_add (1, std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    settings.set (slot, value);
}

const CompressorConstants::Style* QORCompressor::styleOf (int model) const noexcept
{
    // Null stands for an index out of range or a style the constants leave undefined; callers
    // treat it as no choice.
    if (model < 0 || model >= static_cast<int> (constants.styles.size()) || ! constants.styles[(size_t) model].defined)
        return nullptr;
    return &constants.styles[(size_t) model];
}

void QORCompressor::setCompressorModel (int model) noexcept
{
    if (styleOf (model) == nullptr)
        return;
    // Stored at once, besides the queued slot, so getLatencySamples and curveFor answer for the
    // new style before the next block has applied it.
    requestedModel.store (model, std::memory_order_relaxed);
    write (styleSlot, static_cast<float> (model));
}

void QORCompressor::setTimeConstants (int mode) noexcept
{
    // A mode outside this range leaves the earlier choice in force.
    if (mode < fast || mode > automatic)
        return;
    chosenTimeConstants.store (mode, std::memory_order_relaxed);
    write (timeConstantsSlot, static_cast<float> (mode));
}

void QORCompressor::setBypassed (bool shouldBeBypassed) noexcept
{
    write (bypassSlot, shouldBeBypassed ? 1.0f : 0.0f);
}
void QORCompressor::setThreshold (float thresholdDb) noexcept
{
    write (thresholdSlot, thresholdDb);
}
void QORCompressor::setRatio (float ratio) noexcept
{
    write (ratioSlot, ratio);
}
void QORCompressor::setRange (float rangeDb) noexcept
{
    write (rangeSlot, rangeDb);
}
void QORCompressor::setMix (float newMix) noexcept
{
    write (mixSlot, newMix);
}
void QORCompressor::setMakeup (float newMakeupDb) noexcept
{
    write (makeupSlot, newMakeupDb);
}
void QORCompressor::setAutoMakeup (bool enabled) noexcept
{
    write (autoMakeupSlot, enabled ? 1.0f : 0.0f);
}
void QORCompressor::setTone (float toneDb) noexcept
{
    write (toneSlot, toneDb);
}
void QORCompressor::setAttackTime (float seconds) noexcept
{
    write (attackSlot, seconds);
}
void QORCompressor::setReleaseTime (float seconds) noexcept
{
    write (releaseSlot, seconds);
}
void QORCompressor::setUseSideChain (bool shouldUse) noexcept
{
    write (sideChainSlot, shouldUse ? 1.0f : 0.0f);
}

void QORCompressor::setRangeParameter (float rangeDb) noexcept
{
    // Where the constants ask for it, the bottom of the control means no floor: -40 and anything
    // lower become minus infinity, while -39 stays a floor of -39 dB. The negated test sends NaN
    // the same way.
    if (constants.rangeAtBottomIsUnlimited && ! (rangeDb > -40.0f))
        setRange (GainReductionComputer::unlimitedRange);
    else
        setRange (rangeDb);
}

bool QORCompressor::isBypassed() const noexcept
{
    return settings.get (bypassSlot) != 0.0f;
}

int QORCompressor::getLatencySamples() const noexcept
{
    // Uses the same samplesFor as the look-ahead ring, so the reported latency matches the real
    // delay: 240 samples at 48 kHz. Styles without look-ahead report 0.
    const auto* style = styleOf (requestedModel.load (std::memory_order_relaxed));
    return style != nullptr && style->lookAhead ? LookAheadGainReduction::samplesFor (lookAheadSeconds, sampleRate) : 0;
}

CompressorCurve QORCompressor::curveFor (float thresholdDb, float style) const noexcept
{
    // An unusable style value falls back to the last requested style, and to the default ratio and
    // knee if that is not defined either.
    const auto* chosen = styleOf (truncatedIndex (style));
    if (chosen == nullptr)
        chosen = styleOf (requestedModel.load (std::memory_order_relaxed));

    CompressorCurve curve;
    curve.thresholdDb = thresholdDb;
    curve.ratio = chosen != nullptr ? chosen->ratio : constants.defaultRatio;
    curve.kneeDb = chosen != nullptr ? chosen->kneeDb : constants.defaultKneeDb;
    return curve;
}

void QORCompressor::set (CompressorValue value, float plainValue) noexcept
{
    // Switches count as on for any value but 0. Choices go through truncatedIndex, so a non-finite
    // value selects nothing and the earlier choice stays.
    switch (value)
    {
    case CompressorValue::bypass:
        setBypassed (plainValue != 0.0f);
        break;
    case CompressorValue::threshold:
        setThreshold (plainValue);
        break;
    case CompressorValue::mix:
        setMix (plainValue);
        break;
    case CompressorValue::makeup:
        setMakeup (plainValue);
        break;
    case CompressorValue::autoMakeup:
        setAutoMakeup (plainValue != 0.0f);
        break;
    case CompressorValue::timeConstants:
        setTimeConstants (truncatedIndex (plainValue));
        break;
    case CompressorValue::range:
        setRangeParameter (plainValue);
        break;
    case CompressorValue::tone:
        setTone (plainValue);
        break;
    case CompressorValue::style:
        setCompressorModel (truncatedIndex (plainValue));
        break;
    }
}

void QORCompressor::setTimeConstantsEveryBlock (bool shouldReapply) noexcept
{
    timeConstantsEveryBlock.store (shouldReapply, std::memory_order_relaxed);
}

//==============================================================================
void QORCompressor::applySettings() noexcept
{
    struct Change
    {
        std::uint32_t stamp;
        size_t slot;
        float value;
    };
    // One entry per slot on the stack, so nothing is allocated while audio runs. The drain must
    // therefore hand over a slot at most once per call.
    std::array<Change, numSlots> changes;
    size_t count = 0;

    settings.drain (
        [&] (size_t slot, float value) {
            changes[count++] = {writeStamps[slot].load (std::memory_order_relaxed), slot, value};
        });
    if (count == 0)
        return;

    // Replays the changes in the order they were written, not in slot order. A style stamped 7
    // followed by a ratio stamped 8 ends with the explicit ratio; the other way round the style's
    // ratio wins.
    std::sort (changes.begin(), changes.begin() + (std::ptrdiff_t) count,
               [] (const Change& a, const Change& b) { return a.stamp < b.stamp; });
    for (size_t i = 0; i < count; ++i)
        applySetting (changes[i].slot, changes[i].value);

    publish();
}

void QORCompressor::applySetting (size_t slot, float value) noexcept
{
    switch (slot)
    {
    case bypassSlot:
        bypassed = value != 0.0f;
        break;
    case thresholdSlot:
        // A non-finite number is dropped here and in the cases below, and the previous setting
        // stays. It would otherwise enter the envelope or the gains.
        if (std::isfinite (value))
            gainReductionComputer.setThreshold (value);
        break;
    case styleSlot:
        applyStyle (truncatedIndex (value));
        break;
    case ratioSlot:
        if (std::isfinite (value))
            gainReductionComputer.setRatio (value);
        break;
    case timeConstantsSlot:
        applyTimeConstants (truncatedIndex (value));
        break;
    case attackSlot:
        if (std::isfinite (value))
            gainReductionComputer.setAttackTime (value);
        break;
    case releaseSlot:
        if (std::isfinite (value))
            gainReductionComputer.setReleaseTime (value);
        break;
    case mixSlot:
        if (std::isfinite (value))
        {
            mix = value;
            dryWet.setWetMixProportion (value);
        }
        break;
    case makeupSlot:
        if (std::isfinite (value))
            makeupDb = value;
        break;
    case autoMakeupSlot:
        autoMakeup = value != 0.0f;
        break;
    case rangeSlot:
        // Only NaN is refused, because minus infinity is a valid value here: it means no floor.
        if (! std::isnan (value))
            gainReductionComputer.setRange (value);
        break;
    case toneSlot:
        if (std::isfinite (value))
            toneControl.tone.store (value, std::memory_order_relaxed);
        break;
    case sideChainSlot:
        useSideChain = value != 0.0f;
        break;
    default:
        break;
    }
}

void QORCompressor::applyStyle (int model) noexcept
{
    const auto* chosen = styleOf (model);
    if (chosen == nullptr)
        return;
    const auto& style = *chosen;

    // Overwrites any ratio and knee set before. Threshold, range and times are not part of a style
    // and stay as they are.
    gainReductionComputer.setRatio (style.ratio);
    gainReductionComputer.setKnee (style.kneeDb);
    // A style without a shelf leaves the old shelf values in place. They have no effect meanwhile,
    // since shelfFiltersDetector then keeps the equaliser out of the detector path.
    if (style.setsShelf)
    {
        sideChainEQ.highShelf.frequency = style.shelfFrequencyHz;
        sideChainEQ.highShelf.gainDb = style.shelfGainDb;
    }
    lookAheadEnabled = style.lookAhead;
    shelfFiltersDetector = style.setsShelf;
    colour = style.colour;
    compressorModel = model;
}

void QORCompressor::applyTimeConstants (int mode) noexcept
{
    float attack = 0.0f, release = 0.0f;
    switch (mode)
    {
    case fast:
        attack = constants.fast.attackSeconds;
        release = constants.fast.releaseSeconds;
        break;
    case slow:
        attack = constants.slow.attackSeconds;
        release = constants.slow.releaseSeconds;
        break;
    case automatic:
        // The estimates pass through milliseconds in single precision.
        attack = static_cast<float> (smoothedAutoAttack * constants.autoAttackScale * 1000.0) / 1000.0f;
        release = static_cast<float> (smoothedAutoRelease * constants.autoReleaseScale * 1000.0) / 1000.0f;
        break;
    default:
        // No mode chosen: attack and release keep their explicit values.
        return;
    }

    // Each setter evaluates an exponential, and this can run for every chunk, so unchanged times
    // are skipped.
    if (attack != gainReductionComputer.getAttackTime())
        gainReductionComputer.setAttackTime (attack);
    if (release != gainReductionComputer.getReleaseTime())
        gainReductionComputer.setReleaseTime (release);
}

void QORCompressor::publish() noexcept
{
    // Each value is stored on its own with relaxed order, so a reader may briefly see a new ratio
    // beside an old knee.
    publishedModel.store (compressorModel, std::memory_order_relaxed);
    publishedThreshold.store (gainReductionComputer.getThreshold(), std::memory_order_relaxed);
    publishedRatio.store (gainReductionComputer.getRatio(), std::memory_order_relaxed);
    publishedKnee.store (gainReductionComputer.getKnee(), std::memory_order_relaxed);
    publishedAttack.store (gainReductionComputer.getAttackTime(), std::memory_order_relaxed);
    publishedRelease.store (gainReductionComputer.getReleaseTime(), std::memory_order_relaxed);
}

//==============================================================================
void QORCompressor::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    maximumBlockSize = static_cast<int> (spec.maximumBlockSize);
    preparedChannels = std::max (1, static_cast<int> (spec.numChannels));
    const auto channels = static_cast<juce::uint32> (preparedChannels);

    // The envelope and the automatic timing start as in a new compressor: what ran before
    // leaves no trace, so a bounce after a prepare renders the same each time.
    gainReductionComputer.prepare (sampleRate);
    peakSquared = meanSquared = 0.0;
    blockMeanAttack = blockMeanRelease = 0.0;
    smoothedAutoAttack = smoothedAutoRelease = 0.0;
    // Queued settings are taken in now, so that the makeup gain and the mix below start from them.
    applySettings();
    if (const auto mode = chosenTimeConstants.load (std::memory_order_relaxed); mode >= 0)
        applyTimeConstants (mode); // the automatic times, too, start from the reset estimate
    publish();

    // One-pole decay with a time constant of 0.2 s: at 48 kHz this is exp (-1 / 9600), about
    // 0.9999. Without a rate it is 0, so the estimate would follow each sample directly.
    crestCoefficient = sampleRate > 0.0 ? std::exp (-1.0 / (0.2 * sampleRate)) : 0.0;
    crestCoefficientComplement = 1.0 - crestCoefficient;

    // The makeup gain starts at its value instead of ramping up from unity.
    appliedMakeupDb = makeupGainDb();
    outputGain.setGainLinear (dbToGain (appliedMakeupDb));
    outputGain.prepare ({sampleRate, spec.maximumBlockSize, channels});

    // The detector is one channel: the stereo link happens before it is filtered.
    toneControl.prepare ({sampleRate, spec.maximumBlockSize, 1});
    sideChainEQ.prepare ({sampleRate, spec.maximumBlockSize, 1});

    dryWet.setWetMixProportion (mix);
    dryWet.prepare (sampleRate, preparedChannels, maximumBlockSize, 0);

    lookAheadGainReduction.prepare (sampleRate, maximumBlockSize);
    lookAheadDelay.prepare ({sampleRate, spec.maximumBlockSize, channels});
    lookAheadSamples = lookAheadGainReduction.getDelayInSamples();

    // Channel 0 holds the detector and channel 1 the gains made from it.
    detectorBuffer.setSize (2, maximumBlockSize);
    detectorBuffer.clear();
    sideChainSamples = 0;
    sideChainChannels = 0;
    // With no previous detector, the first crest update returns without touching the estimate.
    lastDetectorSamples = 0;
}

void QORCompressor::reset() {}

void QORCompressor::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    ScopedFlushToZero noDenormals;
    // The key is the one block's: it is not read after this call, whatever way it ends.
    struct ForgetKey
    {
        QORCompressor& owner;
        ~ForgetKey() { owner.sideChainSamples = owner.sideChainChannels = 0; }
    } forgetKey{*this};
    applySettings();

    auto& whole = context.getOutputBlock();
    // Channels beyond the prepared count are left untouched, as the buffers and delay lines have
    // no room for them.
    const auto numChannels = std::min (whole.getNumChannels(), static_cast<size_t> (preparedChannels));
    const auto numSamples = whole.getNumSamples();
    if (maximumBlockSize <= 0 || numChannels == 0 || numSamples == 0)
        return;

    auto block = whole.getSubsetChannelBlock (0, numChannels);

    if (bypassed)
    {
        inputLevelDb.storePeak (peakOf (block));
        return;
    }

    // Even when nothing would change the sound, non-finite samples are still silenced and the
    // meters still fed, so skipping does not show outside.
    if (skipsTransparentBlocks && isTransparent())
    {
        const auto peak = silenceNonFiniteSamples (block);
        inputLevelDb.storePeak (peak);
        outputLevelDb.storePeak (peak);
        // Nothing a skipped block could change is published: settings published as applied.
        gainReductionComputer.maxGainReduction.store (0.0f, std::memory_order_relaxed);
        return;
    }

    float inputPeak = 0.0f, outputPeak = 0.0f;
    const auto chunkSize = static_cast<size_t> (maximumBlockSize);
    // A block longer than prepared is cut up: 1200 samples with a maximum of 512 run as 512, 512
    // and 176. The start goes along as the key offset, so each chunk reads its own stretch of the
    // key.
    for (size_t start = 0; start < numSamples; start += chunkSize)
        processChunk (block.getSubBlock (start, std::min (chunkSize, numSamples - start)), static_cast<int> (start),
                      inputPeak, outputPeak);

    inputLevelDb.storePeak (inputPeak);
    outputLevelDb.storePeak (outputPeak);
    publish();
}

void QORCompressor::processChunk (juce::dsp::AudioBlock<float> block, int keyOffset, float& inputPeak,
                                  float& outputPeak) noexcept
{
    const auto n = static_cast<int> (block.getNumSamples());
    juce::dsp::ProcessContextReplacing<float> context (block);

    // Has to come first: the detector, the delay line and the dry path all read this block
    // afterwards.
    inputPeak = std::max (inputPeak, silenceNonFiniteSamples (block));

    // Crest factor of the detector: the previous block's filtered detector, or the key.
    if (useSideChain)
    {
        // The key may be shorter than the block. With 600 key samples, offset 512 and a chunk of
        // 512, 88 are left; past the end the count is 0 and the estimate rests. Only the first key
        // channel is measured, unfiltered.
        const int available = sideChainChannels > 0 ? juce::jlimit (0, n, sideChainSamples - keyOffset) : 0;
        updateCrestFactor (available > 0 ? sideChain[0] + keyOffset : nullptr, available);
    }
    else
    {
        // Must run before buildDetector, which overwrites channel 0. The automatic times therefore
        // lag one chunk behind the audio.
        updateCrestFactor (detectorBuffer.getReadPointer (0), lastDetectorSamples);
    }

    // Lets the automatic mode follow the estimate just updated. While this is on, a chosen mode
    // also replaces attack and release times set by hand.
    if (timeConstantsEveryBlock.load (std::memory_order_relaxed))
        if (const auto mode = chosenTimeConstants.load (std::memory_order_relaxed); mode >= 0)
            applyTimeConstants (mode);

    buildDetector (block, keyOffset);
    lastDetectorSamples = n;

    float* detector = detectorBuffer.getWritePointer (0);
    float* gains = detectorBuffer.getWritePointer (1);

    {
        // Limits the filters to the n samples of this chunk and to channel 0; the rest of the
        // buffer is stale and would disturb their state.
        auto detectorBlock =
            juce::dsp::AudioBlock<float> (detectorBuffer).getSubsetChannelBlock (0, 1).getSubBlock (0, (size_t) n);
        juce::dsp::ProcessContextReplacing<float> detectorContext (detectorBlock);
        if (shelfFiltersDetector)
            sideChainEQ.process (detectorContext);
        toneControl.process (detectorContext);
    }

    gainReductionComputer.computeGainInDecibelsFromSidechainSignal (detector, gains, n);

    if (lookAheadEnabled)
    {
        // The audio is delayed by the same length as the gains read back below, so each gain meets
        // its own sample. Push, process and read must stay in this order, as process only ramps
        // the values of the latest push.
        lookAheadDelay.process (context);
        lookAheadGainReduction.pushSamples (gains, n);
        lookAheadGainReduction.process();
        lookAheadGainReduction.readSamples (gains, n);
    }
    else
    {
        // Keep both look-ahead lines running on the undelayed signal, so switching to the
        // look-ahead style continues from the audio just heard instead of stale samples.
        lookAheadDelay.push (block);
        lookAheadGainReduction.pushSamples (gains, n);
    }

    // Taken after the look-ahead delay and before the gain, so the dry signal stays aligned with
    // the wet one and uncompressed.
    dryWet.pushDrySamples (block);

    // Converted only now, because the look-ahead ramps are straight lines in dB.
    for (int i = 0; i < n; ++i)
        gains[i] = dbToGain (gains[i]);

    for (size_t c = 0; c < block.getNumChannels(); ++c)
        juce::FloatVectorOperations::multiply (block.getChannelPointer (c), gains, n);

    // Works on the already reduced signal, so the amount of colour depends on the compressed
    // level, not on the makeup gain.
    applyColour (block);

    // The output meter reads the level before makeup and mix.
    outputPeak = std::max (outputPeak, peakOf (block));

    // The target is set only when it changes, and outputGain ramps towards it. In automatic makeup
    // this follows threshold, ratio, knee, range, attack and mix.
    if (const auto db = makeupGainDb(); db != appliedMakeupDb)
    {
        appliedMakeupDb = db;
        outputGain.setGainLinear (dbToGain (db));
    }
    outputGain.process (context);

    // Only the wet path carries the makeup gain; the dry part keeps its level.
    dryWet.mixWetSamples (block);
}

// True when each stage would return its input. The envelope must have recovered fully and the
// makeup ramp must have ended at 1, or skipping would cut a fade short. Look-ahead styles are
// excluded because they delay the audio, and the automatic mode because its estimate needs every
// block.
bool QORCompressor::isTransparent() const noexcept
{
    // With a 0 dB floor every target of the envelope is 0 dB: resting there, it stays.
    return gainReductionComputer.getRange() >= 0.0f && gainReductionComputer.getEnvelope() == 0.0f &&
           ! lookAheadEnabled && ! shelfFiltersDetector && colour == 0 &&
           toneControl.tone.load (std::memory_order_relaxed) == 0.0f &&
           chosenTimeConstants.load (std::memory_order_relaxed) != automatic &&
           (autoMakeup ? makeupGainDb() : makeupDb) == 0.0f && ! outputGain.isSmoothing() &&
           outputGain.getGainLinear() == 1.0f && dryWet.isFullyWet();
}

// Tracks peak and mean square over time; their ratio is the squared crest factor, and both times
// shrink as it grows. A steady level settles at a ratio of 1 and an attack of twice
// autoAttackBase, while a sine, with a ratio of about 2, comes near autoAttackBase itself. Spiky
// material thus gets shorter times.
void QORCompressor::updateCrestFactor (const float* signal, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    if (peakSquared == 0.0)
        peakSquared = signal[0];
    if (meanSquared == 0.0)
        meanSquared = signal[0];

    const double a = crestCoefficient, b = crestCoefficientComplement;
    double attackSum = 0.0, releaseSum = 0.0;
    double peak = peakSquared, mean = meanSquared;

    for (int i = 0; i < numSamples; ++i)
    {
        const double s = signal[i];
        const double u = s * s;
        // The peak jumps up at once to a louder sample and falls back at the same rate as the
        // mean.
        peak = std::max (peak * a + u * b, u);
        mean = mean * a + u * b;
        const double crestSquared = peak / mean;
        // In full silence the ratio is 0 / 0, which fails this test. Such samples add nothing but
        // still count in the division below, so silence pulls the block means towards 0.
        if (crestSquared > 0.0)
        {
            const double attack = 2.0 * autoAttackBase / crestSquared;
            attackSum += attack;
            releaseSum += 2.0 * autoReleaseBase / crestSquared - attack;
        }
    }

    // A non-finite key sample must not stall the estimate for good.
    peakSquared = std::isfinite (peak) ? peak : 0.0;
    meanSquared = std::isfinite (mean) ? mean : 0.0;

    blockMeanAttack = attackSum / numSamples;
    blockMeanRelease = releaseSum / numSamples;
    // A block with a non-finite mean leaves the smoothed estimates as they were. Otherwise they
    // move one step per call, whatever the number of samples.
    if (std::isfinite (blockMeanAttack) && std::isfinite (blockMeanRelease))
    {
        smoothedAutoAttack = crestSmoothing * smoothedAutoAttack + (1.0 - crestSmoothing) * blockMeanAttack;
        smoothedAutoRelease = crestSmoothing * smoothedAutoRelease + (1.0 - crestSmoothing) * blockMeanRelease;
    }
}

void QORCompressor::buildDetector (const juce::dsp::AudioBlock<float>& block, int keyOffset) noexcept
{
    const int n = static_cast<int> (block.getNumSamples());
    float* detector = detectorBuffer.getWritePointer (0);

    // Per-sample maximum magnitude over the channels; a sample that is not finite counts
    // as silence, so it can never lodge in the detector filters.
    const auto accumulate = [detector] (const float* x, int count, bool first)
    {
        for (int i = 0; i < count; ++i)
        {
            const float m = std::abs (x[i]);
            // Fails for infinity and for NaN alike, since a comparison with NaN is false.
            const float v = m <= std::numeric_limits<float>::max() ? m : 0.0f;
            detector[i] = first ? v : std::max (detector[i], v);
        }
    };

    if (! useSideChain)
    {
        // The first channel overwrites what the previous chunk left behind; the others can only
        // raise it. A loud sample in one channel so turns all of them down equally.
        for (size_t c = 0; c < block.getNumChannels(); ++c)
            accumulate (block.getChannelPointer (c), n, c == 0);
        return;
    }

    // Cleared first, because the key may end early or be missing altogether. The uncovered samples
    // then stay at zero, which asks for no reduction. For the same reason no key channel counts as
    // the first.
    juce::FloatVectorOperations::clear (detector, n);
    const int available = juce::jlimit (0, n, sideChainSamples - keyOffset);
    const int channels = std::min (sideChainChannels, static_cast<int> (block.getNumChannels()));
    for (int c = 0; c < channels && available > 0; ++c)
        accumulate (sideChain[static_cast<size_t> (c)] + keyOffset, available, false);
}

void QORCompressor::applyColour (juce::dsp::AudioBlock<float>& block) const noexcept
{
    if (colour == 0)
        return;

    const float t = gainReductionComputer.getThreshold();
    const auto n = block.getNumSamples();

    if (colour == 1)
    {
        // The threshold sets the character: at -30 dB a is 0.4, at 0 dB it is 0.1. For -30 dB that
        // gives c3 = 0.42, c2 = 0.18, h = 0.644 and w = 0.89, so a lower threshold bends the
        // signal more.
        const float a = 0.4f - 0.3f * (t + 30.0f) / 30.0f;
        const float c3 = 0.3f * (1.0f + a);
        const float c2 = 0.15f * (1.0f + 0.5f * a);
        const float h = 0.7f * (1.0f - 0.2f * a);
        const float w = 0.85f + 0.1f * a;
        const float soft = 1.0f - h;

        for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
        {
            float* x = block.getChannelPointer (ch);
            for (size_t i = 0; i < n; ++i)
            {
                const float in = x[i];
                float y = in - c3 * in * in * in;
                // The square term acts on the positive half only. This asymmetry adds even
                // harmonics to the odd ones of the cubic.
                if (y > 0.0f)
                    y += c2 * in * in;
                float z = y;
                // Above h the curve goes on through tanh, joining with the same value and slope,
                // so there is no corner. It approaches h + soft = 1 but never passes it.
                if (y > h)
                    z = h + soft * std::tanh ((y - h) / soft);
                else if (y < -h)
                    z = -h + soft * std::tanh ((y + h) / soft);
                x[i] = w * z + (1.0f - w) * in;
            }
        }
        return;
    }

    // Reached by every colour other than 0 and 1. The drive grows as the threshold falls: 1.05 at
    // 0 dB, 1.2 at -30 dB.
    const float k = 1.2f - 0.15f * (t + 30.0f) / 30.0f;
    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
    {
        float* x = block.getChannelPointer (ch);
        for (size_t i = 0; i < n; ++i)
        {
            const float in = x[i];
            float u = k * in;
            // Driving the positive half harder makes the curve asymmetric, again for even
            // harmonics.
            if (u > 0.0f)
                u *= 1.1f;
            x[i] = (std::atan (u) * 0.6366197f * 0.3f + 0.7f * in) * 1.0995599f;
        }
    }
}

float QORCompressor::makeupGainDb() const noexcept
{
    if (! autoMakeup)
        return makeupDb;

    // The settings change far less often than blocks come: the last result is kept.
    const std::array<float, 6> inputs{gainReductionComputer.getAttackTime(), gainReductionComputer.getRatio(),
                                      gainReductionComputer.getThreshold(),  gainReductionComputer.getRange(),
                                      gainReductionComputer.getKnee(),       mix};
    // Every setting the formula below reads must be among the inputs, or a change to it would
    // return a stale result. Attack belongs there too, since the automatic mode moves it.
    if (autoMakeupCache.valid && inputs == autoMakeupCache.inputs)
        return autoMakeupCache.db;

    const float attack = gainReductionComputer.getAttackTime();
    // Runs from 1 at an attack of 0.1 ms to nearly 0 at 100 ms, so f falls from 1.3 to about 1:
    // fast attacks get up to 30 % more makeup.
    const float e = std::exp (-10.0f * (attack - 0.0001f) / 0.0999f);
    const float f = 1.3f - 0.3f * (1.0f - e);
    const float ratio = gainReductionComputer.getRatio();
    const float r = ratio > 1.0f ? ratio : 1.0001f;
    const float t = std::abs (gainReductionComputer.getThreshold());
    // Threshold -20 and ratio 4 give 0.5 * (20 - 5 + 1) = 8, and 5.2 after the scaling below. A
    // result of 1 or less counts as none: threshold 0 gives 0.5 and so no makeup.
    float q = 0.5f * (t - t / r + 1.0f);
    if (! (q > 1.0f))
        q = 0.0f;
    q *= 0.65f;

    // Makeup never starts from more than the range allows; an unlimited range turns into plus
    // infinity here, so q decides. With 5.2 from above, a 10 ms attack (f about 1.11), full mix
    // and a knee of 1 dB, the result is about 5.8 dB. A 60 dB knee would add 30 %.
    const float m = std::min (-gainReductionComputer.getRange(), q) * std::max (1.0f, f) * mix *
                    (1.0f + 0.3f * (gainReductionComputer.getKnee() - 1.0f) / 59.0f);
    // A non-finite result is kept as 0 dB, so it never reaches the output gain. The cache is
    // written without a lock, so this must not run on another thread during processing.
    autoMakeupCache = {inputs, std::isfinite (m) ? m : 0.0f, true};
    return autoMakeupCache.db;
}
