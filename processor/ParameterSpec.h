#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** One host parameter as the layout declares it. The main chain and the extra tab
    build the same rows with different IDs, so a row carries both. */
struct ParameterSpec
{
    enum class Kind
    {
        Float,
        Bool,
        Choice,
        Int
    };

    juce::String mainId;
    juce::String extraId;
    juce::String name;
    Kind kind = Kind::Float;
    float start = 0.0f, end = 1.0f, interval = 0.01f, skew = 1.0f;
    float defaultValue = 0.0f; // plain value; index for choices; 0/1 for bools
    juce::String label = {};
    juce::StringArray choices = {};      // main choice texts
    juce::StringArray extraChoices = {}; // extra-tab texts where they differ (empty: same as main)
    bool meta = false;

    static ParameterSpec floatParam (juce::String mainId, juce::String extraId, juce::String name, float start,
                                     float end, float interval, float skew, float defaultValue, juce::String label = {},
                                     bool meta = false);
    static ParameterSpec boolParam (juce::String mainId, juce::String extraId, juce::String name, bool defaultValue);
    static ParameterSpec choiceParam (juce::String mainId, juce::String extraId, juce::String name,
                                      juce::StringArray choices, int defaultIndex, juce::String label = {},
                                      bool meta = false, juce::StringArray extraChoices = {});

    const juce::String& id (bool extra) const { return extra ? extraId : mainId; }

    /** Creates the host parameter for the main chain or the extra tab. */
    std::unique_ptr<juce::RangedAudioParameter> create (bool extra) const;
};

/** Builds a group from rows; the separator is the same for every group. */
std::unique_ptr<juce::AudioProcessorParameterGroup> makeParameterGroup (const juce::String& groupId,
                                                                        const juce::String& groupName,
                                                                        const std::vector<ParameterSpec>& rows,
                                                                        bool extra);

/** The skew that puts `centre` at mid travel of [start, end], in single precision. */
float skewForCentre (float start, float end, float centre);

/** Rows of each module's group, in group order. */
namespace ParameterRows
{
const std::vector<ParameterSpec>& master();
const std::vector<ParameterSpec>& deEsser();
const std::vector<ParameterSpec>& compressor();
const std::vector<ParameterSpec>& eq();
const std::vector<ParameterSpec>& distortion();
const std::vector<ParameterSpec>& time();
const std::vector<ParameterSpec>& fx();
} // namespace ParameterRows
