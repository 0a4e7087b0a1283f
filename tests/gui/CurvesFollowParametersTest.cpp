// The EQ response curves (simple and advanced page) and the compressor curve follow the
// parameters whether or not audio runs: on a processor that was never prepared and on
// one whose audio stopped, in every build (main tab, extra tab, module plug-in), each
// control move shows at the page's next tick. The numbers of the curves; once audio runs
// again, the effect applies exactly what the curve showed; pixels in both themes.
#include "GuiTestSupport.h"

#include "dsp/eq/EQ.h"
#include "gui/pages/dynamics/AdvancedTab_1.h"
#include "gui/pages/eq/AdvancedTab_2.h"
#include "gui/pages/eq/SimpleTab_2.h"
#include "params/EffectValueRows.h"
#include "processor/PluginProcessor.h"
#include "tests/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

QOR_SCRATCH_DATA_HOME();

using namespace GuiTests;
using Params::Variant;

namespace
{
constexpr int pageWidth = 188, pageHeight = 563;

enum class Product
{
    main,
    eqModule,
    dynamicsModule
};

/** Never prepared, or prepared, run and then left without audio (a Standalone without
    a device, a host that stopped calling processBlock). */
enum class Audio
{
    neverPrepared,
    stopped
};

const char* nameOf (Audio a)
{
    return a == Audio::neverPrepared ? "never prepared" : "audio stopped";
}
const char* nameOf (Variant v)
{
    return v == Variant::main ? "main tab" : v == Variant::extra ? "extra tab" : "module plug-in";
}

/** One processor of a product with its editor context. The stopped processor ran at
    44.1 kHz, so its curves must be evaluated at that rate. */
struct Host
{
    /** `variant` extra: the extra slot holds the module of `extraKind` and runs with the
        chain when audio runs. */
    Host (Product product, Audio audio, Variant variant = Variant::main, int extraKind = -1)
    {
        switch (product)
        {
        case Product::main:
        {
            auto p = makeWhole<QORBasePluginAudioProcessor>();
            apvts = &p->apvts;
            context.emplace (p->createEditorContext());
            if (variant == Variant::extra)
            {
                p->selectExtraProcessorType (extraKind);
                EXPECT_TRUE (
                    p->submitOrder ({DSP_Options::Option (0), DSP_Options::Option (1), DSP_Options::Option (2),
                                     DSP_Options::Option (3), DSP_Options::Option (4), DSP_Options::extraModule},
                                    false));
            }
            processor = std::move (p);
            break;
        }
        case Product::eqModule:
        {
            auto p = makeWhole<EqModule::AudioPluginAudioProcessor>();
            apvts = &p->apvts;
            context.emplace (p->createEditorContext());
            processor = std::move (p);
            break;
        }
        case Product::dynamicsModule:
        {
            auto p = makeWhole<DynamicsModule::AudioPluginAudioProcessor>();
            apvts = &p->apvts;
            context.emplace (p->createEditorContext());
            processor = std::move (p);
            break;
        }
        }
        if (audio == Audio::stopped)
        {
            runAudio (44100.0, 8);
            // Let the processor's timers settle what the blocks left for them.
            runMessageLoop (40);
        }
    }

    ~Host()
    {
        context.reset();
        processor->releaseResources();
    }

    /** Prepares (unless it ran before) and renders a few blocks of quiet noise. */
    void runAudio (double rate, int blocks)
    {
        if (! prepared)
            prepared = moduletest::prepare (*processor, rate, 512);
        ASSERT_TRUE (prepared);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        juce::Random random (3);
        for (int b = 0; b < blocks; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, 0.1f * (random.nextFloat() * 2.0f - 1.0f));
            processor->processBlock (buffer, midi);
        }
    }

    /** A user's move of a control: one gesture to the value, as an attachment writes it. */
    void move (const Params::ParameterRow& row, Variant variant, float plainValue)
    {
        auto* p = context->parameter (row, variant);
        ASSERT_NE (p, nullptr) << row.mainId;
        p->beginChangeGesture();
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
        p->endChangeGesture();
    }

    std::unique_ptr<juce::AudioProcessor> processor;
    juce::AudioProcessorValueTreeState* apvts = nullptr;
    std::optional<Gui::EditorContext> context;
    bool prepared = false;
};

/** Counts the repaints a component asks for (as its cached image hears of them). */
struct RepaintRecorder final : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++repaints;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>&) override
    {
        ++repaints;
        return true;
    }
    void releaseResources() override {}
    int repaints = 0;
};

/** Installs a recorder on a component for its lifetime. */
struct Recording
{
    explicit Recording (juce::Component& c)
        : component (c)
        , recorder (new RepaintRecorder())
    {
        component.setCachedComponentImage (recorder);
    }
    ~Recording() { component.setCachedComponentImage (nullptr); }
    int repaints() const { return recorder->repaints; }
    void clear() { recorder->repaints = 0; }

    juce::Component& component;
    RepaintRecorder* recorder;
};

//==============================================================================
// EQ curves

/** The page's one timer tick, as its 50 Hz timer runs it while the page shows. */
struct SimpleEqPage final : SimpleTab_2
{
    using SimpleTab_2::SimpleTab_2;
    void tick() { refreshCurve(); }
    juce::Component& curveComponent() { return responseCurve; }
    const juce::Path& line() const { return responseCurve.curve(); }
};

struct AdvancedEqPage final : AdvancedTab_2
{
    using AdvancedTab_2::AdvancedTab_2;
    void tick() { refreshCurve(); }
    juce::Component& curveComponent() { return analyzer; }
    const juce::Path& line() const { return analyzer.curve(); }
};

/** Either EQ page behind one face. */
struct EqPageUnderTest
{
    EqPageUnderTest (bool simplePage, Gui::EditorContext& context, Variant variant)
        : simple (simplePage)
    {
        // The page flag as the tab sets it when it shows that page (the master macro reads it).
        context.uiState().simplePage (Params::ModuleKind::eq, variant) = simplePage;
        if (simple)
            simplePageObject = std::make_unique<SimpleEqPage> (context, variant);
        else
            advancedPageObject = std::make_unique<AdvancedEqPage> (context, variant);
        page().setSize (pageWidth, pageHeight);
    }

    Gui::EqPageBase& page() { return simple ? static_cast<Gui::EqPageBase&> (*simplePageObject) : *advancedPageObject; }
    void tick() { simple ? simplePageObject->tick() : advancedPageObject->tick(); }
    juce::Component& curve()
    {
        return simple ? simplePageObject->curveComponent() : advancedPageObject->curveComponent();
    }
    /** The line the curve shows at its next paint. */
    juce::Path paintedLine()
    {
        render (curve());
        return simple ? simplePageObject->line() : advancedPageObject->line();
    }

    const bool simple;
    std::unique_ptr<SimpleEqPage> simplePageObject;
    std::unique_ptr<AdvancedEqPage> advancedPageObject;
};

/** The level a line shows at a frequency, from the point of the column that frequency
    falls in (20 Hz at x = 0, three decades across, +-24 dB over the analysis area). */
float levelAt (const juce::Path& line, double frequencyHz, int width, int height)
{
    std::vector<float> ys;
    for (juce::Path::Iterator it (line); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            ys.push_back (it.y1);
    const auto column = (size_t) std::lround ((double) width * std::log10 (frequencyHz / 20.0) / 3.0);
    if (ys.size() != (size_t) width || column >= ys.size())
    {
        ADD_FAILURE() << "the line has " << ys.size() << " points";
        return 1000.0f;
    }
    const auto area = (float) Gui::EqCurvePanel::analysisHeight (height);
    return (area - ys[column]) * 48.0f / area - 24.0f;
}

/** The frequency (of the column) where the line is highest. */
double peakFrequency (const juce::Path& line, int width)
{
    int column = 0, i = 0;
    float best = 1.0e9f;
    for (juce::Path::Iterator it (line); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
        {
            if (it.y1 < best)
                best = it.y1, column = i;
            ++i;
        }
    return 20.0 * std::pow (10.0, 3.0 * column / width);
}

struct EqCase
{
    const char* name;
    bool simplePageOnly; // the master macro acts while the simple page is shown
    bool moves;          // false: the line as the page opens
    std::function<void (Host&, Variant)> move;
    std::function<void (const juce::Path&, int width, int height)> check;
};

const auto& eqRows()
{
    return Params::sets.eq;
}

std::vector<EqCase> eqCases()
{
    const auto& r = eqRows();
    return {
        {"a fresh EQ's 80 Hz low cut", false, false, [] (Host&, Variant) {},
         [] (const juce::Path& line, int w, int h)
         {
             // Second-order high-pass at 80 Hz: -3 dB at 80 Hz, -12.3 dB an octave below.
             EXPECT_NEAR (levelAt (line, 80.0, w, h), -3.0f, 0.6f);
             EXPECT_NEAR (levelAt (line, 40.0, w, h), -12.3f, 1.0f);
             EXPECT_NEAR (levelAt (line, 2000.0, w, h), 0.0f, 0.3f);
         }},
        {"low cut to 200 Hz", false, true, [&r] (Host& h, Variant v) { h.move (r.lowCut, v, 200.0f); },
         [] (const juce::Path& line, int w, int h)
         {
             EXPECT_NEAR (levelAt (line, 200.0, w, h), -3.0f, 0.6f);
             EXPECT_NEAR (levelAt (line, 100.0, w, h), -12.3f, 1.0f);
         }},
        {"Low gain +9 dB", false, true, [&r] (Host& h, Variant v) { h.move (r.lowPeakGain, v, 9.0f); },
         [] (const juce::Path& line, int w, int h)
         {
             // Classic's low band sits at 210 Hz; the low cut takes a little there.
             EXPECT_NEAR (levelAt (line, 210.0, w, h), 9.0f, 0.6f);
         }},
        {"Mid gain -9 dB", false, true, [&r] (Host& h, Variant v) { h.move (r.lowMidGain, v, -9.0f); },
         [] (const juce::Path& line, int w, int h) { EXPECT_NEAR (levelAt (line, 1000.0, w, h), -9.0f, 0.5f); }},
        {"High gain +12 dB", false, true, [&r] (Host& h, Variant v) { h.move (r.midHighGain, v, 12.0f); },
         [] (const juce::Path& line, int w, int h) { EXPECT_NEAR (levelAt (line, 4000.0, w, h), 12.0f, 0.5f); }},
        {"Air gain +10 dB", false, true, [&r] (Host& h, Variant v) { h.move (r.highShelfGain, v, 10.0f); },
         [] (const juce::Path& line, int w, int h)
         {
             // The shelf at 11 kHz: half its gain at the corner, nothing far below.
             EXPECT_NEAR (levelAt (line, 11000.0, w, h), 5.0f, 1.5f);
             EXPECT_NEAR (levelAt (line, 500.0, w, h), 0.0f, 0.3f);
         }},
        {"Low band to 500 Hz", false, true,
         [&r] (Host& h, Variant v)
         {
             h.move (r.lowPeakGain, v, 12.0f);
             h.move (r.lowPeakFreq, v, 500.0f);
         },
         [] (const juce::Path& line, int w, int h)
         {
             EXPECT_NEAR (std::log2 (peakFrequency (line, w) / 500.0), 0.0, 0.1);
             EXPECT_NEAR (levelAt (line, 500.0, w, h), 12.0f, 0.6f);
         }},
        {"Mid band to 3 kHz", false, true,
         [&r] (Host& h, Variant v)
         {
             h.move (r.lowMidGain, v, 12.0f);
             h.move (r.lowMidFreq, v, 3000.0f);
         },
         [] (const juce::Path& line, int w, int h)
         {
             EXPECT_NEAR (std::log2 (peakFrequency (line, w) / 3000.0), 0.0, 0.1);
             EXPECT_NEAR (levelAt (line, 3000.0, w, h), 12.0f, 0.6f);
         }},
        {"High band to 8 kHz", false, true,
         [&r] (Host& h, Variant v)
         {
             h.move (r.midHighGain, v, 12.0f);
             h.move (r.midHighFreq, v, 8000.0f);
         },
         [] (const juce::Path& line, int w, int h)
         {
             EXPECT_NEAR (std::log2 (peakFrequency (line, w) / 8000.0), 0.0, 0.1);
             EXPECT_NEAR (levelAt (line, 8000.0, w, h), 12.0f, 0.6f);
         }},
        {"Air band to 4 kHz", false, true,
         [&r] (Host& h, Variant v)
         {
             h.move (r.highShelfGain, v, 10.0f);
             h.move (r.highShelfFreq, v, 4000.0f);
         },
         [] (const juce::Path& line, int w, int h)
         {
             EXPECT_NEAR (levelAt (line, 4000.0, w, h), 5.0f, 1.5f);
             EXPECT_NEAR (levelAt (line, 18000.0, w, h), 10.0f, 1.0f);
         }},
        {"style Vintage", false, true, [&r] (Host& h, Variant v) { h.move (r.style, v, 3.0f); },
         [] (const juce::Path& line, int w, int h)
         {
             // The style's macro moves the low cut to 140 Hz.
             EXPECT_NEAR (levelAt (line, 140.0, w, h), -3.0f, 0.6f);
             EXPECT_NEAR (levelAt (line, 70.0, w, h), -12.3f, 1.0f);
         }},
        {"MASTER 100", true, true, [&r] (Host& h, Variant v) { h.move (r.master, v, 100.0f); },
         [] (const juce::Path& line, int w, int h)
         {
             // Classic at 100: low +2, mid -4, high +3, air +10 (the bands overlap).
             EXPECT_LT (levelAt (line, 1000.0, w, h), -1.5f);
             EXPECT_GT (levelAt (line, 19000.0, w, h), 8.0f);
         }},
    };
}

struct EqSubject
{
    Product product;
    Variant variant;
};

class CurvesFollowParameters : public ::testing::Test
{
};

TEST_F (CurvesFollowParameters, EqCurvesShowEachControlMoveAtTheNextTickWithoutAudio)
{
    const EqSubject subjects[] = {
        {Product::main, Variant::main}, {Product::main, Variant::extra}, {Product::eqModule, Variant::module}};

    for (const auto& subject : subjects)
        for (const auto audio : {Audio::neverPrepared, Audio::stopped})
            for (const bool simple : {true, false})
                for (const auto& c : eqCases())
                {
                    if (c.simplePageOnly && ! simple)
                        continue;
                    SCOPED_TRACE (std::string (nameOf (subject.variant)) + ", " + nameOf (audio) + ", " +
                                  (simple ? "simple" : "advanced") + " page: " + c.name);

                    Host host (subject.product, audio, subject.variant, 1);
                    EqPageUnderTest page (simple, *host.context, subject.variant);
                    page.tick();
                    const auto before = page.paintedLine();
                    const auto w = page.curve().getWidth(), h = page.curve().getHeight();

                    Recording recording (page.curve());
                    c.move (host, subject.variant);
                    recording.clear();
                    page.tick();
                    const auto shown = page.paintedLine();
                    c.check (shown, w, h);
                    if (c.moves)
                    {
                        EXPECT_GT (recording.repaints(), 0) << "the tick asked for no repaint";
                        EXPECT_FALSE (shown == before) << "the line did not move";
                    }

                    // Audio again: the EQ filters with exactly what the line showed.
                    host.runAudio (48000.0, 2);
                    EXPECT_TRUE (page.paintedLine() == shown) << "the EQ applies something else";
                }
}

TEST_F (CurvesFollowParameters, TheCurveOfAnUnchangedEqAsksForNoRepaint)
{
    for (const auto audio : {Audio::neverPrepared, Audio::stopped})
    {
        Host host (Product::main, audio);
        EqPageUnderTest page (true, *host.context, Variant::main);
        page.tick();
        Recording recording (page.curve());
        recording.clear();
        for (int i = 0; i < 5; ++i)
            page.tick();
        EXPECT_EQ (recording.repaints(), 0) << nameOf (audio);
    }
}

TEST_F (CurvesFollowParameters, EqSettingsAreTheParametersAtThePreparedRateOr48kHz)
{
    for (const auto product : {Product::main, Product::eqModule})
    {
        Host host (product, Audio::neverPrepared);
        const auto variant = host.context->primaryVariant();
        const auto* eq = host.context->telemetry().of (variant).eq;
        ASSERT_NE (eq, nullptr);

        EqValues values{};
        for (const auto& entry : Params::eqValues)
            values[(size_t) entry.value] = host.context->rawValue (entry.row, variant);
        EXPECT_EQ (eq->settingsFor (values).sampleRate, 48000.0);
        EXPECT_EQ (eq->settingsFor (values).lowCutFrequency, 80.0f);
        // What the audio thread applies to the same values, once it ran.
        host.runAudio (96000.0, 2);
        EXPECT_EQ (eq->settingsFor (values).sampleRate, 96000.0);
        EXPECT_TRUE (eq->settingsFor (values) == eq->appliedSettings());

        // Pop with a boosted low band: the style's qualities and hidden peak follow as well.
        host.move (eqRows().style, variant, 1.0f);
        host.move (eqRows().lowPeakGain, variant, 12.0f);
        for (const auto& entry : Params::eqValues)
            values[(size_t) entry.value] = host.context->rawValue (entry.row, variant);
        const auto expected = eq->settingsFor (values);
        EXPECT_EQ (expected.lowPeak.quality, 0.3f);
        EXPECT_EQ (expected.lowStylePeak.gainDb, -9.0f);
        host.runAudio (96000.0, 1);
        EXPECT_TRUE (expected == eq->appliedSettings());
    }
}

//==============================================================================
// The compressor curve

struct CompressorPage final : AdvancedTab_1
{
    using AdvancedTab_1::AdvancedTab_1;
};

struct CompressorCase
{
    const char* name;
    std::vector<std::pair<const Params::ParameterRow*, float>> moves;
    // Expected threshold, knee and ratio: in the main plug-in and in the module plug-ins.
    CompressorCurve main, module;
};

/** The corners of a drawn compressor curve: the threshold (the control point of its
    knee) and its end at 0 dB input. */
struct DrawnCurve
{
    juce::Point<float> threshold, end;
    bool hasKnee = false;
};

DrawnCurve drawnCurveOf (const juce::Path& path)
{
    DrawnCurve drawn;
    for (juce::Path::Iterator it (path); it.next();)
    {
        if (it.elementType == juce::Path::Iterator::lineTo || it.elementType == juce::Path::Iterator::startNewSubPath)
            drawn.end = {it.x1, it.y1};
        else if (it.elementType == juce::Path::Iterator::cubicTo)
        {
            drawn.threshold = {it.x1, it.y1};
            drawn.end = {it.x3, it.y3};
            drawn.hasKnee = true;
        }
    }
    return drawn;
}

TEST_F (CurvesFollowParameters, CompressorCurveShowsEachControlMoveAtTheNextTickWithoutAudio)
{
    const auto& r = Params::sets.compressor;
    const auto threshold = [&r] (float db) { return std::make_pair (&r.threshold, db); };
    const auto style = [&r] (float index) { return std::make_pair (&r.style, index); };
    // The styles' knees and ratios: Clean, Analogue, Tube, Dynamic (the module build has
    // no Dynamic: choosing it keeps the style before).
    const CompressorCase cases[] = {
        {"threshold -12 dB", {threshold (-12.0f)}, {-12.0f, 32.0f, 6.0f}, {-12.0f, 12.0f, 5.0f}},
        {"threshold -40 dB", {threshold (-40.0f)}, {-40.0f, 32.0f, 6.0f}, {-40.0f, 12.0f, 5.0f}},
        {"style Analogue", {threshold (-20.0f), style (1.0f)}, {-20.0f, 24.0f, 8.0f}, {-20.0f, 6.0f, 7.0f}},
        {"style Tube", {threshold (-20.0f), style (2.0f)}, {-20.0f, 60.0f, 20.0f}, {-20.0f, 8.0f, 6.0f}},
        {"style Dynamic after Analogue",
         {threshold (-20.0f), style (1.0f), style (3.0f)},
         {-20.0f, 24.0f, 10.0f},
         {-20.0f, 6.0f, 7.0f}},
    };

    struct Subject
    {
        Product product;
        Variant variant;
    };
    const Subject subjects[] = {
        {Product::main, Variant::main}, {Product::main, Variant::extra}, {Product::dynamicsModule, Variant::module}};

    for (const auto& subject : subjects)
        for (const auto audio : {Audio::neverPrepared, Audio::stopped})
            for (const auto& c : cases)
            {
                SCOPED_TRACE (std::string (nameOf (subject.variant)) + ", " + nameOf (audio) + ": " + c.name);
                const auto& expected = subject.variant == Variant::module ? c.module : c.main;

                Host host (subject.product, audio, subject.variant, 0);
                CompressorPage page (*host.context, subject.variant);
                page.setSize (pageWidth, pageHeight);
                page.tick();
                auto& histogram = page.compressorHistogram;

                Recording recording (histogram);
                for (const auto& [row, value] : c.moves)
                    host.move (*row, subject.variant, value);
                recording.clear();
                page.tick();
                EXPECT_GT (recording.repaints(), 0);
                EXPECT_FLOAT_EQ (histogram.threshold, expected.thresholdDb);
                EXPECT_FLOAT_EQ (histogram.knee, expected.kneeDb);
                EXPECT_FLOAT_EQ (histogram.ratio, expected.ratio);

                // The drawn curve: the threshold point at its level, and at 0 dB input
                // the level the ratio leaves, T + (0 - T) / R.
                render (histogram);
                const auto height = (float) histogram.getHeight();
                const auto drawn = drawnCurveOf (histogram.curvePath);
                ASSERT_TRUE (drawn.hasKnee);
                EXPECT_NEAR (drawn.threshold.y, Gui::Meters::Histogram::levelToY (expected.thresholdDb, height), 0.01f);
                const auto atZero = expected.thresholdDb - expected.thresholdDb / expected.ratio;
                EXPECT_NEAR (drawn.end.y, Gui::Meters::Histogram::levelToY (atZero, height), 0.01f);

                // Audio again: the compressor applies the curve the page showed.
                host.runAudio (48000.0, 2);
                const auto* readings = host.context->telemetry().of (subject.variant).compressor;
                ASSERT_NE (readings, nullptr);
                EXPECT_FLOAT_EQ (readings->thresholdDb(), expected.thresholdDb);
                EXPECT_FLOAT_EQ (readings->kneeDb(), expected.kneeDb);
                EXPECT_FLOAT_EQ (readings->ratio(), expected.ratio);
            }
}

//==============================================================================
// Pixels, both themes: the simple page's curve after a move with no audio.

TEST_F (CurvesFollowParameters, TheMovedCurveIsPaintedInBothThemes)
{
    for (const bool dark : {false, true})
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        Host host (Product::main, Audio::neverPrepared);
        EqPageUnderTest page (true, *host.context, Variant::main);
        page.page().setDarkUI (dark); // as the tab does after building the page
        page.tick();
        host.move (eqRows().lowMidGain, Variant::main, 12.0f);
        page.tick();

        auto& curve = page.curve();
        const auto image = render (curve);
        const auto w = curve.getWidth(), h = curve.getHeight();
        const auto area = Gui::EqCurvePanel::analysisHeight (h);
        const auto column = (int) std::lround (w * std::log10 (1000.0 / 20.0) / 3.0);
        const auto colour = dark ? Gui::EqCurvePanel::darkCurveArgb : Gui::EqCurvePanel::lightCurveArgb;

        // The line at +12 dB over the band centre, nothing of it at 0 dB there.
        const auto y12 = (int) std::lround (Gui::EqCurvePanel::yForLevel (12.0f, area));
        bool found = false;
        for (int dy = -1; dy <= 1 && ! found; ++dy)
            found = near (argbAt (image, column, y12 + dy), colour, 8);
        EXPECT_TRUE (found) << QOR_ARGB (argbAt (image, column, y12));
        const auto y0 = (int) std::lround (Gui::EqCurvePanel::yForLevel (0.0f, area));
        EXPECT_FALSE (near (argbAt (image, column, y0), colour, 8)) << QOR_ARGB (argbAt (image, column, y0));
    }
}
} // namespace

//==============================================================================
// The EQ Module's Standalone with no audio running (tests/gui/e2e/eq-curve-standalone.sh).

namespace
{
/** The level the simple page's curve shows at a frequency in a Standalone screenshot (dark
    theme): the mean row of the curve-coloured pixels in that column of the panel. */
std::optional<float> shotLevelAt (const juce::Image& shot, double frequencyHz)
{
    // The panel at page (15, 171), the page at editor (105, 40), the editor at window (1, 57).
    constexpr int left = 121, top = 268, width = 159, area = 86;
    const auto x = left + (int) std::lround (width * std::log10 (frequencyHz / 20.0) / 3.0);
    float sum = 0.0f;
    int count = 0;
    for (int y = top; y < top + area; ++y)
        if (near (argbAt (shot, x, y), Gui::EqCurvePanel::darkCurveArgb, 24))
            sum += (float) (y - top) + 0.5f, ++count;
    if (count == 0)
        return std::nullopt;
    return ((float) area - sum / (float) count) * 48.0f / (float) area - 24.0f;
}
} // namespace

TEST (EqCurveStandalone, TheCurveFollowsLowCutAndMasterWithNoAudioRunning)
{
    const auto* folder = std::getenv ("QOR_EQ_CURVE_STANDALONE_SHOTS");
    if (folder == nullptr)
        GTEST_SKIP() << "run by the Standalone session with QOR_EQ_CURVE_STANDALONE_SHOTS set";
    const juce::File dir{juce::String (folder)};
    const auto load = [&] (const char* name) { return juce::ImageFileFormat::loadFrom (dir.getChildFile (name)); };
    const auto opened = load ("opened.png"), lowCut = load ("lowcut.png"), master = load ("master.png");
    ASSERT_TRUE (opened.isValid() && lowCut.isValid() && master.isValid());

    const auto level = [] (const juce::Image& shot, double frequency)
    {
        const auto l = shotLevelAt (shot, frequency);
        EXPECT_TRUE (l.has_value()) << "no curve at " << frequency << " Hz";
        return l.value_or (1000.0f);
    };

    // Opened: the fresh EQ's 80 Hz low cut (-6.2 dB at 60 Hz), flat above.
    EXPECT_NEAR (level (opened, 60.0), -6.2f, 1.5f);
    EXPECT_NEAR (level (opened, 2000.0), 0.0f, 1.0f);

    // LOW-CUT near its top: 200 Hz lies far below the new corner.
    EXPECT_LT (level (lowCut, 200.0), -6.0f);
    EXPECT_NEAR (level (lowCut, 4000.0), 0.0f, 1.0f);

    // MASTER up: Classic's tilt, the mid band down and the air shelf up.
    EXPECT_LT (level (master, 1000.0), -0.8f);
    EXPECT_GT (level (master, 16000.0), 2.0f);
}
