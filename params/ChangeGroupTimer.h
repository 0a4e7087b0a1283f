#pragma once

#include "params/PollingTimer.h"

#include <functional>

/** Ends the current group of parameter changes on the message thread a moment after it
    began, for processors that may go without audio blocks for a while (blocks end a
    group too). Changes a host makes in one go, without returning to its message loop,
    stay in one group. Construct and destroy on the message thread. */
class ChangeGroupTimer : public PollingTimer
{
public:
    explicit ChangeGroupTimer (std::function<void()> endGroup, int intervalMilliseconds = 30)
        : PollingTimer (std::move (endGroup), intervalMilliseconds)
    {
    }
};
