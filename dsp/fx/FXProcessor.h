#pragma once

#include "dsp/fx/Amplifier.h"
#include "dsp/fx/Cassette.h"
#include "dsp/fx/Doubler.h"
#include "dsp/fx/PhoneEffect.h"
#include "dsp/pitch/PitchClass.h"
#include "dsp/fx/QORChorus.h"
#include "dsp/fx/QORPhaser.h"
#include "params/EffectValues.h"

#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <optional>

/** The FX module: one voice effect at a time, the one the "FX Model" choice names.
    Holds every effect unit, each prepared in prepare() whichever is chosen (so a choice
    takes effect at the block that brings it), and hands each FX value to the unit it
    belongs to. The main
    plug-in uses two (main chain and extra slot), the FX module plug-in one; their owners
    translate parameter changes into set(). */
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

    /** Any thread: hands one value, as its parameter's plain value, to the unit it
        belongs to; applied at the next block. A model that is not a number changes nothing. */
    void set (FXValue value, float plainValue) noexcept;

    /** The model chosen last (none before the owner chose one, or for an index outside
        the choice). Any thread. */
    std::optional<FXModel> getChosenModel() const noexcept;

    /** The unit the chosen model names (none while bypassed). Audio thread. */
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

    std::atomic<bool> bypassed{false};
    /** The amplifier's latency, copied at the end of prepare. */
    int latencySamples = 0;

private:
    void processUnits (const juce::dsp::ProcessContextReplacing<float>& context);
    void runUnit (Unit unit, const juce::dsp::ProcessContextReplacing<float>& context);

    std::atomic<int> chosenModel{-1};
    juce::AudioBuffer<float> fadeBuffer;
    Unit activeUnit = Unit::none, fadingOutUnit = Unit::none;
    bool adoptWithoutFade = true;
    int fadeLength = 1, fadeRemaining = 0;
};
