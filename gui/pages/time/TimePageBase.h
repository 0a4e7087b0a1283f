#pragma once

#include "gui/laf/DelayRateSliderLAF.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/PowerButtonLAF.h"
#include "gui/pages/ModulePageFrame.h"
#include "gui/pages/time/TimeLayout.h"
#include "gui/widgets/SlidingImagePanel.h"
#include "gui/widgets/TimeMeterSections.h"

#include <memory>

namespace Gui
{
/** What both time pages hold: the power switch, the reverb type picker, the reverb and
    delay amounts and the tempo-synced delay rate, with the rules the two pages share.

    - A bypassed module greys out every control of the page but its power switch and the
      duck knobs of the meter strip, whoever set the bypass (a click, the host, undo, a
      preset, the page's reset): the button attachments deliver those as clicks.
    - A reverb type chosen with the picker loads that type's decay, diffusion, damping
      and room size into their parameters, in the same undo step as the type. Type
      changes from anywhere else (host, preset, undo) write nothing: those bring their
      own values, or are the host's to make.
    - Building a page writes no parameter, and the page hears parameters only through
      its attachments, which deliver on the message thread.

    One class serves the main chain, the extra tab and the module plug-in by its variant. */
class TimePageBase : public ModulePageFrame, private juce::Button::Listener
{
public:
    TimePageBase (EditorContext& context, Params::Variant variant, bool simple);
    ~TimePageBase() override;

    void resized() override;

    bool isSimple() const noexcept { return simplePage; }
    /** The track has at most one output channel: ping-pong and width have nothing to act on. */
    bool isMonoTrack() const noexcept;
    /** The strip of meters with the two duck knobs. */
    virtual Detail::TimeMeterStrip& meterStrip() noexcept = 0;

    PowerButtonLAF powerButtonLAF{powerButtonForm()};
    DelayRateSliderLAF rateLAF;
    juce::ToggleButton bypassButton;
    juce::Slider reverbSlider, delaySlider, rateSlider;
    SlidingImagePanel stylePicker;

protected:
    /** Puts the shared controls on the page and binds them; `bypassed` are the page's own
        controls the bypass greys out, `listened` its own buttons whose clicks re-run the
        enabling. Called once, at the end of the page's constructor. */
    void finishSetUp (juce::Array<juce::Component*> bypassed, juce::Array<juce::Button*> listened);

    /** The enabling after a click or at build; the base applies the bypass. */
    virtual void updateEnablement();
    bool isBypassedByToggle() const noexcept { return bypassButton.getToggleState(); }

    void applyTheme (bool dark) override;

    juce::String idOf (const Params::ParameterRow& row) const { return row.id (variant()); }

private:
    void buttonClicked (juce::Button*) override;
    void reloadReverbValues();

    const bool simplePage;
    bool building = true;
    juce::Array<juce::Component*> bypassedControls;

    LookAndFeelBinding powerStyle{bypassButton, powerButtonLAF};
    LookAndFeelBinding rateStyle{rateSlider, rateLAF};
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bypassAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> reverbAttachment, delayAttachment,
        rateAttachment;

    JUCE_DECLARE_NON_COPYABLE (TimePageBase)
};

} // namespace Gui
