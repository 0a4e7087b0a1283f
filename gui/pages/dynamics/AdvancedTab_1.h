#pragma once

#include "gui/laf/FigmaDistortionAutoGainButtonLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallWithSmallTextLAF.h"
#include "gui/laf/FigmaTimeConstantSliderLAF.h"
#include "gui/laf/SliderWithScrollingTextLAF.h"
#include "gui/pages/dynamics/DynamicsPageBase.h"
#include "gui/widgets/Histogram.h"
#include "gui/widgets/MeterStrips.h"
#include "gui/widgets/ParameterFollower.h"

/** The advanced page of the dynamics module (de-esser and compressor), for the main
    chain, the extra tab or the module plug-in by its variant: every compressor and
    de-esser control, and two level histories sharing one place. A press on a compressor
    control shows the compressor's history, one on a de-esser control the de-esser's; the
    choice lives in the UI state, so it outlasts the editor and is saved with the
    project. Both histories record all the time, so a switch shows recent history. */
class AdvancedTab_1 : public Gui::DynamicsPageBase
{
public:
    AdvancedTab_1 (Gui::EditorContext& context, Params::Variant variant);
    ~AdvancedTab_1() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    bool tick() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

    /** The history shown follows the stored choice (restored state, preset) and the
        compressor curve follows the threshold and style parameters (repainted when it
        changed); the tick and a press call it. True when the history shown or the curve
        changed. */
    bool updateHistories();

    /** The stored choice this page shows and sets: true = the compressor's history. */
    std::atomic<bool>& historyFlag() const noexcept;

    static constexpr float historySmoothingSeconds = 0.06f;
    static constexpr float meterReleaseSeconds = 0.5f;
    static constexpr int meterSamplesPerTick = 1024;

    Gui::SliderWithScrollingTextLAF rangeLAF{true};
    Gui::SliderWithScrollingTextLAF deEsserRangeLAF{false};
    Gui::FigmaDistortionAutoGainButtonLAF autoMakeupLAF;
    FigmaTimeConstantSliderLAF timeConstantLAF;
    Gui::FigmaSliderWhiteSmallWithSmallTextLAF thresholdLAF{true, "dB", -60.0f, 0.0f};
    Gui::FigmaSliderWhiteSmallWithSmallTextLAF makeupLAF{true, "dB", 0.0f, 24.0f};
    Gui::FigmaSliderWhiteSmallWithSmallTextLAF toneLAF{false, "dB", -2.0f, 2.0f};
    Gui::FigmaSliderWhiteSmallWithSmallTextLAF mixLAF{false, "%", 0.0f, 100.0f};
    Gui::FigmaSliderWhiteSmallWithSmallTextLAF frequencyLAF{true, "Hz", 2500.0f, 7000.0f};

    juce::Slider thresholdSlider, makeupSlider, timeConstantSlider, mixSlider, toneSlider, compressorRangeSlider,
        deEsserRangeSlider, frequencySlider;
    LinearSliderWithMeter deEsserSlider{"DS"};
    juce::ToggleButton autoMakeupButton;

    Gui::Meters::Histogram compressorHistogram, deEsserHistogram;
    /** Drawn under the "DS" fader's thumb, where DynamicsLayout::deEsserShadow puts it. */
    juce::Image deEsserShadow;
    std::unique_ptr<juce::Drawable> autoGainLineLeft, autoGainLineRight;

    /** History smoothers, in the order compressor input, reduction, output, de-esser
        input, reduction, output. */
    std::array<juce::SmoothedValue<float>, 6> historySmoothers;
    juce::SmoothedValue<float> deEsserMeterSmoother;

    /** The sliders a press on which shows the compressor's history, then the de-esser's. */
    juce::Array<juce::Component*> compressorControls() noexcept;
    juce::Array<juce::Component*> deEsserControls() noexcept;

protected:
    void applyPowerState (bool poweredOff) override;
    void applyTheme (bool dark) override;

private:
    bool startedOnCompressorControl (const juce::MouseEvent&) noexcept;
    void updateMakeupEnablement();
    void autoMakeupPressed();

    struct AutoMakeupClick : juce::Button::Listener
    {
        explicit AutoMakeupClick (AdvancedTab_1& p)
            : page (p)
        {
        }
        void buttonClicked (juce::Button*) override { page.autoMakeupPressed(); }
        AdvancedTab_1& page;
    } autoMakeupClick{*this};

    bool controlsEnabled = true;

    Gui::LookAndFeelBinding thresholdStyle{thresholdSlider, thresholdLAF}, makeupStyle{makeupSlider, makeupLAF},
        toneStyle{toneSlider, toneLAF}, mixStyle{mixSlider, mixLAF}, frequencyStyle{frequencySlider, frequencyLAF},
        timeConstantStyle{timeConstantSlider, timeConstantLAF}, rangeStyle{compressorRangeSlider, rangeLAF},
        deEsserRangeStyle{deEsserRangeSlider, deEsserRangeLAF}, autoMakeupStyle{autoMakeupButton, autoMakeupLAF};

    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> thresholdAttachment, makeupAttachment,
        timeConstantAttachment, mixAttachment, toneAttachment, compressorRangeAttachment, deEsserRangeAttachment,
        frequencyAttachment, deEsserThresholdAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> autoMakeupAttachment;
    std::unique_ptr<Gui::ParameterFollower> autoMakeupFollower;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedTab_1)
};
