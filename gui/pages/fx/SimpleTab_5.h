#pragma once

#include "gui/laf/FirgmaSliderWhiteLargeLAF.h"
#include "gui/pages/fx/FxPageBase.h"

#include <array>

/** The simple page of the FX module, for the main chain, the extra tab or the module
    plug-in by its variant: the effect picker, one "LEVEL" knob for the chosen effect
    (each effect's knob binds the same level as its knob on the advanced page) and, for
    Harmony, the key box and the scale slider. */
class SimpleTab_5 : public Gui::FxPageBase
{
public:
    SimpleTab_5 (Gui::EditorContext& context, Params::Variant variant);
    ~SimpleTab_5() override;

    void updateVisibleControls() override;
    void resized() override;

    /** The level knob of an effect (not `none`). */
    juce::Slider& levelSlider (Gui::FxPage::Effect which) { return levels[static_cast<size_t> (which)]; }

    Gui::FirgmaSliderWhiteLargeLAF knobLAF;

protected:
    void applyTheme (bool dark) override;

private:
    std::array<juce::Slider, 6> levels;
    std::array<std::unique_ptr<Gui::LookAndFeelBinding>, 7> styles;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, 6> levelAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleTab_5)
};
