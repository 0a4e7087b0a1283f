#pragma once

#include "params/ParameterSets.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** One host parameter as the layout declares it. The main chain, the extra tab and the
    module plug-ins build the same rows with different IDs, so a row carries all of them
    (taken from its row of Params::sets). */
struct ParameterDefinition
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
    juce::String moduleId; // empty: the module plug-in uses mainId
    juce::String name;
    Kind kind = Kind::Float;
    float start = 0.0f, end = 1.0f, interval = 0.01f, skew = 1.0f;
    float defaultValue = 0.0f; // plain value; index for choices; 0/1 for bools
    juce::String label = {};
    juce::StringArray choices = {};      // main choice texts
    juce::StringArray extraChoices = {}; // extra-tab texts where they differ (empty: same as main)
    bool meta = false;

    static ParameterDefinition floatParam (const Params::ParameterRow& row, juce::String name, float start, float end,
                                           float interval, float skew, float defaultValue, juce::String label = {},
                                           bool meta = false);
    static ParameterDefinition boolParam (const Params::ParameterRow& row, juce::String name, bool defaultValue);
    static ParameterDefinition choiceParam (const Params::ParameterRow& row, juce::String name,
                                            juce::StringArray choices, int defaultIndex, juce::String label = {},
                                            bool meta = false, juce::StringArray extraChoices = {});

    static ParameterDefinition floatParam (juce::String mainId, juce::String extraId, juce::String name, float start,
                                           float end, float interval, float skew, float defaultValue,
                                           juce::String label = {}, bool meta = false);
    static ParameterDefinition boolParam (juce::String mainId, juce::String extraId, juce::String name,
                                          bool defaultValue);
    static ParameterDefinition choiceParam (juce::String mainId, juce::String extraId, juce::String name,
                                            juce::StringArray choices, int defaultIndex, juce::String label = {},
                                            bool meta = false, juce::StringArray extraChoices = {});

    const juce::String& id (bool extra) const { return extra ? extraId : mainId; }
    const juce::String& id (Params::Variant variant) const;

    /** Creates the host parameter for the main chain or the extra tab. */
    std::unique_ptr<juce::RangedAudioParameter> create (bool extra) const;
    /** Creates the host parameter of one build (the module build takes the main choice texts). */
    std::unique_ptr<juce::RangedAudioParameter> create (Params::Variant variant) const;
};

/** The rows with one row's choice texts replaced: a product whose choice items read
    differently keeps every other property of the shared row. */
std::vector<ParameterDefinition> withChoices (std::vector<ParameterDefinition> rows, const juce::String& mainId,
                                              const juce::StringArray& choices);

/** Builds a group from rows; the separator is the same for every group. */
std::unique_ptr<juce::AudioProcessorParameterGroup> makeParameterGroup (const juce::String& groupId,
                                                                        const juce::String& groupName,
                                                                        const std::vector<ParameterDefinition>& rows,
                                                                        bool extra);

/** The same for one build of the rows. */
std::unique_ptr<juce::AudioProcessorParameterGroup> makeParameterGroup (const juce::String& groupId,
                                                                        const juce::String& groupName,
                                                                        const std::vector<ParameterDefinition>& rows,
                                                                        Params::Variant variant);

/** The skew that puts `centre` at mid travel of [start, end], in single precision. */
float skewForCentre (float start, float end, float centre);

/** Rows of each module's group, in group order: shared by the main plug-in (both ID
    sets) and the module plug-ins (main IDs). */
namespace ParameterRows
{
const std::vector<ParameterDefinition>& deEsser();
const std::vector<ParameterDefinition>& compressor();
const std::vector<ParameterDefinition>& eq();
const std::vector<ParameterDefinition>& distortion();
const std::vector<ParameterDefinition>& time();
const std::vector<ParameterDefinition>& fx();
} // namespace ParameterRows
