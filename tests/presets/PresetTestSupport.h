/*
 * Supplies what the preset tests share: a processor with a real parameter tree, fake targets for
 * the chain and for a single module, a snapshot of the state a failed operation must preserve, and
 * helpers for file contents. A test hands the processor's tree and a fake target to a
 * PresetManager, which reads and writes them as it would in the plugin. The fakes keep their state
 * in public members, so tests can set it up and inspect it directly. A data home has to exist
 * before the manager is built.
 */
#pragma once

#include "presets/PresetManager.h"
#include "tests/support/NullAudioProcessor.h"
#include "tests/support/ScratchDataHome.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

namespace PresetTests
{
/** A small processor with a few parameters of each kind and a real parameter tree. */
class TinyProcessor : public testsupport::NullAudioProcessor
{
public:
    TinyProcessor()
        : NullAudioProcessor (BusesProperties()
                                  .withInput ("Input", juce::AudioChannelSet::stereo())
                                  .withOutput ("Output", juce::AudioChannelSet::stereo()))
        , apvts (*this, &undoManager, "parameters", createLayout())
    {
        apvts.state.setProperty (Service::PresetManager::presetNameProperty, "", nullptr);
    }

    // The ranges decide how plain values are stored: gainDb runs from -24 to 24, so -4 is held as
    // 20/48, about 0.417, and a mix of 12 is held as 0.12.
    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID{"gainDb", 1}, "Gain", juce::NormalisableRange<float> (-24.0f, 24.0f, 0.01f), 0.0f));
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID{"mix", 1}, "Mix", juce::NormalisableRange<float> (0.0f, 100.0f, 0.01f), 100.0f));
        layout.add (std::make_unique<juce::AudioParameterChoice> (
            juce::ParameterID{"style", 1}, "Style", juce::StringArray{"Clean", "Analogue", "Tube", "Dynamic"}, 1));
        layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID{"bypass", 1}, "Bypass", false));
        return layout;
    }

    float value (const juce::String& id) const
    {
        // The id must be one from createLayout, since the pointer is used without a check. The
        // result is in plain units, so it compares directly with what set was given.
        auto* p = apvts.getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    void set (const juce::String& id, float plainValue)
    {
        auto* p = apvts.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    }

    // Must stay above apvts, which receives its address on construction and has to be destroyed
    // before it.
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState apvts;
};

/** Stands in for the main processor's side of presets. Like the real chain it takes
    only orders that are valid for its extra slot, and it keeps what it was sent. */
class FakeChainTarget : public Service::ChainPresetTarget
{
public:
    using Order = std::vector<DSP_Options::Option>;

    bool getPageFlag (const juce::String& key) const override
    {
        // Looking up with find leaves the map untouched, so flags holds only keys that were
        // explicitly set, while a key never set reads as true.
        const auto it = flags.find (key);
        return it == flags.end() ? true : it->second;
    }

    void setPageFlag (const juce::String& key, bool value) override { flags[key] = value; }

    Order getLatestOrder() const override { return latestOrder; }

    bool submitOrder (const Order& order, bool echoToEditor) override
    {
        // An extra type from 0 to 4 counts as a module in the extra slot. With the initial -1, an
        // order that uses that slot is refused. A refusal returns before anything is recorded, so
        // latestOrder and submitted keep their contents.
        if (refuseOrders || order.size() > 12 || ! DSP_Options::isValidOrder (order, extraType >= 0 && extraType <= 4))
            return false;

        latestOrder = order;
        submitted.push_back (order);
        // Stays true once any accepted order asked for the echo, whatever later orders ask.
        echoed = echoed || echoToEditor;
        return true;
    }

    int getExtraProcessorType() const override { return extraType; }
    void setExtraProcessorType (int type) override { extraType = type; }
    void setHasExtraProcessor (bool has) override { hasExtra = has; }

    Order latestOrder{DSP_Options::compressorModule, DSP_Options::eqModule, DSP_Options::distortionModule,
                      DSP_Options::timeModule, DSP_Options::fxModule};
    // Accepted orders, oldest first; submitOrder only appends, so a larger size reveals an extra
    // submission even when the order itself is unchanged.
    std::vector<Order> submitted;
    std::map<juce::String, bool> flags;
    int extraType = -1;
    bool hasExtra = false;
    bool echoed = false;
    // Lets a test make the target reject orders that would otherwise be valid.
    bool refuseOrders = false;
};

/** A module processor's page flags. */
class FakeModuleTarget : public Service::PresetTarget
{
public:
    bool getPageFlag (const juce::String& key) const override
    {
        const auto it = flags.find (key);
        return it == flags.end() ? true : it->second;
    }

    void setPageFlag (const juce::String& key, bool value) override { flags[key] = value; }

    std::map<juce::String, bool> flags;
};

using testsupport::ScopedDataHome;

/** Base of a test fixture whose processor makes preset folders: listed first among the
    bases, it points them at a temporary folder before the processor is built. */
struct TemporaryPresetHome
{
    ScopedDataHome home;
};

/** Everything a failed preset operation must leave alone. */
struct Snapshot
{
    std::map<juce::String, float> parameterValues;
    FakeChainTarget::Order latestOrder;
    size_t numSubmitted = 0;
    std::map<juce::String, bool> flags;
    int extraType = 0;
    bool hasExtra = false;
    juce::String presetName;
    int waitingEditorOrders = 0;

    bool operator== (const Snapshot& other) const
    {
        // Floats are compared exactly on purpose: a parameter nobody touched reads back the
        // identical value, so the slightest difference means something wrote to it.
        return parameterValues == other.parameterValues && latestOrder == other.latestOrder &&
               numSubmitted == other.numSubmitted && flags == other.flags && extraType == other.extraType &&
               hasExtra == other.hasExtra && presetName == other.presetName &&
               waitingEditorOrders == other.waitingEditorOrders;
    }
};

// Copies the values out, so the snapshot stays fixed while processor, target and manager move on.
// A new field needs a line here and another in operator==, or a change to it goes unnoticed.
inline Snapshot takeSnapshot (TinyProcessor& processor, FakeChainTarget& target, Service::PresetManager& manager)
{
    Snapshot s;
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            s.parameterValues[ranged->paramID] = ranged->convertFrom0to1 (ranged->getValue());
    s.latestOrder = target.latestOrder;
    s.numSubmitted = target.submitted.size();
    s.flags = target.flags;
    s.extraType = target.extraType;
    s.hasExtra = target.hasExtra;
    s.presetName = manager.getCurrentPresetName();
    s.waitingEditorOrders = manager.presetOrderFifo.getNumAvailableForReading();
    return s;
}

inline juce::MemoryBlock readBytes (const juce::File& file)
{
    juce::MemoryBlock block;
    // The result of the read is ignored, so a missing file yields an empty block, which then
    // differs from any non-empty contents it is compared with.
    file.loadFileAsData (block);
    return block;
}

inline void writeText (const juce::File& file, const juce::String& text)
{
    // The folder may not exist yet when a test writes a preset before any save.
    file.getParentDirectory().createDirectory();
    // A failed assertion leaves only this helper; the calling test is marked as failed but carries
    // on. The text goes out as UTF-8, without a header and with its line endings unchanged.
    ASSERT_TRUE (file.replaceWithText (text, false, false, nullptr));
}

/** Base64 form of an order as preset files carry it. */
inline juce::String orderText (const std::vector<int>& entries)
{
    juce::MemoryBlock block;
    for (const auto e : entries)
    {
        // Each entry becomes four bytes, lowest first, on any machine: 2 gives 2, 0, 0, 0 and -1
        // gives four bytes of 255. Five entries make 20 bytes, and JUCE's own Base64 form puts
        // that size and a dot in front of the text.
        const auto le = juce::ByteOrder::swapIfBigEndian ((juce::uint32) e);
        block.append (&le, 4);
    }
    return block.toBase64Encoding();
}
} // namespace PresetTests
