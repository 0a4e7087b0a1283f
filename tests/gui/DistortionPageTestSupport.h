#pragma once

#include "GuiTestSupport.h"

#include "gui/pages/distortion/AdvancedTab_3.h"
#include "gui/pages/distortion/SimpleTab_3.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

/** What the tests of the distortion pages share, for the main plug-in's builds and the
    module's alike. */
namespace GuiTests::DistortionPageTests
{
/** An opaque sheet over a page that lets every press through: the page is showing and
    takes real mouse events, but no paint of the window ever reaches it. */
struct Curtain : juce::Component
{
    Curtain()
    {
        setOpaque (true);
        setInterceptsMouseClicks (false, false);
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

/** A page in a real window of its own (a stand-in for the tab or the editor), shown or
    hidden, optionally behind a curtain. */
struct ShownPage
{
    ShownPage (std::unique_ptr<Gui::DistortionPageBase> p, juce::Point<int> screenPosition, bool visible = true,
               bool curtained = false)
        : page (std::move (p))
    {
        holder.setSize (page->getWidth(), page->getHeight());
        holder.addChildComponent (*page);
        page->setVisible (visible);
        if (curtained)
        {
            curtain.setBounds (holder.getLocalBounds());
            holder.addAndMakeVisible (curtain);
        }
        desktop = std::make_unique<OnDesktop> (holder, screenPosition);
    }
    ~ShownPage()
    {
        desktop.reset();
        holder.removeAllChildren();
    }
    juce::Point<float> centreOf (juce::Component& c) const
    {
        return holder.getLocalArea (c.getParentComponent(), c.getBounds()).getCentre().toFloat();
    }

    juce::Component holder;
    Curtain curtain;
    std::unique_ptr<Gui::DistortionPageBase> page;
    std::unique_ptr<OnDesktop> desktop;
};

/** The controls a bypass greys out on a page: all but the power switch. */
inline std::vector<juce::Component*> bypassedControlsOf (Gui::DistortionPageBase& page)
{
    std::vector<juce::Component*> governed{&page.getResetButton(), &page.stylePicker, &page.stylePicker.leftArrow,
                                           &page.stylePicker.rightArrow};
    if (auto* s = dynamic_cast<SimpleTab_3*> (&page))
        governed.push_back (&s->driveSlider);
    else
    {
        auto& a = dynamic_cast<AdvancedTab_3&> (page);
        for (juce::Component* c : std::initializer_list<juce::Component*>{
                 &a.driveSlider, &a.outputSlider, &a.biasSlider, &a.toneSlider, &a.mixSlider, &a.autoGainButton})
            governed.push_back (c);
    }
    return governed;
}

/** While it lives, an audio thread runs blocks of noise through the processor and a host
    thread calls `automate` over and over (it moves parameters with a random source). */
class AudioAndAutomation
{
public:
    AudioAndAutomation (juce::AudioProcessor& processor, std::function<void (juce::Random&)> automate)
    {
        processor.setRateAndBufferSizeDetails (48000.0, 256);
        processor.prepareToPlay (48000.0, 256);
        audio = std::thread (
            [this, &processor]
            {
                juce::AudioBuffer<float> buffer (2, 256);
                juce::MidiBuffer midi;
                juce::Random random (3);
                while (! stop.load())
                {
                    for (int ch = 0; ch < 2; ++ch)
                        for (int i = 0; i < buffer.getNumSamples(); ++i)
                            buffer.setSample (ch, i, random.nextFloat() - 0.5f);
                    processor.processBlock (buffer, midi);
                    // Blocks at about a real device's pace leave the other threads room,
                    // also under ThreadSanitizer.
                    std::this_thread::sleep_for (std::chrono::microseconds (200));
                }
            });
        host = std::thread (
            [this, automate]
            {
                juce::Random random (5);
                while (! stop.load())
                {
                    automate (random);
                    // A change every millisecond: a host automating hard, without burying
                    // the message thread under notifications it can never catch up with.
                    std::this_thread::sleep_for (std::chrono::milliseconds (1));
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

private:
    std::atomic<bool> stop{false};
    std::thread audio, host;
};

/** What a host automates in these tests: a build's drive, Link and model, at random. */
inline std::function<void (juce::Random&)> driveLinkAndModel (juce::AudioProcessorValueTreeState& tree,
                                                              Params::Variant variant)
{
    const auto& rows = Params::sets.distortion;
    auto* drive = tree.getParameter (rows.drive.id (variant));
    auto* link = tree.getParameter (rows.link.id (variant));
    auto* model = tree.getParameter (rows.model.id (variant));
    return [drive, link, model] (juce::Random& random)
    {
        drive->setValueNotifyingHost (random.nextFloat());
        link->setValueNotifyingHost (random.nextBool() ? 1.0f : 0.0f);
        model->setValueNotifyingHost (random.nextFloat());
    };
}

/** The latency a module processor reports with the tube model after a block, next to
    what a fresh one of its kind reports: the pair should match whatever the processor
    went through before. */
template <typename ModuleProcessor>
std::pair<int, int> tubeLatencyAgainstAFreshOne (ModuleProcessor& processor)
{
    ModuleProcessor fresh;
    for (auto* p : {&processor, &fresh})
    {
        auto& model = *p->apvts.getParameter ("distModel");
        model.setValueNotifyingHost (model.convertTo0to1 (2.0f));
        p->apvts.getParameter ("distBypass")->setValueNotifyingHost (0.0f);
        p->setRateAndBufferSizeDetails (48000.0, 256);
        p->prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        buffer.clear();
        p->processBlock (buffer, midi);
    }
    runMessageLoop (50);
    return {processor.getLatencySamples(), fresh.getLatencySamples()};
}
} // namespace GuiTests::DistortionPageTests
