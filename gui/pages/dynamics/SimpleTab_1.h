#pragma once

#include "gui/laf/FigmaSliderWhiteSmallLAF.h"
#include "gui/pages/dynamics/DynamicsPageBase.h"
#include "gui/widgets/MeterStrips.h"

/** The simple page of the dynamics module (de-esser and compressor), for the main chain,
    the extra tab or the module plug-in by its variant: the style picker, a "DS" and a
    "COMP" strip (threshold fader over a level and a gain-reduction bar), TONE and MIX,
    and the power switch for both processors. */
class SimpleTab_1 : public Gui::DynamicsPageBase
{
public:
    SimpleTab_1 (Gui::EditorContext& context, Params::Variant variant);
    ~SimpleTab_1() override;

    void resized() override;
    bool tick() override;

    /** Samples the level smoothers advance per tick: the bars fall at the same speed
        whatever the host's block size. */
    static constexpr int samplesPerTick = 1024;
    static constexpr float releaseSeconds = 0.5f;

    Gui::FigmaSliderWhiteSmallLAF toneLAF{false, "dB", -2.0f, 2.0f};
    Gui::FigmaSliderWhiteSmallLAF mixLAF{false, "%", 0.0f, 100.0f};
    CompressorGainandGRMeter deEsserMeter{"DS"};
    CompressorGainandGRMeter compressorMeter{"COMP"};
    juce::Slider toneSlider, mixSlider;

    juce::SmoothedValue<float> compressorLevel, deEsserLevel;

protected:
    void applyPowerState (bool poweredOff) override;
    void applyTheme (bool dark) override;

private:
    bool masterBypassed() const;

    Gui::LookAndFeelBinding toneStyle{toneSlider, toneLAF};
    Gui::LookAndFeelBinding mixStyle{mixSlider, mixLAF};
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> deEsserThresholdAttachment,
        compressorThresholdAttachment, toneAttachment, mixAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleTab_1)
};
