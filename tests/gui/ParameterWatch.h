#pragma once

#include "GuiTestSupport.h"

#include "tests/support/HostWatch.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace GuiTests
{
using fixture::HostWatch;

/** Runs the message loop until the condition holds (a generous bound: a loaded machine
    can hold a timer back for long). */
inline bool waitFor (const std::function<bool()>& condition)
{
    return runMessageLoopUntil (condition);
}

/** A parameter's plain value. */
inline float plain (const juce::RangedAudioParameter& p)
{
    return p.convertFrom0to1 (p.getValue());
}
} // namespace GuiTests
