/*
 * Saves, loads and steps presets for products that hold a single module, using a PresetManager
 * over a small real parameter tree and a fake target that keeps page flags in a map. The tests
 * alter parameters and flags, call the manager, then compare the file on disk, the map and the
 * name the manager reports. Each test builds its temporary data home before the manager, so the
 * preset folder the manager works in is a scratch one.
 */
#include "PresetTestSupport.h"

using namespace PresetTests;
using Service::PresetManager;
using Service::PresetProduct;

namespace
{
struct ModuleCase
{
    const char* what;
    PresetProduct product;
    // The order counts: the first test compares these keys with the attributes in the order the
    // saved file lists them.
    juce::StringArray keys;
};

std::vector<ModuleCase> moduleCases()
{
    return {{"Dynamics", PresetProduct::dynamicsModule(), {"compUIState", "compHistoVisible"}},
            {"EQ", PresetProduct::eqModule(), {"eqUIState"}},
            {"Distortion", PresetProduct::distortionModule(), {"distUIState"}},
            {"Time", PresetProduct::timeModule(), {"timeUIState"}},
            {"FX", PresetProduct::fxModule(), {"distUIState"}}};
}
} // namespace

TEST (ModulePresets, EachModuleWritesAndRestoresOnlyItsOwnPageFlags)
{
    for (const auto& c : moduleCases())
    {
        // A new home for each product means "Mine" does not exist yet; a plain save would be
        // refused if an earlier pass had left it there.
        ScopedDataHome home;
        TinyProcessor processor;
        FakeModuleTarget target;
        PresetManager manager (processor.apvts, target, c.product);

        // The fake reads a missing key as true, so the "0" expected in the file can only come from
        // a flag that was really read.
        for (const auto& key : c.keys)
            target.flags[key] = false;
        processor.set ("mix", 12.0f);
        ASSERT_TRUE (manager.savePreset ("Mine").wasSuccessful()) << c.what;

        const auto xml = juce::parseXML (manager.getDefaultDirectory().getChildFile ("Mine.preset"));
        ASSERT_NE (xml, nullptr) << c.what;
        juce::StringArray names;
        // StringArray equality looks at order and length, so an extra, missing or moved attribute
        // fails here, including a flag that belongs to another module.
        for (int i = 0; i < xml->getNumAttributes(); ++i)
            names.add (xml->getAttributeName (i));
        juce::StringArray expected{"presetName"};
        expected.addArray (c.keys);
        EXPECT_EQ (names, expected) << c.what;
        for (const auto& key : c.keys)
            EXPECT_EQ (xml->getStringAttribute (key), "0") << c.what << " " << key;

        // Flags and mix are moved away from what was saved, so the load has to bring them back:
        // mix goes from 12 to 90 and must return to 12.
        for (const auto& key : c.keys)
            target.flags[key] = true;
        processor.set ("mix", 90.0f);
        ASSERT_TRUE (manager.loadPreset ("Mine").wasSuccessful()) << c.what;
        EXPECT_FLOAT_EQ (processor.value ("mix"), 12.0f) << c.what;
        for (const auto& key : c.keys)
            EXPECT_FALSE (target.flags[key]) << c.what << " " << key;
    }
}

TEST (ModulePresets, FxModuleIgnoresTheFxKey)
{
    ScopedDataHome home;
    TinyProcessor processor;
    FakeModuleTarget target;
    PresetManager manager (processor.apvts, target, PresetProduct::fxModule());
    target.flags["distUIState"] = true;

    writeText (manager.getDefaultDirectory().getChildFile ("Only Fx Key.preset"),
               "<parameters fxUIState=\"0\" base64:dspOrder=\"4.C...\" extraProcessorType=\"9\"/>");
    ASSERT_TRUE (manager.loadPreset ("Only Fx Key").wasSuccessful());
    EXPECT_TRUE (target.flags["distUIState"]);
    // Uses count because indexing the map would itself insert the key being looked for.
    EXPECT_EQ (target.flags.count ("fxUIState"), 0u);
}

TEST (ModulePresets, ShownNameFileAndStepsAgree)
{
    ScopedDataHome home;
    TinyProcessor processor;
    FakeModuleTarget target;
    PresetManager manager (processor.apvts, target, PresetProduct::timeModule());
    const auto root = manager.getDefaultDirectory();

    // The attribute inside a file does not decide its name: a copied or renamed file
    // still shows, steps and reloads under its own file name.
    for (const auto* name : {"Air", "Bright", "Cave"})
        writeText (root.getChildFile (juce::String (name) + ".preset"),
                   "<parameters presetName=\"Copied From Elsewhere\"/>");

    ASSERT_TRUE (manager.loadPreset ("Bright").wasSuccessful());
    EXPECT_EQ (manager.getCurrentPresetName(), "Bright");

    // The list is Air, Bright, Cave, so stepping on from Cave wraps to Air, and stepping back from
    // Air wraps to Cave.
    ASSERT_TRUE (manager.loadNextPreset().wasSuccessful());
    EXPECT_EQ (manager.getCurrentPresetName(), "Cave");
    ASSERT_TRUE (manager.loadNextPreset().wasSuccessful());
    EXPECT_EQ (manager.getCurrentPresetName(), "Air");
    ASSERT_TRUE (manager.loadPreviousPreset().wasSuccessful());
    EXPECT_EQ (manager.getCurrentPresetName(), "Cave");

    // Names are compared exactly: a name differing in case is not in the list.
    processor.apvts.state.setProperty (PresetManager::presetNameProperty, "bright", nullptr);
    // With no entry matching the current name, the step lands on the first one. A match that
    // ignored case would have moved from Bright to Cave instead.
    ASSERT_TRUE (manager.loadNextPreset().wasSuccessful());
    EXPECT_EQ (manager.getCurrentPresetName(), "Air");

    EXPECT_EQ (manager.getCurrentPresetName(), manager.getAllPresets()[0]);
    EXPECT_TRUE (root.getChildFile (manager.getCurrentPresetName() + ".preset").existsAsFile());
}
