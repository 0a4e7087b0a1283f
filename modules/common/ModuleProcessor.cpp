/*
 * Carries a module's audio, state and editor between the host and the derived class. A running
 * block is cut into pieces for processModule(), while a bypassed one goes through a delay line of
 * the same latency. Both paths report boundedLatency() first; it is also settled after preparing
 * and after a state is restored. The two paths share bypassDelayRunning, which tells a bypass that
 * goes on from one that has just begun.
 */
#include "modules/common/ModuleProcessor.h"

#include "gui/editors/ModuleEditor.h"

namespace Modules
{
namespace
{
// Room for any module's latency at 192 kHz.
constexpr int maxBypassDelaySamples = 4096;
} // namespace

ModuleProcessor::ModuleProcessor (WholeKey key, Params::ModuleKind moduleKind, juce::String name,
                                  juce::AudioProcessorValueTreeState::ParameterLayout layout, bool reportsLatency)
    : ProcessorCore (key, std::move (name), std::move (layout), reportsLatency)
    , kind (moduleKind)
{
}

void ModuleProcessor::addStateFlag (const juce::String& key, std::atomic<bool>& flag)
{
    stateFrame.properties().addFlag (juce::Identifier (key), flag);
}

bool ModuleProcessor::applyPresetState (const juce::ValueTree& tree)
{
    stateFrame.applyPreset (tree);
    return true;
}

void ModuleProcessor::finishConstruction (Service::PresetProduct product)
{
    makePresetManager (*this, std::move (product));
    // Listening goes by parameter ID, which the base type from getParameters() does not offer; a
    // parameter that is not ranged is passed over.
    for (auto* p : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            apvts.addParameterListener (ranged->getParameterID(), this);
}

bool ModuleProcessor::getPageFlag (const juce::String& key) const
{
    const auto* flag = stateFrame.properties().findFlag (key);
    // An unknown key stops a debug build here and reads as true in a release build.
    jassert (flag != nullptr);
    return flag != nullptr ? flag->load() : true;
}

void ModuleProcessor::setPageFlag (const juce::String& key, bool value)
{
    // An unknown key changes nothing and, unlike in getPageFlag(), raises no assertion.
    if (auto* flag = stateFrame.properties().findFlag (key))
        flag->store (value);
}

//==============================================================================
bool ModuleProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // False refuses a mono input into a stereo output; a module that takes one overrides this
    // method.
    return isMonoOrStereo (layouts, false);
}

juce::AudioProcessorEditor* ModuleProcessor::makeEditor()
{
    return new Gui::ModuleEditor (*this, createEditorContext(), Gui::ModuleEditorConfig::forModule (kind));
}

Gui::EditorContext ModuleProcessor::createEditorContext()
{
    Gui::Telemetry telemetry;
    // These are addresses of members, which is why the context must not outlive the processor.
    telemetry.host = &hostReadings;
    telemetry.main = moduleReadings();
    return Gui::EditorContext (
        {apvts, Params::Variant::module, uiState, telemetry, nullptr, *presetManager, &parameterSync});
}

//==============================================================================
int ModuleProcessor::boundedLatency() const noexcept
{
    // Reporting and delaying use the same bounded figure, so they cannot disagree: a latency of
    // 5000 becomes 4095 and a negative one 0.
    return juce::jlimit (0, maxBypassDelaySamples - 1, currentLatency());
}

void ModuleProcessor::prepareProcessor (const juce::dsp::ProcessSpec& spec)
{
    // Kept because the delay line has only this many channels to index later.
    preparedChannels = static_cast<int> (spec.numChannels);
    // The module comes first, since the latency read at the end may depend on its prepared
    // effects.
    prepareModule (spec);

    // Sizing the line allocates memory, so it is done here for the largest latency and not while
    // audio runs.
    bypassDelay.setMaximumDelayInSamples (maxBypassDelaySamples);
    bypassDelay.prepare (spec);
    bypassDelay.reset();
    bypassDelayRunning = false;

    settleLatency (boundedLatency());
}

void ModuleProcessor::processBus (juce::AudioBuffer<float>& bus) noexcept
{
    latencyFound (boundedLatency());
    // Marks any bypass as ended, so the next one starts with a cleared line.
    bypassDelayRunning = false;

    const int nOut = bus.getNumChannels();
    frame.forEachPiece (bus.getNumSamples(),
                        [this, &bus, nOut] (int start, int length)
                        {
                            // The piece refers to the bus's own samples, so the effects write
                            // straight into the host's buffer. A start of 512 and a length of 176
                            // cover samples 512 to 687.
                            juce::AudioBuffer<float> piece (bus.getArrayOfWritePointers(), nOut, start, length);
                            processModule (piece);
                        });
}

void ModuleProcessor::processBusBypassed (juce::AudioBuffer<float>& bus) noexcept
{
    // The host's bypass keeps the latency it compensates for, so switching it never
    // makes the audio jump in time.
    const int latency = boundedLatency();
    latencyFound (latency);
    delayBypassed (bus, latency);
}

void ModuleProcessor::delayBypassed (juce::AudioBuffer<float>& bus, int latency) noexcept
{
    // Without latency the input already is the bypassed output.
    if (latency <= 0)
        return;

    if (! bypassDelayRunning)
        bypassDelay.reset(); // no audio of an earlier bypass may come back
    bypassDelayRunning = true;

    // A channel beyond the prepared count has no place in the delay line and is left as it came.
    const int channels = juce::jmin (bus.getNumChannels(), preparedChannels);
    for (int c = 0; c < channels; ++c)
    {
        auto* d = bus.getWritePointer (c);
        for (int i = 0; i < bus.getNumSamples(); ++i)
        {
            // Pushing before popping makes the delay exact: with a latency of 3, the first three
            // outputs after a reset are zero and the fourth is the first input.
            bypassDelay.pushSample (c, d[i]);
            d[i] = bypassDelay.popSample (c, static_cast<float> (latency));
        }
    }
}

// Before the first prepare nothing needs settling here, as prepareProcessor() does it at its end.
void ModuleProcessor::stateRestored()
{
    // The restored settings may delay the audio (an LV2 host prepares a new instance and
    // then restores the state into it): the host learns so before the first block, not a
    // message-loop turn after it.
    if (frame.isPrepared())
        settleLatency (boundedLatency());
}
} // namespace Modules
