/*
 * Draws input, output and gain-reduction histories, one column per pixel, with a level grid, a
 * threshold line and a compressor curve over the left two thirds. resized() gives the histories
 * and paths their sizes; paint() walks each history from its read index and builds its path anew.
 * paint() also stores what it showed in `painted`, and repaintIfChanged() compares that with the
 * present state, so flat histories with unchanged settings cause no repaint.
 */
#include "Histogram.h"

#include "gui/laf/EmbeddedArt.h"
#include "gui/laf/FontOptions.h"
#include "gui/laf/UtilityFonts.h"

#include <cmath>

namespace Gui::Meters
{
namespace
{
// A level that is not a number draws as silence. Far-off values are pulled in to a
// range the rasteriser handles; they lie outside the component either way.
float sanitiseLevel (float decibels)
{
    return std::isfinite (decibels) ? juce::jlimit (-1000.0f, 1000.0f, decibels) : -60.0f;
}

// Gain reduction rests at 0 dB, not at the -60 dB floor, so a value that is not finite draws as no
// reduction.
float sanitiseGainReduction (float decibels)
{
    return std::isfinite (decibels) ? juce::jlimit (-1000.0f, 1000.0f, decibels) : 0.0f;
}

// Room for one move or line per column, plus the area's closing lines.
constexpr int coordinatesPerColumn = 3;
// The two closing lines take three floats each and the close marker one, so 16 is ample.
constexpr int closingCoordinates = 16;
} // namespace

Histogram::Histogram()
{
    // JUCE paints nothing behind an opaque component, so paint() must cover every pixel itself;
    // its call to under.paint() does that first.
    setOpaque (true);
    labelFont = Gui::FontOptions (Utility::getInterSemiBoldFont()).withPointHeight (7.0f).toFont();
    backgroundLight = Gui::EmbeddedArt::loadDrawable ("histogram_BG_svg");
    backgroundDark = Gui::EmbeddedArt::loadDrawable ("histogram_BG_DARK_svg");
}

Histogram::~Histogram() = default;

void Histogram::resized()
{
    // At least one column even at zero width: the path builders use size - 1 and flatHistory()
    // reads front(), which both need a non-empty history.
    const auto columns = (std::size_t) juce::jmax (1, getWidth());
    inputHistory.resize (columns, -60.0f);
    gainReductionHistory.resize (columns, 0.0f);
    outputHistory.resize (columns, -60.0f);

    // A width of 300 reserves 300 * 3 + 16 = 916 floats, so the paths built at each paint stay
    // within this storage.
    const auto coordinates = (int) columns * coordinatesPerColumn + closingCoordinates;
    for (auto* path : {&scratchPath, &gainReductionPath, &areaPath})
    {
        path->clear();
        path->preallocateSpace (coordinates);
    }
    curvePath.clear();
    curvePath.preallocateSpace (32);

    clipShape.clear();
    clipShape.addRoundedRectangle (0.0f, 0.0f, (float) getWidth(), (float) getHeight(), 8.0f);
}

// Leaves the open trace in `scratch`, for stroking, and the same trace closed along the bottom in
// `area`, for filling. Returns false with an empty area when there is nothing to fill.
bool Histogram::buildPath (juce::Path& scratch, juce::Path& area, const History& history, juce::Rectangle<float> bounds)
{
    scratch.clear();
    area.clear();

    const auto bottom = bounds.getBottom();
    const auto width = bounds.getWidth();
    // At a height of 120, -60 dB gives 120, -30 dB gives 60, 0 dB gives 0 and +6 dB gives -12,
    // above the component.
    const auto yOf = [bottom] (float v) { return bottom + (0.0f - bottom) * (sanitiseLevel (v) + 60.0f) / 60.0f; };

    const auto& data = history.getData();
    const auto size = data.size();
    // Clamped so that a read index past the end still starts inside the data; the walk then wraps
    // to 0.
    auto index = juce::jmin (history.getReadIndex(), size - 1);

    int x = 0;
    for (; (float) x < width; ++x)
    {
        const auto y = yOf (data[index]);
        if (x == 0)
        {
            scratch.startNewSubPath (0.0f, y);
            area.startNewSubPath (0.0f, y);
        }
        else
        {
            scratch.lineTo ((float) x, y);
            area.lineTo ((float) x, y);
        }
        index = index + 1 < size ? index + 1 : 0;
    }

    // A trace without height is flat, at whatever level, and gets no fill. The negated test would
    // also catch a NaN height.
    if (! (scratch.getBounds().getHeight() > 0.0f))
    {
        area.clear();
        return false;
    }

    const auto left = bounds.getX();
    area.lineTo (left + width, bottom);
    area.lineTo (left, bottom);
    area.closeSubPath();
    return true;
}

// Returns the filled area by value, empty for a flat trace. It allocates a new path at each call,
// which paint() avoids by reusing areaPath.
juce::Path Histogram::buildPath (juce::Path& scratch, History& history, juce::Rectangle<float> bounds)
{
    juce::Path area;
    buildPath (scratch, area, history, bounds);
    return area;
}

// The same walk as buildPath(), but the line stays open because it is only stroked.
void Histogram::buildGainReductionPath (float width, float height)
{
    gainReductionPath.clear();
    const auto& data = gainReductionHistory.getData();
    const auto size = data.size();
    auto index = juce::jmin (gainReductionHistory.getReadIndex(), size - 1);
    for (int x = 0; (float) x < width; ++x)
    {
        const auto y = gainReductionToY (sanitiseGainReduction (data[index]), height);
        if (x == 0)
            gainReductionPath.startNewSubPath (0.0f, y);
        else
            gainReductionPath.lineTo ((float) x, y);
        index = index + 1 < size ? index + 1 : 0;
    }
}

Histogram::CurvePoints Histogram::curvePoints (float thresholdDb, float kneeDb, float curveRatio, float width,
                                               float height)
{
    CurvePoints p;
    // A compressor that has not run yet reports ratio 0; y(T) / R would then be infinite.
    if (! std::isfinite (thresholdDb) || ! std::isfinite (kneeDb) || ! std::isfinite (curveRatio) || curveRatio < 1.0f)
        return p;

    // Far-off settings are pulled in to what the rasteriser handles; they lie outside
    // the component either way.
    const auto T = juce::jlimit (-1000.0f, 1000.0f, thresholdDb);
    const auto K = juce::jlimit (-1000.0f, 1000.0f, kneeDb);
    const auto R = curveRatio;
    // The threshold moves from xL at -60 dB to xR at 0 dB: at width 300 these are 30 and 200, so
    // -30 dB lands at x = 115.
    const auto xL = 0.1f * width;
    const auto xR = 2.0f * width / 3.0f;
    const auto yT = levelToY (T, height);

    p.start = {xL, height};
    p.threshold = {xL + (xR - xL) * (T + 60.0f) / 60.0f, yT};
    // The rise above the threshold shrinks with the ratio: with yT = 40, ratio 1 ends at the top
    // edge and ratio 4 at 40 - 10 = 30.
    p.end = {xR, yT - yT / R};

    // q1 and q2 are the furthest the knee reaches along each leg, and (K - 1) / 59 says how much
    // of that is used. A knee of 1 puts both ends on the threshold, a sharp corner; a knee of 60
    // puts them on q1 and q2. For T from -60 to 0 and K from 1 to 60 both fractions stay within 0
    // to 1.
    const auto q1 = p.start + (p.threshold - p.start) * ((T - K / 2.0f + 90.0f) / 89.5f);
    p.kneeStart = p.threshold + (q1 - p.threshold) * ((K - 1.0f) / 59.0f);
    const auto q2 = p.threshold + (p.end - p.threshold) * ((T + K / 2.0f + 59.5f) / 89.5f);
    p.kneeEnd = p.threshold + (q2 - p.threshold) * ((K - 1.0f) / 59.0f);

    const auto finite = [] (juce::Point<float> q) { return std::isfinite (q.x) && std::isfinite (q.y); };
    // The start and threshold points need no test of their own, as a value in them that is not
    // finite carries into the knee points.
    p.valid = finite (p.kneeStart) && finite (p.kneeEnd) && finite (p.end);
    return p;
}

namespace
{
/** True when every slot holds the same value (which lands in `value`). */
bool flatHistory (const Histogram::History& history, float& value)
{
    const auto& data = history.getData();
    value = data.front();
    // NaN equals nothing, itself included, so a history that holds one is never flat.
    for (const auto v : data)
        if (! (v == value))
            return false;
    return true;
}

bool same (float a, float b) noexcept
{
    // Without the NaN case a setting that stays NaN would differ from itself and cause a repaint
    // at every check.
    return a == b || (std::isnan (a) && std::isnan (b));
}
} // namespace

Histogram::Painted Histogram::current() const
{
    Painted p;
    p.valid = true;
    // Evaluation stops at the first history that isn't flat, leaving later values unread;
    // needsRepaint() compares them only when both states are flat.
    p.flat = flatHistory (inputHistory, p.input) && flatHistory (gainReductionHistory, p.reduction) &&
             flatHistory (outputHistory, p.output);
    p.threshold = threshold;
    p.knee = knee;
    p.ratio = ratio;
    return p;
}

bool Histogram::needsRepaint() const
{
    // A flat history looks the same from any read index, so comparing one value is enough. A
    // varied one may have moved on and is repainted without comparing.
    if (! painted.valid || ! painted.flat)
        return true;
    const auto now = current();
    return ! now.flat || ! same (now.input, painted.input) || ! same (now.reduction, painted.reduction) ||
           ! same (now.output, painted.output) || ! same (now.threshold, painted.threshold) ||
           ! same (now.knee, painted.knee) || ! same (now.ratio, painted.ratio);
}

bool Histogram::repaintIfChanged()
{
    if (! needsRepaint())
        return false;
    repaint();
    return true;
}

void Histogram::paint (juce::Graphics& g)
{
    painted = current();

    const auto W = (float) getWidth();
    const auto H = (float) getHeight();
    const juce::Rectangle<float> bounds (0.0f, 0.0f, W, H);

    // The picture behind the traces changes only with the theme: it joins the copy of
    // what lies under the history.
    under.paint (*this, g, isDarkUI ? 1 : 0,
                 [this, bounds] (juce::Graphics& background)
                 {
                     if (bounds.isEmpty() || clipShape.isEmpty())
                         return;
                     // Keeps the picture out of the rounded corners, where what lies under the
                     // component must stay visible.
                     background.reduceClipRegion (clipShape);
                     Gui::EmbeddedArt::draw (isDarkUI ? backgroundDark.get() : backgroundLight.get(), background,
                                             bounds);
                 });
    if (W <= 0.0f || H <= 0.0f || clipShape.isEmpty())
        return;
    g.reduceClipRegion (clipShape);

    if (buildPath (scratchPath, areaPath, inputHistory, bounds))
    {
        g.setColour (inputFillColour);
        g.fillPath (areaPath);
    }

    // Overwrites both shared paths, so the input's area must already be drawn.
    if (buildPath (scratchPath, areaPath, outputHistory, bounds))
    {
        g.setColour (outputFillColour);
        g.fillPath (areaPath);
        g.setColour (outputFillColour.darker (0.2f));
        g.strokePath (scratchPath,
                      juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    buildGainReductionPath (W, H);
    if (gainReductionPath.getBounds().getHeight() > 0.0f)
    {
        g.setColour (gainReductionColour);
        g.strokePath (gainReductionPath, juce::PathStrokeType (1.0f));
    }
    else
    {
        // A flat reduction trace is replaced by a half-transparent line along the top edge.
        g.setColour (gainReductionColour.withAlpha ((juce::uint8) 0x80));
        g.drawLine (2.0f, 0.0f, W - 2.0f, 0.0f, 2.0f);
    }

    g.setFont (labelFont);
    for (auto level : gridLevels)
    {
        const auto y = levelToY (level, H);
        g.setColour (gridColour);
        // The lines start at x = 30, leaving the space to their left for the labels.
        g.drawLine (30.0f, y, W, y, 1.0f);
        g.setColour (labelColour);
        g.drawText (gridLabel (level), juce::Rectangle<float> (0.0f, std::floor (y), 30.0f, 1.0f),
                    juce::Justification::horizontallyCentred, true);
    }

    if (std::isfinite (threshold))
    {
        const auto y = levelToY (juce::jlimit (-1000.0f, 1000.0f, threshold), H);
        const float dashes[] = {4.0f, 2.0f};
        g.setColour (thresholdColour);
        // drawDashedLine itself skips lines shorter than 0.1 px.
        g.drawDashedLine ({2.0f, y, W, y}, dashes, 2, 0.75f);
    }

    // The same two thirds as xR in curvePoints(), so the curve ends on this divider; change both
    // together.
    const auto panelRight = 2.0f * W / 3.0f;
    g.setColour (isDarkUI ? juce::Colour (0x0d000000) : juce::Colour (0x1a808080));
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, panelRight, H));
    g.setColour (curveColour.withAlpha ((juce::uint8) (isDarkUI ? 0x4c : 0x80)));
    g.drawLine (panelRight, 0.0f, panelRight, H, 1.0f);

    curvePath.clear();
    const auto p = curvePoints (threshold, knee, ratio, W, H);
    if (p.valid)
    {
        curvePath.startNewSubPath (p.start);
        curvePath.lineTo (p.kneeStart);
        // Both control points sit on the threshold, which pulls the bend towards the corner
        // without passing through it, unless the knee has closed to a point.
        curvePath.cubicTo (p.threshold, p.threshold, p.kneeEnd);
        curvePath.lineTo (p.end);
        g.setColour (curveColour);
        g.strokePath (curvePath, juce::PathStrokeType (1.2f));
    }
}

} // namespace Gui::Meters
