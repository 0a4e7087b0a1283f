// What a timer tick repaints: nothing while what it would draw is what is on screen (a
// bar at its floor, a flat history, an unchanged readout), the changed part while values
// move. Repaint requests are counted where JUCE hands them to a component's cached
// image, so no display is needed.
#include "GuiTestSupport.h"

#include "gui/editors/QORBasePluginAudioProcessorEditor.h"
#include "gui/widgets/Histogram.h"
#include "gui/widgets/LevelMeters.h"
#include "gui/widgets/MeterStrips.h"
#include "gui/widgets/SpectrumAnalyzer.h"
#include "processor/MainProcessorInternals.h"
#include "processor/PluginProcessor.h"
#include "tests/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace GuiTests;

namespace
{
/** A visible parent holding one bar, so repaints travel as in a window. */
struct BarOnParent
{
    explicit BarOnParent (juce::Component& bar)
    {
        parent.setSize (20, 120);
        parent.addAndMakeVisible (bar);
        bar.setBounds (4, 10, 6, 100);
        parent.setVisible (true);
    }
    juce::Component parent;
};

void paintBar (juce::Component& bar)
{
    juce::Image image (juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true);
    juce::Graphics g (image);
    bar.paint (g);
}
} // namespace

//==============================================================================
/** The two bar kinds, driven the same way through a value setter. */
struct BarCase
{
    const char* name;
    std::function<std::unique_ptr<juce::Component>()> make;
    std::function<void (juce::Component&, float)> set; // a level (reduction) in dB
    std::function<bool (juce::Component&)> repaintIfChanged;
    float rest, loud;
};

class IdleBars : public ::testing::TestWithParam<BarCase>
{
};

TEST_P (IdleBars, RestingBarRepaintsNothingAMovingOneRepaintsUntilItSettles)
{
    const auto& c = GetParam();
    auto bar = c.make();
    BarOnParent holder (*bar);
    RepaintCounter counter (holder.parent);

    // Nothing painted yet: the first tick must paint.
    c.set (*bar, c.rest);
    EXPECT_TRUE (c.repaintIfChanged (*bar));
    paintBar (*bar);

    counter.clear();
    for (int tick = 0; tick < 200; ++tick)
    {
        c.set (*bar, c.rest);
        EXPECT_FALSE (c.repaintIfChanged (*bar)) << "tick " << tick;
    }
    EXPECT_EQ (counter.count(), 0);

    // A value that moves repaints the bar, and only the bar.
    c.set (*bar, c.loud);
    EXPECT_TRUE (c.repaintIfChanged (*bar));
    EXPECT_TRUE (bar->getBounds().contains (counter.bounds()));
    paintBar (*bar);

    // Back to rest: the bar falls (and the held value lets go) over paints, then stops.
    int ticksUntilStill = -1;
    for (int tick = 0; tick < 1000; ++tick)
    {
        c.set (*bar, c.rest);
        if (! c.repaintIfChanged (*bar))
        {
            ticksUntilStill = tick;
            break;
        }
        paintBar (*bar);
    }
    ASSERT_GT (ticksUntilStill, 0) << "the fall and the hold take paints";
    EXPECT_LT (ticksUntilStill, 1000);
    counter.clear();
    for (int tick = 0; tick < 100; ++tick)
    {
        c.set (*bar, c.rest);
        c.repaintIfChanged (*bar);
    }
    EXPECT_EQ (counter.count(), 0);
}

INSTANTIATE_TEST_SUITE_P (
    Bars, IdleBars,
    ::testing::Values (
        BarCase{"level",
                []
                {
                    auto b = std::make_unique<Gui::LinearGainMeter>();
                    b->releaseCoefficient = 0.95f;
                    return b;
                },
                [] (juce::Component& b, float v) { static_cast<Gui::LinearGainMeter&> (b).level = v; },
                [] (juce::Component& b) { return static_cast<Gui::LinearGainMeter&> (b).repaintIfChanged(); },
                Gui::Meters::floorDb, -6.0f},
        BarCase{"reduction",
                []
                {
                    auto b = std::make_unique<Gui::LinearGainReductionMeter>();
                    b->fullScaleReduction = -60.0f;
                    return b;
                },
                [] (juce::Component& b, float v) { static_cast<Gui::LinearGainReductionMeter&> (b).gainReduction = v; },
                [] (juce::Component& b) { return static_cast<Gui::LinearGainReductionMeter&> (b).repaintIfChanged(); },
                0.0f, -12.0f}),
    [] (const ::testing::TestParamInfo<BarCase>& info) { return std::string (info.param.name); });

TEST (IdleBars, HeldPeakLetsGoAtRestSoTheReadoutReturnsToSilence)
{
    LinearDualMeterWithSlider strip ("IN");
    strip.setSize (54, 280);
    strip.setVisible (true);
    for (auto* bar : {&strip.leftMeter, &strip.rightMeter})
        bar->releaseCoefficient = 0.9f;

    const auto tick = [&strip] (float level)
    {
        strip.leftMeter.level = strip.rightMeter.level = level;
        strip.refresh();
        paintBar (strip.leftMeter); // what the peer's paint does after the tick's repaint
        paintBar (strip.rightMeter);
    };
    for (int i = 0; i < 5; ++i)
        tick (-12.0f);
    strip.refresh();
    EXPECT_EQ (strip.readoutLabel.getText(), "-12dB");

    for (int i = 0; i < 400; ++i)
        tick (Gui::Meters::floorDb);
    strip.refresh();
    EXPECT_EQ (strip.readoutLabel.getText(), "-inf");

    // At rest now: neither the bars nor the readout ask for a repaint.
    RepaintCounter counter (strip);
    for (int i = 0; i < 100; ++i)
    {
        strip.leftMeter.level = strip.rightMeter.level = Gui::Meters::floorDb;
        strip.refresh();
    }
    EXPECT_EQ (counter.count(), 0);
}

//==============================================================================
TEST (IdleHistogram, FlatHistoriesRepaintNothingMovingValuesAndCurveChangesDo)
{
    juce::Component parent;
    parent.setSize (300, 140);
    Gui::Meters::Histogram histogram;
    parent.addAndMakeVisible (histogram);
    histogram.setBounds (0, 0, 300, 140);
    parent.setVisible (true);

    const auto write = [&histogram] (float input, float reduction, float output)
    {
        histogram.inputHistory.write (input);
        histogram.gainReductionHistory.write (reduction);
        histogram.outputHistory.write (output);
    };
    const auto paint = [&histogram]
    {
        juce::Image image (juce::Image::ARGB, histogram.getWidth(), histogram.getHeight(), true);
        juce::Graphics g (image);
        histogram.paint (g);
    };

    EXPECT_TRUE (histogram.needsRepaint()); // never painted
    paint();
    RepaintCounter counter (parent);
    for (int tick = 0; tick < 100; ++tick)
    {
        write (-60.0f, 0.0f, -60.0f);
        EXPECT_FALSE (histogram.repaintIfChanged()) << "tick " << tick;
    }
    EXPECT_EQ (counter.count(), 0);

    // One louder value scrolls through: every tick until it has left the history.
    write (-20.0f, -3.0f, -23.0f);
    EXPECT_TRUE (histogram.repaintIfChanged());
    paint();
    const auto slots = (int) histogram.inputHistory.getSize();
    for (int tick = 1; tick < slots; ++tick)
    {
        write (-60.0f, 0.0f, -60.0f);
        ASSERT_TRUE (histogram.repaintIfChanged()) << "tick " << tick;
        paint();
    }
    write (-60.0f, 0.0f, -60.0f);
    EXPECT_TRUE (histogram.repaintIfChanged()); // the value left: the flat trace is new
    paint();
    write (-60.0f, 0.0f, -60.0f);
    EXPECT_FALSE (histogram.repaintIfChanged());

    // The curve follows threshold, knee and ratio.
    histogram.threshold = -30.0f;
    EXPECT_TRUE (histogram.repaintIfChanged());
    paint();
    histogram.ratio = 3.0f;
    EXPECT_TRUE (histogram.repaintIfChanged());
    paint();
    EXPECT_FALSE (histogram.repaintIfChanged());
}

//==============================================================================
TEST (IdleMainEditor, TicksWithoutAudioRepaintNothingALevelRepaintsOnlyItsStrip)
{
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    processor.setRateAndBufferSizeDetails (48000.0, 512);
    processor.prepareToPlay (48000.0, 512);
    std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
    auto& editor = dynamic_cast<QORBasePluginAudioProcessorEditor&> (*created);
    editor.setVisible (true);
    editor.tick();
    render (editor); // the first paint: what is on screen now

    {
        RepaintCounter counter (editor);
        for (int tick = 0; tick < 50; ++tick)
            editor.tick();
        EXPECT_EQ (counter.count(), 0) << counter.bounds().toString().toStdString();
    }

    juce::AudioBuffer<float> loud (2, 512);
    for (int i = 0; i < 512; ++i)
        for (int channel = 0; channel < 2; ++channel)
            loud.setSample (channel, i, 0.5f);
    MainProcessorInternals internals (processor);
    internals.inputMeterFifo.push (loud);
    RepaintCounter counter (editor);
    editor.tick();
    EXPECT_GT (counter.count(), 0);
    EXPECT_TRUE (editor.inputMeter.getBounds().contains (counter.bounds()))
        << counter.bounds().toString().toStdString();
    processor.releaseResources();
}

//==============================================================================
TEST (IdleAnalyzer, TicksRepaintOnlyForANewSpectrumOrACurveThatMoved)
{
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    ASSERT_TRUE (moduletest::prepare (processor, 48000.0, 512));
    auto context = processor.createEditorContext();
    juce::Component parent;
    parent.setSize (159, 105);
    Gui::SpectrumAnalyzer analyzer (context, Params::Variant::main);
    parent.addAndMakeVisible (analyzer);
    analyzer.setBounds (0, 0, 159, 105);
    parent.setVisible (true);
    render (analyzer);

    const auto renderNoise = [&processor] (int blocks, float gain)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        juce::Random random (7);
        for (int b = 0; b < blocks; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (ch, i, gain * (random.nextFloat() * 2.0f - 1.0f));
            processor.processBlock (buffer, midi);
        }
    };

    RepaintCounter counter (parent);
    for (int tick = 0; tick < 20; ++tick)
        EXPECT_FALSE (analyzer.refresh()) << "no audio: tick " << tick;
    EXPECT_EQ (counter.count(), 0);

    renderNoise (4, 0.25f);
    EXPECT_TRUE (analyzer.refresh());
    EXPECT_GT (counter.count(), 0);
    render (analyzer);
    counter.clear();
    EXPECT_FALSE (analyzer.refresh()) << "nothing new since the last tick";
    EXPECT_EQ (counter.count(), 0);

    // A setting the audio thread applied moves the line: one repaint.
    moduletest::setPlain (processor.apvts, "lowMidGain", 12.0f);
    renderNoise (1, 0.0f);
    EXPECT_TRUE (analyzer.refresh());
    processor.releaseResources();
}
