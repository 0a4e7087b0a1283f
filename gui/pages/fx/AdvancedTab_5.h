#pragma once

#include "gui/laf/FigmaSliderWhiteMediumLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallWithSmallTextLAF.h"
#include "gui/laf/FigmaVoiceIntervalSliderLAF.h"
#include "gui/laf/HarmonizerBypassButtonLAF.h"
#include "gui/pages/fx/FxPageBase.h"
#include "gui/widgets/ValueSliders.h"

#include <array>

/** The advanced page of the FX module, for the main chain, the extra tab or the module
    plug-in by its variant: the effect picker and every control of the chosen effect.

    For Harmony the page shows "LEVEL" or "DRY LEVEL" in one place, by the UI state's
    flag shared with the other advanced page: a press with shift on any shown slider of
    the page swaps them while Harmony shows (the slider still takes the press; the page
    does not hand it on for tab dragging). A page that was not pressed takes the flag up
    at its next update and whenever it becomes visible. */
class AdvancedTab_5 : public Gui::FxPageBase
{
public:
    using Control = Gui::FxPage::Control;

    AdvancedTab_5 (Gui::EditorContext& context, Params::Variant variant);
    ~AdvancedTab_5() override;

    void updateVisibleControls() override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;

    /** The control for a table row (`count` is not one). */
    juce::Component& component (Control control);
    /** The slider for a slider row; null for the toggles and the combo boxes. */
    juce::Slider* slider (Control control);

    juce::ToggleButton voice1Button{"Voice 1"}, voice2Button{"Voice 2"};
    juce::ComboBox ampComboBox;
    PhoneFreqSlider phoneFrequencySlider{"CENTER-FREQ"};

    Gui::FigmaSliderWhiteSmallLAF smallKnobLAF{true, "%", 0.0f, 100.0f};
    Gui::FigmaSliderWhiteSmallLAF spreadKnobLAF{true, "%", 0.0f, 100.0f};
    Gui::FigmaSliderWhiteMediumLAF levelKnobLAF;
    /** "Lows", "Mids" and "Highs", then "Cents": their readouts follow the build. */
    Gui::FigmaSliderWhiteSmallWithSmallTextLAF toneKnobLAF, centsKnobLAF;
    HarmonizerBypassButtonLAF voice1ButtonLAF{1}, voice2ButtonLAF{2};
    Gui::FigmaVoiceIntervalSliderLAF intervalKnobLAF;
    Gui::FigmaSliderWhiteSmallLAF delayKnobLAF{true, " ms", 15.0f, 40.0f};

protected:
    void applyTheme (bool dark) override;

private:
    static constexpr size_t controlCount = static_cast<size_t> (Control::count);

    juce::LookAndFeel& styleOf (Control control);
    bool isSliderRow (Control control) const noexcept { return control < Control::voice1Button; }

    /** The plain knobs; the phone frequency and the scale slider live elsewhere. */
    std::array<juce::Slider, controlCount> knobs;
    std::vector<std::unique_ptr<Gui::LookAndFeelBinding>> styles;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, controlCount> sliderAttachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> voice1Attachment, voice2Attachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> ampAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedTab_5)
};
