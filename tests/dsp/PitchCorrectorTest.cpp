/*
 * Checks the harmony voice first as arithmetic, from a frequency through key, scale and interval
 * to a shift in semitones, then as a processor that must detect the sung pitch in rendered audio
 * and sound the shifted one. The arithmetic tests never call prepare; the audio tests set key,
 * scale and interval, prepare for a rate and block size, and only then render.
 */
#include "dsp/pitch/PitchCorrector.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testsupport;

namespace
{
double noteHz (int midiNote)
{
    // Equal temperament around A4 = 440 Hz: C4 lies nine semitones below, so it gives 440 *
    // 2^(-9/12) = 261.6 Hz.
    return 440.0 * std::pow (2.0, (midiNote - 69) / 12.0);
}

constexpr int C4 = 60, D4 = 62, E4 = 64, A4 = 69, B3 = 59;
constexpr int major = 0, naturalMinor = 1, harmonicMinor = 2;

struct SnapCase
{
    int scaleIndex;
    // The nominal size in semitones, which the scale may bend: 4 asks for a third, yet over D in C
    // major it has to give 3, since F sharp is not in the scale.
    float interval;
    int sungNote;
    float expectedShift;
    const char* what;
};

void PrintTo (const SnapCase& c, std::ostream* os)
{
    *os << c.what;
}

void configure (PitchCorrector& voice, int keyIndex, int scaleIndex, float interval)
{
    // Choice indices must pass through the tables: natural minor is index 1, but a raw 1 in
    // `scale` means major.
    voice.key = PitchCorrector::getKeyFromParameter (keyIndex);
    voice.scale = PitchCorrector::getScaleFromParameter (scaleIndex);
    voice.interval = interval;
}
} // namespace

class PitchCorrectorSnapping : public ::testing::TestWithParam<SnapCase>
{
};

TEST_P (PitchCorrectorSnapping, ShiftFollowsKeyAndScale)
{
    const auto c = GetParam();
    PitchCorrector voice;
    configure (voice, 0, c.scaleIndex, c.interval);
    EXPECT_EQ (voice.computeShiftSemitones (static_cast<float> (noteHz (c.sungNote))), c.expectedShift);
}

// In the natural minor case B is 71 and is read as 70; 70 + 4 = 74 is D, which is in the scale, so
// the shift stays 4. Names use the index because GoogleTest accepts only letters, digits and
// underscores there, which rules out the text in `what`.
INSTANTIATE_TEST_SUITE_P (
    CKey, PitchCorrectorSnapping,
    ::testing::Values (
        SnapCase{major, 4, C4, 4, "major third: C to E"}, SnapCase{major, 4, D4, 3, "major third: D to F"},
        SnapCase{major, 4, E4, 3, "major third: E to G"}, SnapCase{major, 4, B3, 3, "major third: B to D"},
        SnapCase{harmonicMinor, 4, B3, 3, "harmonic minor: leading tone B to D"},
        SnapCase{harmonicMinor, 4, C4, 3, "harmonic minor: C to E flat"},
        SnapCase{major, -3, C4, -3, "third below: C to A"}, SnapCase{major, -3, E4, -4, "third below: E to C"},
        SnapCase{major, 7, B3, 6, "fifth: B to F"},
        SnapCase{major, 4, C4 + 1, 4, "C sharp is read as C, whose third is major"},
        SnapCase{naturalMinor, 4, C4 + 11, 4, "natural minor: B is read as B flat, whose third is major"},
        SnapCase{major, 9, A4, 8, "sixth: A to F"}),
    [] (const auto& caseInfo) { return "case" + std::to_string (caseInfo.index); });

TEST (PitchCorrector, CentsOffsetRetunesTheSungNote)
{
    // 452 Hz read 50 cents flat is 439 Hz: an A.
    const auto note = PitchCorrector::noteForFrequency (452.0f, 50.0f);
    // 452 Hz is note 69.47; taking off 0.5 gives 68.97, which converts back to 439.1 Hz.
    EXPECT_NEAR (440.0 * std::pow (2.0, (note - 69.0) / 12.0), 439.1, 0.2);
    EXPECT_EQ (std::lround (note), A4);

    // 458 Hz is nearer A sharp, but with the same offset it is an A.
    EXPECT_EQ (std::lround (PitchCorrector::noteForFrequency (458.0f, 0.0f)), A4 + 1);
    EXPECT_EQ (std::lround (PitchCorrector::noteForFrequency (458.0f, 50.0f)), A4);
    EXPECT_EQ (PitchCorrector::noteForFrequency (0.0f, 0.0f), 0.0f);
}

TEST (PitchCorrector, ParameterTablesMapChoiceIndices)
{
    EXPECT_EQ (PitchCorrector::getKeyFromParameter (0), 16);
    EXPECT_EQ (PitchCorrector::getKeyFromParameter (11), 27);
    EXPECT_EQ (PitchCorrector::getScaleFromParameter (0), 1);
    EXPECT_EQ (PitchCorrector::getScaleFromParameter (1), -1);
    EXPECT_EQ (PitchCorrector::getScaleFromParameter (2), 2);
}

struct VoiceCase
{
    double sampleRate;
    BlockPattern pattern;
};

class PitchCorrectorVoice : public ::testing::TestWithParam<VoiceCase>
{
};

TEST_P (PitchCorrectorVoice, SungNoteComesOutAtTheHarmonyInterval)
{
    const auto& [sampleRate, pattern] = GetParam();
    PitchCorrector voice;
    configure (voice, 0, major, 4.0f);
    voice.prepare (makeSpec (sampleRate, 4096, 1));

    // Sung D4 in C major: a third up is F4, three semitones.
    const auto n = static_cast<int> (sampleRate * 1.2);
    const auto input = makeSine (sampleRate, noteHz (D4), n, 0.5f, 1);
    const auto output = renderDsp (voice, input, pattern);

    EXPECT_NEAR (cents (voice.getDetectedFrequency(), noteHz (D4)), 0.0, 10.0);
    EXPECT_FLOAT_EQ (voice.getCurrentShiftSemitones(), 3.0f);
    // The window is the last 2^order samples, 0.37 s at 44.1 kHz and 0.34 s at 192 kHz, which
    // leaves the voice more than 0.8 s to detect the note and settle before it is measured.
    const int order = sampleRate > 100000.0 ? 16 : 14;
    EXPECT_NEAR (cents (peakFrequency (output, 0, sampleRate, n - (1 << order), order, 100.0, 1000.0), noteHz (D4 + 3)),
                 0.0, 10.0);
    EXPECT_TRUE (allFinite (output));
}

INSTANTIATE_TEST_SUITE_P (RatesAndBlocks, PitchCorrectorVoice,
                          ::testing::Values (VoiceCase{44100.0, blocksOf (512)}, VoiceCase{48000.0, varyingBlocks()},
                                             VoiceCase{96000.0, blocksOf (1)}, VoiceCase{192000.0, blocksOf (4096)}));

TEST (PitchCorrector, LongBlockAnalysesItsFirst2048Samples)
{
    PitchCorrector voice;
    configure (voice, 0, major, 4.0f);
    voice.prepare (makeSpec (48000.0, 4096, 1));
    // prepare leaves 200 Hz as the starting value, so the later 330 Hz can only come from the one
    // process call.
    EXPECT_EQ (voice.getDetectedFrequency(), 200.0f);

    auto block = makeSine (48000.0, 330.0, 3000, 0.5f, 1);
    juce::dsp::AudioBlock<float> audio (block);
    EXPECT_REALTIME_SAFE (voice.process (juce::dsp::ProcessContextReplacing<float> (audio)));
    EXPECT_NEAR (voice.getDetectedFrequency(), 330.0f, 1.0f);
}

TEST (PitchCorrector, SilenceAfterPrepareMeansNoNote)
{
    PitchCorrector voice;
    configure (voice, 0, major, 4.0f);
    voice.prepare (makeSpec (48000.0, 512, 1));
    renderDsp (voice, makeSilence (4096, 1));
    EXPECT_EQ (voice.getDetectedFrequency(), 0.0f);
    EXPECT_TRUE (std::isfinite (voice.getCurrentShiftSemitones()));
}

TEST (PitchCorrector, BypassedVoiceIsSilentButKeepsListening)
{
    PitchCorrector voice;
    configure (voice, 0, major, 4.0f);
    voice.prepare (makeSpec (48000.0, 512, 1));
    voice.bypassed = true;
    const auto output = renderDsp (voice, makeSine (48000.0, 220.0, 24000, 0.5f, 1));
    EXPECT_EQ (peak (output, 0), 0.0f);
    EXPECT_NEAR (voice.getDetectedFrequency(), 220.0f, 1.0f);

    voice.bypassed = false;
    const auto resumed = renderDsp (voice, makeSine (48000.0, 220.0, 48000, 0.5f, 1));
    // The same voice resumes without a second prepare, and its first half second is left out. The
    // input's RMS is 0.35, so 0.05 only tells sound from silence.
    EXPECT_GT (rms (resumed, 0, 24000), 0.05);
}
