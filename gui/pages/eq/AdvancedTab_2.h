#pragma once

#include "gui/pages/eq/EqPageBase.h"
#include "gui/widgets/SpectrumAnalyzer.h"

#include <array>

/** The advanced page of the EQ module, for the main chain, the extra tab or the EQ
    module by its variant: the style picker, the spectrum analyzer with its band thumbs,
    the Low, Mid, High and Air gain sliders, the low-cut slider and the power switch.

    The band frequencies have no control of their own: four sliders that are never laid
    out carry them, and the analyzer's thumbs drive them (across) with the gain sliders
    (up and down). In the main plug-in's tabs thumb 4 gets a spare pair bound to nothing;
    in the EQ module it carries no slider at all. */
class AdvancedTab_2 : public Gui::EqPageBase
{
public:
    AdvancedTab_2 (Gui::EditorContext& context, Params::Variant variant);
    ~AdvancedTab_2() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    Gui::SpectrumAnalyzer analyzer;
    EQVerticalSliders lowGainSlider{"Low"}, midGainSlider{"Mid"}, highGainSlider{"High"}, airGainSlider{"Air"};
    juce::Slider spareFreqSlider{"Freq"}, spareGainSlider{"Gain"};
    juce::Slider lowFreqSlider{"Freq"}, midFreqSlider{"Freq"}, highFreqSlider{"Freq"}, airFreqSlider{"Freq"};

    /** Whether thumb 4 drives the spare pair (the main plug-in's tabs) or nothing (the module). */
    bool hasSpareThumbSliders() const noexcept { return variant() != Params::Variant::module; }

    /** The gain widgets left to right. */
    std::array<EQVerticalSliders*, 4> gainSliders() noexcept
    {
        return {&lowGainSlider, &midGainSlider, &highGainSlider, &airGainSlider};
    }

protected:
    void applyTheme (bool dark) override;
    bool refreshCurve() override
    {
        return analyzer.refresh (ticking().blocksStopped() ? ticking().tickMilliseconds() : 0);
    }
    void styleChanged() override { analyzer.repaint(); }

private:
    juce::Image sliderShadow;
    /** Thumb 4 is no band of this page: it keeps the colours it was built with. */
    juce::Colour spareOuterTop, spareOuterBottom, spareInnerTop, spareInnerBottom;

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    std::unique_ptr<SliderAttachment> lowFreqAttachment, lowGainAttachment, midFreqAttachment, midGainAttachment,
        highFreqAttachment, highGainAttachment, airFreqAttachment, airGainAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedTab_2)
};
