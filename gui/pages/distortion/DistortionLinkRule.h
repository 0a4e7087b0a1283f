#pragma once

#include "gui/context/EditorContext.h"
#include "gui/widgets/ParameterFollower.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Gui
{
/** Keeps a distortion build's output level at minus its drive while its Link switch is
    on, for a page that is showing. The effect applies the link compensation itself;
    this only keeps the output parameter (and the knob bound to it) telling the truth.

    It runs on the message thread when the drive or the Link switch changes (changes
    from other threads are handed over first), when the page becomes shown, and when a
    page asks (after an output knob drag ends). The output is written only when it
    differs, so a page that shows and hears nothing new writes nothing, and building a
    page never writes. The write joins whatever undo step caused it: it starts none of
    its own. A hidden page writes nothing; its twin, or the page once shown, catches up. */
class DistortionLinkRule final : private juce::ComponentMovementWatcher
{
public:
    DistortionLinkRule (juce::Component& page, EditorContext& context, Params::Variant variant);
    ~DistortionLinkRule() override;

    /** Brings the output in line if the page is showing and Link is on; true when it wrote. */
    bool apply();

    bool isLinked() const;

    /** The output that goes with a drive: its negative, held to the output's range. */
    static float linkedOutput (float drive, const juce::NormalisableRange<float>& outputRange);

private:
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override {}
    void componentVisibilityChanged() override;

    juce::Component& page;
    EditorContext& context;
    juce::RangedAudioParameter* drive = nullptr;
    juce::RangedAudioParameter* output = nullptr;
    juce::RangedAudioParameter* link = nullptr;
    std::unique_ptr<ParameterFollower> driveFollower, linkFollower;

    JUCE_DECLARE_NON_COPYABLE (DistortionLinkRule)
};

} // namespace Gui
