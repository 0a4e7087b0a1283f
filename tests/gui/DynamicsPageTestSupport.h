#pragma once

// What the dynamics page tests share, whichever processor the pages sit on: readings a
// test scripts in place of a running processor's, and the table of which control carries
// which parameter.
#include "PageTestSupport.h"
#include "SettableHost.h"

#include "gui/context/EditorContext.h"
#include "gui/pages/dynamics/AdvancedTab_1.h"
#include "gui/pages/dynamics/SimpleTab_1.h"

#include <cmath>
#include <functional>
#include <vector>

namespace GuiTests::Dynamics
{
/** Readings a test scripts. Its curve for parameter values passes the threshold through
    (as a compressor does) with the scripted knee and ratio for any style. */
struct ScriptedCompressor : Gui::CompressorReadings
{
    float inputLevelDb() const noexcept override { return input; }
    float outputLevelDb() const noexcept override { return output; }
    float gainReductionDb() const noexcept override { return reduction; }
    float thresholdDb() const noexcept override { return threshold; }
    float kneeDb() const noexcept override { return knee; }
    float ratio() const noexcept override { return ratioValue; }
    CompressorCurve curveFor (float thresholdParameter, float) const noexcept override
    {
        return {thresholdParameter, knee, ratioValue};
    }
    bool isBypassed() const noexcept override { return bypassed; }
    bool bypassed = false;
    float input = -60.0f, output = -60.0f, reduction = 0.0f, threshold = -20.0f, knee = 6.0f, ratioValue = 4.0f;
};

struct ScriptedDeEsser : Gui::DeEsserReadings
{
    float inputLevelDb() const noexcept override { return input; }
    float outputLevelDb() const noexcept override { return output; }
    float gainReductionDb() const noexcept override { return reduction; }
    float thresholdDb() const noexcept override { return threshold; }
    bool isBypassed() const noexcept override { return bypassed; }
    bool bypassed = false;
    float input = -60.0f, output = -60.0f, reduction = 0.0f, threshold = -30.0f;
};

using ScriptedHost = fixture::SettableHost;

inline const auto& compressorRows()
{
    return Params::sets.compressor;
}
inline const auto& deEsserRows()
{
    return Params::sets.deEsser;
}

/** The value the history received last. */
inline float newest (const Gui::Meters::Histogram::History& history)
{
    const auto size = history.getSize();
    return history.getData()[(history.getReadIndex() + size - 1) % size];
}

/** A copy of a context whose telemetry reads the scripted readings instead of the
    processor's, for the module plug-in (main) and the main plug-in's extra tab. */
struct ScriptedReadings
{
    Gui::EditorContext withReadings (const Gui::EditorContext& real)
    {
        auto telemetry = real.telemetry();
        telemetry.host = &host;
        telemetry.main.compressor = &compressor;
        telemetry.main.deEsser = &deEsser;
        telemetry.extra.compressor = &extraCompressor;
        telemetry.extra.deEsser = &extraDeEsser;
        return Gui::EditorContext (Gui::EditorContext::Parts{real.parameters(), real.primaryVariant(), real.uiState(),
                                                             telemetry, real.chainOrder(), real.presetManager()});
    }

    ScriptedHost host;
    ScriptedCompressor compressor, extraCompressor;
    ScriptedDeEsser deEsser, extraDeEsser;
};

/** The controls the power switch takes out of use, the switch itself not among them (and
    makeup, which automatic makeup rules as well: see its own test). */
inline std::vector<juce::Component*> powerControlled (Gui::DynamicsPageBase& page)
{
    std::vector<juce::Component*> controls{&page.stylePicker, &page.stylePicker.leftArrow, &page.stylePicker.rightArrow,
                                           &page.getResetButton()};
    if (auto* simple = dynamic_cast<SimpleTab_1*> (&page))
        for (auto* c :
             std::initializer_list<juce::Component*>{&simple->deEsserMeter.slider, &simple->compressorMeter.slider,
                                                     &simple->toneSlider, &simple->mixSlider})
            controls.push_back (c);
    if (auto* adv = dynamic_cast<AdvancedTab_1*> (&page))
        for (auto* c : std::initializer_list<juce::Component*>{
                 &adv->thresholdSlider, &adv->timeConstantSlider, &adv->mixSlider, &adv->toneSlider,
                 &adv->compressorRangeSlider, &adv->deEsserRangeSlider, &adv->frequencySlider, &adv->deEsserSlider,
                 &adv->autoMakeupButton})
            controls.push_back (c);
    return controls;
}

//==============================================================================
struct Binding
{
    const char* control;
    const Params::ParameterRow& row;
    std::function<juce::Slider&(Gui::DynamicsPageBase&)> slider;
};

inline std::vector<Binding> simpleBindings()
{
    auto simple = [] (auto member)
    {
        return [member] (Gui::DynamicsPageBase& p) -> juce::Slider& { return member (dynamic_cast<SimpleTab_1&> (p)); };
    };
    return {
        {"DS", deEsserRows().threshold,
         simple ([] (SimpleTab_1& p) -> juce::Slider& { return p.deEsserMeter.slider; })},
        {"COMP", compressorRows().threshold,
         simple ([] (SimpleTab_1& p) -> juce::Slider& { return p.compressorMeter.slider; })},
        {"TONE", compressorRows().tone, simple ([] (SimpleTab_1& p) -> juce::Slider& { return p.toneSlider; })},
        {"MIX", compressorRows().mix, simple ([] (SimpleTab_1& p) -> juce::Slider& { return p.mixSlider; })},
    };
}

inline std::vector<Binding> advancedBindings()
{
    auto adv = [] (juce::Slider AdvancedTab_1::*member)
    {
        return
            [member] (Gui::DynamicsPageBase& p) -> juce::Slider& { return dynamic_cast<AdvancedTab_1&> (p).*member; };
    };
    return {
        {"Threshold", compressorRows().threshold, adv (&AdvancedTab_1::thresholdSlider)},
        {"Makeup", compressorRows().makeup, adv (&AdvancedTab_1::makeupSlider)},
        {"Tone", compressorRows().tone, adv (&AdvancedTab_1::toneSlider)},
        {"Time Constant", compressorRows().timeConstants, adv (&AdvancedTab_1::timeConstantSlider)},
        {"Mix", compressorRows().mix, adv (&AdvancedTab_1::mixSlider)},
        {"Range (compressor)", compressorRows().range, adv (&AdvancedTab_1::compressorRangeSlider)},
        {"Range (de-esser)", deEsserRows().range, adv (&AdvancedTab_1::deEsserRangeSlider)},
        {"Freq", deEsserRows().crossover, adv (&AdvancedTab_1::frequencySlider)},
        {"DS", deEsserRows().threshold,
         [] (Gui::DynamicsPageBase& p) -> juce::Slider&
         { return dynamic_cast<AdvancedTab_1&> (p).deEsserSlider.slider; }},
    };
}

//==============================================================================
/** Runs a prepared processor's processBlock on a thread of its own, on a sine (phase
    step `step` a sample, 256-sample stereo blocks, flat out), from construction until it
    goes: the shared audio thread with no automation beside it. */
struct AudioThread : fixture::AudioAndAutomation
{
    AudioThread (juce::AudioProcessor& processor, double step)
        : fixture::AudioAndAutomation (processor, {}, {256, false, step, std::chrono::microseconds (0)})
    {
    }
    void stop() { finish(); }
};
} // namespace GuiTests::Dynamics
