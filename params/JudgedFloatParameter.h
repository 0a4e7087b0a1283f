#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace Params
{
/** A float parameter with the range, text and storage of JUCE's AudioParameterFloat, whose
    value a judge may keep from changing: a change the judge refuses never reaches the
    value, so nothing that reads the parameter meanwhile (a host's delivery on another
    thread among them) sees it, not even for a moment. Without a judge it is an
    AudioParameterFloat in all but type. */
class JudgedFloatParameter final : public juce::RangedAudioParameter
{
public:
    /** Decides, before the parameter holds it, whether a new value is taken. */
    struct Judge
    {
        virtual ~Judge() = default;
        /** Any thread, lock-free, no allocation. */
        virtual bool takes (float normalised) noexcept = 0;
    };

    JudgedFloatParameter (const juce::ParameterID& parameterID, const juce::String& name,
                          juce::NormalisableRange<float> range, float defaultValue,
                          const juce::AudioParameterFloatAttributes& attributes = {});

    /** Set while the judge lives, cleared (nullptr) before it goes. */
    void setJudge (Judge* newJudge) noexcept { judge.store (newJudge); }

    /** The plain value. */
    float get() const noexcept { return model.get(); }

    const juce::NormalisableRange<float>& getNormalisableRange() const override { return model.getNormalisableRange(); }
    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    juce::String getText (float normalised, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;

private:
    /** JUCE's own float parameter, never any processor's: it keeps the value and does the
        range and text, reached through its public base interface. */
    juce::AudioParameterFloat model;
    juce::AudioProcessorParameter& stored() noexcept { return model; }
    const juce::AudioProcessorParameter& stored() const noexcept { return model; }

    std::atomic<Judge*> judge{nullptr};

    JUCE_DECLARE_NON_COPYABLE (JudgedFloatParameter)
};
} // namespace Params
