#pragma once

#include "chain/DSP_Options.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace Service
{
/** What the preset manager needs of the processor that owns it: the page flags that
    travel with a preset file. Every product's processor implements it (message thread). */
class PresetTarget
{
public:
    virtual ~PresetTarget() = default;

    /** The flag stored under key (one of the product's page-flag keys). */
    virtual bool getPageFlag (const juce::String& key) const = 0;
    virtual void setPageFlag (const juce::String& key, bool value) = 0;

    /** Adds to a preset's copy of the parameter tree what the parameters cannot hold. */
    virtual void completePresetCopy (juce::ValueTree&) const {}

    /** Applies a loaded preset's tree as one whole state; false leaves it to the preset
        manager (which then replaces the parameter tree's state itself). */
    virtual bool applyPresetState (const juce::ValueTree&) { return false; }
};

/** The main plug-in's side of presets: besides the page flags, the chain order and the
    extra slot. The preset manager never touches the processor's live order; it reads
    the consistent copy the processor publishes and sends new orders through it. */
class ChainPresetTarget : public PresetTarget
{
public:
    /** The newest order sent to the audio thread, as a copy safe to read off it. */
    virtual std::vector<DSP_Options::Option> getLatestOrder() const = 0;

    /** Sends an order to the audio thread; with echoToEditor the processor hands the
        adopted order back to the editor. Returns false when the order was not taken. */
    virtual bool submitOrder (const std::vector<DSP_Options::Option>& order, bool echoToEditor) = 0;

    /** Module type of the extra slot: 0..4, or -1 for none. */
    virtual int getExtraProcessorType() const = 0;
    virtual void setExtraProcessorType (int type) = 0;

    virtual void setHasExtraProcessor (bool hasExtra) = 0;
};
} // namespace Service
