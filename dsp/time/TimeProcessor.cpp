/*
 * Runs a reverb and then a delay in place on each block, and routes parameter changes to them.
 * set() sorts a change in two steps: switches accept any value and return early, while the rest
 * must be finite before being scaled or clamped and forwarded.
 */
#include "dsp/time/TimeProcessor.h"

#include <algorithm>
#include <cmath>

TimeProcessor::TimeProcessor (const TimeConfig& config)
    : reverb (config)
    , delay (config)
{
}

void TimeProcessor::prepare (const juce::dsp::ProcessSpec& spec)
{
    reverb.prepare (spec);
    delay.prepare (spec);
}

void TimeProcessor::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // The block passes through unchanged and neither effect advances. The flag is read once per
    // call, so a switch made during a block counts from the next one.
    if (bypassed.load())
        return;
    // Both work on the same buffer, so the delay repeats the signal with its reverb.
    reverb.process (context);
    delay.process (context);
}

void TimeProcessor::reset()
{
    reverb.reset();
    delay.reset();
}

void TimeProcessor::set (TimeValue value, float newValue) noexcept
{
    const auto on = newValue != 0.0f; // a switch is on for anything but 0, NaN included

    // Switches first: they take any value.
    if (value == TimeValue::bypass)
        bypassed.store (on);
    else if (value == TimeValue::delayPingPong)
        delay.setPingPong (on);
    else if (value == TimeValue::delaySyncToBpm)
        delay.setSyncToBpm (on);
    // Leaves before the finite test, which would otherwise drop a switch set to NaN.
    if (value == TimeValue::bypass || value == TimeValue::delayPingPong || value == TimeValue::delaySyncToBpm)
        return;

    // A value that is not a number would poison filters and lines; such a change is dropped.
    if (! std::isfinite (newValue))
        return;

    switch (value)
    {
    case TimeValue::reverbType:
        // Clamping comes before the cast because converting a float outside the int range is
        // undefined. The cast truncates towards zero: 2.9 gives 2.
        reverb.setReverbType (static_cast<int> (std::clamp (newValue, -1.0f, 100.0f)));
        break;
    case TimeValue::reverbDamping:
        reverb.setDamping (newValue);
        break;
    case TimeValue::reverbRoomSize:
        reverb.setRoomSize (newValue);
        break;
    case TimeValue::reverbDiffusion:
        reverb.setDiffusion (newValue);
        break;
    case TimeValue::reverbDecay:
        reverb.setDecay (newValue);
        break;
    case TimeValue::reverbLevel:
        reverb.setMix (newValue / 100.0f);
        break;
    case TimeValue::reverbDuck:
        reverb.setDuck (newValue);
        break;
    case TimeValue::delayLevel:
        delay.setLevel (newValue / 100.0f);
        break;
    case TimeValue::delayTime:
        delay.setDelayTimeMs (newValue);
        break;
    case TimeValue::delayFeedback:
        delay.setFeedback (newValue / 100.0f);
        break;
    case TimeValue::delayWidth:
        // Maps -100..100 to 0..1, so 0 lands on 0.5.
        delay.setWidth ((newValue + 100.0f) / 200.0f);
        break;
    case TimeValue::delayDuck:
        delay.setDuck (newValue);
        break;
    case TimeValue::delaySyncNote:
        delay.setSyncNote (static_cast<int> (std::clamp (newValue, -1.0f, 100.0f)));
        break;
    // Already handled above; with no default label, a compiler can warn when a new value lacks a
    // case.
    case TimeValue::bypass:
    case TimeValue::delayPingPong:
    case TimeValue::delaySyncToBpm:
        break;
    }
}
