/*
 * Turns a scale choice into semitone offsets above the root and snaps a pitch class to the closest
 * one; until setKeyAndScale has run with a known scale the list is empty and nearestDegree returns
 * its input.
 */
#include "dsp/pitch/PitchConverter.h"

#include <array>
#include <cstdlib>

void PitchConverter::setKeyAndScale (Key key, Scale newScale) noexcept
{
    static constexpr std::array<int, 7> majorDegrees{0, 2, 4, 5, 7, 9, 11};
    static constexpr std::array<int, 7> naturalMinorDegrees{0, 2, 3, 5, 7, 8, 10};
    static constexpr std::array<int, 7> harmonicMinorDegrees{0, 2, 3, 5, 7, 8, 11};

    root = key + 20;
    scale = newScale;
    scaleDegrees.clear();

    const std::array<int, 7>* degrees = nullptr;
    if (scale == major)
        degrees = &majorDegrees;
    else if (scale == naturalMinor)
        degrees = &naturalMinorDegrees;
    else if (scale == harmonicMinor)
        degrees = &harmonicMinorDegrees;

    if (degrees != nullptr)
        scaleDegrees.assign (degrees->begin(), degrees->end());
}

int PitchConverter::nearestDegree (int x) const noexcept
{
    if (scaleDegrees.empty())
        return x;

    auto best = scaleDegrees.front();
    // The strict comparison keeps the earlier, lower degree on a tie: in major, 1 lies between 0
    // and 2 and gives 0.
    for (const auto degree : scaleDegrees)
        if (std::abs (degree - x) < std::abs (best - x))
            best = degree;
    return best;
}
