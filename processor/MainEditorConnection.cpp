/*
 * Links the editor to the running processor. Readings go out through telemetry objects bound to
 * the processor's effects; chain edits come back as whole orders that the processor validates
 * before publishing. Adding or removing the extra slot starts from the latest published order,
 * edits a copy and sends it through submitOrder, so the saved flag follows each accepted edit.
 */
#include "processor/MainEditorConnection.h"

#include "processor/PluginProcessor.h"

#include <algorithm>

MainEditorConnection::MainEditorConnection (QORBasePluginAudioProcessor& p)
    : processor (p)
    , host (p.preparedSetup(), p.latencyInSamples, p.processedBlocks, &p.inputMeterFifo, &p.outputMeterFifo)
    , mainCompressor (p.mainCompressor.dsp)
    , extraCompressor (p.extraCompressor.dsp)
    , mainDeEsser (p.mainDeEsser)
    , extraDeEsser (p.extraDeEsser)
    , mainEq (p.mainEQ.dsp)
    , extraEq (p.extraEQ.dsp)
    , mainDistortion (p.mainDistortion.dsp)
    , extraDistortion (p.extraDistortion.dsp)
    , mainTime (p.mainTime.dsp)
    , extraTime (p.extraTime.dsp)
    , mainFx (p.mainFX.dsp)
    , extraFx (p.extraFX.dsp)
{
}

Gui::EditorContext MainEditorConnection::context()
{
    Gui::Telemetry telemetry;
    telemetry.host = &host;
    telemetry.main = {&mainCompressor, &mainDeEsser, &mainEq, &mainDistortion, &mainTime, &mainFx};
    telemetry.extra = {&extraCompressor, &extraDeEsser, &extraEq, &extraDistortion, &extraTime, &extraFx};
    // The context carries pointers to this object and its telemetry members, so it must not be
    // used after this connection is gone.
    return Gui::EditorContext ({processor.apvts, Params::Variant::main, processor.uiState, telemetry, this,
                                *processor.presetManager, &processor.parameterSync});
}

bool MainEditorConnection::submitOrder (const Order& order, bool echoToEditor)
{
    // A refused order leaves the saved flag as it was.
    if (! processor.submitOrder (order, echoToEditor))
        return false;

    // Whether the chain holds the extra slot is saved with the state: it follows every
    // order the editor sends.
    processor.hasExtraProcessor = std::find (order.begin(), order.end(), DSP_Options::extraModule) != order.end();
    return true;
}

MainEditorConnection::Order MainEditorConnection::latestOrder() const
{
    return processor.getLatestOrder();
}

bool MainEditorConnection::pullOrderEcho (Order& order)
{
    // Drains the queue so that the newest echo wins; true means at least one order arrived.
    bool pulled = false;
    while (processor.outboundOrderFifo.pull (order))
        pulled = true;
    return pulled;
}

bool MainEditorConnection::pullPresetOrder (Order& order)
{
    bool pulled = false;
    while (processor.presetManager->presetOrderFifo.pull (order))
        pulled = true;
    return pulled;
}

int MainEditorConnection::extraSlotType() const
{
    const int type = processor.extraProcessorType.load();
    // Types 0 to 4 name a module; anything else reads as -1, no module.
    return type >= 0 && type <= 4 ? type : -1;
}

void MainEditorConnection::setExtraSlotType (Params::ModuleKind kind)
{
    processor.selectExtraProcessorType (static_cast<int> (kind));
}

bool MainEditorConnection::hasExtraSlot() const
{
    const auto order = processor.getLatestOrder();
    return std::find (order.begin(), order.end(), DSP_Options::extraModule) != order.end();
}

bool MainEditorConnection::addExtraSlot (Params::ModuleKind kind)
{
    auto order = processor.getLatestOrder();
    if (std::find (order.begin(), order.end(), DSP_Options::extraModule) != order.end() ||
        order.size() >= QORBasePluginAudioProcessor::maxOrderLength)
        return false;

    // With no empty entry, find returns end and the slot is appended.
    const auto firstEmpty = std::find (order.begin(), order.end(), DSP_Options::noSelection);
    order.insert (firstEmpty, DSP_Options::extraModule);

    // The type must be set first: the processor refuses an order holding the extra slot while no
    // valid type is selected.
    const int previousType = processor.selectExtraProcessorType (static_cast<int> (kind));
    if (submitOrder (order, true))
        return true;

    // Undo the selection, so a slot that had type -1 returns to -1.
    processor.selectExtraProcessorType (previousType);
    return false;
}

bool MainEditorConnection::removeExtraSlot()
{
    auto order = processor.getLatestOrder();
    const auto slot = std::find (order.begin(), order.end(), DSP_Options::extraModule);
    if (slot == order.end())
        return false;

    // Only the order changes; the selected type stays.
    order.erase (slot);
    return submitOrder (order, true);
}
