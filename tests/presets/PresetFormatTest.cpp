/*
 * Pins down the preset file format and what survives a save and a load. The fixture builds a
 * main-plugin PresetManager over a fake chain target; each test saves through it, then either
 * examines the file as bytes or XML, or loads it and compares the processor, the target and the
 * queue meant for the editor. The order of modules comes from the target's latestOrder, while the
 * current preset's name is kept in the live state tree, so it travels with the host's saved state.
 */
#include "PresetTestSupport.h"
#include "tests/support/JuceTestEnvironment.h"

QOR_JUCE_TEST_ENVIRONMENT();

using namespace PresetTests;
using Service::PresetManager;
using Service::PresetProduct;

namespace
{
class MainPresets : public ::testing::Test
{
protected:
    MainPresets()
        : manager (std::make_unique<PresetManager> (processor.apvts, target, PresetProduct::mainPlugin()))
    {
    }

    juce::File root() const { return manager->getDefaultDirectory(); }

    // Members are built in this order and destroyed in reverse. home must come first, because the
    // manager creates its folders on construction, and the manager last, because it works on
    // processor and target.
    ScopedDataHome home;
    TinyProcessor processor;
    FakeChainTarget target;
    std::unique_ptr<PresetManager> manager;
};
} // namespace

TEST_F (MainPresets, FreshInstanceWritesTheFileByteForByte)
{
    ASSERT_TRUE (manager->savePreset ("Warm Lead").wasSuccessful());

    const auto file = root().getChildFile ("Warm Lead.preset");
    ASSERT_TRUE (file.existsAsFile());

    // A fresh instance has no extra module, hence 0 and type -1. In the stored order the number
    // before the first dot is the byte count: five entries of four bytes make 20. A change of
    // attribute order, line wrapping or number format fails here.
    const auto expected = juce::String (
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "\r\n"
        "<parameters presetName=\"Warm Lead\" base64:dspOrder=\"20......D....f.....C....P.....\"\r\n"
        "            hasExtraProcessor=\"0\" extraProcessorType=\"-1\" compUIState=\"1\"\r\n"
        "            eqUIState=\"1\" distUIState=\"1\" timeUIState=\"1\" fxUIState=\"1\" compHistoVisible=\"1\">\r\n"
        "  <PARAM id=\"bypass\" value=\"0.0\"/>\r\n"
        "  <PARAM id=\"gainDb\" value=\"0.0\"/>\r\n"
        "  <PARAM id=\"mix\" value=\"100.0\"/>\r\n"
        "  <PARAM id=\"style\" value=\"1.0\"/>\r\n"
        "</parameters>\r\n");

    const auto bytes = readBytes (file);
    EXPECT_EQ (bytes.toString(), expected);
    // The size is checked too because a text comparison can miss bytes, such as zeros at the end.
    EXPECT_EQ (bytes.getSize(), (size_t) expected.getNumBytesAsUTF8());
}

TEST_F (MainPresets, AttributesStandInTheirOrderAndEveryLineEndsWithCrLf)
{
    ASSERT_TRUE (manager->savePreset ("Lead").wasSuccessful());
    const auto bytes = readBytes (root().getChildFile ("Lead.preset"));
    const auto text = bytes.toString();

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "parameters");

    // XML gives attribute order no meaning, so a parser would accept any; comparing by index is
    // what holds the file to this order.
    const juce::StringArray expectedNames{"presetName",  "base64:dspOrder", "hasExtraProcessor", "extraProcessorType",
                                          "compUIState", "eqUIState",       "distUIState",       "timeUIState",
                                          "fxUIState",   "compHistoVisible"};
    ASSERT_EQ (xml->getNumAttributes(), expectedNames.size());
    for (int i = 0; i < expectedNames.size(); ++i)
        EXPECT_EQ (xml->getAttributeName (i), expectedNames[i]);

    EXPECT_EQ (xml->getStringAttribute ("base64:dspOrder"), "20......D....f.....C....P.....");
    EXPECT_EQ (xml->getNumChildElements(), processor.getParameters().size());

    const auto* data = static_cast<const char*> (bytes.getData());
    // With fewer than two bytes the unsigned subtraction below would wrap round to a huge index.
    ASSERT_GE (bytes.getSize(), 2u);
    EXPECT_EQ (data[bytes.getSize() - 2], '\r');
    EXPECT_EQ (data[bytes.getSize() - 1], '\n');
    // Looks both ways, so a lone line feed and a lone carriage return both fail. The index tests
    // stand before the reads and keep them inside the block.
    for (size_t i = 0; i < bytes.getSize(); ++i)
    {
        if (data[i] == '\n')
        {
            EXPECT_TRUE (i > 0 && data[i - 1] == '\r') << "bare line feed at byte " << i;
        }
        if (data[i] == '\r')
        {
            EXPECT_TRUE (i + 1 < bytes.getSize() && data[i + 1] == '\n') << "bare carriage return at byte " << i;
        }
    }
}

TEST_F (MainPresets, OrderWithExtraSlotIsStoredWithLengthPrefix24)
{
    target.extraType = 2;
    target.latestOrder = {DSP_Options::compressorModule, DSP_Options::eqModule, DSP_Options::distortionModule,
                          DSP_Options::timeModule,       DSP_Options::fxModule, DSP_Options::extraModule};
    ASSERT_TRUE (manager->savePreset ("With Extra").wasSuccessful());

    const auto xml = juce::parseXML (root().getChildFile ("With Extra.preset"));
    ASSERT_NE (xml, nullptr);
    // Each entry is stored as a number: compressor 0, EQ 1, distortion 2, time 3, FX 4 and the
    // extra slot 5. Six entries of four bytes give the count of 24.
    EXPECT_EQ (xml->getStringAttribute ("base64:dspOrder"), orderText ({0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE (xml->getStringAttribute ("base64:dspOrder").startsWith ("24."));
    EXPECT_EQ (xml->getStringAttribute ("hasExtraProcessor"), "1");
    EXPECT_EQ (xml->getStringAttribute ("extraProcessorType"), "2");
}

TEST_F (MainPresets, RoundTripRestoresEveryParameterTheOrderTheExtraSlotAndEveryFlag)
{
    // All four values differ from the defaults of 0, 100, 1 and 0, so a parameter lost on the way
    // would show.
    processor.set ("gainDb", -7.25f);
    processor.set ("mix", 42.5f);
    processor.set ("style", 3.0f);
    processor.set ("bypass", 1.0f);
    target.extraType = 4;
    const FakeChainTarget::Order saved{DSP_Options::timeModule, DSP_Options::extraModule,
                                       DSP_Options::eqModule,   DSP_Options::compressorModule,
                                       DSP_Options::fxModule,   DSP_Options::distortionModule};
    target.latestOrder = saved;
    const juce::StringArray keys{"compUIState", "eqUIState", "distUIState",
                                 "timeUIState", "fxUIState", "compHistoVisible"};
    // Alternating values make two swapped neighbours visible: compUIState, distUIState and
    // fxUIState are on, the other three off.
    for (int i = 0; i < keys.size(); ++i)
        target.flags[keys[i]] = (i % 2) == 0;

    ASSERT_TRUE (manager->savePreset ("Everything").wasSuccessful());

    // Move everything away from the preset's values.
    processor.set ("gainDb", 12.0f);
    processor.set ("mix", 100.0f);
    processor.set ("style", 0.0f);
    processor.set ("bypass", 0.0f);
    target.extraType = -1;
    target.latestOrder = {DSP_Options::compressorModule};
    target.hasExtra = false;
    for (const auto& key : keys)
        target.flags[key] = ! target.flags[key];
    // This save makes Other the current preset, so the name checked at the end has to come from
    // the load.
    ASSERT_TRUE (manager->savePreset ("Other").wasSuccessful());

    const auto result = manager->loadPreset ("Everything");
    ASSERT_TRUE (result.wasSuccessful()) << result.message;

    EXPECT_FLOAT_EQ (processor.value ("gainDb"), -7.25f);
    EXPECT_FLOAT_EQ (processor.value ("mix"), 42.5f);
    EXPECT_FLOAT_EQ (processor.value ("style"), 3.0f);
    EXPECT_FLOAT_EQ (processor.value ("bypass"), 1.0f);
    EXPECT_EQ (target.latestOrder, saved);
    EXPECT_TRUE (target.echoed);
    EXPECT_EQ (target.extraType, 4);
    EXPECT_TRUE (target.hasExtra);
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ (target.flags[keys[i]], (i % 2) == 0) << keys[i];
    EXPECT_EQ (manager->getCurrentPresetName(), "Everything");

    FakeChainTarget::Order forEditor;
    ASSERT_TRUE (manager->presetOrderFifo.pull (forEditor));
    EXPECT_EQ (forEditor, saved);
}

TEST_F (MainPresets, LoadHandsOverTheOrderEvenWhenTheStateTreeRecordsTheSameOne)
{
    // The state tree records the default order (as after a host save), the user then
    // dragged the tabs: the preset's default order must still reach the chain.
    ASSERT_TRUE (manager->savePreset ("Default Order").wasSuccessful());
    // With the tree already holding the same order, a load that looked for a change there would
    // skip the hand-over.
    processor.apvts.state.setProperty (
        "dspOrder", juce::VariantConverter<FakeChainTarget::Order>::toVar (target.latestOrder), nullptr);
    target.latestOrder = {DSP_Options::fxModule, DSP_Options::timeModule, DSP_Options::distortionModule,
                          DSP_Options::eqModule, DSP_Options::compressorModule};

    ASSERT_TRUE (manager->loadPreset ("Default Order").wasSuccessful());
    EXPECT_EQ (target.latestOrder,
               (FakeChainTarget::Order{DSP_Options::compressorModule, DSP_Options::eqModule,
                                       DSP_Options::distortionModule, DSP_Options::timeModule, DSP_Options::fxModule}));
    EXPECT_EQ (target.submitted.size(), 1u);
}

TEST_F (MainPresets, SaveStoresThePublishedOrderAndLeavesTheLiveTreeUntouched)
{
    target.latestOrder = {DSP_Options::eqModule, DSP_Options::compressorModule};
    ASSERT_TRUE (manager->savePreset ("Published").wasSuccessful());

    const auto xml = juce::parseXML (root().getChildFile ("Published.preset"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("base64:dspOrder"), orderText ({1, 0}));

    // Only the name lands on the live tree; the stored extras stay on the copy.
    EXPECT_EQ (processor.apvts.state.getProperty ("presetName").toString(), "Published");
    EXPECT_FALSE (processor.apvts.state.hasProperty ("dspOrder"));
}

TEST_F (MainPresets, EditorQueueKeepsOnlyTheNewestOrder)
{
    ASSERT_TRUE (manager->savePreset ("A").wasSuccessful());
    target.latestOrder = {DSP_Options::fxModule};
    ASSERT_TRUE (manager->savePreset ("B").wasSuccessful());

    // Even passes load A and odd ones B, so the last, pass 39, leaves B's order. Nothing reads the
    // queue in between; if older orders stayed, the reader would get a stale one first.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE (manager->loadPreset (i % 2 == 0 ? "A" : "B").wasSuccessful());

    EXPECT_EQ (manager->presetOrderFifo.getNumAvailableForReading(), 1);
    FakeChainTarget::Order newest;
    ASSERT_TRUE (manager->presetOrderFifo.pull (newest));
    EXPECT_EQ (newest, FakeChainTarget::Order{DSP_Options::fxModule});
}

TEST_F (MainPresets, HostRestoreBringsBackTheCurrentPresetName)
{
    ASSERT_TRUE (manager->savePreset ("Song").wasSuccessful());
    root().getChildFile ("Pop").createDirectory();
    // The copy still has presetName "Song" inside. The current name must nevertheless become the
    // path it was loaded by, Pop/Warm Lead.
    ASSERT_TRUE (root().getChildFile ("Song.preset").copyFileTo (root().getChildFile ("Pop/Warm Lead.preset")));
    ASSERT_TRUE (manager->loadPreset ("Pop/Warm Lead").wasSuccessful());
    // copyState makes a deep copy, so the next load does not alter it.
    const auto saved = processor.apvts.copyState();

    ASSERT_TRUE (manager->loadPreset ("Song").wasSuccessful());
    EXPECT_EQ (manager->getCurrentPresetName(), "Song");

    // The name is a property of the tree that is put back, so it returns without a load.
    processor.apvts.replaceState (saved);
    EXPECT_EQ (manager->getCurrentPresetName(), "Pop/Warm Lead");
}
