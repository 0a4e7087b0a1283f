#pragma once

#include <cstdint>
#include <vector>

/** A piano key number (1 is A0); its note number is key + 20. Only the pitch class
    matters to the harmony voices. */
using Key = int;

/** 1 major, -1 natural minor, 2 harmonic minor; any other value has no degrees. */
using Scale = std::int32_t;

/** Holds a key's root note and the degrees of a scale, and snaps pitch classes to the
    nearest degree. */
class PitchConverter
{
public:
    static constexpr Scale major = 1;
    static constexpr Scale naturalMinor = -1;
    static constexpr Scale harmonicMinor = 2;

    /** root = key + 20; the degree table of the scale (empty for unknown values).
        Never allocates: the degree storage is reserved on construction. */
    void setKeyAndScale (Key key, Scale newScale) noexcept;

    /** The scale degree nearest to x (0..11), by plain distance, ties to the lower
        degree; x itself when the scale has no degrees. */
    int nearestDegree (int x) const noexcept;

    int getRoot() const noexcept { return root; }
    Scale getScale() const noexcept { return scale; }
    const std::vector<int>& getScaleDegrees() const noexcept { return scaleDegrees; }

    PitchConverter() { scaleDegrees.reserve (7); }

private:
    int root = 0;
    Scale scale = major;
    std::vector<int> scaleDegrees;
};
