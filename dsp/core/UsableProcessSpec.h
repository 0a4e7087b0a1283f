#pragma once

#include <juce_dsp/juce_dsp.h>

#include <cmath>

/** Whether a processing spec is one effects can be built for: a finite sample rate a host
    can run (8 kHz to 768 kHz), a block and a channel. Units that size themselves from the
    rate (pitch shifters, convolvers, filters) are left unprepared for anything else. */
inline bool isUsable (const juce::dsp::ProcessSpec& spec) noexcept
{
    return std::isfinite (spec.sampleRate) && spec.sampleRate >= 8000.0 && spec.sampleRate <= 768000.0 &&
           spec.maximumBlockSize > 0 && spec.numChannels > 0;
}
