#pragma once

#include "gui/laf/DelayPingPongButtonLAF.h"
#include "gui/laf/EQSliderLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallWithSmallTextLAF.h"
#include "gui/pages/time/TimePageBase.h"

/** The advanced page of the time (reverb and delay) module, for the main chain, the extra
    tab or the module plug-in by its variant: everything of the simple page, with the
    reverb and delay amounts as vertical sliders whose shadows follow their thumbs, plus
    the reverb's decay, room size, diffusion and damping and the delay's feedback,
    ping-pong and stereo width.

    Ping-pong and width act only on a track with more than one output channel; on a mono
    track both stay disabled. Width is enabled exactly while ping-pong is on. */
class AdvancedTab_4 : public Gui::TimePageBase
{
public:
    AdvancedTab_4 (Gui::EditorContext& context, Params::Variant variant);
    ~AdvancedTab_4() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    Gui::Detail::TimeMeterStrip& meterStrip() noexcept override { return meterSection; }

    TimeMeterSection meterSection;
    Gui::FigmaSliderWhiteSmallWithSmallTextLAF percentKnobLAF{true, "%", 0.0f, 100.0f};
    Gui::FigmaSliderWhiteSmallWithSmallTextLAF widthKnobLAF{true, "%", -100.0f, 100.0f};
    Gui::FigmaSliderWhiteSmallWithSmallTextLAF dampingKnobLAF{true, "Hz", 300.0f, 15000.0f};
    EQSliderLAF levelSliderLAF{false};
    Gui::DelayPingPongButtonLAF pingPongLAF;
    juce::Image sliderShadow;

    juce::Slider decaySlider, roomSizeSlider, dampingSlider, diffusionSlider, widthSlider, feedbackSlider;
    juce::ToggleButton pingPongButton;

protected:
    void applyTheme (bool dark) override;
    void updateEnablement() override;

private:
    Gui::LookAndFeelBinding styles[9]{
        {reverbSlider, levelSliderLAF},   {delaySlider, levelSliderLAF},     {decaySlider, percentKnobLAF},
        {roomSizeSlider, percentKnobLAF}, {diffusionSlider, percentKnobLAF}, {feedbackSlider, percentKnobLAF},
        {dampingSlider, dampingKnobLAF},  {widthSlider, widthKnobLAF},       {pingPongButton, pingPongLAF}};
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> decayAttachment, roomSizeAttachment,
        dampingAttachment, diffusionAttachment, widthAttachment, feedbackAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> pingPongAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedTab_4)
};
