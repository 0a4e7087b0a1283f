#include "gui/widgets/LevelMeters.h"

#include <cmath>

namespace Gui
{
namespace
{
/** An owner's value as a bar can use it: not finite counts as `fallback`, then limited
    to -60..0 dB. A NaN would otherwise slip through the limit and reach the bar's
    rectangle. */
float limited (float value, float fallback) noexcept
{
    return std::isfinite (value) ? juce::jlimit (Meters::floorDb, 0.0f, value) : fallback;
}

/** A release factor as a one-pole can use it: 0..1, anything else as 0 (no release). */
float safeCoefficient (float c) noexcept
{
    return std::isfinite (c) ? juce::jlimit (0.0f, 1.0f, c) : 0.0f;
}

void fillTrack (juce::Graphics& g, float width, float height, juce::Colour colour)
{
    g.setColour (colour);
    g.fillRoundedRectangle (0.0f, 0.0f, std::fmax (width, 0.0f), height, 3.0f);
}

/** An edge position as the drawn picture resolves it: a bar that moved less than this
    draws the same pixels. */
int edgeKey (float y) noexcept
{
    return std::isfinite (y) ? juce::roundToInt (y * 512.0f) : std::numeric_limits<int>::min() + 1;
}

/** The one-pole step a paint applies: rises (for a reduction, deepening) show at once.
    A release within a thousandth of a dB of its target (far below a pixel) lands on it,
    so a bar comes to rest instead of creeping by rounding steps for ever. */
float released (float shown, float target, float c, bool fallsBack) noexcept
{
    if (! fallsBack)
        return target;
    const auto next = shown * c + target * (1.0f - c);
    return std::abs (next - target) < 1.0e-3f ? target : next;
}

bool holdRunsOut (int& counter) noexcept
{
    if (counter++ >= Meters::holdPaints - 1)
    {
        counter = 0;
        return true;
    }
    return false;
}
} // namespace

LinearGainMeter::LinearGainMeter()
{
    setOpaque (true);
    setInterceptsMouseClicks (false, false);
}

juce::Range<float> LinearGainMeter::barSpan (float levelDb, float height) noexcept
{
    const auto bottom = std::fmax (height - 6.0f, 0.0f) + 3.0f;
    const auto top = bottom - (levelDb - Meters::floorDb) * (bottom - 3.0f) / -Meters::floorDb;
    return {top, bottom};
}

void LinearGainMeter::paint (juce::Graphics& g)
{
    under.paint (*this, g);
    const auto h = static_cast<float> (getHeight());
    fillTrack (g, meterWidth, h, backgroundColour);

    level = limited (level, Meters::floorDb);

    displayLevel = released (displayLevel, level, safeCoefficient (releaseCoefficient), displayLevel > level);

    if (displayLevel > peakLevel)
    {
        peakLevel = displayLevel;
        peakHoldCounter = 0;
    }
    else if (holdRunsOut (peakHoldCounter))
    {
        peakLevel = Meters::floorDb;
    }

    const auto span = barSpan (displayLevel, h);
    drawnTop = span.getLength() > 0.0f ? edgeKey (span.getStart()) : std::numeric_limits<int>::max();
    if (span.getLength() > 0.0f)
    {
        g.setColour (barColour);
        g.fillRoundedRectangle (barX, span.getStart(), 2.0f, span.getLength(), 2.0f);
    }
}

LinearGainReductionMeter::LinearGainReductionMeter()
{
    setOpaque (true);
    setInterceptsMouseClicks (false, false);
}

float LinearGainReductionMeter::barLength (float reductionDb, float height) const noexcept
{
    // A full scale that is not a reduction would divide by zero or turn the bar around.
    if (! (fullScaleReduction < 0.0f) || ! std::isfinite (fullScaleReduction))
        return 0.0f;
    return juce::jmin (reductionDb * height / fullScaleReduction, std::fmax (height - 6.0f, 0.0f));
}

void LinearGainReductionMeter::paint (juce::Graphics& g)
{
    under.paint (*this, g);
    const auto h = static_cast<float> (getHeight());
    fillTrack (g, meterWidth, h, backgroundColour);

    gainReduction = limited (gainReduction, 0.0f);

    displayGainReduction = released (displayGainReduction, gainReduction, safeCoefficient (releaseCoefficient),
                                     gainReduction > displayGainReduction);

    // The hold follows the raw value, so a single deep block is read out in full.
    if (maxGainReduction > gainReduction)
    {
        maxGainReduction = gainReduction;
        peakHoldCounter = 0;
    }
    else if (holdRunsOut (peakHoldCounter))
    {
        maxGainReduction = 0.0f;
    }

    const auto length = barLength (displayGainReduction, h);
    drawnLength = length > 0.0f ? edgeKey (length) : 0;
    if (length > 0.0f)
    {
        g.setColour (barColour);
        g.fillRoundedRectangle (barX, 3.0f, 2.0f, length, 3.0f);
    }
}

bool LinearGainMeter::needsRepaint() const noexcept
{
    const auto target = limited (level, Meters::floorDb);
    const auto next = released (displayLevel, target, safeCoefficient (releaseCoefficient), displayLevel > target);
    // A held peak above the bar is still counting down to its release: the count runs
    // at paints, so they go on until the hold has let go.
    if (next > peakLevel || peakLevel > next)
        return true;
    const auto span = barSpan (next, static_cast<float> (getHeight()));
    const auto top = span.getLength() > 0.0f ? edgeKey (span.getStart()) : std::numeric_limits<int>::max();
    return top != drawnTop;
}

bool LinearGainMeter::repaintIfChanged()
{
    if (! needsRepaint())
        return false;
    repaint();
    return true;
}

bool LinearGainReductionMeter::needsRepaint() const noexcept
{
    const auto target = limited (gainReduction, 0.0f);
    const auto next =
        released (displayGainReduction, target, safeCoefficient (releaseCoefficient), target > displayGainReduction);
    // The held depth follows the raw value; one deeper than it is counting down.
    if (maxGainReduction != target)
        return true;
    const auto length = barLength (next, static_cast<float> (getHeight()));
    return (length > 0.0f ? edgeKey (length) : 0) != drawnLength;
}

bool LinearGainReductionMeter::repaintIfChanged()
{
    if (! needsRepaint())
        return false;
    repaint();
    return true;
}
} // namespace Gui
