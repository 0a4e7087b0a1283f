#pragma once

#include "gui/widgets/Backdrop.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>

namespace Gui
{
/** A thin vertical level bar on a -60..0 dB scale. The owner writes `level` and calls
    repaintIfChanged(); every paint clamps the level, lets the drawn level fall with the
    release factor (rises show at once) and holds the highest drawn level for 60 paints.
    Opaque: it paints over a copy of what lies under it (Backdrop). */
class LinearGainMeter : public juce::Component, public Backdrop::Owner
{
public:
    LinearGainMeter();
    void paint (juce::Graphics&) override;
    void resized() override {}

    float level = -60.0f;
    float peakLevel = -60.0f;
    int peakHoldCounter = 0;
    float displayLevel = -60.0f;
    float releaseCoefficient = 0.0f;
    float releaseTime = 0.5f;
    float meterWidth = 6.0f;
    float barX = 2.0f;
    juce::Colour barColour{0xff4c596a};
    juce::Colour backgroundColour{0xffbbc5d4};

    /** The bar's vertical span, top and bottom, for a level already limited to -60..0 dB
        in a bar `height` pixels high: -60 dB is empty at the bottom, 0 dB reaches y 3. */
    static juce::Range<float> barSpan (float levelDb, float height) noexcept;

    /** Whether a paint now would draw anything other than the last paint did, or move the
        held peak: false for a bar resting where it was drawn. Owners ask it at each tick
        and repaint only then, so a meter at its floor costs nothing. */
    bool needsRepaint() const noexcept;
    /** Repaints when needsRepaint(); true when it did. */
    bool repaintIfChanged();

    Backdrop& backdrop() noexcept override { return under; }

private:
    Backdrop under;
    /** The drawn bar's top edge in 1/512 px (finer than any renderer draws an edge), or
        a value no bar has before the first paint. */
    int drawnTop = std::numeric_limits<int>::min();
};

/** A thin vertical gain-reduction bar hanging from the top. The owner writes
    `gainReduction` (0 or below) and calls repaintIfChanged(); every paint clamps it, lets
    the drawn reduction recover with the release factor (deeper reduction shows at once)
    and holds the deepest raw reduction for 60 paints. Opaque over a copy of what lies under
    it, as LinearGainMeter. */
class LinearGainReductionMeter : public juce::Component, public Backdrop::Owner
{
public:
    LinearGainReductionMeter();
    void paint (juce::Graphics&) override;
    void resized() override {}

    float gainReduction = 0.0f;
    float maxGainReduction = 0.0f;
    int peakHoldCounter = 0;
    float displayGainReduction = 0.0f;
    float releaseCoefficient = 0.8f;
    float meterWidth = 6.0f;
    float barX = 2.0f;
    float fullScaleReduction = -20.0f;
    juce::Colour barColour{0xff4c596a};
    juce::Colour backgroundColour{0xffbbc5d4};

    /** Length in pixels of the bar for a reduction already limited to -60..0 dB. */
    float barLength (float reductionDb, float height) const noexcept;

    /** As LinearGainMeter::needsRepaint: the bar's drawn length or the held depth would
        change. */
    bool needsRepaint() const noexcept;
    /** Repaints when needsRepaint(); true when it did. */
    bool repaintIfChanged();

    Backdrop& backdrop() noexcept override { return under; }

private:
    Backdrop under;
    int drawnLength = std::numeric_limits<int>::min();
};

namespace Meters
{
/** Paints a meter keeps its held value before it lets go of it. */
constexpr int holdPaints = 60;
/** Levels below this read as silence on every bar. */
constexpr float floorDb = -60.0f;
} // namespace Meters
} // namespace Gui
