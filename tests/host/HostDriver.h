#pragma once

#include "tests/host/EmbeddedState.h"
#include "tests/support/HostHarness.h"
#include "tests/support/HostWatch.h"
#include "tests/support/TestSupport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <thread>
#include <vector>

/** A host's run of a loaded plug-in: parameter changes as its automation or its generic
    editor sends them, the message loop between them, and the audio processed either on
    the host's message thread (an offline renderer, a command-line host, an editor that
    applies an effect in place) or on an audio thread of its own that runs block after
    block, as a sound card drives it. Every block takes the next piece of one steady
    multi-tone, so the response at each tone can be read at any time. */
namespace hostdriver
{
enum class Processing
{
    messageThread,
    audioThread
};

inline const char* nameOf (Processing p)
{
    return p == Processing::messageThread ? "messageThread" : "audioThread";
}

/** Whether the host's transport runs. JUCE's VST3 client hands a parameter value the host
    gives its controller (IEditController::setParamNormalized) to the processor only while
    the transport stands; while it plays, values reach the processor through the blocks alone. */
enum class Transport
{
    stopped,
    playing
};

inline const char* nameOf (Transport t)
{
    return t == Transport::stopped ? "stopped" : "playing";
}

/** What the host plays through the plug-in while it runs: the steady tones, or silence
    (for effects whose tail would outlast the run, so a later render starts clean). */
enum class Input
{
    tones,
    silence
};

/** The tones, each a whole number of cycles in the loop so the signal runs on seamlessly. */
inline const std::vector<double>& toneFrequencies()
{
    static const std::vector<double> tones{100.0,  200.0,  400.0,  700.0,  1000.0, 1500.0,
                                           2200.0, 3000.0, 4000.0, 5500.0, 8000.0, 12000.0};
    return tones;
}

class HostDriver
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

    HostDriver (hosttest::LoadedPlugin& pluginToDrive, Processing howToProcess,
                Transport transport = Transport::stopped, Input input = Input::tones)
        : plugin (pluginToDrive)
        , processing (howToProcess)
        , watch (pluginToDrive.instance())
        , blockBuffer (2, blockSize)
    {
        if (transport == Transport::playing)
            plugin.instance().setPlayHead (&playingHead);
        constexpr int loopLength = 4800; // 100 ms: every tone a whole number of cycles
        tones.setSize (2, loopLength);
        tones.clear();
        if (input == Input::tones)
            for (const double f : toneFrequencies())
                for (int i = 0; i < loopLength; ++i)
                {
                    const auto s = static_cast<float> (0.02 * std::sin (juce::MathConstants<double>::twoPi * f *
                                                                        static_cast<double> (i) / sampleRate));
                    tones.addSample (0, i, s);
                    tones.addSample (1, i, s);
                }
        if (processing == Processing::audioThread)
            audioThread = std::thread ([this] { runAudio(); });
    }

    ~HostDriver()
    {
        if (audioThread.joinable())
        {
            stopping = true;
            audioThread.join();
        }
        plugin.instance().setPlayHead (nullptr);
    }

    /** Sets one parameter as the host's automation does, to a plain value through the
        parameter's text (the host knows the plug-in's ranges only through it). */
    bool setPlain (const juce::String& id, float plain)
    {
        auto* p = plugin.parameter (id);
        if (p == nullptr)
            return false;
        setNormalised (*p, p->getValueForText (juce::String (plain)));
        return true;
    }

    /** Sets a choice by its index. */
    bool setChoice (const juce::String& id, int index)
    {
        auto* p = plugin.parameter (id);
        if (p == nullptr || p->getNumSteps() < 2)
            return false;
        setNormalised (*p, static_cast<float> (index) / static_cast<float> (p->getNumSteps() - 1));
        return true;
    }

    static void setNormalised (juce::AudioProcessorParameter& p, float value)
    {
        p.beginChangeGesture();
        p.setValueNotifyingHost (value);
        p.endChangeGesture();
    }

    /** The plug-in receives what was set since the last call: the host processes a block
        on its message thread, or its audio thread finishes a block that began after the
        changes. The message loop does not run meanwhile. */
    void deliver()
    {
        if (processing == Processing::messageThread)
        {
            processOneBlock();
            return;
        }
        const auto startedBefore = blocksStarted.load();
        waitForBlocksDone (startedBefore + 1);
    }

    /** The host's message loop runs for a while, audio going on as it does. */
    static void runMessageLoop (int milliseconds)
    {
        if (milliseconds > 0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    /** The host's message loop runs for `milliseconds` of its own running, for a reading
        that holds a plug-in to what it gets done within that time. The whole process
        may stand still meanwhile: ThreadSanitizer's runtime stops every thread now and
        then (measured: the loop and an idle thread of the same process both held for
        about 460 ms at once), and a loop timed by the wall clock alone would then end at
        its first turn after the pause, before any other thread ran again. So it runs a
        millisecond at a time, and a turn that took far longer than that counts as one
        turn's time. A loop told to stop returns at once (it would never run again). */
    static void runMessageLoopFor (int milliseconds)
    {
        constexpr double turnMs = 1.0, longestTurnMs = 2.0 * turnMs;
        double ran = 0.0;
        while (ran < static_cast<double> (milliseconds) &&
               ! juce::MessageManager::getInstance()->hasStopMessageBeenSent())
        {
            const auto before = juce::Time::getMillisecondCounterHiRes();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (static_cast<int> (turnMs));
            ran += std::min (juce::Time::getMillisecondCounterHiRes() - before, longestTurnMs);
        }
    }

    /** Runs the host (audio and message loop) until the plug-in and the host agree on the
        values of `ids` and a whole round of audio and messages passed in which the host
        heard nothing new, so nothing the plug-in told it is still on its way back; within
        a generous bound. Whether it came to rest. */
    bool settle (const juce::StringArray& ids)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + 10000.0;
        int rounds = 0;
        while (juce::Time::getMillisecondCounterHiRes() < end)
        {
            const int heardBefore = watch.total();
            if (processing == Processing::messageThread)
                processOneBlock();
            else
                waitForBlocksDone (blocksStarted.load() + 2);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
            ++rounds;
            const int heard = watch.total() - heardBefore;
            const auto disagreeing = disagreements (ids);
            if (heard == 0 && disagreeing.isEmpty())
                return true;
            unrest = juce::String (rounds) + " rounds; in the last the host heard " + juce::String (heard) +
                     " changes" + (disagreeing.isEmpty() ? juce::String() : "; host/plug-in: " + disagreeing);
        }
        return false;
    }

    /** What kept the last settle() that failed from coming to rest. */
    juce::String unrest;

    /** The plain value the host shows for a parameter: the number its text starts with,
        or for a choice or a switch (a text without a number) the index of its value. */
    float hostPlain (const juce::String& id)
    {
        auto* p = plugin.parameter (id);
        if (p == nullptr)
            return std::nanf ("");
        const auto text = p->getText (p->getValue(), 64).trim();
        if (text.isNotEmpty() && juce::String ("0123456789-+.").containsChar (text[0]))
            return text.getFloatValue();
        const int steps = std::max (2, p->getNumSteps());
        return static_cast<float> (juce::roundToInt (p->getValue() * static_cast<float> (steps - 1)));
    }

    /** The plain values the plug-in holds, as its saved state has them. */
    std::map<juce::String, float> pluginValues()
    {
        std::map<juce::String, float> values;
        for (const auto& child : embeddedstate::embeddedState (plugin.saveState()))
            if (child.hasProperty ("id"))
                values[child.getProperty ("id").toString()] =
                    static_cast<float> (static_cast<double> (child.getProperty ("value")));
        return values;
    }

    /** Where the host and the plug-in disagree on `ids` ("id host/plug-in"), empty if nowhere. */
    juce::String disagreements (const juce::StringArray& ids)
    {
        const auto held = pluginValues();
        juce::StringArray found;
        for (const auto& id : ids)
        {
            const auto it = held.find (id);
            const float host = hostPlain (id);
            if (it == held.end() || ! (std::abs (it->second - host) <= 0.02f))
                found.add (id + " " + juce::String (host, 2) + "/" +
                           (it == held.end() ? juce::String ("missing") : juce::String (it->second, 2)));
        }
        return found.joinIntoString (", ");
    }

    /** The response at each of toneFrequencies() in dB, from the audio the host processes
        next (the first part left out while the filters settle on the tones). */
    std::vector<double> responseDb()
    {
        constexpr int skip = 2048, length = 8192;
        const auto [in, out] = capture (skip + length);
        std::vector<double> response;
        for (const double f : toneFrequencies())
            response.push_back (testsupport::toneLevelDb (out, 0, sampleRate, f, skip, length) -
                                testsupport::toneLevelDb (in, 0, sampleRate, f, skip, length));
        return response;
    }

    hosttest::LoadedPlugin& plugin;
    const Processing processing;
    /** Every change the host hears of (its own and the plug-in's). */
    fixture::HostWatch watch;

private:
    void processOneBlock()
    {
        fillNextBlock();
        juce::MidiBuffer midi;
        plugin.instance().processBlock (blockBuffer, midi);
    }

    void fillNextBlock()
    {
        for (int i = 0; i < blockSize; ++i)
        {
            for (int c = 0; c < 2; ++c)
                blockBuffer.setSample (c, i, tones.getSample (c, tonePosition));
            tonePosition = (tonePosition + 1) % tones.getNumSamples();
        }
        blockInput.makeCopyOf (blockBuffer, true);
    }

    /** The host's audio and what it sent in, for `samples` from the next block on. */
    std::pair<juce::AudioBuffer<float>, juce::AudioBuffer<float>> capture (int samples)
    {
        juce::AudioBuffer<float> in (2, samples), out (2, samples);
        if (processing == Processing::messageThread)
        {
            for (int pos = 0; pos < samples; pos += blockSize)
            {
                processOneBlock();
                const int n = std::min (blockSize, samples - pos);
                for (int c = 0; c < 2; ++c)
                {
                    in.copyFrom (c, pos, blockInput, c, 0, n);
                    out.copyFrom (c, pos, blockBuffer, c, 0, n);
                }
            }
            return {in, out};
        }

        captureIn.setSize (2, samples);
        captureOut.setSize (2, samples);
        captured = 0;
        captureWanted = samples; // the audio thread starts filling at its next block
        const auto end = juce::Time::getMillisecondCounterHiRes() + 20000.0;
        while (captured.load() < samples && juce::Time::getMillisecondCounterHiRes() < end)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        captureWanted = 0;
        return {captureIn, captureOut};
    }

    void waitForBlocksDone (std::int64_t count)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + 20000.0;
        while (blocksDone.load() < count && juce::Time::getMillisecondCounterHiRes() < end)
            std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    /** The audio thread: block after block at a steady pace, as a sound card asks for them
        (four times faster than real time, which changes nothing but the test's run time). */
    void runAudio()
    {
        const auto period = std::chrono::microseconds (static_cast<int> (1.0e6 * blockSize / sampleRate / 4.0));
        auto due = std::chrono::steady_clock::now();
        while (! stopping.load())
        {
            blocksStarted.fetch_add (1);
            processOneBlock();
            if (const int wanted = captureWanted.load(); wanted > 0)
            {
                const int pos = captured.load();
                const int n = std::min (blockSize, wanted - pos);
                if (n > 0)
                {
                    for (int c = 0; c < 2; ++c)
                    {
                        captureIn.copyFrom (c, pos, blockInput, c, 0, n);
                        captureOut.copyFrom (c, pos, blockBuffer, c, 0, n);
                    }
                    captured.store (pos + n);
                }
            }
            blocksDone.fetch_add (1);
            due += period;
            std::this_thread::sleep_until (due);
        }
    }

    /** A transport that plays from the start. */
    struct PlayingHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (true);
            info.setBpm (120.0);
            return info;
        }
    } playingHead;

    juce::AudioBuffer<float> tones, blockBuffer, blockInput, captureIn, captureOut;
    int tonePosition = 0;
    std::thread audioThread;
    std::atomic<bool> stopping{false};
    std::atomic<std::int64_t> blocksStarted{0}, blocksDone{0};
    std::atomic<int> captureWanted{0}, captured{0};
};
} // namespace hostdriver
