#include "gui/widgets/ParameterFollower.h"

namespace Gui
{
ParameterFollower::ParameterFollower (juce::RangedAudioParameter& parameterToFollow, Callback callback)
    : followed (parameterToFollow)
    , onChange (std::move (callback))
{
    JUCE_ASSERT_MESSAGE_THREAD
    followed.addListener (this);
}

ParameterFollower::~ParameterFollower()
{
    JUCE_ASSERT_MESSAGE_THREAD
    // The parameter calls its listeners under its listener lock, so once we are off the
    // list no other thread is inside parameterValueChanged; only then can a hand-over
    // still pending be cancelled for good.
    followed.removeListener (this);
    cancelPendingUpdate();
}

void ParameterFollower::parameterValueChanged (int, float)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        // A change already delivered makes a pending hand-over of an older one stale.
        cancelPendingUpdate();
        deliver();
    }
    else
    {
        triggerAsyncUpdate();
    }
}

void ParameterFollower::handleAsyncUpdate()
{
    deliver();
}

void ParameterFollower::deliver()
{
    // The parameter's current value, not the one that triggered the hand-over: a burst
    // of automation arrives as its newest value.
    if (onChange)
        onChange (followed.convertFrom0to1 (followed.getValue()));
}

} // namespace Gui
