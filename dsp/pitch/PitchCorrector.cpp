/*
 * Produces a harmony voice by measuring the sung pitch and transposing the block in place. Each
 * chunk first tops up an analysis frame; a full frame goes to the detector, whose frequency is
 * held until the next one. From that frequency, the key and the scale comes a shift in semitones,
 * which is smoothed and handed to the shifter as a ratio. Until prepare has built the detector and
 * shifter, process leaves its block as it is.
 */
#include "dsp/pitch/PitchCorrector.h"

#include "dsp/core/NonFinite.h"

#include <algorithm>
#include <array>
#include <cmath>

PitchCorrector::~PitchCorrector() = default;

Key PitchCorrector::getKeyFromParameter (int index) noexcept
{
    static const std::array<Key, 12> keys = []
    {
        std::array<Key, 12> table{};
        // Keys 16 to 27 give the converter roots 36 to 47.
        for (int i = 0; i < 12; ++i)
            table[static_cast<size_t> (i)] = 16 + i;
        return table;
    }();
    return keys[static_cast<size_t> (std::clamp (index, 0, 11))];
}

Scale PitchCorrector::getScaleFromParameter (int index) noexcept
{
    static const std::array<Scale, 3> scales{PitchConverter::major, PitchConverter::naturalMinor,
                                             PitchConverter::harmonicMinor};
    return scales[static_cast<size_t> (std::clamp (index, 0, 2))];
}

int PitchCorrector::getLatencySamples() const noexcept
{
    return pitchShifter != nullptr ? pitchShifter->getLatencySamples() : 0;
}

void PitchCorrector::prepare (const juce::dsp::ProcessSpec& spec)
{
    pitchShifter = std::make_unique<PitchShifter>();
    pitchShifter->prepare (spec);

    pitchDetector = std::make_unique<PitchDetector> (static_cast<size_t> (analysisSize),
                                                     static_cast<float> (static_cast<int> (spec.sampleRate)));

    converter.setKeyAndScale (key, scale);
    analysisBuffer.setSize (1, analysisSize, false, true, false); // the voice is mono
    analysisWritePosition = std::clamp (analysisWritePosition, 0, analysisSize);

    maximumBlockSize = spec.maximumBlockSize;
    shiftSmoother.reset (static_cast<int> (std::floor (0.035 * spec.sampleRate)));
    // The shift starts at zero, so the voice glides from unison to its first interval.
    shiftSmoother.setCurrentAndTargetValue (0.0f);
}

float PitchCorrector::noteForFrequency (float frequencyHz, float centsOffset) noexcept
{
    // The negated comparison also catches NaN, which would pass a plain test for zero or less.
    if (! (frequencyHz > 0.0f) || ! std::isfinite (frequencyHz))
        return 0.0f;

    auto f = frequencyHz;
    // A positive offset lowers the reading: 440 Hz with 100 cents reads as 68, not 69.
    if (centsOffset != 0.0f)
        f *= std::pow (2.0f, -centsOffset / 1200.0f);
    return 12.0f * std::log2 (f / 440.0f) + 69.0f;
}

float PitchCorrector::computeShiftSemitones (float frequencyHz) noexcept
{
    // Key and scale are public and may have changed since the last chunk, so they are loaded again
    // here.
    converter.setKeyAndScale (key, scale);

    const auto note = noteForFrequency (frequencyHz, cents);
    const auto root = converter.getRoot();
    const auto sung = static_cast<int> (std::round (note));
    // The remainder of a negative number is negative, hence the second wrap: note 33 over root 36
    // gives -3, then 9.
    const auto sungDegree = ((sung - root) % 12 + 12) % 12;
    const auto snappedDegree = converter.nearestDegree (sungDegree);
    const auto snapped = sung + (snappedDegree - sungDegree);

    if (converter.getScaleDegrees().empty())
        return interval; // no scale to follow: a plain transposition

    const auto steps = static_cast<int> (interval);
    const auto target = ((snapped + steps - root) % 12 + 12) % 12;
    auto chosen = converter.nearestDegree (target);

    // In harmonic minor the third above the leading tone is the minor third (to the
    // second degree), not the major third the raised seventh would suggest.
    if (steps == 4 && converter.getScale() == PitchConverter::harmonicMinor && snappedDegree == 11)
        chosen = 2;

    // Only the correction to the target is added, so a fractional part of the interval survives.
    // In C natural minor, note 60 with interval 4 has target 4, which snaps to 3, and the shift is
    // 3.
    return interval + static_cast<float> (chosen - target);
}

void PitchCorrector::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // A zero block size would also keep the loop below from advancing.
    if (pitchDetector == nullptr || pitchShifter == nullptr || maximumBlockSize == 0)
        return;

    // A block longer than promised is taken in pieces the shifter was sized for.
    auto& whole = context.getOutputBlock();
    for (size_t start = 0; start < whole.getNumSamples(); start += maximumBlockSize)
        processChunk (whole.getSubBlock (start, std::min (maximumBlockSize, whole.getNumSamples() - start))
                          .getSingleChannelBlock (0));
}

void PitchCorrector::processChunk (juce::dsp::AudioBlock<float> block) noexcept
{
    const auto numSamples = static_cast<int> (block.getNumSamples());

    if (numSamples > 0 && analysisWritePosition < analysisSize)
    {
        const auto count = std::min (numSamples, analysisSize - analysisWritePosition);
        const auto* source = block.getChannelPointer (0);
        auto* destination = analysisBuffer.getWritePointer (0, analysisWritePosition);
        juce::FloatVectorOperations::copy (destination, source, count);
        // Cleaned in the copy, because one non-finite sample would spread through the detector's
        // transform to the whole frame.
        NonFinite::silence (destination, count);
        analysisWritePosition += count;
    }

    if (analysisWritePosition >= analysisSize)
    {
        detectedFrequency = pitchDetector->getPitch (analysisBuffer.getReadPointer (0));
        analysisWritePosition = 0;
    }

    shiftSmoother.setTargetValue (computeShiftSemitones (detectedFrequency));
    // The smoother advances by the whole chunk at once, so a chunk has a single shift.
    shiftSmoother.skip (numSamples);

    // Tested only after the analysis, so pitch and shift stay current while the voice is silent.
    if (bypassed)
    {
        block.clear();
        return;
    }

    // Twelve semitones double the ratio; it is set first so that this chunk already moves towards
    // it.
    pitchShifter->setPitchRatio (std::pow (2.0f, shiftSmoother.getCurrentValue() / 12.0f));
    pitchShifter->process (juce::dsp::ProcessContextReplacing<float> (block));
}
