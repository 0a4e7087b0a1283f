#include "dsp/pitch/PitchClass.h"
#include "params/ParameterIDs.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testsupport;

namespace
{
const juce::StringArray intervalChoices{"-6rds", "-5ths", "-3rd", "3rd", "5ths", "6ths"};

/** A harmony unit with its two interval choices, as the FX section wires it. */
struct Harmony
{
    juce::AudioParameterChoice voice1Interval{juce::ParameterID{"paramFirstPitchInterval", 1}, "Voice 1",
                                              intervalChoices, 3};
    juce::AudioParameterChoice voice2Interval{juce::ParameterID{"paramSecondPitchInterval", 1}, "Voice 2",
                                              intervalChoices, 4};
    PitchClass unit;

    Harmony()
    {
        unit.voice1IntervalParameter = &voice1Interval;
        unit.voice2IntervalParameter = &voice2Interval;
    }

    void set (PitchClass::Setting setting, float value) { unit.setParameter (setting, value); }
};

// A sung A3 in C major: a third up is C4 (+3), a fifth up is E4 (+7).
constexpr double sungHz = 220.0;
const double thirdHz = sungHz * std::pow (2.0, 3.0 / 12.0);
const double fifthHz = sungHz * std::pow (2.0, 7.0 / 12.0);
} // namespace

class PitchClassRates : public ::testing::TestWithParam<double>
{
};

TEST_P (PitchClassRates, EachVoiceSingsItsIntervalOnItsSide)
{
    const auto sampleRate = GetParam();
    Harmony h;
    h.set (PitchClass::Setting::key, 0.0f);
    h.set (PitchClass::Setting::scale, 0.0f);
    h.set (PitchClass::Setting::level, 100.0f);
    h.set (PitchClass::Setting::dryLevel, 0.0f);
    h.set (PitchClass::Setting::stereoSpread, 100.0f);
    h.unit.prepare (makeSpec (sampleRate, 4096, 2));

    const auto n = static_cast<int> (sampleRate * 1.2);
    const auto output = renderDsp (h.unit, makeSine (sampleRate, sungHz, n, 0.5f, 2), varyingBlocks());

    const int order = sampleRate > 100000.0 ? 16 : 14;
    const auto start = n - (1 << order);
    EXPECT_NEAR (cents (peakFrequency (output, 0, sampleRate, start, order, 100.0, 1000.0), thirdHz), 0.0, 10.0);
    EXPECT_NEAR (cents (peakFrequency (output, 1, sampleRate, start, order, 100.0, 1000.0), fifthHz), 0.0, 10.0);

    // Full spread: the other voice stays out of each side, and so does the dry voice.
    EXPECT_LT (toneLevelDb (output, 0, sampleRate, fifthHz, start),
               toneLevelDb (output, 0, sampleRate, thirdHz, start) - 30.0);
    EXPECT_LT (toneLevelDb (output, 1, sampleRate, thirdHz, start),
               toneLevelDb (output, 1, sampleRate, fifthHz, start) - 30.0);
    EXPECT_LT (toneLevelDb (output, 0, sampleRate, sungHz, start), -40.0);
    EXPECT_TRUE (allFinite (output));
}

INSTANTIATE_TEST_SUITE_P (Rates, PitchClassRates, ::testing::Values (44100.0, 48000.0, 96000.0, 192000.0));

TEST (PitchClass, DefaultSpreadSendsThreeQuartersOfEachVoiceToItsSide)
{
    const double sampleRate = 48000.0;
    Harmony h;
    h.set (PitchClass::Setting::scale, 0.0f);
    h.set (PitchClass::Setting::level, 100.0f);
    h.set (PitchClass::Setting::dryLevel, 0.0f);
    h.unit.prepare (makeSpec (sampleRate, 512, 2));

    const auto n = 48000;
    const auto output = renderDsp (h.unit, makeSine (sampleRate, sungHz, n, 0.5f, 2));
    const auto start = n / 2;
    const auto voice1Left = toneLevelDb (output, 0, sampleRate, thirdHz, start);
    const auto voice1Right = toneLevelDb (output, 1, sampleRate, thirdHz, start);
    const auto voice2Left = toneLevelDb (output, 0, sampleRate, fifthHz, start);
    const auto voice2Right = toneLevelDb (output, 1, sampleRate, fifthHz, start);
    EXPECT_NEAR (voice1Left - voice1Right, gainToDb (3.0), 0.5);
    EXPECT_NEAR (voice2Right - voice2Left, gainToDb (3.0), 0.5);
}

TEST (PitchClass, DryLevelScalesTheUndelayedVoiceWhileTheHarmonyIsSilent)
{
    const double sampleRate = 48000.0;
    for (const int channels : {1, 2})
    {
        Harmony h;
        h.set (PitchClass::Setting::level, 0.0f);
        h.set (PitchClass::Setting::dryLevel, 50.0f);
        // Prepared for 512 while the pattern brings blocks of up to 4096: a host that
        // breaks its promise gets its blocks processed in pieces, not a crash.
        h.unit.prepare (makeSpec (sampleRate, 512, channels));

        const auto input = makeSine (sampleRate, sungHz, 24000, 0.5f, channels);
        const auto output = renderDsp (h.unit, input, varyingBlocks());
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < input.getNumSamples(); i += 7)
                ASSERT_FLOAT_EQ (output.getSample (c, i), 0.5f * input.getSample (c, i))
                    << "channel " << c << " sample " << i;
    }
}

TEST (PitchClass, BothVoicesBypassedLeaveOnlyTheDryVoice)
{
    const double sampleRate = 48000.0;
    Harmony h;
    h.set (PitchClass::Setting::level, 100.0f);
    h.set (PitchClass::Setting::dryLevel, 80.0f);
    h.set (PitchClass::Setting::voice1Bypass, 1.0f);
    h.set (PitchClass::Setting::voice2Bypass, 1.0f);
    h.unit.prepare (makeSpec (sampleRate, 512, 2));

    const auto input = makeNoise (24000, 2, 3, 0.5f);
    const auto output = renderDsp (h.unit, input);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < input.getNumSamples(); i += 5)
            ASSERT_FLOAT_EQ (output.getSample (c, i), 0.8f * input.getSample (c, i));
}

TEST (PitchClass, MonoBlockCarriesBothVoicesAtFullLevelAndTheDryVoice)
{
    const double sampleRate = 48000.0;
    Harmony h;
    h.set (PitchClass::Setting::scale, 0.0f);
    h.set (PitchClass::Setting::level, 100.0f);
    h.set (PitchClass::Setting::dryLevel, 100.0f);
    h.set (PitchClass::Setting::stereoSpread, 100.0f);
    h.unit.prepare (makeSpec (sampleRate, 512, 1));

    const auto n = 48000;
    const auto output = renderDsp (h.unit, makeSine (sampleRate, sungHz, n, 0.25f, 1));
    const auto start = n / 2;
    const auto dry = toneLevelDb (output, 0, sampleRate, sungHz, start);
    EXPECT_NEAR (dry, gainToDb (0.25), 0.5);
    EXPECT_GT (toneLevelDb (output, 0, sampleRate, thirdHz, start), dry - 15.0);
    EXPECT_GT (toneLevelDb (output, 0, sampleRate, fifthHz, start), dry - 15.0);
}

TEST (PitchClass, ChangesArriveByIdForItsOwnTabOnly)
{
    Harmony h;
    namespace Main = Params::FXIDs;
    namespace Extra = Params::ExtraTabParameterIds::FXIDs;

    EXPECT_TRUE (h.unit.parameterChanged (Main::paramDryVoiceLevel, 25.0f, false));
    EXPECT_FALSE (h.unit.parameterChanged (Extra::paramDryVoiceLevel, 75.0f, false));
    EXPECT_TRUE (h.unit.parameterChanged (Extra::PitchParams::paramVoice1Bypass, 1.0f, true));
    EXPECT_FALSE (h.unit.parameterChanged (Main::PitchParams::paramVoice1Interval, 2.0f, false))
        << "intervals are read from their choice parameters";
    EXPECT_FALSE (h.unit.parameterChanged ("somethingElse", 1.0f, false));

    h.unit.prepare (makeSpec (48000.0, 512, 2));
    const auto input = makeNoise (4096, 2, 5, 0.5f);
    const auto output = renderDsp (h.unit, input);
    EXPECT_FLOAT_EQ (output.getSample (0, 100), 0.25f * input.getSample (0, 100));
    EXPECT_TRUE (h.unit.voice1.bypassed);
}

TEST (PitchClass, SettingsSurvivePrepareAndGarbageValuesStaySafe)
{
    Harmony h;
    h.set (PitchClass::Setting::dryLevel, 40.0f);
    h.set (PitchClass::Setting::key, 99.0f);
    h.set (PitchClass::Setting::scale, -5.0f);
    h.set (PitchClass::Setting::cents, std::numeric_limits<float>::quiet_NaN());
    h.voice1Interval = 17; // clamped by the parameter; the unit copes with any index
    h.unit.prepare (makeSpec (44100.0, 256, 2));
    h.unit.prepare (makeSpec (48000.0, 1024, 2));

    const auto input = makeSine (48000.0, sungHz, 24000, 0.5f, 2);
    const auto output = renderDsp (h.unit, input, blocksOf (1000));
    EXPECT_FLOAT_EQ (output.getSample (1, 1234), 0.4f * input.getSample (1, 1234));
    EXPECT_TRUE (allFinite (output));

    h.set (PitchClass::Setting::level, std::numeric_limits<float>::infinity());
    h.set (PitchClass::Setting::dryLevel, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (allFinite (renderDsp (h.unit, input, blocksOf (1000))));
}

TEST (PitchClass, ReportsTheLagOfItsVoices)
{
    Harmony h;
    EXPECT_EQ (h.unit.getLatencySamples(), 0);
    h.unit.prepare (makeSpec (48000.0, 512, 2));
    EXPECT_EQ (h.unit.getLatencySamples(), h.unit.voice1.getLatencySamples());
    EXPECT_EQ (h.unit.getLatencySamples(), h.unit.voice2.getLatencySamples());
    EXPECT_GT (h.unit.getLatencySamples(), 0);
}
