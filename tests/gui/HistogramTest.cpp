/*
 * Paints a level history display without a window and checks the paths it keeps, the recorded
 * drawing operations and, for the gain reduction line at the top, rendered pixels. The fixture
 * gives each layer its own colour, so a test finds a layer among the recorded operations by
 * colour. Small helpers take a path apart into elements or end points, which are compared with
 * coordinates worked out by hand. Several tests change a setting or write a value and must paint
 * again before they read the display's paths. The last test calls the path builder directly and
 * counts allocations.
 */
#include "GuiTestSupport.h"
#include "RecordingGraphics.h"
#include "gui/widgets/Histogram.h"
#include "tests/support/RealtimeGuard.h"

#include <cmath>
#include <limits>

namespace
{
using Gui::Meters::Histogram;
using GuiTests::argbAt;
using GuiTests::fillsOfColour;
using GuiTests::recordPaint;
using GuiTests::render;

// 72 rows over a 60 dB range make 1.2 px per dB. The transfer curve's expected points and the
// sampled pixel columns are literals for this size, so a new size means working them out again.
constexpr int W = 159, H = 72; // the advanced dynamics page's history

// Holds just the coordinates its type uses: one point for a move or line, two for a quadratic,
// three for a cubic (both control points, then the end) and none for a close.
struct PathElement
{
    juce::Path::Iterator::PathElementType type;
    std::vector<juce::Point<float>> points;
};

std::vector<PathElement> elementsOf (const juce::Path& path)
{
    std::vector<PathElement> elements;
    juce::Path::Iterator it (path);
    while (it.next())
    {
        // The iterator overwrites its type and coordinates on each next(), so they are copied out
        // before the loop goes on.
        PathElement e{it.elementType, {}};
        switch (it.elementType)
        {
        case juce::Path::Iterator::startNewSubPath:
        case juce::Path::Iterator::lineTo:
            e.points = {{it.x1, it.y1}};
            break;
        case juce::Path::Iterator::quadraticTo:
            e.points = {{it.x1, it.y1}, {it.x2, it.y2}};
            break;
        case juce::Path::Iterator::cubicTo:
            e.points = {{it.x1, it.y1}, {it.x2, it.y2}, {it.x3, it.y3}};
            break;
        case juce::Path::Iterator::closePath:
            break;
        }
        elements.push_back (e);
    }
    return elements;
}

/** The end points of a trace (moves and lines), in order. */
std::vector<juce::Point<float>> tracePoints (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    // Curves and closes are passed over, so the count for a closed area is its trace plus its
    // corners. A move or line has one point, which front() returns.
    for (auto& e : elementsOf (path))
        if (e.type == juce::Path::Iterator::startNewSubPath || e.type == juce::Path::Iterator::lineTo)
            points.push_back (e.points.front());
    return points;
}

// As a macro it makes gtest report the line of the caller. The do/while lets it stand as the
// single statement of a loop. `actual` is evaluated twice, so pass an expression without side
// effects.
#define EXPECT_POINT_NEAR(actual, ex, ey)                                                                              \
    do                                                                                                                 \
    {                                                                                                                  \
        EXPECT_NEAR ((actual).x, (ex), 0.01f);                                                                         \
        EXPECT_NEAR ((actual).y, (ey), 0.01f);                                                                         \
    } while (false)

class HistoryDisplay : public ::testing::Test
{
protected:
    HistoryDisplay()
    {
        // Setting the size also gives each history its W slots. gtest builds a new fixture for
        // each test, so no test sees values written by another.
        h.setSize (W, H);
        // Colours that no other drawing uses, so each layer can be told apart.
        h.inputFillColour = juce::Colour (0xff102030);
        h.outputFillColour = juce::Colour (0xff405060);
        h.gainReductionColour = juce::Colour (0xff00e000);
        h.curveColour = juce::Colour (0xffe000e0);
        h.thresholdColour = juce::Colour (0xff0000f0);
        h.labelColour = juce::Colour (0xfff0f000);
        h.gridColour = juce::Colour (0xff00f0f0);
    }

    static void fill (Histogram::History& history, float value)
    {
        // As many writes as there are slots, so no earlier value remains.
        for (std::size_t i = 0; i < history.getSize(); ++i)
            history.write (value);
    }

    Histogram h;
};
} // namespace

TEST_F (HistoryDisplay, HistoriesFollowTheWidthAndAFlatTraceFillsNothing)
{
    EXPECT_EQ (h.inputHistory.getSize(), (std::size_t) W);
    EXPECT_EQ (h.gainReductionHistory.getSize(), (std::size_t) W);
    EXPECT_EQ (h.outputHistory.getSize(), (std::size_t) W);

    juce::Path scratch;
    // The returned area and the scratch path are separate results: with a flat history the area is
    // empty, while the scratch path still receives one point per column.
    EXPECT_TRUE (Histogram::buildPath (scratch, h.inputHistory, h.getLocalBounds().toFloat()).isEmpty());
    EXPECT_EQ (tracePoints (scratch).size(), (std::size_t) W) << "the flat line is still traced";

    const auto ops = recordPaint (h);
    EXPECT_TRUE (fillsOfColour (ops, h.inputFillColour).empty());
    EXPECT_TRUE (fillsOfColour (ops, h.outputFillColour).empty());
    EXPECT_TRUE (fillsOfColour (ops, h.outputFillColour.darker (0.2f)).empty());

    Histogram narrow;
    narrow.setSize (0, H);
    EXPECT_EQ (narrow.inputHistory.getSize(), (std::size_t) 1) << "a width of 0 still leaves one slot";
    narrow.inputHistory.write (-3.0f);
}

TEST_F (HistoryDisplay, TheNewestValueIsAtTheRightEdgeAndTheAreaClosesAlongTheBottom)
{
    // The expected mapping, worked out apart from the display's own code: 0 dB is y 0, -60 dB is y
    // 72, and -30 dB is y 36.
    const auto yOf = [] (float v) { return (float) H + (0.0f - (float) H) * (v + 60.0f) / 60.0f; };
    // Each column gets a value of its own, from -0.3 dB at x 0 to -47.7 dB at x 158. Neighbours
    // differ by 0.36 px, far more than the 0.01 tolerance, so a shift by one column or a reversed
    // order fails.
    for (int v = 1; v <= W; ++v)
        h.inputHistory.write ((float) -v * 0.3f);

    juce::Path scratch;
    const auto area = Histogram::buildPath (scratch, h.inputHistory, h.getLocalBounds().toFloat());
    auto points = tracePoints (scratch);
    ASSERT_EQ (points.size(), (std::size_t) W);
    for (int x = 0; x < W; ++x)
        EXPECT_POINT_NEAR (points[(size_t) x], (float) x, yOf ((float) -(x + 1) * 0.3f));

    const auto outline = tracePoints (area);
    // The two extra points are the bottom corners. The trace ends at x 158 but the right corner is
    // at x 159, the full width.
    ASSERT_EQ (outline.size(), (std::size_t) W + 2);
    EXPECT_POINT_NEAR (outline[(size_t) W], (float) W, (float) H);
    EXPECT_POINT_NEAR (outline[(size_t) W + 1], 0.0f, (float) H);
    EXPECT_EQ (elementsOf (area).back().type, juce::Path::Iterator::closePath);

    // One more write scrolls by a column: the second value is now the oldest.
    h.inputHistory.write (-50.0f);
    Histogram::buildPath (scratch, h.inputHistory, h.getLocalBounds().toFloat());
    points = tracePoints (scratch);
    EXPECT_POINT_NEAR (points.front(), 0.0f, yOf (-0.6f));
    EXPECT_POINT_NEAR (points.back(), (float) W - 1.0f, yOf (-50.0f));

    // The paint fills the input and the output areas and outlines the output.
    fill (h.outputHistory, -30.0f);
    // Ends the output on a value unlike the input's last one: -20 dB is y 24 and -50 dB is y 60.
    // The scratch path check at the end can therefore tell which trace was built last.
    h.outputHistory.write (-20.0f);
    const auto ops = recordPaint (h);
    EXPECT_EQ (fillsOfColour (ops, h.inputFillColour).size(), 1u);
    EXPECT_EQ (fillsOfColour (ops, h.outputFillColour).size(), 1u);
    EXPECT_EQ (fillsOfColour (ops, h.outputFillColour.darker (0.2f)).size(), 1u);
    // After a paint the scratch path holds the output trace.
    EXPECT_POINT_NEAR (tracePoints (h.scratchPath).back(), (float) W - 1.0f, yOf (-20.0f));
}

TEST_F (HistoryDisplay, NoGainReductionDrawsTheHalfTransparentTopLineAndOneDipDrawsTheTrace)
{
    // The same colour at half alpha marks the resting line, and the opaque colour marks the trace,
    // so one colour lookup tells which of the two was drawn.
    const auto lineColour = h.gainReductionColour.withAlpha ((juce::uint8) 0x80);

    auto ops = recordPaint (h);
    const auto topLine = fillsOfColour (ops, lineColour);
    ASSERT_EQ (topLine.size(), 1u);
    // The line is 2 px thick and centred on y 0, inset by 2 px at both ends, so it runs from x 2
    // to x 157 and only its lower half falls inside the component.
    EXPECT_NEAR (topLine[0].bounds.getX(), 2.0f, 0.01f);
    EXPECT_NEAR (topLine[0].bounds.getRight(), (float) W - 2.0f, 0.01f);
    EXPECT_NEAR (topLine[0].bounds.getCentreY(), 0.0f, 0.01f);
    EXPECT_NEAR (topLine[0].bounds.getHeight(), 2.0f, 0.01f);
    EXPECT_TRUE (fillsOfColour (ops, h.gainReductionColour).empty());

    // In pixels, without the background drawing: the top row is the line's colour at half
    // alpha (at x 80 under the curve panel's faint shade too); the row below is untouched.
    h.backgroundDark.reset();
    const auto image = render (h);
    // The shade is black at alpha 0x0d laid over the line. The transfer curve spans x 15.9 to 106,
    // so x 80 lies within its range and x 130 beyond it.
    const auto shaded = lineColour.overlaidWith (juce::Colour (0x0d000000)).getARGB();
    EXPECT_TRUE (GuiTests::near (argbAt (image, 80, 0), shaded, 2))
        << QOR_ARGB (argbAt (image, 80, 0)) << " vs " << QOR_ARGB (shaded);
    EXPECT_TRUE (GuiTests::near (argbAt (image, 130, 0), lineColour.getARGB(), 2)) << QOR_ARGB (argbAt (image, 130, 0));
    EXPECT_EQ (argbAt (image, 130, 2), 0u);

    // One −6 dB value switches to the 1-px trace, which dips at its column.
    constexpr int dipColumn = 50;
    // W writes replace the whole history, oldest first, so the loop index is also the column where
    // the value is drawn.
    for (int x = 0; x < W; ++x)
        h.gainReductionHistory.write (x == dipColumn ? -6.0f : 0.0f);
    ops = recordPaint (h);
    EXPECT_TRUE (fillsOfColour (ops, lineColour).empty());
    EXPECT_EQ (fillsOfColour (ops, h.gainReductionColour).size(), 1u);
    const auto points = tracePoints (h.gainReductionPath);
    ASSERT_EQ (points.size(), (std::size_t) W);
    // No reduction sits at y 1.2 instead of 0, so the scale covers 70.8 px. At -6 dB the trace is
    // 54/60 of the way up: 72 - 63.72 = 8.28.
    const auto dipY = (float) H + (1.2f - (float) H) * 54.0f / 60.0f;
    for (int x = 0; x < W; ++x)
        EXPECT_POINT_NEAR (points[(size_t) x], (float) x, x == dipColumn ? dipY : 1.2f);
}

TEST_F (HistoryDisplay, TransferCurveHasItsCornerAtTheThresholdPoint)
{
    h.threshold = -20.0f;
    h.knee = 1.0f;
    h.ratio = 5.0f;
    auto ops = recordPaint (h);
    EXPECT_EQ (fillsOfColour (ops, h.curveColour).size(), 1u);

    // A is -60 dB in and out. PT is the threshold: -20 dB is y 24, and two thirds of the way from
    // x 15.9 to 106 is x 75.97. PE is 0 dB in: the 20 dB above the threshold become 4 at ratio 5,
    // giving -16 dB, which is y 19.2.
    const juce::Point<float> A (15.9f, 72.0f), PT (75.9667f, 24.0f), PE (106.0f, 19.2f);
    auto elements = elementsOf (h.curvePath);
    ASSERT_EQ (elements.size(), 4u);
    EXPECT_EQ (elements[0].type, juce::Path::Iterator::startNewSubPath);
    EXPECT_POINT_NEAR (elements[0].points[0], A.x, A.y);
    EXPECT_EQ (elements[1].type, juce::Path::Iterator::lineTo);
    EXPECT_POINT_NEAR (elements[1].points[0], PT.x, PT.y); // knee start on PT
    EXPECT_EQ (elements[2].type, juce::Path::Iterator::cubicTo);
    for (auto& p : elements[2].points) // both control points and the knee end on PT
        EXPECT_POINT_NEAR (p, PT.x, PT.y);
    EXPECT_EQ (elements[3].type, juce::Path::Iterator::lineTo);
    EXPECT_POINT_NEAR (elements[3].points[0], PE.x, PE.y);

    // A sharp corner: the slope changes at PT.
    const auto before = (PT - A), after = (PE - PT);
    // The two slopes are about -0.67 and -0.16 radians, a difference of 0.52. That is just over
    // the limit, so a lower ratio or another threshold may need a new bound.
    EXPECT_GT (std::abs (std::atan2 (before.y, before.x) - std::atan2 (after.y, after.x)), 0.5f);

    // A wider knee moves its ends off PT along both lines, keeping PT as control point.
    h.knee = 6.0f;
    // The recorded operations are not needed here; the paint is made so that curvePath follows the
    // new knee.
    recordPaint (h);
    elements = elementsOf (h.curvePath);
    ASSERT_EQ (elements.size(), 4u);
    EXPECT_GT (elements[1].points[0].getDistanceFrom (PT), 0.5f);
    EXPECT_GT (elements[2].points[2].getDistanceFrom (PT), 0.5f);
    EXPECT_POINT_NEAR (elements[2].points[0], PT.x, PT.y);
    EXPECT_LT (elements[1].points[0].x, PT.x);
    EXPECT_GT (elements[2].points[2].x, PT.x);
}

TEST_F (HistoryDisplay, GridLabelsReadInWholeDecibelsBelowTheirLines)
{
    std::vector<juce::String> labels;
    for (auto level : Histogram::gridLevels)
        labels.push_back (Histogram::gridLabel (level));
    EXPECT_EQ (labels, (std::vector<juce::String>{"-12dB", "-24dB", "-36dB", "-48dB"}));

    const auto ops = recordPaint (h);
    std::vector<float> glyphRows;
    int glyphs = 0;
    for (auto& op : ops)
        if (op.kind == GuiTests::DrawOp::Kind::glyph && op.fill.colour == h.labelColour)
        {
            ++glyphs;
            // Glyphs within a pixel of the previous row belong to the same label. This counts on
            // each label's glyphs being drawn together, since alternating between labels would add
            // extra rows.
            if (glyphRows.empty() || std::abs (glyphRows.back() - op.bounds.getY()) > 1.0f)
                glyphRows.push_back (op.bounds.getY());
        }
    EXPECT_EQ (glyphs, 20); // four labels of five characters, none cut short
    ASSERT_EQ (glyphRows.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        const auto lineY = Histogram::levelToY (Histogram::gridLevels[i], (float) H);
        EXPECT_GT (glyphRows[i], lineY) << "the label's baseline hangs below its line";
        EXPECT_LT (glyphRows[i], lineY + 10.0f);
    }
    EXPECT_EQ (fillsOfColour (ops, h.gridColour).size(), 4u);
}

TEST_F (HistoryDisplay, UnusableSettingsAndReadingsDrawNoCurveAndNoInfinities)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        float threshold, knee, ratio;
    };
    // Each case spoils one setting and leaves the other two usable, so a failure points at the
    // check for that setting. The name appears in the failure message through SCOPED_TRACE.
    const Case cases[] = {
        {"ratio 0 before the compressor's first block", -20.0f, 1.0f, 0.0f},
        {"ratio below 1", -20.0f, 1.0f, 0.5f},
        {"ratio NaN", -20.0f, 1.0f, nan},
        {"ratio infinite", -20.0f, 1.0f, inf},
        {"threshold NaN", nan, 1.0f, 4.0f},
        {"knee NaN", -20.0f, nan, 4.0f},
        {"knee infinite", -20.0f, inf, 4.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        h.threshold = c.threshold;
        h.knee = c.knee;
        h.ratio = c.ratio;
        const auto ops = recordPaint (h);
        // The path itself must be empty, not merely left undrawn.
        EXPECT_TRUE (h.curvePath.isEmpty());
        EXPECT_TRUE (fillsOfColour (ops, h.curveColour).empty());
        for (auto& op : ops)
            ASSERT_TRUE (std::isfinite (op.bounds.getX()) && std::isfinite (op.bounds.getBottom()));
        render (h);
    }

    // Readings that are not numbers draw as silence and no reduction.
    h.threshold = nan;
    fill (h.inputHistory, nan);
    fill (h.outputHistory, -inf);
    // A reading that is not a number counts as no reduction, so the half transparent top line is
    // expected below instead of the trace.
    fill (h.gainReductionHistory, nan);
    const auto ops = recordPaint (h);
    EXPECT_TRUE (fillsOfColour (ops, h.inputFillColour).empty());
    EXPECT_TRUE (fillsOfColour (ops, h.outputFillColour).empty());
    EXPECT_EQ (fillsOfColour (ops, h.gainReductionColour.withAlpha ((juce::uint8) 0x80)).size(), 1u);
    EXPECT_TRUE (fillsOfColour (ops, h.thresholdColour).empty());
    h.inputHistory.write (inf); // far above the top: drawn off the component, still finite
    for (auto& p : tracePoints ((recordPaint (h), h.scratchPath)))
        ASSERT_TRUE (std::isfinite (p.y));
}

TEST_F (HistoryDisplay, TracesReuseTheStorageSizedAtLayout)
{
    for (int x = 0; x < W; ++x)
        h.inputHistory.write (-60.0f + (float) (x % 40));
    juce::Path scratch, area;
    // JUCE stores a move or line as three floats and a close as one. The area needs 3 * 159 for
    // the trace, 6 for the corners and 1 to close, 484 in all, which fits in the 493 reserved
    // here.
    scratch.preallocateSpace (3 * W + 16);
    area.preallocateSpace (3 * W + 16);
    // This overload fills an area path owned by the caller, so both paths keep their storage
    // between calls. The first build happens before the guard exists and is not counted.
    Histogram::buildPath (scratch, area, h.inputHistory, h.getLocalBounds().toFloat());

    testsupport::RealtimeGuard guard;
    for (int i = 0; i < 3; ++i)
    {
        h.inputHistory.write (-10.0f * (float) i);
        ASSERT_TRUE (Histogram::buildPath (scratch, area, h.inputHistory, h.getLocalBounds().toFloat()));
    }
    // Disarmed before the result is reported, so that anything the expectation or its message
    // allocates stays out of the count.
    guard.disarm();
    EXPECT_EQ (guard.allocations(), 0) << guard.describe();
}
