#pragma once

#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/PowerButtonLAF.h"
#include "gui/pages/ModulePageFrame.h"
#include "gui/pages/eq/EqPageLayout.h"
#include "gui/widgets/PacedTick.h"
#include "gui/widgets/SlidingImagePanel.h"
#include "gui/widgets/ValueSliders.h"

#include <memory>

namespace Gui
{
/** What both EQ pages hold: the style picker, the power switch, the low-cut slider, the
    repaint timer of their curve, and the rule that a bypassed EQ greys out every control
    of the page but its power switch, whoever set the bypass (a click, the host, undo, a
    preset: the power switch's attachment reports each as a click). The curve or analyzer
    stays live and is never disabled.

    A click on the power switch or on Reset, and a picker arrow just before it writes the
    style, start a new undo step, so each click is a step of its own. One class serves the
    main chain, the extra tab and the EQ module by its variant; it binds only its variant's
    IDs and reads the EQ only through its curve. */
class EqPageBase : public ModulePageFrame, private juce::Button::Listener
{
public:
    EqPageBase (EditorContext& context, Params::Variant variant);
    ~EqPageBase() override;

    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    /** The ID of an EQ row in this page's build. */
    juce::String idOf (const Params::ParameterRow& row) const { return row.id (variant()); }
    /** What runs the curve's tick. */
    PacedTick& ticking() noexcept { return ticker; }

    PowerButtonLAF powerButtonLAF{powerButtonForm()};
    juce::ToggleButton bypassButton;
    SlidingImagePanel stylePicker;
    LowCutSlider lowCutSlider{"LOW-CUT"};

protected:
    /** Binds the power switch, the picker and the low-cut slider, and applies the bypass
        to `controls` (with the low-cut slider, Reset and the picker). Called once, at the
        end of the page's constructor, after the page added its own children. */
    void finishSetUp (juce::Array<juce::Component*> controls);

    void applyTheme (bool dark) override;

    /** One tick of the page's ticker, which runs while the page shows (every 20 ms while
        the curve or the spectrum moves, audio runs or a parameter of the EQ was just set
        on the message thread, every 100 ms at rest): repaints the curve when it changed,
        and says whether it did. */
    virtual bool refreshCurve() = 0;
    /** After a picker click has written the new style. */
    virtual void styleChanged() {}

private:
    void buttonClicked (juce::Button*) override;
    void updateEnablement();
    void updateTimer();

    juce::Array<juce::Component*> bypassedControls;
    LookAndFeelBinding powerStyle{bypassButton, powerButtonLAF};
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bypassAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> lowCutAttachment;
    PacedTick ticker;

    JUCE_DECLARE_NON_COPYABLE (EqPageBase)
};

} // namespace Gui
