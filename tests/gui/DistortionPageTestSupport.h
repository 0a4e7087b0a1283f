#pragma once

#include "PageTestSupport.h"

#include "gui/pages/distortion/AdvancedTab_3.h"
#include "gui/pages/distortion/SimpleTab_3.h"

#include <functional>
#include <memory>
#include <vector>

/** What the tests of the distortion pages share, for the main plug-in's builds and the
    module's alike. */
namespace GuiTests::DistortionPageTests
{
/** A page in a real window of its own (a stand-in for the tab or the editor), shown or
    hidden, optionally behind a curtain. */
using ShownPage = ShownPageOf<Gui::DistortionPageBase>;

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

/** The audio and host threads of the shared fixture on a processor they prepare first
    (48 kHz, 256-sample blocks). */
struct AudioAndAutomation : fixture::AudioAndAutomation
{
    AudioAndAutomation (juce::AudioProcessor& processor, std::function<void (juce::Random&)> automate)
        : fixture::AudioAndAutomation (processor, std::move (automate), {256, true})
    {
    }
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
inline std::pair<int, int> tubeLatencyAgainstAFreshOne (DistortionModule::AudioPluginAudioProcessor& processor)
{
    using Module = DistortionModule::AudioPluginAudioProcessor;
    WholeProcessor<Module> fresh;
    for (Module* p : {&processor, static_cast<Module*> (&fresh)})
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
