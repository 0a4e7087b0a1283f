#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

/** The threads a host runs beside an editor, for the tests that build, show and destroy
    pages or windows while audio plays and parameters are automated. */
namespace fixture
{
/** Rounds of the loops that build, show and destroy pages or windows beside these threads.
    The sanitizers run each round many times slower and find a race from the order of the
    accesses, not from how often they meet, so they take a quarter of the rounds. */
#if defined(QOR_SANITIZED_BUILD)
inline constexpr int churnRounds = 25;
#else
inline constexpr int churnRounds = 100;
#endif

/** Whether those loops put a page on the display now and then. Under ThreadSanitizer each
    such window's own events beside the two threads take seconds and the windows of tests
    running side by side queue for the display, so there the pages are painted off screen
    only; the Release and ASan passes show them. */
#if defined(__SANITIZE_THREAD__)
inline constexpr bool churnShowsWindows = false;
#else
inline constexpr bool churnShowsWindows = true;
#endif

/** While it lives, an audio thread runs stereo blocks through a processor and, when given
    `automate`, a host thread calls it over and over with a random source (it moves
    parameters as a host's automation does). */
class AudioAndAutomation
{
public:
    struct Options
    {
        /** Samples a block. */
        int blockSize = 256;
        /** Set the rate and call prepareToPlay (48 kHz) before the threads start. */
        bool prepare = false;
        /** A sine of this phase step a sample at half scale; 0 plays noise. */
        double sineStep = 0.0;
        /** What the audio thread waits between blocks: about a real device's pace leaves the
            other threads room, also under ThreadSanitizer. Zero runs flat out. */
        std::chrono::microseconds blockPause{200};
        /** What the host thread waits between its rounds: a host automating hard, without
            burying the message thread under notifications it can never catch up with. */
        std::chrono::microseconds automationPause{1000};
    };

    AudioAndAutomation (juce::AudioProcessor& processor, std::function<void (juce::Random&)> automate = {})
        : AudioAndAutomation (processor, std::move (automate), Options{})
    {
    }

    AudioAndAutomation (juce::AudioProcessor& processor, std::function<void (juce::Random&)> automate, Options options)
    {
        if (options.prepare)
        {
            processor.setRateAndBufferSizeDetails (48000.0, options.blockSize);
            processor.prepareToPlay (48000.0, options.blockSize);
        }
        audio = std::thread (
            [this, &processor, options]
            {
                juce::AudioBuffer<float> buffer (2, options.blockSize);
                juce::MidiBuffer midi;
                juce::Random random (3);
                double phase = 0.0;
                while (! stop.load())
                {
                    for (int i = 0; i < buffer.getNumSamples(); ++i, phase += options.sineStep)
                        for (int ch = 0; ch < 2; ++ch)
                            buffer.setSample (ch, i,
                                              options.sineStep != 0.0 ? 0.5f * (float) std::sin (phase)
                                                                      : random.nextFloat() - 0.5f);
                    processor.processBlock (buffer, midi);
                    ++blocks;
                    if (options.blockPause.count() > 0)
                        std::this_thread::sleep_for (options.blockPause);
                }
            });
        if (automate)
            host = std::thread (
                [this, automate, options]
                {
                    juce::Random random (5);
                    while (! stop.load())
                    {
                        automate (random);
                        ++rounds;
                        std::this_thread::sleep_for (options.automationPause);
                    }
                });
    }
    ~AudioAndAutomation() { finish(); }

    /** Stops both threads and waits for them. */
    void finish()
    {
        stop = true;
        if (host.joinable())
            host.join();
        if (audio.joinable())
            audio.join();
    }

    /** Blocks processed and automation rounds done so far. */
    std::atomic<int> blocks{0}, rounds{0};

private:
    std::atomic<bool> stop{false};
    std::thread audio, host;
};

/** An automation that moves each of these parameters to a random value every round. */
inline std::function<void (juce::Random&)> randomly (std::vector<juce::AudioProcessorParameter*> parameters)
{
    return [parameters] (juce::Random& random)
    {
        for (auto* p : parameters)
            p->setValueNotifyingHost (random.nextFloat());
    };
}
} // namespace fixture
