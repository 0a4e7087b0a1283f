/*
 * Saves and loads presets with a real main processor, so parameters, module order, page flags and
 * reverb state are tested together. The usual path is to set a state, save it, change everything,
 * load the preset, and render a block before looking at the result. That block is needed because a
 * loaded order reaches the processing chain only when audio runs. Saved files are also read back
 * from disk and examined as bytes and as XML. The data home is created first in each test, so it
 * outlives the processor and the manager that use it.
 */
#include "PresetTestSupport.h"

#include "tests/processor/MainProcessorTestSupport.h"

using namespace PresetTests;
using Service::PresetManager;
using Service::PresetProduct;
using Order = std::vector<DSP_Options::Option>;

namespace
{
/** The presets' view of the processor is the processor's own. */
using MainProcessorTarget = ProcessorPresetTarget;

// Maps each ranged parameter's ID to its value in real units. Looking values up by ID lets two
// snapshots be compared independently of parameter order.
std::map<juce::String, float> allValues (juce::AudioProcessor& processor)
{
    std::map<juce::String, float> values;
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            values[ranged->paramID] = ranged->convertFrom0to1 (ranged->getValue());
    return values;
}
} // namespace

// A parameter's child that never got its value (a callback of the tree's timer met inside
// the tree's constructor on a host's thread) still saves the value the parameter holds, in
// the host's state and in a preset.
TEST (MainProcessorPresets, AParameterWhoseChildNeverGotItsValueSavesItAllTheSame)
{
    ScopedDataHome home;
    MainProcessorFixture fixture;
    const juce::StringArray ids{"midHighFreq", "extraEqMidHighFreq"};
    // Only the tree's copy of the value is removed. The parameter object keeps its own, and that
    // is what both ways of saving have to fall back on.
    for (const auto& id : ids)
        fixture.processor.apvts.state.getChildWithProperty ("id", id).removeProperty ("value", nullptr);

    // The host's route: the state is serialised and read back as a tree, separately from the
    // preset file below.
    juce::MemoryBlock block;
    fixture.processor.getStateInformation (block);
    const auto saved = juce::ValueTree::readFromData (block.getData(), block.getSize());
    ASSERT_TRUE (saved.isValid());

    MainProcessorTarget target (fixture.processor);
    PresetManager manager (fixture.processor.apvts, target, PresetProduct::mainPlugin());
    ASSERT_TRUE (manager.savePreset ("Fresh").wasSuccessful());
    // Parses what is actually on disk. The result is null if the file is missing or is not XML, so
    // it is asserted before use.
    const auto xml =
        juce::parseXML (readBytes (manager.getDefaultDirectory().getChildFile ("Fresh.preset")).toString());
    ASSERT_NE (xml, nullptr);

    for (const auto& id : ids)
    {
        SCOPED_TRACE (id.toStdString());
        ASSERT_TRUE (saved.getChildWithProperty ("id", id).hasProperty ("value"));
        EXPECT_FLOAT_EQ (static_cast<float> (saved.getChildWithProperty ("id", id)["value"]), 4000.0f);
        const auto* child = xml->getChildByAttribute ("id", id);
        ASSERT_NE (child, nullptr);
        // The default of -1 makes a missing attribute fail the comparison clearly. 4000 is the
        // value these parameters hold in a fresh instance.
        EXPECT_FLOAT_EQ (static_cast<float> (child->getDoubleAttribute ("value", -1.0)), 4000.0f);
    }
}

TEST (MainProcessorPresets, FreshInstanceSavesTheTenAttributesAndEveryParameter)
{
    ScopedDataHome home;
    MainProcessorFixture fixture;
    MainProcessorTarget target (fixture.processor);
    PresetManager manager (fixture.processor.apvts, target, PresetProduct::mainPlugin());

    ASSERT_TRUE (manager.savePreset ("Fresh").wasSuccessful());
    const auto bytes = readBytes (manager.getDefaultDirectory().getChildFile ("Fresh.preset"));
    // Compared as text before parsing, because the parser would hide the line endings, the blank
    // line and the form of the declaration.
    EXPECT_TRUE (bytes.toString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<parameters "));
    EXPECT_TRUE (bytes.toString().endsWith ("</parameters>\r\n"));

    const auto xml = juce::parseXML (bytes.toString());
    ASSERT_NE (xml, nullptr);
    // The position of each name matters as well as its presence. JUCE adds the base64: prefix to a
    // binary property when it writes a tree as XML.
    const juce::StringArray expectedNames{"presetName",  "base64:dspOrder", "hasExtraProcessor", "extraProcessorType",
                                          "compUIState", "eqUIState",       "distUIState",       "timeUIState",
                                          "fxUIState",   "compHistoVisible"};
    ASSERT_EQ (xml->getNumAttributes(), expectedNames.size());
    for (int i = 0; i < expectedNames.size(); ++i)
        EXPECT_EQ (xml->getAttributeName (i), expectedNames[i]);
    EXPECT_EQ (xml->getStringAttribute ("base64:dspOrder"), "20......D....f.....C....P.....");
    // One child per parameter, so a parameter left out of the file is noticed here.
    EXPECT_EQ (xml->getNumChildElements(), fixture.processor.getParameters().size());
    for (const auto* child : xml->getChildIterator())
        EXPECT_TRUE (child->hasTagName ("PARAM") && child->hasAttribute ("id") && child->hasAttribute ("value"));
}

TEST (MainProcessorPresets, RoundTripThroughTheRealChain)
{
    ScopedDataHome home;
    MainProcessorFixture fixture;
    auto& processor = fixture.processor;
    MainProcessorTarget target (processor);
    PresetManager manager (processor.apvts, target, PresetProduct::mainPlugin());

    // Every parameter away from its default, the extra slot in use, mixed page flags.
    juce::Random random (5);
    // The random values give normalised settings from 0.1 up to 0.9, clear of both ends of the
    // range. The fixed seed makes them repeatable.
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (0.1f + 0.8f * random.nextFloat());
    fixture.useOrder ({3, 5, 1, 0, 4, 2}, 2);
    // The eq flag stays on while its neighbours go off, so a load that gave all flags the same
    // value would be caught.
    processor.getUiState().mainPages.dynamics = false;
    processor.getUiState().mainPages.time = false;
    processor.getUiState().compressorHistory = false;

    // Taken from the parameters and not from the random numbers, since a parameter with discrete
    // steps may have snapped to a nearby value.
    const auto savedValues = allValues (processor);
    const auto savedOrder = processor.getLatestOrder();
    ASSERT_TRUE (manager.savePreset ("Everything").wasSuccessful());

    // Back to a plain instance state.
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (p->getDefaultValue());
    // Five entries without the extra slot, so both the sixth entry and the extra processor must
    // come from the preset.
    fixture.useOrder ({0, 1, 2, 3, 4});
    // These are the opposite of the saved flags. If they were left as saved, a load that ignored
    // them would still pass.
    processor.getUiState().mainPages.dynamics = true;
    processor.getUiState().mainPages.time = true;
    processor.getUiState().compressorHistory = true;

    const auto result = manager.loadPreset ("Everything");
    ASSERT_TRUE (result.wasSuccessful()) << result.message;
    fixture.render (testsupport::makeSilence (64, 2)); // the audio thread takes the order

    EXPECT_EQ (internalsOf (processor).dspOrder, savedOrder);
    EXPECT_EQ (internalsOf (processor).extraProcessorType.load(), 2);
    EXPECT_TRUE (internalsOf (processor).hasExtraProcessor.load());
    EXPECT_FALSE (processor.getUiState().mainPages.dynamics.load());
    EXPECT_TRUE (processor.getUiState().mainPages.eq.load());
    EXPECT_FALSE (processor.getUiState().mainPages.time.load());
    EXPECT_FALSE (processor.getUiState().compressorHistory.load());

    const auto loadedValues = allValues (processor);
    ASSERT_EQ (loadedValues.size(), savedValues.size());
    // The tolerance grows with the value, because rounding in the normalised form scales with the
    // range: 0.1 is allowed at 1000, but 0.0001 at 1 or below.
    for (const auto& [id, value] : savedValues)
        EXPECT_NEAR (loadedValues.at (id), value, 1.0e-4f * juce::jmax (1.0f, std::abs (value))) << id;

    // The editor learns of the order through both of its queues.
    Order echoed, fromManager;
    bool echoedAny = false;
    // Earlier order changes may still be waiting in this queue, so it is emptied and only the last
    // entry is compared.
    while (internalsOf (processor).outboundOrderFifo.pull (echoed))
        echoedAny = true;
    EXPECT_TRUE (echoedAny);
    EXPECT_EQ (echoed, savedOrder);
    // The manager has a queue of its own, and the first entry in it must already be the loaded
    // order.
    ASSERT_TRUE (manager.presetOrderFifo.pull (fromManager));
    EXPECT_EQ (fromManager, savedOrder);
}

TEST (MainProcessorPresets, LoadingAPresetLeavesTheReverbWithItsTypeAndItsOwnValues)
{
    ScopedDataHome home;
    MainProcessorFixture fixture;
    auto& p = fixture.processor;
    fixture.set ("reverbChoices", 1.0f); // "Hall" loads its own decay, size, damping, diffusion
    // Set after the type, because choosing a type loads that type's own decay and room size. In
    // the opposite order the 8.0 would be lost before saving.
    fixture.set ("lateDecay", 8.0f);
    fixture.set ("earlyRoomSize", 70.0f);
    fixture.set ("extraTimeReverbChoices", 3.0f);
    fixture.set ("extraTimeLateDecay", 4.0f);
    ASSERT_TRUE (p.getPresetManager().savePreset ("Big Hall").wasSuccessful());

    fixture.set ("reverbChoices", 3.0f); // "Small": its own values replace ours
    fixture.set ("extraTimeReverbChoices", 0.0f);
    // Loading sets the type again, which brings in its own values once more. The saved decay and
    // size have to win regardless of the order in which the parameters are restored.
    const auto result = p.getPresetManager().loadPreset ("Big Hall");
    ASSERT_TRUE (result.wasSuccessful()) << result.message;
    fixture.render (testsupport::makeSilence (64));

    // Read from the reverb itself, since the parameters could be right while the reverb still ran
    // with the type's own values.
    EXPECT_NEAR (internalsOf (p).mainTime.dsp.reverb.decayValue.load(), 8.0f, 0.05f);
    EXPECT_NEAR (internalsOf (p).mainTime.dsp.reverb.roomSizeValue.load(), 70.0f, 0.5f);
    // The second reverb has its own type and decay, so it must get 4 and not the 8 of the first.
    EXPECT_NEAR (internalsOf (p).extraTime.dsp.reverb.decayValue.load(), 4.0f, 0.05f);
    EXPECT_NEAR (p.apvts.getRawParameterValue ("reverbChoices")->load(), 1.0f, 1.0e-6f);
}
