/*
 * Checks that the dynamics, EQ and distortion processors keep their parameters, page flags and
 * preset name through saved states and preset files. The table from products() feeds each test
 * except the latency one: non-default values go in, the state is written out, and plainValues and
 * getPageFlag read the result back. The state tests call getStateInformation and
 * setStateInformation directly, while the folder test goes through the preset manager and the
 * disk. Processors are built afresh for each product, so none carries values over to the next.
 */
#include "ModuleTestSupport.h"

#include "tests/presets/PresetTestSupport.h"

using namespace moduletest;

namespace
{
/** One module product: how to make it, a non-default value for every parameter, and
    its flags. */
struct Product
{
    // Trace label, and also the key into the folder map of the preset test, where at() throws on
    // an unknown name.
    const char* what;
    std::function<std::unique_ptr<Modules::ModuleProcessor>()> make;
    // Plain values by parameter ID, not 0 to 1 ones. The round trip expects each to read back
    // within 0.001, so it has to be a value the parameter can hold.
    std::map<juce::String, float> changed;
    // Order matters: two tests take the first entry as the flag to toggle.
    juce::StringArray flags;
};

std::vector<Product> products()
{
    return {
        {"Dynamics",
         [] { return makeWhole<DynamicsModule::AudioPluginAudioProcessor>(); },
         {{"deEsserBypass", 1},
          {"deEsserThreshold", -31.5f},
          {"deEsserGainReductionLimit", -4.25f},
          {"deEsserCrossOverFreq", 6123},
          {"comprPresetChoices", 2},
          {"compressorBypass", 1},
          {"compressorThreshold", -22.5f},
          {"compressorTimeConstants", 2},
          {"compressorGainReductionLimit", -33},
          {"compressorAutoMakeup", 0},
          {"compressorMakeup", 7.5f},
          {"compressorMix", 0.37f},
          {"compressorTone", -1.2f}},
         {"compUIState", "compHistoVisible", "showToolTips", "isShowingLightMode"}},
        {"EQ",
         [] { return makeWhole<EqModule::AudioPluginAudioProcessor>(); },
         {{"eqMaster", 42},
          {"eqBypass", 1},
          {"lowCutFreq", 133},
          {"lowPeakFreq", 250},
          {"lowPeakGain", 3.5f},
          {"lowMidFreq", 1500},
          {"lowMidGain", -6},
          {"midHighFreq", 5000},
          {"midHighGain", 2.25f},
          {"highShelfFreq", 9000},
          {"highShelfGain", -1.5f},
          {"eqChoices", 3}},
         {"eqUIState", "isShowingLightMode"}},
        {"Distortion",
         [] { return makeWhole<DistortionModule::AudioPluginAudioProcessor>(); },
         {{"distModel", 3},
          {"distBypass", 1},
          {"autoGain", 0},
          {"distDrive", 11},
          {"paramTone", 0.75f},
          {"paramDistOutput", -5},
          {"distMix", 0.4f},
          {"distBias", 0.6f}},
         {"distUIState", "isShowingLightMode"}},
    };
}

juce::MemoryBlock save (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void applyInOrder (Modules::ModuleProcessor& processor, const std::map<juce::String, float>& values)
{
    // The style writes band frequencies: set it first so the explicit values stay.
    for (const auto& [id, value] : values)
        if (id == "eqChoices")
            setPlain (processor.apvts, id, value);
    // The map runs in ID order, so it is the two passes that guarantee the style goes in first.
    // Without an eqChoices entry the first pass does nothing.
    for (const auto& [id, value] : values)
        if (id != "eqChoices")
            setPlain (processor.apvts, id, value);
}
} // namespace

TEST (ModuleState, RoundTripRestoresEveryParameterFlagAndPresetName)
{
    for (const auto& product : products())
    {
        SCOPED_TRACE (product.what);
        auto a = product.make();
        ASSERT_TRUE (prepare (*a, 48000.0, 512));
        applyInOrder (*a, product.changed);
        for (const auto& key : product.flags)
            a->setPageFlag (key, false);
        a->apvts.state.setProperty ("presetName", "Lead Vocal", nullptr);

        const auto values = plainValues (*a);
        // Shows that the values went in at all; one that was clamped or overwritten would
        // otherwise pass below as two equal wrong values. The tolerance covers the conversion to 0
        // to 1 and back.
        for (const auto& [id, value] : product.changed)
            EXPECT_NEAR (values.at (id), value, 1.0e-3f) << id;

        const auto state = save (*a);
        const auto tree = juce::ValueTree::readFromData (state.getData(), state.getSize());
        EXPECT_EQ (tree.getType().toString(), "parameters");
        // A stored false reads as "0" and a missing property as an empty string, so this also
        // shows that the flag was written.
        for (const auto& key : product.flags)
            EXPECT_EQ (tree.getProperty (key).toString(), "0") << key;

        auto b = product.make();
        b->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        // Whole maps are compared without a tolerance, so a parameter missing from the table that
        // changed in the restore would fail too.
        EXPECT_EQ (plainValues (*b), values);
        for (const auto& key : product.flags)
            EXPECT_FALSE (b->getPageFlag (key)) << key;
        EXPECT_EQ (b->apvts.state.getProperty ("presetName").toString(), "Lead Vocal");
        EXPECT_EQ (b->presetManager->getCurrentPresetName(), "Lead Vocal");

        // Saved again, the restored instance writes the same state.
        EXPECT_EQ (save (*b), state);
    }
}

// One processor takes the blobs in turn without a reset, so a change let in by one also shows in
// the checks after it. Its values are moved off the defaults first, or a wrongly accepted default
// state could look like no change.
TEST (ModuleState, DamagedOrForeignDataChangesNothing)
{
    for (const auto& product : products())
    {
        SCOPED_TRACE (product.what);
        auto processor = product.make();
        applyInOrder (*processor, product.changed);
        for (const auto& key : product.flags)
            processor->setPageFlag (key, false);
        const auto good = save (*processor);
        const auto before = plainValues (*processor);

        // A fresh instance's state, to be restored wrongly in every way below.
        auto fresh = product.make();
        const auto defaults = save (*fresh);

        std::vector<juce::MemoryBlock> blobs;
        blobs.emplace_back (defaults.getData(), defaults.getSize() / 2); // truncated
        blobs.emplace_back (defaults.getData(), 1);
        {
            juce::MemoryBlock noise (4096);
            juce::Random random (7);
            for (size_t i = 0; i < noise.getSize(); ++i)
                noise[i] = static_cast<char> (random.nextInt (256));
            blobs.push_back (noise);
        }
        {
            // A well-formed tree of another type, holding flags a real state would.
            juce::ValueTree foreign ("SomethingElse");
            // True is the opposite of what the processor holds, so taking flags without checking
            // the tree's type would turn them on.
            for (const auto& key : product.flags)
                foreign.setProperty (key, true, nullptr);
            juce::MemoryOutputStream out;
            foreign.writeToStream (out);
            blobs.push_back (out.getMemoryBlock());
        }
        // XML text in place of the binary tree format. The 28 bytes are its 27 characters and the
        // terminating zero, and MemoryBlock copies them before the temporary string goes.
        blobs.push_back (juce::MemoryBlock (juce::String ("<parameters eqUIState=\"1\"/>").toRawUTF8(), 28));

        for (size_t i = 0; i < blobs.size(); ++i)
        {
            processor->setStateInformation (blobs[i].getData(), static_cast<int> (blobs[i].getSize()));
            EXPECT_EQ (plainValues (*processor), before) << "blob " << i;
            for (const auto& key : product.flags)
                EXPECT_FALSE (processor->getPageFlag (key)) << "blob " << i << " " << key;
        }
        processor->setStateInformation (nullptr, 100);
        processor->setStateInformation (good.getData(), 0);
        EXPECT_EQ (plainValues (*processor), before);
        // Byte equality also covers tree properties that are neither parameters nor listed flags.
        EXPECT_EQ (save (*processor), good);
    }
}

TEST (ModuleState, AStateWithoutAFlagLeavesThatFlag)
{
    for (const auto& product : products())
    {
        SCOPED_TRACE (product.what);
        auto source = product.make();
        // Copied straight from the parameter tree, not through getStateInformation, so nothing the
        // processor adds when saving gets in.
        auto tree = source->apvts.copyState();
        tree.setProperty (product.flags[0], false, nullptr); // only the page flag is stored
        juce::MemoryOutputStream out;
        tree.writeToStream (out);

        auto target = product.make();
        for (const auto& key : product.flags)
            target->setPageFlag (key, false);
        // The stored flag starts as the opposite of its stored value, so the load has to clear it.
        // For Dynamics, compUIState goes from true to false while the other three stay false.
        target->setPageFlag (product.flags[0], true);
        target->setStateInformation (out.getData(), static_cast<int> (out.getDataSize()));

        EXPECT_FALSE (target->getPageFlag (product.flags[0]));
        for (int i = 1; i < product.flags.size(); ++i)
            EXPECT_FALSE (target->getPageFlag (product.flags[i])) << product.flags[i] << " kept its value";
    }
}

TEST (ModuleState, RestoredValuesReachTheEffects)
{
    // A distortion state with an oversampled model: the restored model sets the latency.
    WholeProcessor<DistortionModule::AudioPluginAudioProcessor> a;
    setPlain (a.apvts, "distModel", 2);
    const auto state = save (a);

    WholeProcessor<DistortionModule::AudioPluginAudioProcessor> b;
    // Prepared before the restore, so the model changes on an instance already set up and
    // prepareToPlay does not pick it up.
    ASSERT_TRUE (prepare (b, 48000.0, 256));
    EXPECT_EQ (b.getLatencySamples(), 3); // the tape's mean delay at 48 kHz
    b.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    // A block is processed before the latency is read, so the checks cover what is reported once
    // the restored state has been run.
    testsupport::renderProcessor (b, testsupport::makeSilence (256), testsupport::blocksOf (256));
    EXPECT_EQ (b.latencyInSamples.load(), static_cast<int> (b.distortion.oversampler->getLatencyInSamples()));
    EXPECT_EQ (b.latencyInSamples.load(), b.distortion.getLatencyInSamples());
}

TEST (ModulePresets, EachModuleSavesAndLoadsInItsOwnFolder)
{
    // Has to exist before the first processor, as building one already creates its preset folder,
    // and it outlives them all.
    PresetTests::ScopedDataHome home;
    const std::map<juce::String, juce::String> folders{{"Dynamics", "QOR Melisna Dynamics Module"},
                                                       {"EQ", "QOR Melisna EQ Module"},
                                                       {"Distortion", "QOR Melisna Distortion Module"}};
    for (const auto& product : products())
    {
        SCOPED_TRACE (product.what);
        auto processor = product.make();
        auto& manager = *processor->presetManager;
        const auto root = home.folder.getChildFile ("QOR").getChildFile (folders.at (product.what));
        EXPECT_EQ (manager.getDefaultDirectory(), root);
        EXPECT_TRUE (root.isDirectory()) << "made when the processor was built";

        applyInOrder (*processor, product.changed);
        processor->setPageFlag (product.flags[0], false);
        const auto saved = plainValues (*processor);
        const juce::String name = juce::String ("Mine ") + product.what;
        ASSERT_TRUE (manager.savePreset (name).wasSuccessful());
        EXPECT_TRUE (root.getChildFile (name + ".preset").existsAsFile());

        // Back to defaults, page flag on; the load brings the preset back.
        for (auto* p : processor->getParameters())
            p->setValueNotifyingHost (p->getDefaultValue());
        // The preset holds this flag as false, so turning it on makes the load's effect visible.
        processor->setPageFlag (product.flags[0], true);
        ASSERT_TRUE (manager.loadPreset (name).wasSuccessful());
        EXPECT_EQ (plainValues (*processor), saved);
        EXPECT_FALSE (processor->getPageFlag (product.flags[0]));
        EXPECT_EQ (manager.getCurrentPresetName(), name);

        // The other modules' folders stay apart.
        for (const auto& other : folders)
        {
            // For EQ, "Mine EQ.preset" must not turn up in the Dynamics or Distortion folder.
            if (other.first != product.what)
            {
                EXPECT_FALSE (home.folder.getChildFile ("QOR")
                                  .getChildFile (other.second)
                                  .getChildFile (name + ".preset")
                                  .exists());
            }
        }
    }
}
