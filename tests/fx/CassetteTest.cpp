/*
 * Covers the cassette effect, the looping player that supplies its tape hiss, and the embedded
 * recordings they use. Player tests load small ramps built in memory, where a sample's value
 * reveals its channel and frame. Effect tests run on the real hiss loops and check which loop a
 * rate selects, that instances share it, and that it sounds only while the host plays. The closing
 * tests examine the embedded audio itself, whose formats, seams and spectra the effects take for
 * granted.
 */
#include "dsp/fx/Cassette.h"
#include "tests/fx/FxTestHelpers.h"

#include "MyBinaryData.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace
{
/** A small in-memory WAV whose channel c holds (c + 1) x frame / 1000. */
juce::MemoryBlock makeRampWav (int channels, int frames)
{
    // Samples must stay below full scale, so (channels x frames) / 1000 should not go over 1; two
    // channels of 100 frames peak at 0.198.
    juce::MemoryBlock data;
    {
        // The inner scope destroys the writer, and with it the stream, before the block is
        // returned. Only then is the WAV header final and the memory trimmed to its real size.
        auto stream = std::make_unique<juce::MemoryOutputStream> (data, false);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), 48000.0, static_cast<unsigned> (channels), 24, {}, 0));
        // The writer now owns the stream and deletes it, so keeping it in the unique_ptr as well
        // would free it twice.
        stream.release();
        Buffer b (channels, frames);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < frames; ++i)
                b.setSample (c, i, static_cast<float> ((c + 1) * i) / 1000.0f);
        writer->writeFromAudioSampleBuffer (b, 0, frames);
    }
    return data;
}

// Must use the same formula as makeRampWav. Channel 1 at frame 30 gives 2 x 30 / 1000 = 0.06, so a
// swapped channel or a shifted frame changes the value.
float expectedRamp (int channel, int frame)
{
    return static_cast<float> ((channel + 1) * frame) / 1000.0f;
}
} // namespace

TEST (LoopingAudioPlayer, BlocksThatCrossTheEndContinueFromTheStart)
{
    const auto wav = makeRampWav (2, 100);
    LoopingAudioPlayer player;
    ASSERT_TRUE (player.loadFromBinaryData (wav.getData(), wav.getSize()));
    // A gain other than 1 shows that the player applies it, on both sides of the loop's seam.
    player.gain = 2.0f;
    player.hostIsPlaying = true;

    // Blocks of 37 never line up with the 100-frame loop. The third one covers frames 74 to 110,
    // so it has to be filled from the end and then from the start.
    const auto out = renderInBlocks (makeSilence (250, 2), blocksOf (37),
                                     [&] (juce::dsp::AudioBlock<float>& b) { player.addNextBlock (b); });
    for (int i = 0; i < 250; ++i)
        for (int c = 0; c < 2; ++c)
            ASSERT_NEAR (out.getSample (c, i), 2.0f * expectedRamp (c, i % 100), 1.0e-5f) << c << " " << i;
    // 250 frames are two full passes and a half, leaving the player at 250 - 200 = 50.
    EXPECT_EQ (player.getPosition(), 50);
}

TEST (LoopingAudioPlayer, MonoBlockTakesLoopChannelZeroAndStoppedHostAddsNothing)
{
    const auto wav = makeRampWav (2, 100);
    LoopingAudioPlayer player;
    ASSERT_TRUE (player.loadFromBinaryData (wav.getData(), wav.getSize()));

    auto process = [&] (juce::dsp::AudioBlock<float>& b) { player.addNextBlock (b); };
    const auto stopped = renderInBlocks (makeSilence (50, 1), blocksOf (16), process);
    EXPECT_EQ (peak (stopped, 0), 0.0f);
    EXPECT_EQ (player.getPosition(), 0) << "the hiss must not advance while the host is stopped";

    // Playback has to begin at frame 0, as the stopped blocks did not advance the position, so the
    // expected ramp needs no offset. Averaging both loop channels would give 1.5 times these
    // values.
    player.hostIsPlaying = true;
    const auto mono = renderInBlocks (makeSilence (50, 1), blocksOf (16), process);
    for (int i = 0; i < 50; ++i)
        ASSERT_NEAR (mono.getSample (0, i), expectedRamp (0, i), 1.0e-5f);
}

TEST (LoopingAudioPlayer, UnreadableDataKeepThePreviousLoop)
{
    const auto wav = makeRampWav (1, 64);
    LoopingAudioPlayer player;
    ASSERT_TRUE (player.loadFromBinaryData (wav.getData(), wav.getSize()));
    // Plain text without a WAV header, which no audio reader should accept.
    const char garbage[] = "definitely not audio data at all";
    EXPECT_FALSE (player.loadFromBinaryData (garbage, sizeof (garbage)));
    // The failed load must leave the earlier loop in place. Its length of 64 frames identifies it,
    // and the assertion stops the test before a missing buffer is dereferenced.
    ASSERT_TRUE (player.isLoaded());
    EXPECT_EQ (player.getLoopBuffer()->getNumSamples(), 64);
}

TEST (Cassette, PicksTheHissLoopRecordedNearestTheProcessingRate)
{
    struct Case
    {
        double rate;
        int loop;
    };
    for (auto c : {Case{22050.0, 0}, Case{44100.0, 0}, Case{48000.0, 0}, Case{88200.0, 1}, Case{96000.0, 1},
                   Case{119999.0, 1}, Case{120000.0, 0}, Case{176400.0, 2}, Case{192000.0, 2}})
        EXPECT_EQ (Cassette::hissLoopIndexForRate (c.rate), c.loop) << c.rate;

    // The delay is nearly constant in time, so its sample count grows with the rate: 42 / 48000 is
    // 0.875 ms and 171 / 192000 is 0.891 ms. The small differences come from using whole samples.
    EXPECT_EQ (Cassette::dryDelaySamplesForRate (44100.0), 39);
    EXPECT_EQ (Cassette::dryDelaySamplesForRate (48000.0), 42);
    EXPECT_EQ (Cassette::dryDelaySamplesForRate (96000.0), 85);
    EXPECT_EQ (Cassette::dryDelaySamplesForRate (192000.0), 171);
}

TEST (Cassette, HissLoopsAreDecodedOnceAndShared)
{
    // The two instances run at different rates that select the same loop, so they should end up
    // holding the same buffer.
    Cassette a, b;
    a.prepare (makeSpec (48000.0, 512));
    b.prepare (makeSpec (44100.0, 256));
    ASSERT_TRUE (a.loopPlayer.isLoaded());
    // Comparing pointers, not contents, is what proves that the second instance made no copy of
    // its own.
    EXPECT_EQ (a.loopPlayer.getLoopBuffer(), b.loopPlayer.getLoopBuffer());
    EXPECT_EQ (a.loopPlayer.getLoopBuffer()->getNumSamples(), 480000);

    const auto* before = a.loopPlayer.getLoopBuffer();
    a.prepare (makeSpec (48000.0, 512));
    EXPECT_EQ (a.loopPlayer.getLoopBuffer(), before) << "a second prepare must not decode again";
}

TEST (Cassette, LevelZeroGivesTheDryVoiceDelayedToMatchTheResponse)
{
    Cassette cassette;
    cassette.prepare (makeSpec (48000.0, 512));
    cassette.setParameter (Cassette::levelPercent, 0.0f);
    // Hiss is switched on and the host is playing on purpose: at level zero none of it may leak
    // into the dry signal.
    cassette.loopPlayer.hostIsPlaying = true;
    cassette.setParameter (Cassette::hiss, 1.0f);
    // Let the mix settle at fully dry, then send an impulse.
    (void) renderDsp (cassette, makeSilence (4800));
    const auto out = renderDsp (cassette, makeImpulse (2000, 100), varyingBlocks());
    // The impulse at 100 appears 42 samples later, the dry delay for 48 kHz, and keeps its full
    // height.
    EXPECT_EQ (argMaxAbs (out, 0), 142);
    EXPECT_NEAR (peak (out, 1), 1.0f, 1.0e-5f);
}

TEST (Cassette, HissIsAddedOnlyWhileTheHostPlays)
{
    Cassette cassette;
    cassette.prepare (makeSpec (48000.0, 512));
    cassette.setParameter (Cassette::levelPercent, 100.0f);
    cassette.setParameter (Cassette::hiss, 1.0f);

    // The level is full and the hiss is on, so the stopped host is the only thing keeping the
    // output at exactly zero.
    const auto stopped = renderDsp (cassette, makeSilence (9600), varyingBlocks());
    EXPECT_EQ (peak (stopped, 0), 0.0f);
    EXPECT_EQ (peak (stopped, 1), 0.0f);

    cassette.loopPlayer.hostIsPlaying = true;
    // The expected level is -50 + 14.644 = -35.356 dB. The allowance of 2 dB covers the
    // approximate level of the recording.
    const auto playing = renderDsp (cassette, makeSilence (48000), varyingBlocks());
    // The loops sit at about -50 dBFS; the makeup gain (14.644 dB at 48 kHz) follows.
    EXPECT_NEAR (rmsDb (playing, 0, 4800), -50.0 + 14.644, 2.0);
    EXPECT_NEAR (rmsDb (playing, 1, 4800), -50.0 + 14.644, 2.0);
}

TEST (Cassette, RunsAtEveryRateAndBlockPatternWithoutLocking)
{
    for (double rate : {44100.0, 96000.0, 192000.0})
    {
        Cassette cassette;
        cassette.prepare (makeSpec (rate, 4096));
        cassette.setParameter (Cassette::levelPercent, 100.0f);
        cassette.setParameter (Cassette::hiss, 1.0f);
        cassette.loopPlayer.hostIsPlaying = true;
        const auto out = renderDsp (cassette, makeNoise (static_cast<int> (rate * 0.2), 2, 4, 0.3f), varyingBlocks());
        EXPECT_TRUE (allFinite (out)) << rate;
        // The same instance, prepared for stereo and still holding state from the noise, now has
        // to accept blocks with a single channel.
        const auto mono = renderDsp (cassette, makeNoise (4096, 1, 4, 0.3f), varyingBlocks());
        EXPECT_TRUE (allFinite (mono)) << rate;
    }
}

TEST (FxResources, EmbeddedAudioHasTheDescribedFormats)
{
    struct Case
    {
        const char* data;
        int size;
        int channels;
        double rate;
        int frames;
        int bits;
    };
    // The three hiss recordings each last ten seconds at their own rate, for example 960000 /
    // 96000. The sharing test relies on the 480000 frames of the first.
    const Case cases[] = {
        {MyBinaryData::ir1_wav, MyBinaryData::ir1_wavSize, 1, 44100.0, 5514, 24},
        {MyBinaryData::MLSoundIR_wav, MyBinaryData::MLSoundIR_wavSize, 1, 48000.0, 65536, 24},
        {MyBinaryData::guitar_amp_wav, MyBinaryData::guitar_amp_wavSize, 1, 44100.0, 45101, 16},
        {MyBinaryData::Tape_48kHz_Short_wav, MyBinaryData::Tape_48kHz_Short_wavSize, 2, 48000.0, 329, 24},
        {MyBinaryData::M205_Tape_Hiss_wav, MyBinaryData::M205_Tape_Hiss_wavSize, 2, 48000.0, 480000, 24},
        {MyBinaryData::M205_Tape_Hiss_96000_wav, MyBinaryData::M205_Tape_Hiss_96000_wavSize, 2, 96000.0, 960000, 24},
        {MyBinaryData::M205_Tape_Hiss_192000_wav, MyBinaryData::M205_Tape_Hiss_192000_wavSize, 2, 192000.0, 1920000,
         24},
    };
    juce::WavAudioFormat wav;
    for (const auto& c : cases)
    {
        // The stream reads the embedded bytes in place without copying them. The reader takes
        // ownership of it, and the final true has it deleted if the data cannot be opened.
        std::unique_ptr<juce::AudioFormatReader> reader (
            wav.createReaderFor (new juce::MemoryInputStream (c.data, static_cast<size_t> (c.size), false), true));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (static_cast<int> (reader->numChannels), c.channels);
        EXPECT_EQ (reader->sampleRate, c.rate);
        EXPECT_EQ (static_cast<int> (reader->lengthInSamples), c.frames);
        EXPECT_EQ (static_cast<int> (reader->bitsPerSample), c.bits);
    }
}

TEST (FxResources, HissLoopsJoinWithoutAClick)
{
    const auto loop = Cassette::sharedHissLoop (48000.0);
    ASSERT_NE (loop, nullptr);
    const int n = loop->getNumSamples();
    for (int c = 0; c < 2; ++c)
    {
        const auto* x = loop->getReadPointer (c);
        // The average step between neighbouring samples serves as the yardstick, so the limit
        // adapts to how loud the hiss is.
        double sumSteps = 0.0;
        for (int i = 1; i < n; ++i)
            sumSteps += std::abs (x[i] - x[i - 1]);
        const double typicalStep = sumSteps / (n - 1);
        // Looping plays the first sample directly after the last. A jump of more than four
        // ordinary steps there would be heard as a click on every pass.
        EXPECT_LT (std::abs (x[0] - x[n - 1]), 4.0 * typicalStep) << "channel " << c;
    }
}

TEST (FxResources, CabinetResponsesAreBandLimited)
{
    // A guitar cabinet passes the voice's mids and has little left above 8 kHz or below 50 Hz.
    struct Case
    {
        const char* data;
        int size;
    };
    for (auto c : {Case{MyBinaryData::ir1_wav, MyBinaryData::ir1_wavSize},
                   Case{MyBinaryData::MLSoundIR_wav, MyBinaryData::MLSoundIR_wavSize},
                   Case{MyBinaryData::guitar_amp_wav, MyBinaryData::guitar_amp_wavSize}})
    {
        const auto ir = LoopingAudioPlayer::decode (c.data, static_cast<size_t> (c.size));
        ASSERT_NE (ir, nullptr);
        // Responses differ in length, so each is padded with zeros or cut to 65536 samples, the
        // size that an FFT of order 16 takes.
        Buffer padded (1, 1 << 16);
        padded.clear();
        padded.copyFrom (0, 0, *ir, 0, 0, std::min (ir->getNumSamples(), 1 << 16));
        juce::dsp::FFT fft (16);
        // JUCE's frequency-only transform works in place and needs room for twice the FFT size,
        // with the input in the first half and zeros after it.
        std::vector<float> data (2u << 16);
        std::copy_n (padded.getReadPointer (0), 1 << 16, data.begin());
        fft.performFrequencyOnlyForwardTransform (data.data());
        auto bandDb = [&] (double lo, double hi)
        {
            const double binHz = 44100.0 / 65536.0;
            double sum = 0.0;
            int count = 0;
            for (auto i = static_cast<int> (lo / binHz); i < static_cast<int> (hi / binHz); ++i, ++count)
                sum += data[static_cast<size_t> (i)] * data[static_cast<size_t> (i)];
            // Dividing by the bin count gives the average power per bin, which makes bands of
            // unequal width comparable: 20 to 40 Hz spans only 30 bins, 10 to 16 kHz about 8900.
            return 10.0 * std::log10 (sum / count);
        };
        const auto mids = bandDb (800.0, 3000.0);
        EXPECT_LT (bandDb (10000.0, 16000.0), mids - 20.0);
        EXPECT_LT (bandDb (20.0, 40.0), mids - 15.0);
    }
}
