#pragma once

#include "params/EqStyleVoicing.h"
#include "params/Fifo.h"
#include "params/MainParamIDs.h"
#include "params/ParameterIDs.h"
#include "dsp/core/SteadyGain.h"
#include "dsp/dynamics/DeEsser.h"
#include "dsp/distortion/Distortion.h"
#include "dsp/eq/EQ.h"
#include "dsp/fx/FXProcessor.h"
#include "dsp/dynamics/QORCompressor.h"
#include "dsp/time/TimeProcessor.h"
#include "chain/DSP_Choice.h"
#include "chain/DSP_Options.h"
#include "params/ParameterDefinition.h"
#include "processor/ProcessorPresetTarget.h"
#include "processor/core/WholeProcessor.h"
#include "gui/context/EditorContext.h"
#include "gui/context/UiState.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

/** The main plug-in, QOR Melisna: de-esser, five modules in a user-chosen order with an
    optional extra slot, master gain, mix and bypass. */
class MainEditorConnection;

class QORBasePluginAudioProcessor : public ProcessorCore
{
protected:
    /** Built as a WholeProcessor<QORBasePluginAudioProcessor> only. */
    explicit QORBasePluginAudioProcessor (WholeKey key);

public:
    ~QORBasePluginAudioProcessor() override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
    static void addFXParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout);
    static void addExtraFXParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout);

    /** The page, history, tooltip and theme flags (stored with the state). */
    Gui::UiState& getUiState() noexcept { return uiState; }
    const Gui::UiState& getUiState() const noexcept { return uiState; }

private:
    // Editors reach the processor only through their context, built by the connection;
    // the preset target applies loaded presets; tests, benchmarks and tools look inside
    // through processor/MainProcessorInternals.h.
    friend class MainEditorConnection;
    friend class ProcessorPresetTarget;
    friend struct MainProcessorInternals;

    Fifo<juce::AudioBuffer<float>, 2> inputMeterFifo;
    Fifo<juce::AudioBuffer<float>, 2> outputMeterFifo;
    Fifo<std::vector<DSP_Options::Option>, 30> inboundOrderFifo;
    Fifo<std::vector<DSP_Options::Option>, 30> outboundOrderFifo;

    DeEsser mainDeEsser;
    DeEsser extraDeEsser;

    /** The chain order the audio thread runs. Only the audio thread touches it once
        processing has started; everyone else sends orders through submitOrder(). */
    std::vector<DSP_Options::Option> dspOrder;
    std::vector<DSP_Options::ProcessState> runningChain;

    /** Module type of the extra slot (0..4); any other value leaves the slot empty. */
    std::atomic<int> extraProcessorType{-1};

    DSP_Choice<QORCompressor> mainCompressor;
    DSP_Choice<EQ> mainEQ;
    DSP_Choice<Distortion> mainDistortion;
    DSP_Choice<TimeProcessor> mainTime;
    DSP_Choice<FXProcessor> mainFX;
    DSP_Choice<QORCompressor> extraCompressor;
    DSP_Choice<EQ> extraEQ;
    DSP_Choice<Distortion> extraDistortion;
    DSP_Choice<TimeProcessor> extraTime;
    DSP_Choice<FXProcessor> extraFX;

    std::atomic<bool> dspOrderChanged{false};
    std::atomic<bool> hasExtraProcessor{false};

    /** Page, history, tooltip and theme flags; the editors reach them through their
        context. The names below are the historical ones, kept for the state I/O. */
    Gui::UiState uiState;
    std::atomic<bool>& compUIState{uiState.mainPages.dynamics};
    std::atomic<bool>& eqUIState{uiState.mainPages.eq};
    std::atomic<bool>& distUIState{uiState.mainPages.distortion};
    std::atomic<bool>& timeUIState{uiState.mainPages.time};
    std::atomic<bool>& fxUIState{uiState.mainPages.fx};
    std::atomic<bool>& showExtraCompSimpleUI{uiState.extraPages.dynamics};
    std::atomic<bool>& showExtraEqSimpleUI{uiState.extraPages.eq};
    std::atomic<bool>& showExtraDistSimpleUI{uiState.extraPages.distortion};
    std::atomic<bool>& showExtraTimeSimpleUI{uiState.extraPages.time};
    std::atomic<bool>& showExtraFxSimpleUI{uiState.extraPages.fx};
    std::atomic<bool>& compHistoVisible{uiState.compressorHistory};
    std::atomic<bool>& extraCompHistoVisible{uiState.extraCompressorHistory};
    std::atomic<bool>& showToolTips{uiState.showToolTips};
    std::atomic<bool>& isShowingLightMode{uiState.darkTheme};

    /** The main controls' raw values, looked up once so the audio thread reads them
        without a lookup by name. */
    struct MainRawValues
    {
        std::atomic<float>* bypass = nullptr;
        std::atomic<float>* input = nullptr;
        std::atomic<float>* output = nullptr;
        std::atomic<float>* mix = nullptr;
    } mainRaw;

    ProcessorPresetTarget presetTarget{*this};

    SteadyGain inputGain, outputGain;
    // The master gains' last settings in dB: a new target (and its conversion) only on change.
    float inputGainDb = std::numeric_limits<float>::quiet_NaN(), outputGainDb = std::numeric_limits<float>::quiet_NaN();

    juce::Array<juce::RangedAudioParameter*> compressorParameterList, eqParameterList, distortionParameterList,
        timeParameterList, fxParameterList, extraCompressorParameterList, extraEqParameterList,
        extraDistortionParameterList, extraTimeParameterList, extraFxParameterList;

public:
    //==============================================================================
    /** Sends a chain order to the audio thread (message thread only). Orders that are not
        valid for the current extra slot are refused; returns whether it was taken. The
        newest order taken is the one the audio thread runs next, even when many arrive
        while no audio is processed. */
    bool submitOrder (const std::vector<DSP_Options::Option>& order, bool echoToEditor);

    /** The newest order sent to the audio thread: what a save stores. Any thread. */
    std::vector<DSP_Options::Option> getLatestOrder() const;

    /** The longest order the chain accepts (six modules, plus "no selection" entries). */
    static constexpr size_t maxOrderLength = 12;

    /** Whether the host's transport plays, as the cassettes need it: true without a play
        head or without a position from it. Audio thread. */
    static bool isHostPlaying (juce::AudioPlayHead* playHead) noexcept;

    /** Message thread, or a host's restore: makes `type` (0..4, anything else empties it)
        the extra slot's module, preparing that module (every unit its choices may need,
        the FX's harmony voices too) first when audio may run through it; returns the
        previous type. */
    int selectExtraProcessorType (int type);

    /** Whether the extra slot's module of `type` has been prepared since the last
        prepareToPlay. Any thread; the audio thread runs a slot's module only once it is. */
    bool isExtraModulePrepared (int type) const noexcept;

    /** The latency of the modules in use (the extra slot only with a six-entry chain). */
    int calculateProcessorLatency (bool includeExtraSlot) const noexcept;

    /** What an editor of this plug-in may read and do: parameters, both ID sets, UI
        state, the readings of the main chain and the extra tab, the chain order and the
        preset manager. Message thread; valid while the processor lives. */
    Gui::EditorContext createEditorContext();

private:
    // Wiring: fill a module's parameter list and push the current values into its DSP object.
    void connectCompressorParameters();
    void connectEQParameters();
    void connectDeEsserParameters();
    void connectDistortionParameters();
    void connectTimeParameters();
    void connectFXParameters();
    void connectExtraDeEsserParameters();
    void connectExtraCompressorParameters();
    void connectExtraEQParameters();
    void connectExtraDistortionParameters();
    void connectExtraTimeParameters();
    void connectExtraFXParameters();

    void prepareProcessor (const juce::dsp::ProcessSpec& spec) override;
    void processBus (juce::AudioBuffer<float>& bus) noexcept override;
    void processBusBypassed (juce::AudioBuffer<float>& bus) noexcept override;
    void handOver (const juce::String& parameterID, float newValue) override;
    void settingMade (const juce::String& parameterID) override;
    juce::AudioProcessorEditor* makeEditor() override;

    void pullNewOrder() noexcept;
    void rebuildRunningChain() noexcept;
    void processChunk (juce::AudioBuffer<float>& bus, int start, int numSamples, int latency) noexcept;
    void processDryOnly (juce::AudioBuffer<float>& bus, int latency) noexcept;
    void delayDry (const juce::AudioBuffer<float>& source, int start, int numSamples, int numChannels, int latency,
                   bool readBack = true) noexcept;
    void registerListeners();
    void connectAll (bool constructorOrder);
    float rawValue (const juce::String& id) const;
    void appendOnce (juce::Array<juce::RangedAudioParameter*>& list, const juce::String& id);

    using Rows = std::initializer_list<const Params::ParameterRow*>;
    /** One module's wiring for the main chain or the extra tab: appends the parameters
        of the rows in listOrder to the list, then hands the current value of each row in
        applyOrder to `apply`. Rows are named in the typed set, never counted. */
    void wireModule (juce::Array<juce::RangedAudioParameter*>& list, Rows listOrder, Rows applyOrder, bool extra,
                     const std::function<void (const juce::String&, float)>& apply);
    void wireCompressor (bool extra);
    void wireDeEsser (bool extra);
    void wireEQ (bool extra);
    void wireDistortion (bool extra);
    void wireTime (bool extra);
    void wireFX (bool extra);
    juce::AudioParameterChoice* choiceParameter (const juce::String& id) const;
    void publishLatestOrder (const std::vector<DSP_Options::Option>& order) noexcept;
    /** A restored state's order, from any thread but the audio thread: validated as
        submitOrder does, then run from the next block on; returns whether it was taken. */
    bool restoreOrder (const std::vector<DSP_Options::Option>& order);

    /** The dry input, per channel a ring the latency-aligned dry signal is read from. */
    juce::AudioBuffer<float> dryRing;
    int dryRingMask = 0, dryRingWrite = 0;
    juce::AudioBuffer<float> dryCopy;    // untouched input: the extra de-esser's key
    juce::AudioBuffer<float> delayedDry; // input delayed by the latency: the mix's dry side
    int runningChainLength = 0;
    // What the running chain was last built from: it is rebuilt only when an order
    // arrived, the extra slot's type changed or prepare resized it.
    bool runningChainStale = true;
    int runningChainExtraType = -1;
    std::size_t runningChainSize = 0;
    juce::LinearSmoothedValue<float> wetProportion;
    std::atomic<std::uint64_t> latestOrderPacked{0};
    std::atomic<bool> orderQueueOverflowed{false};
    /** What the state frame saves beside the parameters, in the order it is written, and
        how a loaded tree is applied. */
    void addStateProperties();
    void restoreChainFrom (const juce::ValueTree& tree);
    /** The style voicing of the main and the extra-tab EQ. */
    std::unique_ptr<EqStyleVoicing> eqVoicing[2];
    std::unique_ptr<MainEditorConnection> editorConnection;

    /** What prepareToPlay was last given; the extra slot's modules prepare with it. */
    std::optional<juce::dsp::ProcessSpec> preparedSpec;
    std::array<std::atomic<bool>, 5> extraModulePrepared{};
    /** Serialises prepareToPlay and the extra slot's preparation (hosts may prepare on
        another thread than the message thread). Never taken on the audio thread. */
    std::recursive_mutex preparation;
    juce::dsp::ProcessorBase& extraModule (int type) noexcept;
    void prepareExtraModule (int type);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QORBasePluginAudioProcessor)
};
