// A VST3 host hands every edit the plug-in tells it back to the processor at its next
// call. Those echoes carry the values as they were told: one that arrives after the
// plug-in has written a newer value (a macro's later change in the same block, a
// write-back answering a newer setting) must change nothing and protect nothing, whatever
// the time between the changes and in whichever order the host delivers its batch.
#include "gui/context/EditorContext.h"
#include "modules/distortion/PluginProcessor.h"
#include "modules/eq/PluginProcessor.h"
#include "params/EqStyleMacros.h"
#include "processor/PluginProcessor.h"
#include "tests/modules/EqBuilds.h"
#include "tests/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace
{
/** A host that renders on its message thread, as an offline renderer does: it hears what
    the plug-in tells it, and delivers those values back, with its own changes, at the
    start of its next block, the way JUCE's VST3 wrapper applies them (a value already held
    is skipped; nothing the plug-in writes meanwhile reaches the host). */
class EchoingHost : public juce::AudioProcessorListener
{
public:
    explicit EchoingHost (juce::AudioProcessor& p, bool echoesFirst)
        : processor (p)
        , echoFirst (echoesFirst)
    {
        processor.addListener (this);
    }
    ~EchoingHost() override { processor.removeListener (this); }

    void set (const juce::String& id, float plainValue)
    {
        auto* p = parameter (id);
        own[p] = p->convertTo0to1 (plainValue);
    }

    /** The host's next call: its batch (echoes and its own changes), then a block. A
        parameter has one value in a batch, the latest the host has: its own change, which
        came after it was told. */
    void runBlock()
    {
        auto echoes = std::move (told);
        told.clear();
        auto mine = std::move (own);
        own.clear();
        for (const auto& [p, value] : mine)
            echoes.erase (p);
        const auto deliver = [this] (const std::map<juce::AudioProcessorParameter*, float>& values)
        {
            for (const auto& [p, value] : values)
            {
                if (p->getValue() == value)
                    continue;
                delivering = true;
                p->setValueNotifyingHost (value);
                delivering = false;
            }
        };
        deliver (echoFirst ? echoes : mine);
        if (duringBatch)
        {
            // What the plug-in writes in answer to the batch, while the host delivers it.
            delivering = true;
            std::exchange (duringBatch, nullptr)();
            delivering = false;
        }
        deliver (echoFirst ? mine : echoes);
        block.clear();
        processor.processBlock (block, midi);
    }

    juce::RangedAudioParameter* parameter (const juce::String& id) const
    {
        for (auto* p : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
                ranged != nullptr && ranged->paramID == id)
                return ranged;
        return nullptr;
    }

    int heard = 0;
    /** Runs once, in the next batch, between its two halves. */
    std::function<void()> duringBatch;

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (delivering)
            return;
        told[processor.getParameters()[index]] = value;
        ++heard;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::AudioProcessor& processor;
    const bool echoFirst;
    bool delivering = false;
    std::map<juce::AudioProcessorParameter*, float> told, own;
    juce::AudioBuffer<float> block{2, 128};
    juce::MidiBuffer midi;
};

using moduletest::eqBuilds;

/** One change of a sequence: a parameter of the EQ's set and its plain value. */
struct Step
{
    const Params::ParameterRow* row;
    float value;
};

struct Sequence
{
    const char* name;
    std::vector<Step> steps;
    // The four band gains the sequence ends with (low peak, low-mid, mid-high, high shelf).
    std::array<float, 4> gains;
};

const auto& eqRows = Params::sets.eq;

std::vector<Sequence> sequences()
{
    const auto vintage50 = EqStyleMacros::masterGains (3, 50.0f);
    const auto pop50 = EqStyleMacros::masterGains (1, 50.0f);
    const auto classic50 = EqStyleMacros::masterGains (0, 50.0f);
    return {
        {"style then master", {{&eqRows.style, 3.0f}, {&eqRows.master, 50.0f}}, vintage50},
        {"master then style", {{&eqRows.master, 50.0f}, {&eqRows.style, 1.0f}}, pop50},
        {"master then master", {{&eqRows.master, 30.0f}, {&eqRows.master, 50.0f}}, classic50},
        {"band then master", {{&eqRows.midHighGain, 6.0f}, {&eqRows.master, 50.0f}}, classic50},
        {"master then band",
         {{&eqRows.master, 50.0f}, {&eqRows.midHighGain, 6.0f}},
         {classic50[0], classic50[1], 6.0f, classic50[3]}},
        {"style, band, master",
         {{&eqRows.style, 3.0f}, {&eqRows.midHighGain, 6.0f}, {&eqRows.master, 50.0f}},
         vintage50},
    };
}

class HostEcho : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};
} // namespace

TEST_F (HostEcho, EqMacrosGiveTheSameBandsAtEveryGapAndInEitherDeliveryOrder)
{
    for (const auto& product : eqBuilds())
        for (const auto& sequence : sequences())
            for (const bool echoesFirst : {true, false})
                for (const int gapMs : {0, 5, 10, 50})
                {
                    SCOPED_TRACE (juce::String (product.name) + ", " + sequence.name + ", gap " + juce::String (gapMs) +
                                  " ms" + (echoesFirst ? ", echoes first" : ", echoes last"));
                    auto processor = product.make();
                    auto context = product.context (*processor);
                    context.uiState().simplePage (Params::ModuleKind::eq, product.variant) = true;
                    if (product.variant == Params::Variant::extra)
                        ASSERT_TRUE (context.chainOrder()->addExtraSlot (Params::ModuleKind::eq));
                    ASSERT_TRUE (moduletest::prepare (*processor, 48000.0, 128));
                    EchoingHost host (*processor, echoesFirst);
                    host.runBlock();

                    for (const auto& step : sequence.steps)
                    {
                        host.set (step.row->id (product.variant), step.value);
                        host.runBlock();
                        juce::MessageManager::getInstance()->runDispatchLoopUntil (gapMs);
                    }
                    // Whatever the host has still to hand back arrives, and the message thread
                    // has told it everything.
                    for (int round = 0; round < 3; ++round)
                    {
                        host.runBlock();
                        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
                    }

                    auto& tree = context.parameters();
                    const auto ids = Params::idsOf (eqRows, product.variant);
                    const juce::String bands[] = {ids.lowPeakGain, ids.lowMidGain, ids.midHighGain, ids.highShelfGain};
                    for (size_t i = 0; i < 4; ++i)
                        EXPECT_NEAR (moduletest::plain (tree, bands[i]), sequence.gains[i], 0.006f) << bands[i];
                    if (sequence.steps.front().row == &eqRows.style)
                        EXPECT_NEAR (moduletest::plain (tree, ids.lowMidFreq), 1500.0f, 0.5f) << "Vintage's low-mid";
                    EXPECT_GT (host.heard, 0) << "the host heard the macros' writes";
                }
}

/** The editor's write-backs (the distortion's linked output, the tab correction) answer
    the latest setting: the echo of an earlier answer leaves the latest in place, and a
    real setting of the host's after it counts. */
TEST_F (HostEcho, AWriteBackIsNeverUndoneByTheEchoOfAnEarlierOne)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<juce::AudioProcessor>()> make;
        std::function<Gui::EditorContext (juce::AudioProcessor&)> context;
        juce::String id;
        float first, second, hostsOwn;
    };
    const auto mainContext = [] (juce::AudioProcessor& p)
    { return static_cast<QORBasePluginAudioProcessor&> (p).createEditorContext(); };
    const auto makeMain = [] { return makeWhole<QORBasePluginAudioProcessor>(); };
    const Case cases[] = {
        {"Distortion Module output", [] { return makeWhole<DistortionModule::AudioPluginAudioProcessor>(); },
         [] (juce::AudioProcessor& p)
         { return static_cast<DistortionModule::AudioPluginAudioProcessor&> (p).createEditorContext(); },
         Params::sets.distortion.output.id (Params::Variant::module), -12.0f, -6.0f, -3.0f},
        {"main output", makeMain, mainContext, Params::sets.distortion.output.id (Params::Variant::main), -12.0f, -6.0f,
         -3.0f},
        {"extra output", makeMain, mainContext, Params::sets.distortion.output.id (Params::Variant::extra), -12.0f,
         -6.0f, -3.0f},
        {"selected tab", makeMain, mainContext, "Selected Tab", 0.0f, 2.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = c.make();
        auto context = c.context (*processor);
        ASSERT_TRUE (moduletest::prepare (*processor, 48000.0, 128));
        EchoingHost host (*processor, false);
        host.runBlock(); // a host rendering on its message thread
        auto* parameter = host.parameter (c.id);
        ASSERT_NE (parameter, nullptr);
        const auto valueNow = [&] { return parameter->convertFrom0to1 (parameter->getValue()); };

        context.writeBack (*parameter, c.first);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20); // told
        // A newer answer, to a change the host delivers, with the first one's echo after it.
        host.duringBatch = [&] { context.writeBack (*parameter, c.second); };
        host.runBlock();
        EXPECT_NEAR (valueNow(), c.second, 1.0e-3f) << "the newer answer stays";
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        host.runBlock();
        EXPECT_NEAR (valueNow(), c.second, 1.0e-3f);

        host.set (c.id, c.hostsOwn); // the host's own setting is nobody's echo
        host.runBlock();
        EXPECT_NEAR (valueNow(), c.hostsOwn, 1.0e-3f);
    }
}
