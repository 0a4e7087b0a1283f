/*
 * Gives a preset manager access to the processor through a reference, keeping no state of its own.
 * Page flags are looked up by stored key and reached as atomics. Orders and the extra slot's type
 * go through the processor's own methods, so its order check and module preparation apply here
 * too. Whole trees go to the state frame.
 */
#include "processor/ProcessorPresetTarget.h"

#include "processor/PluginProcessor.h"

std::atomic<bool>* ProcessorPresetTarget::flag (const juce::String& key) const
{
    if (key == "compUIState")
        return &processor.compUIState;
    if (key == "eqUIState")
        return &processor.eqUIState;
    if (key == "distUIState")
        return &processor.distUIState;
    if (key == "timeUIState")
        return &processor.timeUIState;
    if (key == "fxUIState")
        return &processor.fxUIState;
    if (key == "compHistoVisible")
        return &processor.compHistoVisible;
    // An unknown key asserts in debug builds; otherwise the null makes getPageFlag return false
    // and setPageFlag do nothing.
    jassertfalse;
    return nullptr;
}

bool ProcessorPresetTarget::getPageFlag (const juce::String& key) const
{
    auto* f = flag (key);
    return f != nullptr && f->load();
}

void ProcessorPresetTarget::setPageFlag (const juce::String& key, bool value)
{
    if (auto* f = flag (key))
        f->store (value);
}

std::vector<DSP_Options::Option> ProcessorPresetTarget::getLatestOrder() const
{
    return processor.getLatestOrder();
}

bool ProcessorPresetTarget::submitOrder (const std::vector<DSP_Options::Option>& order, bool echoToEditor)
{
    return processor.submitOrder (order, echoToEditor);
}

int ProcessorPresetTarget::getExtraProcessorType() const
{
    return processor.extraProcessorType.load();
}
void ProcessorPresetTarget::setExtraProcessorType (int type)
{
    processor.selectExtraProcessorType (type);
}
void ProcessorPresetTarget::setHasExtraProcessor (bool hasExtra)
{
    // Stores the flag alone; the slot's type is set separately through setExtraProcessorType.
    processor.hasExtraProcessor.store (hasExtra);
}

void ProcessorPresetTarget::completePresetCopy (juce::ValueTree& copy) const
{
    processor.stateFrame.completePresetCopy (copy);
}

bool ProcessorPresetTarget::applyPresetState (const juce::ValueTree& tree)
{
    processor.stateFrame.applyPreset (tree);
    return true;
}
