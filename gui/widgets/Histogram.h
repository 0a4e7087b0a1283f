#pragma once

#include "gui/widgets/Backdrop.h"
#include "params/ReadAllAfterWriteCircularBuffer.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui::Meters
{
/** The scrolling level history of a dynamics processor: the level entering it as a
    filled area, the level leaving it as a second area with an outline, the gain
    reduction as a line hanging from the top edge, a −60..0 dB grid, and over the left two
    thirds the static transfer curve with a dashed threshold line.

    The owner feeds it: one write into each history per tick, the current threshold,
    knee and ratio, the theme colours, then repaintIfChanged(). The histogram reads nothing else.
    Opaque: it paints over a copy of what lies under it (Backdrop). Message thread only. */
class Histogram : public juce::Component, public Gui::Backdrop::Owner
{
public:
    using History = ReadAllAfterWriteCircularBuffer<float>;

    Histogram();
    ~Histogram() override;

    void paint (juce::Graphics&) override;
    /** One history slot per pixel column (at least one); surviving values stay, the
        write index restarts at slot 0. Also sizes the paths, so paints reuse storage. */
    void resized() override;

    /** Turns a history into a trace over `bounds`: `scratch` receives the open trace
        line (the oldest value at the left edge, the newest at column width − 1), the
        result is the closed area under it, or an empty path for a flat trace. */
    static juce::Path buildPath (juce::Path& scratch, History& history, juce::Rectangle<float> bounds);
    /** The same into `area`, reusing its storage; false when the trace is flat. */
    static bool buildPath (juce::Path& scratch, juce::Path& area, const History& history,
                           juce::Rectangle<float> bounds);

    /** Where a level lands on a component `height` tall: −60 dB on the bottom edge, 0 dB
        on the top edge. */
    static float levelToY (float decibels, float height)
    {
        return height + (0.0f - height) * (decibels + 60.0f) / 60.0f;
    }
    /** The gain-reduction line's mapping, which keeps 0 dB just inside the top edge. */
    static float gainReductionToY (float decibels, float height)
    {
        return height + (1.2f - height) * (decibels + 60.0f) / 60.0f;
    }

    /** The transfer curve's corner points for a component of the given size; `valid` is
        false when threshold, knee or ratio cannot make a curve (not finite, ratio below 1). */
    struct CurvePoints
    {
        bool valid = false;
        juce::Point<float> start, kneeStart, threshold, kneeEnd, end;
    };
    static CurvePoints curvePoints (float thresholdDb, float kneeDb, float ratio, float width, float height);

    bool isDarkUI = true;

    History inputHistory{1, -60.0f};
    History gainReductionHistory{1, 0.0f};
    History outputHistory{1, -60.0f};

    float threshold = -60.0f;
    float knee = 1.0f;
    float ratio = 5.0f;

    juce::Path scratchPath;       // after a paint: the open outline of the output trace
    juce::Path gainReductionPath; // rebuilt at every paint
    juce::Path curvePath;         // rebuilt at every paint; empty when the curve is not drawable

    juce::Colour gridColour{0xb2ffffff};
    juce::Colour labelColour{0xb2ffffff};
    juce::Colour thresholdColour{0xff4c596a};
    juce::Colour curveColour{0xff4c596a};
    juce::Colour gainReductionColour{0xfff35b04};
    juce::Colour inputFillColour{0xb2ffffff};
    juce::Colour outputFillColour{0xffbfc8d4};

    juce::Font labelFont;

    std::unique_ptr<juce::Drawable> backgroundLight;
    std::unique_ptr<juce::Drawable> backgroundDark;

    /** Grid levels and their labels, in drawing order. */
    static constexpr float gridLevels[] = {-12.0f, -24.0f, -36.0f, -48.0f};
    static juce::String gridLabel (float level) { return juce::String (juce::roundToInt (level)) + "dB"; }

    /** Whether a paint now would draw other traces or another curve than the last paint:
        false once every history holds one flat value that was painted, with the same
        threshold, knee and ratio. Owners ask it after their tick's writes, so flat
        histories at rest are not repainted. */
    bool needsRepaint() const;
    /** Repaints when needsRepaint(); true when it did. */
    bool repaintIfChanged();

    Gui::Backdrop& backdrop() noexcept override { return under; }

private:
    Gui::Backdrop under;
    void buildGainReductionPath (float width, float height);

    /** What the last paint showed, as far as the tick can change it. */
    struct Painted
    {
        bool valid = false, flat = false;
        float input = 0.0f, reduction = 0.0f, output = 0.0f;
        float threshold = 0.0f, knee = 0.0f, ratio = 0.0f;
    };
    Painted painted;
    Painted current() const;

    juce::Path clipShape;
    juce::Path areaPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Histogram)
};

} // namespace Gui::Meters
