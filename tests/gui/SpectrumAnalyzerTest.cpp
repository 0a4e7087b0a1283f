// The EQ analyzer panel and the simple page's response curve: where the line and the
// spectrum land, what each line includes, the disabled look, and the band thumbs driven
// by real mouse events through a window's peer.
#include "GuiTestSupport.h"
#include "SettableHost.h"

#include "dsp/eq/EQ.h"
#include "gui/widgets/Attachments.h"
#include "gui/widgets/ResponseCurve.h"
#include "gui/widgets/SpectrumAnalyzer.h"
#include "processor/PluginProcessor.h"
#include "tests/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

// Checks the analyzer panel by painting it and then reading back its curve path, spectrum path and
// thumb bounds, which are compared with values worked out here. One fixture puts a scripted EQ and
// host behind the panel, so a test changes settings, feed or style and paints again. Its subclass
// adds a window for mouse events, and the parameter store shows what a drag or double click wrote.
// The last tests use real processors, where audio has to be processed before the feed or the
// applied settings can be read.
QOR_SCRATCH_DATA_HOME();

namespace
{
using Gui::SpectrumAnalyzer;
using Stream = SingleChannelSampleFifo<juce::AudioBuffer<float>>;

// The 86 rows of the analysis area are the panel height less a 19 pixel label strip, which is also
// why a 150 high panel gives 131. A thumb is 12 pixels high, so its top edge can travel 86 - 12 =
// 74 rows from +24 dB to -24 dB.
constexpr int panelWidth = 159, panelHeight = 105, areaHeight = 86, gainTravel = 74;

/** An EQ as the telemetry shows it, with settings, feed and style a test sets: its
    conversion of parameter values gives the scripted settings, whatever the values. */
class TestEq final : public Gui::EqReadings
{
public:
    TestEq() { settings.lowCutBypassed = true; } // flat: every gain 0, no cuts, no shelf

    Stream& analyzerFeed() const noexcept override { return feed; }
    EqFilterSettings appliedSettings() const noexcept override { return settings; }
    EqFilterSettings settingsFor (const EqValues&) const noexcept override { return settings; }
    double magnitudeAt (const EqFilterSettings& s, double f, bool includeStylePeaks) const noexcept override
    {
        // The real EQ formula is used both here and in expectedLine, so the line tests check the
        // column, level and pixel mapping and not the filter mathematics.
        return EQ::magnitudeAt (s, f, includeStylePeaks);
    }
    EQChoice currentStyle() const noexcept override { return style; }

    // Mutable because analyzerFeed is const yet hands out a non-const reference that the panel
    // drains. It has no usable block size until SetUp calls prepare.
    mutable Stream feed{0};
    // Read at each paint through the pointer in the context, so a test may assign to it between
    // two renders. Tests that run several cases return to the flat state by copying the settings
    // of a fresh TestEq.
    EqFilterSettings settings;
    EQChoice style = EQChoice::Classic;
};

using TestHost = fixture::SettableHost;

std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    // Only start and line points are collected. Closing a sub-path adds no point, so the count can
    // be compared directly with the number of columns.
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back (it.x1, it.y1);
    return points;
}

/** The line the panel must show for these settings: one point per column. */
std::vector<float> expectedLine (const EqFilterSettings& s, int width, int analysisHeight)
{
    std::vector<float> ys;
    for (int i = 0; i < width; ++i)
    {
        // Three decades from 20 Hz spread over the width, so column i stands for 20 * 1000^(i /
        // width). At width 159, column 90 is about 998 Hz, and the last column, 158, is about
        // 19.15 kHz, as 20 kHz itself would be one column further.
        const auto f = std::pow (10.0, (double) i / width * 3.0 + std::log10 (20.0));
        const auto m = EQ::magnitudeAt (s, f, false);
        // The floor of -100 dB also covers a magnitude of zero, whose logarithm would be minus
        // infinity and could not be turned into a pixel.
        const auto level = m > 0.0 ? juce::jmax (-100.0, 20.0 * std::log10 (m)) : -100.0;
        ys.push_back (Gui::EqCurvePanel::yForLevel ((float) level, analysisHeight));
    }
    return ys;
}

// A failed ASSERT here ends only this helper, and the calling test carries on. The size check
// comes first because the loop indexes ys by the point count.
void expectLine (const juce::Path& path, const std::vector<float>& ys)
{
    const auto points = pointsOf (path);
    ASSERT_EQ (points.size(), ys.size());
    for (size_t i = 0; i < points.size(); ++i)
    {
        // Columns are small whole numbers, which a float holds exactly, so x is compared without
        // tolerance; y comes from logarithms and gets a thousandth of a pixel.
        ASSERT_EQ (points[i].x, (float) i);
        ASSERT_NEAR (points[i].y, ys[i], 1.0e-3f) << "column " << i;
    }
}

/** The sliders an EQ page registers: per thumb one frequency and one gain slider,
    attached to the band's parameters (thumb 4's bound to nothing). */
struct PageSliders
{
    PageSliders (juce::AudioProcessorValueTreeState& apvts, SpectrumAnalyzer& analyzer, Params::Variant variant)
    {
        const auto& s = Params::sets.eq;
        // Indexed by thumb from 0, with frequency and gain in each pair. The two entries of a pair
        // are null together, so the loop tests only the first.
        const Params::ParameterRow* rows[SpectrumAnalyzer::numThumbs][2] = {{&s.lowPeakFreq, &s.lowPeakGain},
                                                                            {&s.lowMidFreq, &s.lowMidGain},
                                                                            {&s.midHighFreq, &s.midHighGain},
                                                                            {nullptr, nullptr},
                                                                            {&s.highShelfFreq, &s.highShelfGain}};
        for (int k = 0; k < SpectrumAnalyzer::numThumbs; ++k)
        {
            auto& band = bands[(size_t) k];
            if (rows[k][0] != nullptr)
            {
                // Attached before it is registered below, so the slider already carries the
                // parameter's range and value when the analyzer gets to know it.
                Utility::attachSliders (band.frequencyAttachment, rows[k][0]->id (variant), band.frequency, apvts);
                Utility::attachSliders (band.gainAttachment, rows[k][1]->id (variant), band.gain, apvts);
            }
            else
            {
                band.frequency.setRange (20.0, 20000.0);
                band.gain.setRange (-24.0, 24.0);
            }
            analyzer.registerSlider (k, SpectrumAnalyzer::Axis::horizontal, band.frequency);
            analyzer.registerSlider (k, SpectrumAnalyzer::Axis::vertical, band.gain);
        }
    }

    // The attachments are declared after the sliders and are therefore destroyed first, while the
    // sliders they listen to still exist. The array keeps each slider at a fixed address, which
    // the analyzer's registration and the attachments depend on.
    struct Band
    {
        juce::Slider frequency, gain;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> frequencyAttachment, gainAttachment;
    };
    std::array<Band, SpectrumAnalyzer::numThumbs> bands;
};

/** Counts the gestures a parameter reports to the host. */
struct GestureCounter final : juce::AudioProcessorParameter::Listener
{
    explicit GestureCounter (juce::AudioProcessorParameter& p)
        : parameter (p)
    {
        parameter.addListener (this);
    }
    ~GestureCounter() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }

    juce::AudioProcessorParameter& parameter;
    int begins = 0, ends = 0, changes = 0;
};

//==============================================================================
/** A main-plug-in processor for the parameters, with an EQ and host reading the test
    controls, and a 159 x 105 analyzer with the page's sliders registered. */
class AnalyzerPanel : public ::testing::Test
{
protected:
    // Runs while the fixture's members are being initialised, and therefore needs processor, eq
    // and host to exist already. The telemetry holds pointers to the latter two, so later changes
    // to them reach the panel without a new context.
    Gui::EditorContext makeContext()
    {
        Gui::Telemetry telemetry;
        telemetry.host = &host;
        telemetry.main.eq = &eq;
        return Gui::EditorContext ({processor.apvts, Params::Variant::main, processor.getUiState(), telemetry, nullptr,
                                    processor.getPresetManager()});
    }

    float plain (const char* id) { return moduletest::plain (processor.apvts, id); }
    void setPlain (const char* id, float value) { moduletest::setPlain (processor.apvts, id, value); }
    // A snapshot of each main EQ parameter by ID. Comparing two snapshots for exact equality shows
    // that an action wrote to none of them, including parameters the test does not name.
    std::map<juce::String, float> eqValues()
    {
        std::map<juce::String, float> values;
        for (const auto& id : Params::idListOf (Params::sets.eq, Params::Variant::main))
            values[id] = plain (id.toRawUTF8());
        return values;
    }

    /** Full-scale 1500 Hz blocks into the feed. */
    void feedSine (int blocks)
    {
        // One sample more than the whole blocks, so 4 blocks push 2049 samples. At 48 kHz a 1500
        // Hz cycle is 32 samples long, which puts exactly 16 cycles in each block of 512.
        for (int i = 0; i < blocks * 512 + 1; ++i)
            eq.feed.pushNextSampleIntoFifo (
                (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1500.0 * i / 48000.0));
    }

    juce::Point<float> centreOf (int thumbIndex)
    {
        return analyzer.thumb (thumbIndex).getBounds().getCentre().toFloat();
    }

    // The order of these members matters: makeContext reads the first three, the analyzer is built
    // on the context, and the sliders register with the analyzer.
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    TestEq eq;
    TestHost host;
    Gui::EditorContext context = makeContext();
    SpectrumAnalyzer analyzer{context, Params::Variant::main};
    PageSliders sliders{processor.apvts, analyzer, Params::Variant::main};

    void SetUp() override
    {
        eq.feed.prepare (512);
        analyzer.setSize (panelWidth, panelHeight);
    }
};

TEST_F (AnalyzerPanel, LineFollowsTheEqSettingsColumnByColumn)
{
    GuiTests::render (analyzer);
    for (const auto p : pointsOf (analyzer.curve()))
        ASSERT_EQ (p.y, 43.0f); // flat: 0 dB halfway down the analysis area
    // The loop above would pass on an empty curve, so the number of points is checked as well.
    EXPECT_EQ ((int) pointsOf (analyzer.curve()).size(), panelWidth);

    // A +12 dB low-mid peak at 1 kHz; the line changes at the next paint, no listener needed.
    eq.settings.lowMidPeak = {1000.0f, 12.0f, 0.71f};
    GuiTests::render (analyzer);
    expectLine (analyzer.curve(), expectedLine (eq.settings, panelWidth, areaHeight));
    // log10(1000 / 20) / 3 is 0.566, and 0.566 * 159 rounds to column 90. The area spans 48 dB
    // over 86 rows, so 12 dB lifts the line by 21.5 rows, from 43 to 21.5. The tolerance covers
    // column 90 lying slightly off 1 kHz.
    const auto peakColumn = (int) std::lround (panelWidth * std::log10 (1000.0 / 20.0) / 3.0);
    EXPECT_NEAR (pointsOf (analyzer.curve())[(size_t) peakColumn].y, 43.0f - 12.0f * areaHeight / 48.0f, 0.3f);

    // A new size rebuilds it too.
    analyzer.setSize (300, 150);
    GuiTests::render (analyzer);
    expectLine (analyzer.curve(), expectedLine (eq.settings, 300, 131));
}

TEST_F (AnalyzerPanel, ShelfAndHighCutShowOnTheAnalyzerLineOnly)
{
    Gui::ResponseCurve simple (context, Params::Variant::main);
    simple.setSize (panelWidth, panelHeight);
    const auto flat = expectedLine (eq.settings, panelWidth, areaHeight);

    struct Case
    {
        const char* name;
        void (*apply) (EqFilterSettings&);
    };
    const Case cases[] = {
        {"low shelf",
         [] (EqFilterSettings& s) {
             s.lowShelfBypassed = false, s.lowShelf = {200.0f, 9.0f, 0.71f};
         }},
        {"high cut", [] (EqFilterSettings& s) { s.highCutBypassed = false, s.highCutFrequency = 3000.0f; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Back to flat, so that a case does not inherit the filter switched on by the one before
        // it.
        eq.settings = TestEq().settings;
        c.apply (eq.settings);
        GuiTests::render (analyzer);
        GuiTests::render (simple);
        expectLine (analyzer.curve(), expectedLine (eq.settings, panelWidth, areaHeight));
        // Guards the case itself: if the filter left the analyzer's line flat, the check that the
        // simple curve stays flat would prove nothing.
        EXPECT_NE (expectedLine (eq.settings, panelWidth, areaHeight), flat);
        expectLine (simple.curve(), flat);
    }

    // What both show: a peak and the low cut.
    eq.settings = TestEq().settings;
    eq.settings.midHighPeak = {4000.0f, -6.0f, 1.0f};
    eq.settings.lowCutBypassed = false;
    eq.settings.lowCutFrequency = 120.0f;
    eq.settings.lowCutSlope = Slope::Slope24;
    GuiTests::render (analyzer);
    GuiTests::render (simple);
    expectLine (simple.curve(), expectedLine (eq.settings, panelWidth, areaHeight));
    expectLine (analyzer.curve(), expectedLine (eq.settings, panelWidth, areaHeight));
}

// Covers the two ways the plot can vanish. With no width there are no columns and the path stays
// empty, while with no height the columns remain and each level collapses to row 0.
TEST_F (AnalyzerPanel, DegenerateSizesDrawNoLineOrKeepItOnTheTopEdge)
{
    Gui::ResponseCurve simple (context, Params::Variant::main);
    eq.settings.lowMidPeak = {1000.0f, 12.0f, 0.71f};

    for (auto* c : std::initializer_list<juce::Component*>{&analyzer, &simple})
        c->setSize (0, panelHeight);
    analyzer.updateResponseCurve();
    simple.updateResponseCurve();
    EXPECT_TRUE (analyzer.curve().isEmpty());
    EXPECT_TRUE (simple.curve().isEmpty());

    // Shorter than the label strip: no analysis height, every level on the top edge.
    analyzer.setSize (panelWidth, 12);
    GuiTests::render (analyzer);
    EXPECT_EQ (analyzer.analysisArea().getHeight(), 0);
    for (const auto p : pointsOf (analyzer.curve()))
        ASSERT_EQ (p.y, 0.0f);
}

TEST_F (AnalyzerPanel, DisabledPanelDrawsBackgroundAndLineButNoSpectrumAndStillDrains)
{
    // The analyzer is disabled through its parent, as JUCE reports a component as disabled when
    // its parent is. The first render happens before anything is fed and serves as the picture
    // without a spectrum.
    juce::Component page;
    page.setSize (panelWidth, panelHeight);
    page.addAndMakeVisible (analyzer);
    analyzer.setDarkUI (true);
    const auto withoutSpectrum = GuiTests::render (analyzer);

    feedSine (4);
    page.setEnabled (false);
    const auto disabled = GuiTests::render (analyzer);
    // Draining must not depend on being enabled. The blocks are consumed and the path is built,
    // and only the drawing of it is left out, which the pixel comparison below confirms.
    EXPECT_EQ (eq.feed.numCompleteBlocks(), 0);
    EXPECT_FALSE (analyzer.spectrum()->path().isEmpty());
    EXPECT_TRUE (GuiTests::samePixels (disabled, withoutSpectrum));

    // Enabled again, the held spectrum shows as an orange area above the bottom.
    page.setEnabled (true);
    const auto enabled = GuiTests::render (analyzer);
    EXPECT_FALSE (GuiTests::samePixels (enabled, withoutSpectrum));
    int orangeish = 0;
    // Row 80 lies near the bottom of the 86 row area, where a filled spectrum covers most columns.
    // Of the 139 columns sampled between the side margins, more than 79 must gain red without
    // gaining blue.
    for (int x = 10; x < panelWidth - 10; ++x)
    {
        const auto before = juce::Colour (GuiTests::argbAt (withoutSpectrum, x, 80));
        const auto after = juce::Colour (GuiTests::argbAt (enabled, x, 80));
        orangeish += after.getRed() > before.getRed() && after.getBlue() <= before.getBlue() ? 1 : 0;
    }
    EXPECT_GT (orangeish, panelWidth / 2);
    // The analyzer belongs to the fixture and outlives this local page, so it is detached before
    // the page goes.
    page.removeChildComponent (&analyzer);
}

TEST_F (AnalyzerPanel, SpectrumLiesOnTheAnalysisAxesAndReleasesAtTheBlockRate)
{
    feedSine (4); // a full window
    GuiTests::render (analyzer);
    const auto* spectrum = analyzer.spectrum();
    ASSERT_NE (spectrum, nullptr);
    // The release time is half a second counted in blocks: 48000 / 512 is 93.75 blocks a second,
    // so the factor is exp(-1 / 46.875), about 0.97889.
    EXPECT_NEAR (spectrum->generator.releaseFactor, 0.97889f, 1.0e-5f);

    // 1500 Hz at 0 dB in its bin, laid out over the analysis area at the host's rate.
    EXPECT_NEAR (spectrum->generator.getSmoothedLevels()[64], 0.0f, 0.1f);
    juce::Path expected;
    Gui::PathProducer::layOut (expected, spectrum->generator.getSmoothedLevels(), 1024,
                               {0.0f, 0.0f, (float) panelWidth, (float) areaHeight}, 48000.0);
    EXPECT_TRUE (spectrum->path() == expected);
    const auto points = pointsOf (spectrum->path());
    ASSERT_GT (points.size(), 100u);
    // The path starts two rows below the 86 row area.
    EXPECT_EQ (points.front(), juce::Point<float> (0.0f, 88.0f));
    // 0.022961 is the place of 23.4375 Hz, the first bin above zero, on the 20 Hz to 20 kHz axis.
    // Times 159 it is 3.65, which is floored to column 3.
    EXPECT_EQ (points[2].x, std::floor (0.022961f * panelWidth));

    // Before the host prepared, the factor stays as it was.
    host.rate = 0.0;
    GuiTests::render (analyzer);
    EXPECT_NEAR (spectrum->generator.releaseFactor, 0.97889f, 1.0e-5f);
    host.rate = 96000.0;
    host.block = 64;
    GuiTests::render (analyzer);
    // 96000 / 64 gives 1500 blocks a second, so smaller blocks at a higher rate need a factor
    // closer to 1 for the same half second.
    EXPECT_NEAR (spectrum->generator.releaseFactor, std::exp (-1.0f / (0.5f * 1500.0f)), 1.0e-6f);
}

TEST_F (AnalyzerPanel, ThumbsTakeTheirPlacesFromTheSliders)
{
    // Default bands: 210 Hz, 1 kHz, 4 kHz, all at 0 dB (halfway down the gain travel).
    const float frequencies[] = {210.0f, 1000.0f, 4000.0f};
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE (k);
        const auto& t = analyzer.thumb (k);
        EXPECT_TRUE (t.isVisible());
        EXPECT_EQ (t.getBounds(),
                   juce::Rectangle<int> (analyzer.thumbXForFrequency (k, frequencies[k]), gainTravel / 2, 12, 12));
    }
    // Left edges are offset from the frequency's column by 7 pixels for thumb 0 and by 5 for thumb
    // 1, then truncated: 54.1 - 7 gives 47, and 90.0 - 5 gives 85.
    EXPECT_EQ (analyzer.thumb (0).getX(), (int) (panelWidth * std::log10 (210.0 / 20.0) / 3.0 - 7.0));
    EXPECT_EQ (analyzer.thumb (1).getX(), (int) (panelWidth * std::log10 (1000.0 / 20.0) / 3.0 - 5.0));
    EXPECT_FALSE (analyzer.thumb (3).isVisible());
    EXPECT_FALSE (analyzer.thumb (4).isVisible());

    // A parameter change moves its thumb (no mouse anywhere near).
    setPlain ("midHighGain", 24.0f);
    EXPECT_EQ (analyzer.thumb (2).getY(), 0);
    setPlain ("midHighGain", -24.0f);
    EXPECT_EQ (analyzer.thumb (2).getY(), gainTravel);
    setPlain ("lowPeakFreq", 20.0f);
    // 20 Hz is column 0, so the bare offset remains and the thumb hangs over the left edge. A drag
    // behaves differently and stops at x 0.
    EXPECT_EQ (analyzer.thumb (0).getX(), -7);

    // A page that registers its sliders after the layout sees its thumbs placed at once.
    Gui::SpectrumAnalyzer late (context, Params::Variant::main);
    late.setSize (panelWidth, panelHeight);
    PageSliders lateSliders (processor.apvts, late, Params::Variant::main);
    // Bands 0 and 2 were moved away from their defaults above, so equal bounds show that late
    // registration reads the current slider values.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (late.thumb (k).getBounds(), analyzer.thumb (k).getBounds()) << "thumb " << k + 1;
}

TEST_F (AnalyzerPanel, ResetFrequencyTable)
{
    using V = Params::Variant;
    // Rows are the three peak bands and columns the style index, where 0 is Classic and 2 is
    // Modern. The module build shares the main IDs, and an ID outside the variant's three gives
    // 200 Hz.
    const float table[3][4] = {{210, 150, 200, 180}, {1000, 495, 6000, 1500}, {4000, 2000, 14000, 4300}};
    const char* mainIds[] = {"lowPeakFreq", "lowMidFreq", "midHighFreq"};
    const char* extraIds[] = {"extraEqLowPeakFreq", "extraEqLowMidFreq", "extraEqMidHighFreq"};

    for (int band = 0; band < 3; ++band)
        for (int style = 0; style < 4; ++style)
        {
            EXPECT_EQ (SpectrumAnalyzer::styleFrequency (mainIds[band], V::main, style), table[band][style]);
            EXPECT_EQ (SpectrumAnalyzer::styleFrequency (extraIds[band], V::extra, style), table[band][style]);
            EXPECT_EQ (SpectrumAnalyzer::styleFrequency (mainIds[band], V::module, style), table[band][style]);
            // The other build's ID is "any other parameter".
            EXPECT_EQ (SpectrumAnalyzer::styleFrequency (extraIds[band], V::main, style), 200.0f);
        }

    for (const auto* other : {"highShelfFreq", "lowCutFreq", ""})
        EXPECT_EQ (SpectrumAnalyzer::styleFrequency (other, V::main, 2), 200.0f);
    // A style index outside 0 to 3 must take the 200 Hz fallback too, even for a band that is in
    // the table.
    for (const auto style : {-1, 4, 99})
        EXPECT_EQ (SpectrumAnalyzer::styleFrequency ("lowMidFreq", V::main, style), 200.0f);
}

//==============================================================================
// Real mouse events: the analyzer in a window, events through its peer.

class AnalyzerThumbs : public AnalyzerPanel
{
protected:
    // Skipping here keeps the test body from running, but TearDown still runs, where resetting the
    // empty pointer does nothing. The base SetUp comes first, so the analyzer has its size before
    // it goes into a window.
    void SetUp() override
    {
        if (! GuiTests::hasDisplay())
            GTEST_SKIP() << "needs a display";
        AnalyzerPanel::SetUp();
        desktop = std::make_unique<GuiTests::OnDesktop> (analyzer);
    }
    void TearDown() override { desktop.reset(); }

    // Two clicks at one fixed point. The position is passed in by value, so the second click lands
    // where the first did even if the thumb has moved in between.
    void doubleClick (juce::Point<float> at)
    {
        desktop->click (at);
        desktop->click (at);
    }

    std::unique_ptr<GuiTests::OnDesktop> desktop;
};

TEST_F (AnalyzerThumbs, DraggedPastTheEdgesAThumbStopsAndItsSlidersReachTheEnds)
{
    const auto start = centreOf (0);
    desktop->press (start);
    // The first move stays inside the panel and the second goes far outside it, so the thumb has
    // to be clamped in mid-drag. It ends at x 159 - 12 = 147 and y 0.
    for (const auto to : {start + juce::Point<float> (40.0f, -10.0f), juce::Point<float> (400.0f, -200.0f)})
        desktop->dragTo (to);

    EXPECT_EQ (analyzer.thumb (0).getPosition(), juce::Point<int> (panelWidth - 12, 0));
    EXPECT_EQ (sliders.bands[0].gain.getValue(), 24.0);
    EXPECT_EQ (plain ("lowPeakGain"), 24.0f);
    // The frequency is the one the thumb's column stands for.
    EXPECT_EQ (analyzer.thumbXForFrequency (0, plain ("lowPeakFreq")), panelWidth - 12);
    desktop->release (juce::Point<float> (400.0f, -200.0f));

    // And to the bottom-left corner of the analysis area.
    desktop->press (centreOf (0));
    desktop->dragTo ({-300.0f, 300.0f});
    desktop->release ({-300.0f, 300.0f});
    EXPECT_EQ (analyzer.thumb (0).getPosition(), juce::Point<int> (0, gainTravel));
    EXPECT_EQ (plain ("lowPeakGain"), -24.0f);
}

TEST_F (AnalyzerThumbs, PressingOrMovingAlongOneAxisRewritesNothingElseAndNothingJumps)
{
    // Both values fall between pixels. The gain of 3.3 dB belongs at row 31.9 and the thumb sits
    // at 31, which stands for about 3.9 dB, so writing values back from the thumb's position on a
    // mere press would change them.
    setPlain ("lowMidFreq", 1234.5f);
    setPlain ("lowMidGain", 3.3f);
    const auto before = eqValues();
    const auto restingAt = analyzer.thumb (1).getPosition();

    desktop->press (centreOf (1));
    desktop->release (centreOf (1));
    EXPECT_EQ (eqValues(), before);
    EXPECT_EQ (analyzer.thumb (1).getPosition(), restingAt);

    // Straight down: only the gain changes.
    const auto start = centreOf (1);
    desktop->press (start);
    desktop->dragTo (start + juce::Point<float> (0.0f, 9.0f));
    desktop->release (start + juce::Point<float> (0.0f, 9.0f));
    EXPECT_EQ (plain ("lowMidFreq"), 1234.5f);
    // 9 of 74 rows are about 5.8 dB. The limit of 4 dB leaves room for the whole-pixel position
    // the drag starts from.
    EXPECT_LT (plain ("lowMidGain"), 3.3f - 4.0f);

    // Sideways: only the frequency; and wherever the thumb is let go, it stays there
    // when it is placed again from its sliders.
    for (const auto dx : {17.0f, -30.0f, 1.0f})
    {
        SCOPED_TRACE (dx);
        const auto gain = plain ("lowMidGain");
        const auto from = centreOf (1);
        desktop->press (from);
        desktop->dragTo (from + juce::Point<float> (dx, 0.0f));
        desktop->release (from + juce::Point<float> (dx, 0.0f));
        EXPECT_EQ (plain ("lowMidGain"), gain);
        const auto letGo = analyzer.thumb (1).getBounds();
        // The mouse has to leave before the layout runs again, because a thumb under the mouse is
        // not moved by its sliders and the comparison would then prove nothing.
        desktop->leave();
        analyzer.resized();
        EXPECT_EQ (analyzer.thumb (1).getBounds(), letGo);
    }
}

TEST_F (AnalyzerThumbs, ADragIsOneGestureAndOneUndoStep)
{
    auto* frequency = processor.apvts.getParameter ("lowPeakFreq");
    auto* gain = processor.apvts.getParameter ("lowPeakGain");
    // An earlier edit, in the transaction open before the press: not part of the drag's step.
    processor.undoManager.beginNewTransaction();
    setPlain ("midHighGain", 5.0f);
    processor.apvts.copyState(); // flush, as the tree's timer would
    const auto before = eqValues();

    GestureCounter frequencyGestures (*frequency), gainGestures (*gain);
    const auto start = centreOf (0);
    desktop->press (start);
    // The press alone opens the gesture, before any movement, and the later checks show that the
    // six moves neither close it nor open another.
    EXPECT_EQ (frequencyGestures.begins, 1);
    for (int step = 1; step <= 6; ++step)
    {
        desktop->dragTo (start + juce::Point<float> (6.0f * step, -4.0f * step));
        processor.apvts.copyState(); // as the tree's timer would, mid-drag
    }
    desktop->release (start + juce::Point<float> (36.0f, -24.0f));

    EXPECT_EQ (frequencyGestures.begins, 1);
    EXPECT_EQ (frequencyGestures.ends, 1);
    EXPECT_EQ (gainGestures.begins, 1);
    EXPECT_EQ (gainGestures.ends, 1);
    EXPECT_GE (frequencyGestures.changes, 6);
    // On this axis 36 pixels to the right are 0.68 decades, close to 4.8 times the frequency, and
    // 24 pixels up are about 15.6 dB. Both limits are far below that and only show that the drag
    // took effect.
    EXPECT_GT (plain ("lowPeakFreq"), before.at ("lowPeakFreq") * 1.5f);
    EXPECT_GT (plain ("lowPeakGain"), 10.0f);

    // Undo works on the parameter tree, which receives parameter values only when they are
    // flushed, so the last move has to be written there first.
    processor.apvts.copyState();
    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_NEAR (plain ("lowPeakFreq"), before.at ("lowPeakFreq"), 0.01f);
    EXPECT_NEAR (plain ("lowPeakGain"), before.at ("lowPeakGain"), 0.01f);
    EXPECT_EQ (plain ("midHighGain"), 5.0f);
}

TEST_F (AnalyzerThumbs, ASliderChangeLeavesTheThumbUnderTheMouseAlone)
{
    std::array<juce::Rectangle<int>, SpectrumAnalyzer::numThumbs> before;
    for (int k = 0; k < SpectrumAnalyzer::numThumbs; ++k)
        before[(size_t) k] = analyzer.thumb (k).getBounds();

    desktop->move (centreOf (1));
    // The rest of the test depends on the hover being registered, since without it the thumb would
    // rightly follow the automation.
    ASSERT_TRUE (analyzer.thumb (1).isMouseOverOrDragging());

    // Automation of the hovered band: no thumb moves.
    setPlain ("lowMidGain", 18.0f);
    setPlain ("lowMidFreq", 8000.0f);
    for (int k = 1; k < SpectrumAnalyzer::numThumbs; ++k)
        EXPECT_EQ (analyzer.thumb (k).getBounds(), before[(size_t) k]) << "thumb " << k + 1;

    // Another band still follows its parameters.
    setPlain ("midHighGain", 24.0f);
    EXPECT_EQ (analyzer.thumb (2).getY(), 0);
    EXPECT_EQ (analyzer.thumb (1).getBounds(), before[1]);
}

TEST_F (AnalyzerThumbs, DoubleClickReturnsTheBandToItsStyleFrequencyAndDefaultGain)
{
    const float table[3][4] = {{210, 150, 200, 180}, {1000, 495, 6000, 1500}, {4000, 2000, 14000, 4300}};
    const char* frequencyIds[] = {"lowPeakFreq", "lowMidFreq", "midHighFreq"};
    const char* gainIds[] = {"lowPeakGain", "lowMidGain", "midHighGain"};

    for (int style = 0; style < 4; ++style)
        for (int k = 0; k < 3; ++k)
        {
            SCOPED_TRACE (juce::String ("style ") + juce::String (style) + ", thumb " + juce::String (k + 1));
            eq.style = static_cast<EQChoice> (style);
            // These changes can move thumb k because the mouse is still where the previous round
            // clicked a different thumb. The values differ from each expected result, so a double
            // click that did nothing would be noticed.
            setPlain (frequencyIds[k], 777.0f);
            setPlain (gainIds[k], -9.0f);
            desktop->leave();

            doubleClick (centreOf (k));
            EXPECT_NEAR (plain (frequencyIds[k]), table[k][style], 0.01f);
            EXPECT_EQ (plain (gainIds[k]), 0.0f);
            // After a reset the offset is 7 pixels for each of the three bands, whereas placement
            // from the sliders uses 5 for thumb 1. In Modern that is 131.3 - 7, so x 124, and not
            // 126.
            EXPECT_EQ (analyzer.thumb (k).getPosition(),
                       juce::Point<int> ((int) (panelWidth * std::log10 (table[k][style] / 20.0) / 3.0 - 7.0),
                                         gainTravel / 2));
        }

    // The case in numbers: thumb 2 in Modern lands at x 124.
    eq.style = EQChoice::Modern;
    setPlain ("lowMidFreq", 300.0f);
    desktop->leave();
    doubleClick (centreOf (1));
    EXPECT_EQ (plain ("lowMidFreq"), 6000.0f);
    EXPECT_EQ (analyzer.thumb (1).getX(), 124);
}

TEST_F (AnalyzerThumbs, TheHiddenThumbsHaveNoReset)
{
    // Away from their defaults, so a reset of the shelf, which is bound to thumb index 4, would
    // change the snapshot.
    setPlain ("highShelfFreq", 5000.0f);
    setPlain ("highShelfGain", 6.0f);
    const auto before = eqValues();

    for (int k : {3, 4})
    {
        auto& t = analyzer.thumb (k);
        // Hidden components get no mouse events, so each is given bounds and shown for the click.
        // Row 60 is clear of the visible thumbs, which rest at rows 37 to 48 and would otherwise
        // take the click.
        t.setBounds (20 + 30 * (k - 3), 60, 12, 12);
        t.setVisible (true);
        doubleClick (t.getBounds().getCentre().toFloat());
        t.setVisible (false);
    }
    EXPECT_EQ (eqValues(), before);
}

//==============================================================================
// The real processor's readings.

class AnalyzerOnProcessor : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (moduletest::prepare (processor, 48000.0, 512)); }

    void renderNoise (int blocks)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        // The fixed seed makes each call produce the same noise, so results repeat from run to
        // run.
        juce::Random random (7);
        for (int b = 0; b < blocks; ++b)
        {
            // Refilled for each block, as processBlock writes its output into the same buffer.
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, 0.25f * (random.nextFloat() * 2.0f - 1.0f));
            processor.processBlock (buffer, midi);
        }
    }

    WholeProcessor<QORBasePluginAudioProcessor> processor;
    Gui::EditorContext context = processor.createEditorContext();
};

TEST_F (AnalyzerOnProcessor, LinesFollowTheParametersAndMatchWhatTheEqRunsWithAndTheFeedDrains)
{
    SpectrumAnalyzer analyzer (context, Params::Variant::main);
    Gui::ResponseCurve simple (context, Params::Variant::main);
    analyzer.setSize (panelWidth, panelHeight);
    simple.setSize (panelWidth, panelHeight);
    const auto* readings = context.telemetry().main.eq;
    ASSERT_NE (readings, nullptr);

    renderNoise (4);
    GuiTests::render (analyzer);
    GuiTests::render (simple);
    EXPECT_EQ (readings->analyzerFeed().numCompleteBlocks(), 0);
    EXPECT_FALSE (analyzer.spectrum()->path().isEmpty());
    // Copies of the paths, because the next paint rebuilds the originals.
    const auto analyzerBefore = analyzer.curve();
    const auto simpleBefore = simple.curve();

    // A boost shows at the next paint, before the audio thread applied it; once it has,
    // the line is the one of the settings it filters with.
    moduletest::setPlain (processor.apvts, "lowMidGain", 12.0f);
    GuiTests::render (analyzer);
    GuiTests::render (simple);
    EXPECT_FALSE (analyzer.curve() == analyzerBefore);
    EXPECT_FALSE (simple.curve() == simpleBefore);
    const auto shownBefore = analyzer.curve();
    // One block is enough for the audio side to take up the new gain. The line must then be
    // identical, which shows that the settings predicted from the parameters equal those applied.
    renderNoise (1);
    GuiTests::render (analyzer);
    EXPECT_TRUE (analyzer.curve() == shownBefore);
    auto narrowed = readings->appliedSettings();
    // Narrowing removes what the simple page leaves out, so its line is compared with the reduced
    // settings and the analyzer's with the full ones.
    Gui::ResponseCurve::narrowSettings (narrowed);
    expectLine (simple.curve(), expectedLine (narrowed, panelWidth, areaHeight));
    expectLine (analyzer.curve(), expectedLine (readings->appliedSettings(), panelWidth, areaHeight));
}

TEST_F (AnalyzerOnProcessor, ExtraTabAnalyzerResetsTheExtraBandWithTheExtraStyle)
{
    if (! GuiTests::hasDisplay())
        GTEST_SKIP() << "needs a display";

    SpectrumAnalyzer analyzer (context, Params::Variant::extra);
    PageSliders sliders (processor.apvts, analyzer, Params::Variant::extra);
    analyzer.setSize (panelWidth, panelHeight);
    // Modern for the extra EQ only: the reset must read the extra EQ's style.
    moduletest::setPlain (processor.apvts, "extraEqChoices", 2.0f);
    moduletest::setPlain (processor.apvts, "extraEqMidHighFreq", 500.0f);
    ASSERT_EQ (context.telemetry().extra.eq->currentStyle(), EQChoice::Modern);
    ASSERT_EQ (context.telemetry().main.eq->currentStyle(), EQChoice::Classic);
    const auto mainBefore = moduletest::plain (processor.apvts, "midHighFreq");

    GuiTests::OnDesktop desktop (analyzer);
    const auto at = analyzer.thumb (2).getBounds().getCentre().toFloat();
    desktop.click (at);
    desktop.click (at);
    // 14000 Hz is the Modern entry for this band. Had the main EQ's Classic style been read, the
    // result would be 4000 Hz.
    EXPECT_EQ (moduletest::plain (processor.apvts, "extraEqMidHighFreq"), 14000.0f);
    EXPECT_EQ (moduletest::plain (processor.apvts, "midHighFreq"), mainBefore);
}
} // namespace

namespace
{
TEST (AnalyzerOnModule, TheEqModuleFeedsAndBindsItsOwnBuild)
{
    // In the module's context the EQ readings also sit in the main slot of the telemetry, while
    // its parameters use the module variant.
    WholeProcessor<EqModule::AudioPluginAudioProcessor> processor;
    ASSERT_TRUE (moduletest::prepare (processor, 44100.0, 256));
    const auto context = processor.createEditorContext();
    ASSERT_EQ (context.primaryVariant(), Params::Variant::module);

    SpectrumAnalyzer analyzer (context, context.primaryVariant());
    Gui::ResponseCurve simple (context, context.primaryVariant());
    PageSliders sliders (processor.apvts, analyzer, context.primaryVariant());
    analyzer.setSize (panelWidth, panelHeight);
    simple.setSize (panelWidth, panelHeight);

    moduletest::setPlain (processor.apvts, Params::sets.eq.lowMidGain.id (Params::Variant::module), -12.0f);
    // -12 dB is three quarters of the way from +24 to -24 dB, and 74 * 0.75 = 55.5 truncates to
    // row 55.
    EXPECT_EQ (analyzer.thumb (1).getY(), (int) (gainTravel * 0.75));

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    // 12 blocks of 256 make 3072 samples, more than one 2048 sample window. The phase runs on
    // across blocks through b * 256 + i, so the sine has no jumps at their borders.
    for (int b = 0; b < 12; ++b)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (ch, i, 0.5f * (float) std::sin (0.2 * (b * 256 + i)));
        processor.processBlock (buffer, midi);
    }
    GuiTests::render (analyzer);
    GuiTests::render (simple);

    const auto* readings = context.telemetry().main.eq;
    ASSERT_NE (readings, nullptr);
    EXPECT_EQ (readings->analyzerFeed().numCompleteBlocks(), 0);
    EXPECT_FALSE (analyzer.spectrum()->path().isEmpty());
    // The same half second at this host's rate: 44100 / 256 is about 172.3 blocks a second, which
    // gives a factor near 0.98846.
    EXPECT_NEAR (analyzer.spectrum()->generator.releaseFactor, std::exp (-1.0f / (0.5f * 44100.0f / 256.0f)), 1.0e-6f);
    const auto settings = readings->appliedSettings();
    EXPECT_EQ (settings.sampleRate, 44100.0);
    EXPECT_EQ (settings.lowMidPeak.gainDb, -12.0f);
    expectLine (analyzer.curve(), expectedLine (settings, panelWidth, areaHeight));
}
} // namespace
