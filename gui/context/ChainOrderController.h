#pragma once

#include "chain/DSP_Options.h"
#include "params/ParameterSets.h"

#include <vector>

namespace Gui
{
/** The main editor's one way to the chain order. Orders go to the audio thread only
    through it; the audio thread's echoes and the preset manager's orders come back
    through it. Message thread only. */
class ChainOrderController
{
public:
    using Order = std::vector<DSP_Options::Option>;

    virtual ~ChainOrderController() = default;

    /** Sends an order to the audio thread. Orders the chain cannot run with the current
        extra slot are refused (false). With echoToEditor the audio thread sends the order
        back at its next block. */
    virtual bool submitOrder (const Order& order, bool echoToEditor) = 0;

    /** The newest order taken: what the audio thread runs next and what a save stores. */
    virtual Order latestOrder() const = 0;

    /** Takes the oldest order the audio thread echoed; false when none waits. */
    virtual bool pullOrderEcho (Order& order) = 0;

    /** Takes the oldest order a loaded preset brought; false when none waits. */
    virtual bool pullPresetOrder (Order& order) = 0;

    /** The module of the extra slot, or -1 for none. */
    virtual int extraSlotType() const = 0;
    /** Chooses the module of the extra slot; the running order is left as it is (a slot
        already in it plays the new module from the next block). */
    virtual void setExtraSlotType (Params::ModuleKind kind) = 0;
    /** Whether the running order holds the extra slot. */
    virtual bool hasExtraSlot() const = 0;

    /** Puts a module of this kind into the extra slot: the slot goes in front of the first
        empty entry (or at the end) and the order is sent with an echo. False, with nothing
        changed, when the order already holds the slot or has no room. */
    virtual bool addExtraSlot (Params::ModuleKind kind) = 0;

    /** Takes the extra slot out of the order (its module type stays chosen) and sends the
        order with an echo. False when the order holds no extra slot. */
    virtual bool removeExtraSlot() = 0;
};
} // namespace Gui
