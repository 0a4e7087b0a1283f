#include "gui/widgets/ReleaseCoefficient.h"

#include <cmath>

namespace Gui::Meters
{
float releaseCoefficient (float releaseSeconds, double sampleRate) noexcept
{
    if (! (sampleRate >= 1.0) || ! std::isfinite (sampleRate) || ! (releaseSeconds > 0.0f) ||
        ! std::isfinite (releaseSeconds))
        return 0.0f;
    // Rates beyond any real device are capped so the truncation stays in range.
    const auto wholeHertz = static_cast<int> (std::fmin (sampleRate, 1.0e7));
    const auto blocksPerSecond = static_cast<float> (wholeHertz) * (1.0f / 1024.0f);
    return std::exp (-1.0f / (releaseSeconds * blocksPerSecond));
}
} // namespace Gui::Meters
