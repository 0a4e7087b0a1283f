/*
 * Holds two compressor tuning tables as function-local statics, so each is built on its first call
 * and callers then share one read-only instance by reference.
 */
#include "dsp/dynamics/CompressorConstants.h"

#include <limits>

namespace
{
// Minus infinity dB is a linear gain of zero, so a range set to it never limits the reduction.
constexpr float noFloor = -std::numeric_limits<float>::infinity();
}

const CompressorConstants& CompressorConstants::mainPlugin() noexcept
{
    // Values are matched by position: styles, fast and slow times, the two auto scales, default
    // ratio, knee, range and shelf gain, then the range flag. Reordering the struct's fields would
    // shift them.
    static const CompressorConstants constants{
        {{
            // "Clean", "Analogue", "Tube", "Dynamic"
            {true, 6.0f, 32.0f, false, 0.0f, 0.0f, false, 0},
            {true, 8.0f, 24.0f, true, 6200.0f, 3.0f, false, 1},
            {true, 20.0f, 60.0f, true, 5500.0f, 4.0f, false, 2},
            {true, 10.0f, 24.0f, false, 0.0f, 0.0f, true, 0},
        }},
        {0.005f, 0.04f},
        {0.025f, 0.1f},
        1.0f,
        0.5f,
        5.0f,
        0.0f,
        noFloor,
        0.0f,
        true,
    };
    return constants;
}

const CompressorConstants& CompressorConstants::modulePlugins() noexcept
{
    static const CompressorConstants constants{
        {{
            {true, 5.0f, 12.0f, false, 0.0f, 0.0f, false, 0},
            {true, 7.0f, 6.0f, true, 6200.0f, 3.0f, false, 1},
            {true, 6.0f, 8.0f, true, 5500.0f, 4.0f, false, 2},
            // The module build has no constants of its own for "Dynamic": choosing it
            // keeps the previous style in force.
            {},
        }},
        {0.0001f, 0.04f},
        {0.025f, 0.07f},
        0.2f,
        0.1f,
        6.0f,
        24.0f,
        -60.0f,
        3.0f,
        false,
    };
    return constants;
}
