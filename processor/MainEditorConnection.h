#pragma once

#include "gui/context/ChainOrderController.h"
#include "gui/context/EditorContext.h"
#include "telemetry/DspReadings.h"

class QORBasePluginAudioProcessor;

/** The main plug-in's side of its editor context: the readings over its twelve effects
    and the chain-order controller over its order hand-over. Owned by the processor and
    built after its effects, so every reference it holds outlives it. */
class MainEditorConnection final : public Gui::ChainOrderController
{
public:
    explicit MainEditorConnection (QORBasePluginAudioProcessor& processor);

    Gui::EditorContext context();

    bool submitOrder (const Order& order, bool echoToEditor) override;
    Order latestOrder() const override;
    bool pullOrderEcho (Order& order) override;
    bool pullPresetOrder (Order& order) override;
    int extraSlotType() const override;
    void setExtraSlotType (Params::ModuleKind kind) override;
    bool hasExtraSlot() const override;
    bool addExtraSlot (Params::ModuleKind kind) override;
    bool removeExtraSlot() override;

private:
    QORBasePluginAudioProcessor& processor;

    Telemetry::HostTelemetry host;
    Telemetry::CompressorTelemetry mainCompressor, extraCompressor;
    Telemetry::DeEsserTelemetry mainDeEsser, extraDeEsser;
    Telemetry::EqTelemetry mainEq, extraEq;
    Telemetry::DistortionTelemetry mainDistortion, extraDistortion;
    Telemetry::TimeTelemetry mainTime, extraTime;
    Telemetry::FxTelemetry mainFx, extraFx;
};
