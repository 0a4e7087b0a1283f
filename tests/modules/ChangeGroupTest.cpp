// Values a host sets together stay as it set them, whatever the message thread does
// meanwhile: a group of changes ends only at the host's own call boundaries (its block,
// a restore, a preset load), never after a time, so the EQ's style and master macros
// and the reverb types never overwrite a value that came in the same batch.
#include "modules/time/PluginProcessor.h"
#include "processor/PluginProcessor.h"
#include "tests/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

namespace
{
struct Product
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioProcessor>()> make;
};

const std::vector<Product>& products()
{
    static const std::vector<Product> all{
        {"main", [] { return makeWhole<QORBasePluginAudioProcessor>(); }},
        {"eq", [] { return makeWhole<EqModule::AudioPluginAudioProcessor>(); }},
        {"time", [] { return makeWhole<TimeModule::AudioPluginAudioProcessor>(); }},
    };
    return all;
}

/** A normalised value away from the default: another step of a stepped parameter, a
    tenth of the travel or more for a continuous one. */
float nonDefault (juce::RangedAudioParameter& p, std::mt19937& rng)
{
    const float d = p.getDefaultValue();
    const int steps = p.getNumSteps();
    if (steps > 1 && steps < 1000)
    {
        std::uniform_int_distribution<int> pick (0, steps - 1);
        const int defaultStep = juce::roundToInt (d * static_cast<float> (steps - 1));
        int step = pick (rng);
        while (step == defaultStep)
            step = pick (rng);
        return static_cast<float> (step) / static_cast<float> (steps - 1);
    }
    std::uniform_real_distribution<float> pick (0.02f, 0.98f);
    float v = pick (rng);
    while (std::abs (v - d) < 0.1f)
        v = pick (rng);
    return v;
}

std::vector<juce::RangedAudioParameter*> rangedParameters (juce::AudioProcessor& p)
{
    std::vector<juce::RangedAudioParameter*> list;
    for (auto* parameter : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            list.push_back (ranged);
    return list;
}

juce::MemoryBlock saved (juce::AudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

/** Lets the message thread's timers come due (macros waiting for it, say). */
void letTimersRun()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (120);
}
} // namespace

/** What the message thread does while the host's batch goes on. */
enum class Meanwhile
{
    runs,               // handles messages as they come
    pausesMidBatch,     // stops in a message of its own until the batch is done
    runsWhileHostPauses // the host stops before each macro or type change while it runs
};

/** The macro and type parameters: the host stops before each of them in one case. */
bool isMacroOrType (const juce::String& id)
{
    for (const auto* row : {&Params::sets.eq.style, &Params::sets.eq.master, &Params::sets.time.reverbType})
        for (auto v : {Params::Variant::main, Params::Variant::extra, Params::Variant::module})
            if (row->has (v) && id == row->id (v))
                return true;
    return false;
}

class HostBatchOnAnotherThread : public ::testing::TestWithParam<Meanwhile>
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
    testsupport::ScopedDataHome home;
};

/** Every parameter set at once from the host's thread, then a block: what was set is what
    the processor holds and saves, and a new instance restores it byte for byte. With the
    message thread paused in the middle of the batch, or running its timers while the host
    pauses before each macro or type change, the result is the same. */
TEST_P (HostBatchOnAnotherThread, KeepsEveryValueWhateverTheMessageThreadDoes)
{
    const auto meanwhile = GetParam();
    for (const auto& product : products())
        for (const unsigned seed : {3u, 11u, 47u, 90u})
        {
            SCOPED_TRACE (std::string (product.name) + " seed " + std::to_string (seed));
            auto processor = product.make();
            ASSERT_TRUE (moduletest::prepare (*processor, 48000.0, 256));
            juce::AudioBuffer<float> block (2, 256);
            juce::MidiBuffer midi;
            block.clear();
            processor->processBlock (block, midi);
            letTimersRun();

            const auto parameters = rangedParameters (*processor);
            std::map<juce::String, float> wanted;
            std::atomic<bool> paused{false}, batchDone{false};
            moduletest::runOnAnotherThreadWhileMessagesRun (
                [&]
                {
                    std::mt19937 rng (seed);
                    for (size_t i = 0; i < parameters.size(); ++i)
                    {
                        auto* p = parameters[i];
                        if (meanwhile == Meanwhile::runsWhileHostPauses && isMacroOrType (p->getParameterID()))
                        {
                            // Everything the message thread has pending is handled, and its
                            // timers come due, before the host goes on.
                            EXPECT_TRUE (testsupport::waitForAMessageThreadTimer (40));
                        }
                        p->beginChangeGesture();
                        p->setValueNotifyingHost (nonDefault (*p, rng));
                        p->endChangeGesture();
                        wanted[p->getParameterID()] = p->getValue();
                        if (meanwhile == Meanwhile::pausesMidBatch && i == parameters.size() / 2)
                        {
                            // The message thread stops in a message of its own until the
                            // batch is done; the timers it owes fire after that.
                            juce::MessageManager::callAsync (
                                [&]
                                {
                                    paused = true;
                                    while (! batchDone.load())
                                        std::this_thread::yield();
                                });
                            while (! paused.load())
                                std::this_thread::yield();
                        }
                    }
                    batchDone = true;
                    processor->processBlock (block, midi);
                });
            letTimersRun();
            processor->processBlock (block, midi);
            letTimersRun();

            for (auto* p : parameters)
                EXPECT_EQ (p->getValue(), wanted[p->getParameterID()]) << p->getParameterID();

            const auto state = saved (*processor);
            auto again = product.make();
            again->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            ASSERT_TRUE (moduletest::prepare (*again, 48000.0, 256));
            again->processBlock (block, midi);
            letTimersRun();
            for (auto* p : rangedParameters (*again))
                EXPECT_EQ (p->getValue(), wanted[p->getParameterID()]) << "restored: " << p->getParameterID();
            EXPECT_TRUE (saved (*again) == state) << "saved again, the state differs";
        }
}

INSTANTIATE_TEST_SUITE_P (MessageThread, HostBatchOnAnotherThread,
                          ::testing::Values (Meanwhile::runs, Meanwhile::pausesMidBatch,
                                             Meanwhile::runsWhileHostPauses),
                          [] (const ::testing::TestParamInfo<Meanwhile>& info)
                          {
                              switch (info.param)
                              {
                              case Meanwhile::pausesMidBatch:
                                  return std::string ("PausedMidBatch");
                              case Meanwhile::runsWhileHostPauses:
                                  return std::string ("RunningWhileTheHostPauses");
                              default:
                                  return std::string ("Running");
                              }
                          });

/** A reverb type set alone by the host loads its own knob values into the reverb and
    leaves the knobs' parameters; a saved state holds what the reverb runs, in the
    parameters as in the values stored beside them, so a restore sounds as saved. */
TEST (ReverbTypeAlone, TheSavedStateHoldsWhatTheReverbRuns)
{
    juce::ScopedJuceInitialiser_GUI gui;
    testsupport::ScopedDataHome home;
    WholeProcessor<TimeModule::AudioPluginAudioProcessor> processor;
    ASSERT_TRUE (moduletest::prepare (processor, 48000.0, 256));
    juce::AudioBuffer<float> block (2, 256);
    juce::MidiBuffer midi;
    block.clear();
    processor.processBlock (block, midi);

    std::thread host ([&] { moduletest::setPlain (processor.apvts, "reverbChoices", 1.0f); }); // Hall
    host.join();
    processor.processBlock (block, midi);
    const auto& reverb = processor.timeProcessor.reverb;
    EXPECT_FLOAT_EQ (reverb.decayValue.load(), 8.0f);
    EXPECT_FLOAT_EQ (reverb.dampingValue.load(), 8000.0f);

    const auto state = saved (processor);
    const auto tree = juce::ValueTree::readFromData (state.getData(), state.getSize());
    const auto valueOf = [&tree] (const char* id)
    { return static_cast<float> (static_cast<double> (tree.getChildWithProperty ("id", id).getProperty ("value"))); };
    EXPECT_NEAR (valueOf ("lateDecay"), 8.0f, 1.0e-3f);
    EXPECT_NEAR (valueOf ("earlyDamping"), 8000.0f, 0.5f);
    EXPECT_NEAR (valueOf ("earlyRoomSize"), 65.0f, 1.0e-3f);
    EXPECT_NEAR (valueOf ("lateDiffusion"), 80.0f, 1.0e-3f);
    EXPECT_NEAR (static_cast<float> (static_cast<double> (tree.getProperty ("revDecayValue"))), 8.0f, 1.0e-3f);

    WholeProcessor<TimeModule::AudioPluginAudioProcessor> restored;
    restored.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    ASSERT_TRUE (moduletest::prepare (restored, 48000.0, 256));
    restored.processBlock (block, midi);
    const auto& engine = restored.timeProcessor.reverb.getEngine();
    EXPECT_NEAR (engine.late.getRT60(), 8.0f, 1.0e-3f);
    EXPECT_NEAR (engine.late.getDamping(), 8000.0f, 0.5f);
    EXPECT_NEAR (moduletest::plain (restored.apvts, "lateDecay"), 8.0f, 1.0e-3f);
}
