/*
 * Checks that the main processor's saved state survives a save and a load, and that damaged or odd
 * states leave it usable. The tests build one fixture, save it or edit a copy of its tree, then
 * feed the bytes to a second fixture or back to the same one. A load is followed by a short render
 * before the running order is read, because the audio thread takes up a new order only when it
 * processes a block. Orders are written as plain integers, where 5 stands for the extra slot.
 */
#include "tests/processor/MainProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace testsupport;

namespace
{
juce::MemoryBlock save (QORBasePluginAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// Collects the normalised 0 to 1 values in the processor's own parameter order, so two results can
// be compared index by index, and exactly, without any tolerance.
std::vector<float> parameterValues (QORBasePluginAudioProcessor& p)
{
    std::vector<float> values;
    for (auto* param : p.getParameters())
        values.push_back (param->getValue());
    return values;
}

using Order = std::vector<DSP_Options::Option>;
// Casts each integer without a range check, which lets a test build an order the processor must
// refuse, such as one holding 99.
Order order (std::initializer_list<int> values)
{
    Order o;
    for (int v : values)
        o.push_back (static_cast<DSP_Options::Option> (v));
    return o;
}
} // namespace

TEST (MainProcessorState, RoundTripRestoresParametersOrderExtraSlotAndFlags)
{
    MainProcessorFixture a;
    a.set ("compressorThreshold", -23.5f);
    a.set ("distModel", 2.0f);
    a.set ("extraTimeReverbMix", 40.0f);
    a.set ("paramFXChoices", 4.0f);
    a.useOrder ({3, 1, 5, 0, 4, 2}, 1);
    a.processor.getUiState().darkTheme = false;
    a.processor.getUiState().mainPages.eq = false;
    a.processor.getUiState().extraPages.time = false;
    a.processor.getUiState().showToolTips = true;
    const auto state = save (a.processor);

    MainProcessorFixture b;
    b.processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    // The block makes the audio thread adopt the restored order; without it, dspOrder below could
    // still be the one from before the load.
    b.render (makeSilence (64));

    EXPECT_EQ (parameterValues (b.processor), parameterValues (a.processor));
    EXPECT_EQ (internalsOf (b.processor).dspOrder, order ({3, 1, 5, 0, 4, 2}));
    EXPECT_EQ (internalsOf (b.processor).extraProcessorType.load(), 1);
    EXPECT_TRUE (internalsOf (b.processor).hasExtraProcessor.load());
    EXPECT_FALSE (b.processor.getUiState().darkTheme.load());
    EXPECT_FALSE (b.processor.getUiState().mainPages.eq.load());
    EXPECT_FALSE (b.processor.getUiState().extraPages.time.load());
    EXPECT_TRUE (b.processor.getUiState().showToolTips.load());

    // Saving what was restored gives the same bytes; restoring twice changes nothing.
    EXPECT_EQ (save (b.processor), state);
    b.processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    b.render (makeSilence (64));
    EXPECT_EQ (save (b.processor), state);
}

TEST (MainProcessorState, RootPropertiesInTheStoredOrder)
{
    MainProcessorFixture f;
    const auto state = save (f.processor);
    const auto tree = juce::ValueTree::readFromData (state.getData(), state.getSize());
    ASSERT_TRUE (tree.hasType ("parameters"));

    // StringArray equality depends on position, so a property that is added, removed, renamed or
    // moved fails here, even when the same names are all still present.
    const juce::StringArray expected{"presetName",
                                     "dspOrder",
                                     "compUIState",
                                     "eqUIState",
                                     "distUIState",
                                     "timeUIState",
                                     "fxUIState",
                                     "compHistoVisible",
                                     "showToolTips",
                                     "revDecayValue",
                                     "revDiffussionValue",
                                     "revRoomSizeValue",
                                     "revDampingValue",
                                     "extraProcessorType",
                                     "hasExtraProcessor",
                                     "extraCompHistoVisible",
                                     "showExtraCompSimpleUI",
                                     "showExtraEqSimpleUI",
                                     "showExtraDistSimpleUI",
                                     "showExtraTimeSimpleUI",
                                     "showExtraFxSimpleUI",
                                     "extraRevDecayValue",
                                     "extraRevDiffussionValue",
                                     "extraRevRoomSizeValue",
                                     "extraRevDampingValue",
                                     "isShowingLightMode"};
    juce::StringArray actual;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        actual.add (tree.getPropertyName (i).toString());
    EXPECT_EQ (actual, expected);

    const auto* orderBytes = tree.getProperty ("dspOrder").getBinaryData();
    ASSERT_NE (orderBytes, nullptr);
    EXPECT_EQ (orderBytes->getSize(), 20u);
    // Parameters are stored as children of the root, one each, so adding or removing a parameter
    // changes this count.
    EXPECT_EQ (tree.getNumChildren(), 165);
    EXPECT_DOUBLE_EQ (static_cast<double> (tree.getProperty ("revDecayValue")), 3.0);
}

// Loads orders whose flag says there is an extra slot. With no 5 stored, one is added: {0, 1, 2,
// 3, 4} gets it at the end, while {0, 1, 6, 2, 3} gets it directly in front of the 6. {5, 0, 1}
// already holds it and must come back unchanged, not with a second 5.
TEST (MainProcessorState, ExtraSlotFlagInsertsTheSlotWhereTheEditorWould)
{
    struct Case
    {
        Order stored;
        Order expected;
    };
    for (const auto& c :
         {Case{order ({0, 1, 2, 3, 4}), order ({0, 1, 2, 3, 4, 5})},
          Case{order ({0, 1, 6, 2, 3}), order ({0, 1, 5, 6, 2, 3})}, Case{order ({5, 0, 1}), order ({5, 0, 1})}})
    {
        MainProcessorFixture source;
        // copyState returns a separate tree, so the edits below shape only the bytes to be loaded
        // and leave the source processor alone.
        auto tree = source.processor.apvts.copyState();
        tree.setProperty ("dspOrder", juce::VariantConverter<Order>::toVar (c.stored), nullptr);
        tree.setProperty ("hasExtraProcessor", true, nullptr);
        tree.setProperty ("extraProcessorType", 2, nullptr);
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        tree.writeToStream (out);
        // The stream grows its block ahead of the data; flushing trims the block to what was
        // written while the stream is still alive.
        out.flush();

        MainProcessorFixture f;
        f.processor.setStateInformation (block.getData(), static_cast<int> (out.getDataSize()));
        f.render (makeSilence (32));
        EXPECT_EQ (internalsOf (f.processor).dspOrder, c.expected);
        Order echoed;
        bool any = false;
        // Drains the queue so that echoed ends as the newest order sent. The flag tells an empty
        // queue apart from one that delivered a wrong order.
        while (internalsOf (f.processor).outboundOrderFifo.pull (echoed))
            any = true;
        EXPECT_TRUE (any);
        EXPECT_EQ (echoed, c.expected) << "the editor hears the restored order";
    }
}

TEST (MainProcessorState, ReverbValuesComeBackEvenWhenTheTypeLoadsItsOwn)
{
    MainProcessorFixture a;
    a.set ("reverbChoices", 3.0f); // "Small" loads its own decay, size, damping, diffusion
    // Written after the type, so 7.5 and 80 replace what the type loaded. On restore the type must
    // not win over them, whichever is applied first.
    a.set ("lateDecay", 7.5f);
    a.set ("earlyRoomSize", 80.0f);
    a.render (makeSilence (64));
    const auto state = save (a.processor);

    MainProcessorFixture b;
    b.processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    b.render (makeSilence (64));
    EXPECT_NEAR (internalsOf (b.processor).mainTime.dsp.reverb.decayValue.load(), 7.5f, 0.05f);
    EXPECT_NEAR (internalsOf (b.processor).mainTime.dsp.reverb.roomSizeValue.load(), 80.0f, 0.5f);
    // The parameter is checked as well as the engine, since either one could hold the type's decay
    // while the other is right.
    EXPECT_NEAR (b.processor.apvts.getRawParameterValue ("lateDecay")->load(), 7.5f, 0.05f);
}

TEST (MainProcessorState, CorruptStateIsRejectedAndTheCurrentStateKept)
{
    MainProcessorFixture f;
    f.set ("compressorThreshold", -17.0f);
    f.useOrder ({4, 3, 2, 1, 0});
    const auto good = save (f.processor);
    const auto before = parameterValues (f.processor);

    std::vector<juce::MemoryBlock> blobs;
    // Strict prefixes of a good state, starting with an empty one. The longer ones still open with
    // the right root type, so checking the type alone would not reject them.
    for (size_t cut = 0; cut < good.getSize(); cut += 64)
        blobs.emplace_back (good.getData(), cut);
    // A fixed seed keeps the junk the same on each run; its sizes go from 16 to 16 + 49 * 37 =
    // 1829 bytes.
    std::mt19937 rng (1);
    for (int i = 0; i < 50; ++i)
    {
        juce::MemoryBlock junk (static_cast<size_t> (16 + i * 37));
        for (size_t b = 0; b < junk.getSize(); ++b)
            junk[b] = static_cast<char> (rng());
        blobs.push_back (junk);
    }
    {
        auto wrongMagic = good;
        // A tree's binary form begins with its type name, so this turns "parameters" into
        // "Xarameters": readable data with the wrong root type.
        wrongMagic[0] = 'X';
        blobs.push_back (wrongMagic);
        juce::MemoryBlock foreign;
        juce::MemoryOutputStream out (foreign, false);
        juce::ValueTree ("SomeOtherPlugin").writeToStream (out);
        out.flush();
        blobs.push_back (foreign);
    }

    for (const auto& blob : blobs)
    {
        f.processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
        // Compared after each blob, so a partial load cannot be hidden by a later one.
        EXPECT_EQ (parameterValues (f.processor), before);
    }
    // A null pointer with a size, then a valid pointer with no size: both must return without
    // reading, and the render and order check below run after them.
    f.processor.setStateInformation (nullptr, 100);
    f.processor.setStateInformation (good.getData(), 0);

    const auto out = f.render (makeNoise (4096, 2, 1, 0.3f));
    EXPECT_TRUE (allFinite (out));
    EXPECT_EQ (internalsOf (f.processor).dspOrder, order ({4, 3, 2, 1, 0}));
}

TEST (MainProcessorState, AnUnrunnableStoredOrderFallsBackToTheDefaultAndTheRestLoads)
{
    MainProcessorFixture source;
    source.set ("distDrive", 12.0f);
    auto tree = source.processor.apvts.copyState();
    // Breaks the order in two ways, with 0 twice and 99 outside the module numbers, while the rest
    // of the tree stays valid.
    tree.setProperty ("dspOrder", juce::VariantConverter<Order>::toVar (order ({0, 0, 99})), nullptr);
    juce::MemoryBlock block;
    {
        // The inner scope destroys the stream first, which trims the block, so block.getSize()
        // below is the true length of the data.
        juce::MemoryOutputStream out (block, false);
        tree.writeToStream (out);
    }

    MainProcessorFixture f;
    // Starts from an order that is not the default, so the check can tell falling back to the
    // default from merely keeping the current order.
    f.useOrder ({2, 1});
    f.processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    f.render (makeSilence (32));
    EXPECT_EQ (internalsOf (f.processor).dspOrder, DSP_Options::defaultOrder());
    EXPECT_NEAR (f.processor.apvts.getRawParameterValue ("distDrive")->load(), 12.0f, 1.0e-3f);
}
