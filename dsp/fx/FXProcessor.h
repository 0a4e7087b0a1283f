#pragma once

#include "dsp/fx/Amplifier.h"
#include "dsp/fx/Cassette.h"
#include "dsp/fx/Doubler.h"
#include "dsp/fx/PhoneEffect.h"
#include "dsp/pitch/PitchClass.h"
#include "dsp/fx/QORChorus.h"
#include "dsp/fx/QORPhaser.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>

/** The FX module: one voice effect at a time, the one named by the current text of
    the "FX Model" choice. Holds every effect unit and routes each FX parameter change
    to the unit it belongs to. The main plug-in uses two (main chain with the main ID
    set, extra slot with the extra-tab set); the FX module plug-in uses one through the
    two-argument parameterChanged (the main ID set). */
class FXProcessor : public juce::dsp::ProcessorBase
{
public:
    /** The effect a block runs through; `none` passes it unchanged. */
    enum class Unit
    {
        none,
        doubler,
        phone,
        chorus,
        amplifier,
        harmony,
        phaser
    };

    FXProcessor();
    ~FXProcessor() override;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Any thread: hands one parameter change to the unit that owns the ID (main ID set,
        or the extra-tab set when `isExtraTab`); other IDs change nothing. */
    void parameterChanged (const juce::String& parameterID, float newValue, bool isExtraTab);
    /** The FX module plug-in's form: its one ID set is the main set. */
    void parameterChanged (const juce::String& parameterID, float newValue)
    {
        parameterChanged (parameterID, newValue, false);
    }

    /** The unit the current "FX Model" choice names (none while bypassed). Audio thread. */
    Unit selectedUnit() const noexcept;

    /** Length of the cross-fade between the outgoing and the incoming effect when the
        model or the bypass changes while audio runs. */
    static constexpr double switchFadeSeconds = 0.01;

    Doubler doubler;
    PhoneEffect phoneEffect;
    QORChorus chorus;
    Amplifier amplifier;
    Cassette cassette;
    PitchClass pitchClass;
    QORPhaser phaser;

    juce::AudioParameterChoice* fxChoiceParameter = nullptr;
    std::atomic<bool> bypassed{false};
    /** The amplifier's latency, copied at the end of prepare. */
    int latencySamples = 0;

private:
    void runUnit (Unit unit, const juce::dsp::ProcessContextReplacing<float>& context);

    juce::AudioBuffer<float> fadeBuffer;
    Unit activeUnit = Unit::none, fadingOutUnit = Unit::none;
    bool adoptWithoutFade = true;
    int fadeLength = 1, fadeRemaining = 0;
};
