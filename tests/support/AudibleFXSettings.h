/*
 * Builds one list of effect settings for either of two parameter ID sets. Each row pairs the two
 * IDs of a setting with one value, and the flag picks the same side of every row, so both sets get
 * equal values. Nothing is applied here: the values are plain, and a caller that sets normalised
 * values has to convert them first.
 */
#pragma once

#include "params/ParameterIDs.h"

#include <utility>
#include <vector>

namespace fixture
{
/** Every FX effect audible, as a user would set them: (parameter ID, plain value) for the
    main or the extra-tab ID set. Shared by the FX tests and the FX benchmarks. */
inline std::vector<std::pair<juce::String, float>> audibleFxSettings (bool extraTab)
{
    namespace M = Params::FXIDs;
    namespace X = Params::ExtraTabParameterIds::FXIDs;
    // Returns a copy of the chosen ID, so the result does not refer to the arguments, which may be
    // temporaries.
    const auto id = [extraTab] (const juce::String& mainId, const juce::String& extraId)
    { return extraTab ? extraId : mainId; };

    // With extraTab true the first row becomes X::paramDoubleLevel at 80. Keep both IDs of a row
    // on the same setting: a mismatched pair still compiles and goes wrong for one set only.
    return {
        {id (M::paramDoubleLevel, X::paramDoubleLevel), 80.0f},
        {id (M::DoublerParams::width, X::DoublerParams::width), 100.0f},
        {id (M::DoublerParams::variation, X::DoublerParams::variation), 50.0f},
        {id (M::paramPhoneLevel, X::paramPhoneLevel), 80.0f},
        {id (M::PhoneParams::dirt, X::PhoneParams::dirt), 30.0f},
        {id (M::PhoneParams::resonance, X::PhoneParams::resonance), 4.0f},
        {id (M::PhoneParams::centerFreq, X::PhoneParams::centerFreq), 2000.0f},
        {id (M::paramChorusLevel, X::paramChorusLevel), 70.0f},
        {id (M::ChorusParams::rate, X::ChorusParams::rate), 0.8f},
        {id (M::ChorusParams::delay, X::ChorusParams::delay), 20.0f},
        {id (M::ChorusParams::depth, X::ChorusParams::depth), 60.0f},
        {id (M::AmpParams::paramAmplevel, X::AmpParams::paramAmplevel), 60.0f},
        {id (M::AmpParams::paramLadderFilterDrive, X::AmpParams::paramLadderFilterDrive), 2.0f},
        {id (M::AmpParams::paramAmpLows, X::AmpParams::paramAmpLows), -4.0f},
        {id (M::AmpParams::paramAmpMids, X::AmpParams::paramAmpMids), -2.0f},
        {id (M::AmpParams::paramAmpHighs, X::AmpParams::paramAmpHighs), 3.0f},
        {id (M::paramPitchLevel, X::paramPitchLevel), 60.0f},
        {id (M::paramDryVoiceLevel, X::paramDryVoiceLevel), 100.0f},
        {id (M::PitchParams::paramStereoSpread, X::PitchParams::paramStereoSpread), 50.0f},
        {id (M::paramPhaserLevel, X::paramPhaserLevel), 100.0f},
        {id (M::PhaserParams::rate, X::PhaserParams::rate), 0.5f},
        {id (M::PhaserParams::depth, X::PhaserParams::depth), 50.0f},
        {id (M::PhaserParams::feedback, X::PhaserParams::feedback), 0.3f},
    };
}
} // namespace fixture
