#pragma once

namespace Gui::Meters
{
/** The per-tick release factor of a level bar: exp (-1 / (releaseSeconds * r)), r being the
    number of 1024-sample blocks per second at the sample rate (the rate truncated to whole
    hertz first, as every owner has always computed it). 0 (no release, the bar follows the
    level) below 1 Hz, which is what an unprepared processor reports, and for a release time
    that is not a positive finite number. */
float releaseCoefficient (float releaseSeconds, double sampleRate) noexcept;
} // namespace Gui::Meters
