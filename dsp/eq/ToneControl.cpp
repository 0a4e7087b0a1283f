/*
 * Tilts up to two channels in place with two shelves of opposite gain. The process method reads
 * the shared tone once per block and redesigns both shelves only if it changed or prepare
 * invalidated them. Filter state survives a redesign and is cleared by prepare or reset.
 */
#include "dsp/eq/ToneControl.h"
#include "dsp/core/NoDenormals.h"

void ToneControl::prepare (const juce::dsp::ProcessSpec& spec)
{
    if (spec.sampleRate > 0.0)
        sampleRate = spec.sampleRate;
    coefficientsValid = false;
    filters.reset();
}

void ToneControl::reset()
{
    filters.reset();
}

// A tone of 6 gives the high shelf +6 dB and the low shelf -6 dB.
void ToneControl::updateCoefficients (float newTone) noexcept
{
    // At +-100 dB one side reaches silence; the designs keep such a shelf finite.
    const auto highGain = newTone > -100.0f ? BiquadDesign::gainFactorFromDb (newTone) : 0.0;
    const auto lowGain = newTone < 100.0f ? BiquadDesign::gainFactorFromDb (-newTone) : 0.0;

    filters.setSection (0, BiquadDesign::lowShelf (sampleRate, lowShelfHz, shelfQuality, lowGain), true);
    filters.setSection (1, BiquadDesign::highShelf (sampleRate, highShelfHz, shelfQuality, highGain), true);
    appliedTone = newTone;
    coefficientsValid = true;
}

void ToneControl::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    ScopedFlushToZero noDenormals;

    auto newTone = tone.load (std::memory_order_relaxed);
    // NaN compares unequal to everything, so unreplaced it would force a redesign in every block.
    if (! std::isfinite (newTone))
        newTone = 0.0f;
    if (! coefficientsValid || newTone != appliedTone)
        updateCoefficients (newTone);

    auto block = context.getOutputBlock();
    const auto numChannels = block.getNumChannels();
    const auto n = static_cast<int> (block.getNumSamples());
    if (numChannels == 0 || n == 0)
        return;

    filters.process (block.getChannelPointer (0), numChannels > 1 ? block.getChannelPointer (1) : nullptr, n);
    filters.clearIfNotFinite();
}
