/*
 * Runs a block through the EQ, the ladder and the output gain in series. Parameter changes wait in
 * the hand-over until prepare or process drains them, so the stages see new settings only between
 * blocks. Several settings drive more than one stage, which is why they are translated together in
 * one place.
 */
#include "dsp/fx/PhoneEffect.h"

PhoneEffect::PhoneEffect()
{
    eq.lowCutFrequency = 20.0f;
    eq.highCutFrequency = 20000.0f;
    eq.lowCutBypassed = true;
    eq.highCutBypassed = true;
    eq.midHighBypassed = false;
    eq.midHighPeak.quality = 8.0f;
    eq.midHighPeak.frequency = 2000.0f;
    eq.midHighPeak.gainDb = 0.0f;

    ladderFilter.setDrive (1.0f);
    ladderFilter.setCutoffFrequencyHz (10000.0f);
    ladderFilter.setResonance (0.0f);
    outputGain.setGainLinear (1.0f);
}

void PhoneEffect::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The settings handed over so far take effect now; the filters and the gain start
    // at them rather than ramping there in the first block.
    applyPendingSettings();
    eq.prepare (spec);
    ladderFilter.prepare (spec);
    ladderFilter.setMode (SaturatingLadder::Mode::LPF12);
    outputGain.prepare (spec);
    outputGain.setRampDurationSeconds (0.02);
}

void PhoneEffect::updateBandEdges() noexcept
{
    // Moves each edge linearly from the full range towards the narrow band. With centre 2000 Hz
    // and amount 50, low is about 430 Hz and high about 12378 Hz; at amount 0 the edges are 20 and
    // 20000 Hz and both cuts are bypassed.
    const auto a = bandAmount / 100.0f;
    const auto low = 20.0f + (centreFrequency / bandRatio - 20.0f) * a;
    const auto high = 20000.0f + (centreFrequency * bandRatio - 20000.0f) * a;
    eq.lowCutFrequency = low;
    eq.highCutFrequency = high;
    eq.lowCutBypassed = low <= 20.0f;
    eq.highCutBypassed = high >= 20000.0f;
}

void PhoneEffect::applyPendingSettings() noexcept
{
    handover.drain (
        [this] (std::size_t setting, float v)
        {
            switch (setting)
            {
            case levelPercent:
                bandAmount = v;
                updateBandEdges();
                break;
            case centreHz:
                centreFrequency = v;
                // The peak and the band edges share this centre, so both have to move with it.
                eq.midHighPeak.frequency = v;
                updateBandEdges();
                break;
            case dirtPercent:
                // Dirt 0 ... 100 maps to drive 1 ... 15, and the output drops 1 dB for each unit
                // of drive above 1: dirt 50 gives drive 8 and -7 dB.
                drive = 1.0f + 14.0f * v / 100.0f;
                ladderFilter.setDrive (drive);
                outputGain.setGainDecibels (1.0f - drive);
                break;
            case resonanceAmount:
                // One value sets two things: 6 gives a ladder resonance of 0.15 and a 6 dB peak in
                // the EQ.
                resonance = 0.3f * v / 12.0f;
                ladderFilter.setResonance (resonance);
                eq.midHighPeak.gainDb = v;
                break;
            default:
                break;
            }
        });
}

void PhoneEffect::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // Drained before the empty-block check, so a block without samples still takes up new
    // settings.
    applyPendingSettings();
    if (context.getOutputBlock().getNumSamples() == 0)
        return;
    eq.process (context);
    ladderFilter.process (context);
    outputGain.process (context);
}
