#include "gui/widgets/PacedTick.h"

#include <cmath>

namespace Gui
{
PacedTick::PacedTick (juce::Component& ownerComponent, std::function<bool()> tickFunction,
                      const HostReadings* audioToFollow)
    : owner (ownerComponent)
    , tick (std::move (tickFunction))
    , audio (audioToFollow)
    // Attached for the tick's whole life (it follows the owner onto any window): a
    // refresh costs a look at the clock unless the tick rests on screen.
    , refresh (std::make_unique<juce::VBlankAttachment> (&ownerComponent, [this] { onDisplayRefresh(); }))
{
}

PacedTick::~PacedTick()
{
    stop();
    refresh.reset();
    // The parameters call their listeners under their listener locks: once off every
    // list, no other thread is inside parameterValueChanged.
    for (auto* parameter : followed)
        parameter->removeListener (this);
}

void PacedTick::start()
{
    if (audio != nullptr)
    {
        // Shown again with no block since it was last running: still stopped.
        const auto blocks = audio->processedBlocks();
        if (blocks != blocksSeen)
            millisecondsWithoutBlocks = 0;
        blocksSeen = blocks;
    }
    running = true;
    move();
}

void PacedTick::stop()
{
    running = false;
    resting = false;
    stopTimer();
}

void PacedTick::wake()
{
    if (running)
        move();
}

void PacedTick::follow (juce::AudioProcessorParameter* parameter)
{
    if (parameter == nullptr || followed.contains (parameter))
        return;
    followed.add (parameter);
    parameter->addListener (this);
}

void PacedTick::parameterValueChanged (int, float)
{
    // Off the message thread nothing is posted (that may be the audio thread, which then
    // runs blocks, and those keep the tick moving anyway).
    if (juce::MessageManager::existsAndIsCurrentThread())
        wake();
}

bool PacedTick::blocksStopped() const noexcept
{
    if (audio == nullptr)
        return false;
    auto stallMilliseconds = blocksStopAfterMilliseconds;
    const auto rate = audio->sampleRate();
    const auto block = audio->blockSize();
    if (std::isfinite (rate) && rate >= 1.0 && block > 0)
        stallMilliseconds = (int) juce::jlimit ((double) blocksStopAfterMilliseconds, 86400000.0,
                                                std::ceil (2000.0 * (double) block / rate));
    return millisecondsWithoutBlocks >= stallMilliseconds;
}

void PacedTick::tickNow()
{
    lastTick = juce::Time::getMillisecondCounter();
    thisTickMilliseconds = interval();
    // The count before the tick reads the readings: a block that lands in between shows
    // in this tick and moves the count for the next.
    bool blocksMoved = false;
    if (audio != nullptr)
    {
        const auto blocks = audio->processedBlocks();
        blocksMoved = blocks != blocksSeen;
        blocksSeen = blocks;
        millisecondsWithoutBlocks =
            blocksMoved ? 0 : juce::jmin (millisecondsWithoutBlocks + thisTickMilliseconds, 86400000);
    }
    const bool moved = tick() || blocksMoved;
    if (! running)
        return; // stopped from within the tick, or ticked by hand while stopped

    if (moved)
        move();
    else if (! resting && ++quietTicks >= quietTicksBeforeRest)
        rest();
}

void PacedTick::move()
{
    quietTicks = 0;
    resting = false;
    if (getTimerInterval() != movingMilliseconds)
        startTimer (movingMilliseconds);
}

void PacedTick::rest()
{
    resting = true;
    // On screen the window's refresh brings the ticks; off screen (no window yet) a slow
    // timer of its own does.
    if (owner.getPeer() != nullptr)
        stopTimer();
    else
        startTimer (restingMilliseconds);
}

void PacedTick::onDisplayRefresh()
{
    if (! running || ! resting || isTimerRunning())
        return;
    if (juce::Time::getMillisecondCounter() - lastTick >= (juce::uint32) restingMilliseconds)
        tickNow();
}
} // namespace Gui
