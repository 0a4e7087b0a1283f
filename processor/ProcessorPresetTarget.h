#pragma once

#include "presets/PresetTarget.h"

class QORBasePluginAudioProcessor;

/** The main processor as its preset manager sees it: page flags by their stored keys,
    the published chain order, the order hand-over and the extra slot. */
class ProcessorPresetTarget : public Service::ChainPresetTarget
{
public:
    explicit ProcessorPresetTarget (QORBasePluginAudioProcessor& p)
        : processor (p)
    {
    }

    bool getPageFlag (const juce::String& key) const override;
    void setPageFlag (const juce::String& key, bool value) override;
    std::vector<DSP_Options::Option> getLatestOrder() const override;
    bool submitOrder (const std::vector<DSP_Options::Option>& order, bool echoToEditor) override;
    int getExtraProcessorType() const override;
    void setExtraProcessorType (int type) override;
    void setHasExtraProcessor (bool hasExtra) override;
    void completePresetCopy (juce::ValueTree& copy) const override;
    bool applyPresetState (const juce::ValueTree& tree) override;

private:
    std::atomic<bool>* flag (const juce::String& key) const;

    QORBasePluginAudioProcessor& processor;
};
