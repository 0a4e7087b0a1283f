#pragma once

#include "gui/laf/FigmaTimeConstantSliderLAF.h"
#include "gui/laf/GeneralComboBoxLAF.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/PowerButtonLAF.h"
#include "gui/pages/ModulePageFrame.h"
#include "gui/pages/fx/FxLayout.h"
#include "gui/widgets/ParameterFollower.h"
#include "gui/widgets/SlidingImagePanel.h"

#include <memory>

namespace Gui
{
/** What both FX pages hold: the effect picker, the power switch, the harmony key box and
    scale slider, and the rules every FX page follows whichever build it binds (main
    chain, extra tab or module plug-in, by its variant):

    - It shows the controls of the chosen effect only. The choice may change on any
      thread (host automation runs on the audio thread); the page follows it on the
      message thread, directly when notified there and through an async update otherwise,
      which dies with the page.
    - A bypassed module greys out every control but the power switch and the combo boxes,
      whoever set the bypass (a click, the host, undo, a preset); controls that act only
      on stereo stay disabled on a one-output-channel processor whatever the bypass.
    - A click on the picker, the power switch or a voice toggle is one undo step. */
class FxPageBase : public ModulePageFrame,
                   public juce::Button::Listener,
                   public juce::AudioProcessorValueTreeState::Listener,
                   private juce::AsyncUpdater
{
public:
    FxPageBase (EditorContext& context, Params::Variant variant);
    ~FxPageBase() override;

    /** The effect the page's FX choice names now. */
    FxPage::Effect currentEffect() const;
    /** The current choice text; empty when the build has no choice parameter. */
    juce::String currentChoiceText() const;

    /** Shows the chosen effect's controls, hides the others and lays them out. */
    virtual void updateVisibleControls() = 0;

    void resized() override;
    void buttonClicked (juce::Button*) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The processor has a single output channel (read when the page was built). */
    bool isMono() const noexcept { return mono; }

    PowerButtonLAF powerButtonLAF{powerButtonForm()};
    juce::ToggleButton bypassButton{"bypassButton"};
    GeneralComboBoxLAF comboBoxLAF;
    juce::ComboBox keyComboBox;
    FigmaScaleSliderLAF scaleSliderLAF;
    juce::Slider scaleSlider{"Scale"};
    SlidingImagePanel stylePicker;

protected:
    /** Binds what the base holds and puts the picker on top of what the page added;
        `sliders` and `buttons` grey out under bypass, `stereoOnly` also on a mono
        processor. Called once at the end of the page's constructor. */
    void finishSetUp (juce::Array<juce::Slider*> sliders, juce::Array<juce::Button*> buttons,
                      juce::Array<juce::Component*> stereoOnly);
    /** Stops the choice notifications; the page's destructor calls it first, before any
        of its own members go. */
    void stopFollowing();

    void applyTheme (bool dark) override;

    juce::String idOf (const Params::ParameterRow& row) const { return row.id (variant()); }
    /** Fills a combo box with a choice parameter's texts (IDs from 1) and its empty text. */
    void fillComboBox (juce::ComboBox&, const Params::ParameterRow& row, const juce::String& emptyText);

    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> keyAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> scaleAttachment;

private:
    void handleAsyncUpdate() override;
    void updateEnablement();

    const juce::String choiceID;
    const bool mono;
    bool following = false;
    juce::Array<juce::Component*> bypassedControls, stereoControls;
    LookAndFeelBinding powerStyle{bypassButton, powerButtonLAF}, keyStyle{keyComboBox, comboBoxLAF},
        scaleStyle{scaleSlider, scaleSliderLAF};
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bypassAttachment;
    std::unique_ptr<ParameterFollower> bypassFollower;

    JUCE_DECLARE_NON_COPYABLE (FxPageBase)
};

} // namespace Gui
