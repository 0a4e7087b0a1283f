// The analyzer and the response curve paint on the message thread while the EQ runs
// on its own thread with parameters changing under it (as under host automation).
// Meant for the ThreadSanitizer build: every reading must cross without a race.
#include "GuiTestSupport.h"

#include "gui/widgets/ResponseCurve.h"
#include "gui/widgets/SpectrumAnalyzer.h"
#include "processor/PluginProcessor.h"
#include "tests/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
bool allFinite (const juce::Path& path)
{
    for (juce::Path::Iterator it (path); it.next();)
        if (! std::isfinite (it.x1) || ! std::isfinite (it.y1))
            return false;
    return true;
}

TEST (AnalyzerThreading, EqRunsWithChangingParametersWhileBothCurvesPaint)
{
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    ASSERT_TRUE (moduletest::prepare (processor, 48000.0, 256));
    const auto context = processor.createEditorContext();

    Gui::SpectrumAnalyzer analyzer (context, Params::Variant::main);
    Gui::ResponseCurve simple (context, Params::Variant::main);
    analyzer.setSize (159, 105);
    simple.setSize (159, 105);

    std::vector<juce::RangedAudioParameter*> automated;
    for (const auto* id : {"lowMidGain", "lowMidFreq", "lowPeakGain", "midHighFreq", "highShelfGain", "lowCutFreq"})
        automated.push_back (processor.apvts.getParameter (id));

    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            juce::Random random (3);
            while (! stop.load())
            {
                for (auto* p : automated)
                    p->setValueNotifyingHost (random.nextFloat());
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 256; ++i)
                        buffer.setSample (ch, i, 0.3f * (random.nextFloat() * 2.0f - 1.0f));
                processor.processBlock (buffer, midi);
                ++blocks;
            }
        });

    int analyzerChanges = 0, simpleChanges = 0;
    juce::Path lastAnalyzer, lastSimple;
    const auto end = juce::Time::getMillisecondCounter() + 600;
    // A sanitizer build on a loaded machine runs both threads slowly: the paints go on until
    // the curves have moved (the outcome asked for), within a generous bound.
    const auto giveUp = end + 60000;
    const auto moving = [&] { return blocks.load() >= 20 && analyzerChanges > 2 && simpleChanges > 2; };
    for (auto now = end - 600; (now < end || ! moving()) && now < giveUp; now = juce::Time::getMillisecondCounter())
    {
        GuiTests::render (analyzer);
        GuiTests::render (simple);
        analyzerChanges += analyzer.curve() == lastAnalyzer ? 0 : 1;
        simpleChanges += simple.curve() == lastSimple ? 0 : 1;
        lastAnalyzer = analyzer.curve();
        lastSimple = simple.curve();
        ASSERT_TRUE (allFinite (analyzer.curve()));
        ASSERT_TRUE (allFinite (simple.curve()));
        ASSERT_TRUE (allFinite (analyzer.spectrum()->path()));
    }

    stop = true;
    audio.join();

    EXPECT_GT (analyzerChanges, 2);
    EXPECT_GT (simpleChanges, 2);
    EXPECT_FALSE (analyzer.spectrum()->path().isEmpty());
}
} // namespace
