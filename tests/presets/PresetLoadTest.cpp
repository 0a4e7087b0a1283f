/*
 * Checks what a load does with valid, odd and broken files, and that a failed load leaves the
 * state as it was. The LoadPresets fixture moves the processor and the fake chain away from their
 * defaults and loads a preset called Current. Tests then write files by hand, load them, and
 * compare either single values or a whole Snapshot taken just before the call. The last tests step
 * through the list with loadNextPreset and loadPreviousPreset, which start from the preset name
 * kept in the state tree.
 */
#include "PresetTestSupport.h"

#include <filesystem>
#include <sys/stat.h>

using namespace PresetTests;
using Service::PresetManager;
using Service::PresetProduct;
using Service::PresetResult;
using Order = FakeChainTarget::Order;

namespace
{
// Builds a file with gainDb as its only parameter. The attributes are pasted in as they are, so
// the caller supplies quotes and any escaping.
juce::String presetText (const juce::String& attributes, float gainDb = 0.0f,
                         const juce::String& element = "parameters")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<" + element + " " + attributes +
           ">\r\n  <PARAM id=\"gainDb\" value=\"" + juce::String (gainDb) + "\"/>\r\n</" + element + ">\r\n";
}

class LoadPresets : public ::testing::Test
{
protected:
    LoadPresets()
        : manager (std::make_unique<PresetManager> (processor.apvts, target, PresetProduct::mainPlugin()))
    {
        // A state that differs from every default, so that any stray change shows.
        processor.set ("gainDb", 5.5f);
        processor.set ("mix", 33.0f);
        processor.set ("style", 2.0f);
        target.extraType = 1;
        target.latestOrder = {DSP_Options::eqModule, DSP_Options::compressorModule, DSP_Options::extraModule};
        target.hasExtra = true;
        for (const auto* key :
             {"compUIState", "eqUIState", "distUIState", "timeUIState", "fxUIState", "compHistoVisible"})
            target.flags[key] = false;

        // This file has no order, type or flags, so loading it leaves those set above in place.
        writeText (root().getChildFile ("Current.preset"), presetText ("", 5.5f));
        // EXPECT is used because ASSERT returns from the function, which a constructor does not
        // allow.
        EXPECT_TRUE (manager->loadPreset ("Current").wasSuccessful());
        // The load has just reset mix and style to their defaults, as Current names only gainDb.
        processor.set ("mix", 33.0f);
        processor.set ("style", 2.0f);
    }

    juce::File root() const { return manager->getDefaultDirectory(); }

    Snapshot snapshot() { return takeSnapshot (processor, target, *manager); }

    ScopedDataHome home;
    TinyProcessor processor;
    FakeChainTarget target;
    std::unique_ptr<PresetManager> manager;
};
} // namespace

TEST_F (LoadPresets, ReadRulesOfStoredOrdersAndFlags)
{
    juce::MemoryBlock block21;
    // Five integers of four bytes and one single byte make 5 x 4 + 1 = 21, which is no whole
    // number of entries.
    for (const int e : {1, 2, 3, 4, 6})
        block21.append (&e, 4);
    block21.append ("\x07", 1);

    struct Case
    {
        const char* what;
        juce::String attributes;
        Order expectedOrder;
    };

    // The 21 bytes count as six entries. The sixth does not take the stray byte 7 as its value but
    // reads as 0, the compressor; the fifth, 6, is noSelection. An order stored as plain text is
    // not an error either: it becomes six empty slots.
    const Case cases[]{
        {"a 21-byte order gives a sixth entry 0",
         "base64:dspOrder=\"" + block21.toBase64Encoding() + "\"",
         {DSP_Options::eqModule, DSP_Options::distortionModule, DSP_Options::timeModule, DSP_Options::fxModule,
          DSP_Options::noSelection, DSP_Options::compressorModule}},
        {"an order written without the base64 prefix gives six empty slots", "dspOrder=\"0,1,2,3,4\"",
         Order (6, DSP_Options::noSelection)},
    };

    for (const auto& c : cases)
    {
        writeText (root().getChildFile ("Rule.preset"), presetText (c.attributes));
        const auto result = manager->loadPreset ("Rule");
        ASSERT_TRUE (result.wasSuccessful()) << c.what << ": " << result.message;
        EXPECT_EQ (target.latestOrder, c.expectedOrder) << c.what;
        EXPECT_FALSE (target.hasExtra) << c.what;
    }

    writeText (root().getChildFile ("Flags.preset"),
               presetText ("compUIState=\"yes\" eqUIState=\"TRUE\" distUIState=\"2\" timeUIState=\"no\" "
                           "fxUIState=\"0\" compHistoVisible=\"abc\""));
    // Each flag starts as the opposite of what the file should give, so one that the load skips
    // fails its check.
    target.flags = {{"compUIState", false}, {"eqUIState", false}, {"distUIState", false},
                    {"timeUIState", true},  {"fxUIState", true},  {"compHistoVisible", true}};
    ASSERT_TRUE (manager->loadPreset ("Flags").wasSuccessful());
    // yes, TRUE and 2 read as true; no, 0 and abc as false. An unknown word is not an error here,
    // unlike in extraProcessorType below.
    EXPECT_TRUE (target.flags["compUIState"]);
    EXPECT_TRUE (target.flags["eqUIState"]);
    EXPECT_TRUE (target.flags["distUIState"]);
    EXPECT_FALSE (target.flags["timeUIState"]);
    EXPECT_FALSE (target.flags["fxUIState"]);
    EXPECT_FALSE (target.flags["compHistoVisible"]);
}

TEST_F (LoadPresets, AnotherRootElementNameStillLoads)
{
    writeText (root().getChildFile ("Other.preset"), presetText ("", -3.0f, "state"));
    ASSERT_TRUE (manager->loadPreset ("Other").wasSuccessful());
    EXPECT_FLOAT_EQ (processor.value ("gainDb"), -3.0f);
}

TEST_F (LoadPresets, MissingAttributesLeaveTheirValuesAndMissingParametersTakeDefaults)
{
    const auto before = snapshot();
    writeText (root().getChildFile ("Bare.preset"), presetText ("", -9.0f));

    ASSERT_TRUE (manager->loadPreset ("Bare").wasSuccessful());
    // Two rules for what a file leaves out: parameters go back to defaults, mix from 33 to 100 and
    // style from 2 to 1, while order, type and flags keep their present values.
    EXPECT_FLOAT_EQ (processor.value ("gainDb"), -9.0f);
    EXPECT_FLOAT_EQ (processor.value ("mix"), 100.0f);
    EXPECT_FLOAT_EQ (processor.value ("style"), 1.0f);
    EXPECT_EQ (target.latestOrder, before.latestOrder);
    EXPECT_EQ (target.submitted.size(), before.numSubmitted);
    EXPECT_EQ (target.flags, before.flags);
    EXPECT_EQ (target.extraType, before.extraType);
    EXPECT_TRUE (target.hasExtra);
}

TEST_F (LoadPresets, BadFilesLoadNothingAndSayWhy)
{
    const auto dir = root();
    const auto write = [&] (const juce::String& name, const juce::String& text)
    { writeText (dir.getChildFile (name + ".preset"), text); };

    write ("Malformed", "<?xml version=\"1.0\"?>\r\n<parameters presetName=\"x\"><PARAM id=\"gainDb\" value=");
    write ("Empty", "");
    write ("Text Content", "<parameters>some words<PARAM id=\"gainDb\" value=\"1\"/></parameters>");
    write ("Order Twice", presetText ("base64:dspOrder=\"" + orderText ({0, 1, 0}) + "\""));
    write ("Order Unknown", presetText ("base64:dspOrder=\"" + orderText ({0, 7}) + "\""));
    write ("Order Negative", presetText ("base64:dspOrder=\"" + orderText ({-1, 0}) + "\""));
    // Five modules and eight empty slots make thirteen entries. Empty slots may repeat, as six of
    // them load in an earlier test, so what counts against this one is its length.
    write ("Order Long",
           presetText ("base64:dspOrder=\"" + orderText ({0, 1, 2, 3, 4, 6, 6, 6, 6, 6, 6, 6, 6}) + "\""));
    write ("Order Garbled", presetText ("base64:dspOrder=\"garbled\""));
    // Slot 5 and type -1 are each valid alone; together they would put the extra slot in the chain
    // with no module in it.
    write ("Order Extra Without Module",
           presetText ("base64:dspOrder=\"" + orderText ({0, 5}) + "\" extraProcessorType=\"-1\""));
    // The default order's text with its length changed from 20 to 21. The sixth entry then reads
    // as 0, which repeats the compressor.
    write ("Order 21 Bytes Twice", presetText ("base64:dspOrder=\"21......D....f.....C....P.....\""));
    write ("Type Too Large", presetText ("extraProcessorType=\"5\""));
    write ("Type Too Small", presetText ("extraProcessorType=\"-2\""));
    write ("Type Words", presetText ("extraProcessorType=\"abc\""));
    // A value that is no finite number fails the whole load rather than being clamped or replaced
    // by the default; 1e999 is beyond the range of a double.
    write ("Value NaN", "<parameters><PARAM id=\"gainDb\" value=\"nan\"/></parameters>");
    write ("Value Words", "<parameters><PARAM id=\"mix\" value=\"loud\"/></parameters>");
    write ("Value Infinite", "<parameters><PARAM id=\"mix\" value=\"1e999\"/></parameters>");

    // 200000 open tags and no closing one. A parser that calls itself for each level could run out
    // of stack here instead of returning an error.
    juce::MemoryOutputStream nested;
    for (int i = 0; i < 200000; ++i)
        nested << "<a>";
    write ("Nested", nested.toString());
    write ("Cut Off",
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<parameters presetName=\"Lead\" compUIState=\"1\"");

    juce::MemoryBlock junk;
    juce::Random random (11);
    for (int i = 0; i < 4096; ++i)
    {
        const auto byte = (juce::uint8) random.nextInt (256);
        junk.append (&byte, 1);
    }
    ASSERT_TRUE (dir.getChildFile ("Junk.preset").replaceWithData (junk.getData(), junk.getSize()));

    // Sparse: far too large, yet costs no disk space.
    ASSERT_TRUE (dir.getChildFile ("Huge.preset").create().wasOk());
    std::filesystem::resize_file (dir.getChildFile ("Huge.preset").getFullPathName().toStdString(), 50 << 20);

    juce::MemoryOutputStream justOver;
    justOver << presetText ("");
    // XML comments add length without changing the content, so size is the only thing wrong. The
    // loop ends at the first size above the limit, not at the limit itself.
    while (justOver.getDataSize() <= (size_t) Service::PresetFolder::maxFileBytes)
        justOver << "<!-- padding padding padding padding padding padding padding padding -->\r\n";
    write ("Just Over", justOver.toString());

    dir.getChildFile ("Folder.preset").createDirectory();
    // An ordinary open of a pipe that has no writer waits for one, so the load has to see that
    // this is no regular file or the test hangs.
    ASSERT_EQ (mkfifo (dir.getChildFile ("Pipe.preset").getFullPathName().toRawUTF8(), 0600), 0);

    for (const auto* name : {"Malformed",
                             "Empty",
                             "Text Content",
                             "Order Twice",
                             "Order Unknown",
                             "Order Negative",
                             "Order Long",
                             "Order Garbled",
                             "Order Extra Without Module",
                             "Order 21 Bytes Twice",
                             "Type Too Large",
                             "Type Too Small",
                             "Type Words",
                             "Value NaN",
                             "Value Words",
                             "Value Infinite",
                             "Nested",
                             "Cut Off",
                             "Junk",
                             "Huge",
                             "Just Over",
                             "Folder",
                             "Pipe",
                             "Missing"})
    {
        const auto before = snapshot();
        const auto result = manager->loadPreset (name);
        EXPECT_FALSE (result.wasSuccessful()) << name;
        EXPECT_TRUE (result.message.isNotEmpty()) << name;
        EXPECT_TRUE (snapshot() == before) << name;
    }

    EXPECT_EQ (manager->loadPreset ("Huge").status, PresetResult::Status::unreadable);
    EXPECT_EQ (manager->loadPreset ("Order Twice").message,
               "The preset \"Order Twice\" cannot be loaded. Its chain order holds the Compressor module twice.");
    EXPECT_EQ (manager->getCurrentPresetName(), "Current");
}

TEST_F (LoadPresets, ARefusedOrderLeavesEverythingAsItWas)
{
    writeText (root().getChildFile ("Refused.preset"),
               presetText ("base64:dspOrder=\"" + orderText ({3, 5}) + "\" extraProcessorType=\"4\" compUIState=\"1\"",
                           -1.0f));
    // The file is valid and would change gain, type, order and a flag, but the fake chain now
    // turns orders down. An unchanged snapshot shows that none of the other values stayed applied
    // after the refusal.
    target.refuseOrders = true;
    const auto before = snapshot();

    const auto result = manager->loadPreset ("Refused");
    EXPECT_EQ (result.status, PresetResult::Status::refused);
    EXPECT_TRUE (snapshot() == before);

    target.refuseOrders = false;
    ASSERT_TRUE (manager->loadPreset ("Refused").wasSuccessful());
    EXPECT_EQ (target.latestOrder, (Order{DSP_Options::timeModule, DSP_Options::extraModule}));
    EXPECT_EQ (target.extraType, 4);
}

TEST_F (LoadPresets, ExtraSlotChecksUseWhatTheFileLeavesOut)
{
    // The running order holds the extra slot: a file that only empties its module type
    // would leave the slot without a module.
    writeText (root().getChildFile ("No Module.preset"), presetText ("extraProcessorType=\"-1\""));
    EXPECT_EQ (manager->loadPreset ("No Module").status, PresetResult::Status::invalidContent);

    // An order with the slot and no type in the file uses the slot's current module.
    writeText (root().getChildFile ("Keeps Module.preset"),
               presetText ("base64:dspOrder=\"" + orderText ({5, 0}) + "\""));
    ASSERT_TRUE (manager->loadPreset ("Keeps Module").wasSuccessful());
    EXPECT_EQ (target.extraType, 1);
    EXPECT_TRUE (target.hasExtra);
}

TEST_F (LoadPresets, NamesThatLeaveTheRootAreRefused)
{
    // Real files in reach of each escape, so that only the refusal stops the load.
    writeText (root().getParentDirectory().getChildFile ("x.preset"), presetText ("", 20.0f));
    writeText (home.folder.getChildFile ("x.preset"), presetText ("", 20.0f));
    writeText (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("qor-escape-x.preset"),
               presetText ("", 20.0f));

    const auto absolute =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("qor-escape-x").getFullPathName();

    // From the root, ../x and Pop/../../x lead to x.preset in QOR, ../../x and Pop/../../../x to
    // the one in the data home. The others try an absolute path, the home sign, bare dots, empty
    // path parts, backslashes and an empty name. "Current\n" differs from an existing preset by a
    // line feed alone, so a loader that trimmed names would load it.
    for (const auto& path :
         {juce::String ("../x"), juce::String ("../../x"), juce::String ("Pop/../../x"),
          juce::String ("Pop/../../../x"), absolute, juce::String ("~/x"), juce::String ("~"), juce::String ("."),
          juce::String (".."), juce::String ("Pop//x"), juce::String ("Pop/"), juce::String ("/x"),
          juce::String ("..\\x"), juce::String ("Pop\\..\\x"), juce::String ("Current\n"), juce::String ("")})
    {
        const auto before = snapshot();
        const auto result = manager->loadPreset (path);
        EXPECT_FALSE (result.wasSuccessful()) << path;
        EXPECT_TRUE (snapshot() == before) << path;
    }

    // This file sits directly in the system's temp folder, not under home.folder, so it is deleted
    // here.
    juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("qor-escape-x.preset").deleteFile();
}

TEST_F (LoadPresets, EachPathLoadsExactlyItsOwnFile)
{
    // All six share the file name Song and differ in gain, so a match by bare name would load a
    // wrong value. a/b/c is no place the menu shows, yet an exact path reaches it.
    const std::pair<const char*, float> presets[]{{"Song", 1.0f},         {"Pop/Song", 2.0f},  {"Major/C/Song", 3.0f},
                                                  {"Minor/C/Song", 4.0f}, {"Rock/Song", 5.0f}, {"a/b/c/Song", 6.0f}};
    for (const auto& [path, gain] : presets)
        writeText (root().getChildFile (juce::String (path) + ".preset"), presetText ("", gain));

    for (const auto& [path, gain] : presets)
    {
        ASSERT_TRUE (manager->loadPreset (path).wasSuccessful()) << path;
        EXPECT_FLOAT_EQ (processor.value ("gainDb"), gain) << path;
        EXPECT_EQ (manager->getCurrentPresetName(), path);
    }

    // What the menu offers for each item loads that item.
    for (const auto& section : manager->getPresetMenu())
        for (const auto& item : section.items)
            EXPECT_TRUE (manager->loadPreset (item.path).wasSuccessful()) << item.path;
}

TEST_F (LoadPresets, PreviousAndNextWalkTheMenuListByExactPath)
{
    ASSERT_TRUE (root().getChildFile ("Current.preset").deleteFile());
    for (const auto& [path, gain] :
         {std::pair<const char*, float>{"Male/Song", 1.0f}, {"Rock/Song", 2.0f}, {"Song", 3.0f}})
        writeText (root().getChildFile (juce::String (path) + ".preset"), presetText ("", gain));
    ASSERT_EQ (manager->getAllPresets(), (juce::StringArray{"Male/Song", "Rock/Song", "Song"}));

    struct Step
    {
        const char* current;
        bool next;
        const char* expected;
    };

    // Next from the last entry wraps to the first, and previous from the first to the last. An
    // empty or unknown current name has no position: next then starts at the first entry and
    // previous at the last.
    const Step steps[]{{"", true, "Male/Song"},          {"", false, "Song"},          {"Song", true, "Male/Song"},
                       {"Song", false, "Rock/Song"},     {"Male/Song", false, "Song"}, {"Male/Song", true, "Rock/Song"},
                       {"Not There", true, "Male/Song"}, {"Not There", false, "Song"}, {"song", true, "Male/Song"}};

    for (const auto& s : steps)
    {
        // The manager reads the current preset from this property, so writing it directly allows a
        // start from a name that was never loaded.
        processor.apvts.state.setProperty (PresetManager::presetNameProperty, s.current, nullptr);
        const auto result = s.next ? manager->loadNextPreset() : manager->loadPreviousPreset();
        ASSERT_TRUE (result.wasSuccessful()) << s.current;
        EXPECT_EQ (manager->getCurrentPresetName(), s.expected) << "from \"" << s.current << "\"";
    }
}

TEST_F (LoadPresets, PreviousAndNextPassOverPresetsThatCannotBeLoaded)
{
    ASSERT_TRUE (root().getChildFile ("Current.preset").deleteFile());
    writeText (root().getChildFile ("A.preset"), presetText ("", 1.0f));
    writeText (root().getChildFile ("B.preset"), "<broken");
    writeText (root().getChildFile ("C.preset"), presetText ("", 3.0f));

    ASSERT_TRUE (manager->loadPreset ("A").wasSuccessful());
    ASSERT_TRUE (manager->loadNextPreset().wasSuccessful());
    EXPECT_EQ (manager->getCurrentPresetName(), "C");
    ASSERT_TRUE (manager->loadPreviousPreset().wasSuccessful());
    EXPECT_EQ (manager->getCurrentPresetName(), "A");

    // With a single loadable preset both directions come back to it.
    writeText (root().getChildFile ("C.preset"), "junk");
    // From A the walk tries B and C, wraps round and ends on A itself, so the current preset is
    // the last candidate of the lap.
    ASSERT_TRUE (manager->loadNextPreset().wasSuccessful());
    EXPECT_EQ (manager->getCurrentPresetName(), "A");
    ASSERT_TRUE (manager->loadPreviousPreset().wasSuccessful());
    EXPECT_EQ (manager->getCurrentPresetName(), "A");

    writeText (root().getChildFile ("A.preset"), "junk");
    const auto before = snapshot();
    // With nothing loadable the walk must end and report failure instead of going round for ever.
    EXPECT_FALSE (manager->loadNextPreset().wasSuccessful());
    EXPECT_TRUE (snapshot() == before);

    for (const auto* name : {"A", "B", "C"})
        root().getChildFile (juce::String (name) + ".preset").deleteFile();
    EXPECT_EQ (manager->loadNextPreset().status, PresetResult::Status::notFound);
    EXPECT_TRUE (snapshot() == before);
}
