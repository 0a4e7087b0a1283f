#pragma once

#include "gui/context/ChainOrderController.h"
#include "gui/context/Telemetry.h"
#include "gui/context/UiState.h"
#include "params/HostParameterSync.h"
#include "params/ParameterSets.h"
#include "presets/PresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Gui
{
/** Everything an editor, its pages and widgets may read or do, and nothing else: the
    parameter tree (with its undo manager) and the typed IDs of the product's builds,
    the UI state, read-only telemetry, the chain-order controller (main plug-in only) and
    the preset manager. A processor builds it for its editor; the referenced objects are
    the processor's and live as long as it does.

    One context type serves the main plug-in and every module plug-in: what differs is
    configuration (the primary variant, which modules the telemetry holds, whether there
    is a chain to order). */
class EditorContext
{
public:
    struct Parts
    {
        juce::AudioProcessorValueTreeState& parameters;
        Params::Variant primaryVariant;
        UiState& uiState;
        Telemetry telemetry;
        ChainOrderController* chainOrder;
        Service::PresetManager& presetManager;
        /** The processor's parameter sync, through which write-backs go (null where a
            test builds a context without a processor). */
        HostParameterSync* parameterSync = nullptr;
    };

    explicit EditorContext (Parts parts)
        : p (parts)
    {
        jassert (p.parameters.undoManager != nullptr);
    }

    juce::AudioProcessorValueTreeState& parameters() const noexcept { return p.parameters; }
    juce::UndoManager& undoManager() const noexcept { return *p.parameters.undoManager; }

    /** The build of the product's own pages: main for the main plug-in, module for a
        module plug-in. The main plug-in's extra tab uses Params::Variant::extra. */
    Params::Variant primaryVariant() const noexcept { return p.primaryVariant; }
    /** Whether this product has an extra tab whose pages use Params::Variant::extra. */
    bool hasExtraTab() const noexcept { return p.chainOrder != nullptr; }

    /** The typed parameter table; combine with a variant: sets().eq.lowCut.id (variant). */
    static const Params::ParameterSets& sets() noexcept { return Params::sets; }

    /** A parameter of the tree by its row and build; null where the build lacks it. */
    juce::RangedAudioParameter* parameter (const Params::ParameterRow& row, Params::Variant variant) const
    {
        return row.has (variant) ? p.parameters.getParameter (row.id (variant)) : nullptr;
    }
    juce::AudioParameterChoice* choiceParameter (const Params::ParameterRow& row, Params::Variant variant) const
    {
        return dynamic_cast<juce::AudioParameterChoice*> (parameter (row, variant));
    }
    /** The current plain value of a parameter (0 where the build lacks it). */
    float rawValue (const Params::ParameterRow& row, Params::Variant variant) const
    {
        if (! row.has (variant))
            return 0.0f;
        auto* value = p.parameters.getRawParameterValue (row.id (variant));
        return value != nullptr ? value->load() : 0.0f;
    }

    /** Message thread: writes a plain value into a parameter as the plug-in's own answer
        to a change (a correction, a linked value): the host hears of it once its current
        call has returned, and its handing the value back changes nothing. */
    void writeBack (juce::RangedAudioParameter& parameter, float plainValue) const
    {
        if (p.parameterSync != nullptr)
        {
            p.parameterSync->write (parameter.paramID, plainValue);
            return;
        }
        const auto normalised = parameter.convertTo0to1 (plainValue);
        parameter.setValue (normalised);
        parameter.sendValueChangedMessageToListeners (normalised);
    }

    UiState& uiState() const noexcept { return p.uiState; }
    const Telemetry& telemetry() const noexcept { return p.telemetry; }
    /** Null in the module plug-ins, which have no chain. */
    ChainOrderController* chainOrder() const noexcept { return p.chainOrder; }
    Service::PresetManager& presetManager() const noexcept { return p.presetManager; }

private:
    Parts p;
};
} // namespace Gui
