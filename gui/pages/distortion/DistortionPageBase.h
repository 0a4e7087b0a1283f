#pragma once

#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/PowerButtonLAF.h"
#include "gui/laf/FigmaDistortionAutoGainButtonLAF.h"
#include "gui/pages/ModulePageFrame.h"
#include "gui/pages/distortion/DistortionLayout.h"
#include "gui/pages/distortion/DistortionLinkRule.h"
#include "gui/widgets/ParameterFollower.h"
#include "gui/widgets/SlidingImagePanel.h"

#include <memory>

namespace Gui
{
/** What both distortion pages hold: the model picker, the power switch, the Link rule,
    and the rule that a bypassed module greys out every control of the page but its
    power switch (whoever set the bypass: a click, the host, undo, a preset). One class
    serves the main chain, the extra tab and the module plug-in by its variant. */
class DistortionPageBase : public ModulePageFrame
{
public:
    DistortionPageBase (EditorContext& context, Params::Variant variant, bool simple);
    ~DistortionPageBase() override;

    void resized() override;

    bool isSimple() const noexcept { return simplePage; }

    PowerButtonLAF powerButtonLAF{powerButtonForm()};
    juce::ToggleButton bypassButton;
    SlidingImagePanel stylePicker;

protected:
    /** Puts the power switch and the picker on top of what the page added, binds them,
        and applies the bypass to `controls` (with "Reset" and the picker). Called once,
        at the end of the page's constructor. */
    void finishSetUp (juce::Array<juce::Component*> controls);

    void applyTheme (bool dark) override;

    /** The parameter ID of a distortion row in this page's build. */
    juce::String idOf (const Params::ParameterRow& row) const { return row.id (variant()); }

    DistortionLinkRule linkRule;

private:
    void updateEnablement();

    const bool simplePage;
    juce::Array<juce::Component*> bypassedControls;
    LookAndFeelBinding powerStyle{bypassButton, powerButtonLAF};
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bypassAttachment;
    std::unique_ptr<ParameterFollower> bypassFollower;

    JUCE_DECLARE_NON_COPYABLE (DistortionPageBase)
};

} // namespace Gui
