#include "processor/PluginProcessor.h"

#include "params/EffectValueRows.h"

#include "processor/MainEditorConnection.h"
#include "gui/editors/QORBasePluginAudioProcessorEditor.h"

#include "params/EqStyleMacros.h"
#include "params/JudgedFloatParameter.h"
#include "params/ParameterDefinition.h"

namespace
{
Params::Variant variantOf (bool extra) noexcept
{
    return extra ? Params::Variant::extra : Params::Variant::main;
}

constexpr int orderBitsPerEntry = 3;
constexpr std::uint64_t orderEntryMask = (1u << orderBitsPerEntry) - 1;

// Orders are at most twelve entries of 0..6 after validation, so one 64-bit word holds
// a whole order (length in the low four bits, then three bits per entry).
std::uint64_t packOrder (const std::vector<DSP_Options::Option>& order) noexcept
{
    std::uint64_t packed = static_cast<std::uint64_t> (order.size()) & 0xf;
    for (size_t i = 0; i < order.size(); ++i)
        packed |= (static_cast<std::uint64_t> (order[i]) & orderEntryMask) << (4 + orderBitsPerEntry * i);
    return packed;
}

// Writes into `order` without allocating when it has room for twelve entries.
void unpackOrderInto (std::uint64_t packed, std::vector<DSP_Options::Option>& order) noexcept
{
    order.resize (static_cast<size_t> (packed & 0xf));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<DSP_Options::Option> ((packed >> (4 + orderBitsPerEntry * i)) & orderEntryMask);
}

std::vector<DSP_Options::Option> unpackOrder (std::uint64_t packed)
{
    std::vector<DSP_Options::Option> order;
    order.reserve (12);
    unpackOrderInto (packed, order);
    return order;
}

// Enough for every module's latency at 192 kHz with room to spare.
constexpr int maxDryDelaySamples = 16384;
} // namespace

//==============================================================================
QORBasePluginAudioProcessor::QORBasePluginAudioProcessor (WholeKey key)
    : ProcessorCore (key, "QOR Melisna", createParameterLayout(), true)
{
    dspOrder.reserve (maxOrderLength);
    runningChain.reserve (maxOrderLength);

    // The audio thread pushes orders into the outbound queue: give every slot room for
    // the longest order now, so copying one in never allocates there.
    {
        const std::vector<DSP_Options::Option> longest (maxOrderLength, DSP_Options::noSelection);
        std::vector<DSP_Options::Option> sink;
        for (int round = 0; round < 2; ++round)
        {
            while (outboundOrderFifo.push (longest))
            {
            }
            while (outboundOrderFifo.pull (sink))
            {
            }
        }
    }

    // The meters' queues get their storage once, for any block a host may bring: an editor
    // reads them while a host prepares on a thread of its own.
    for (auto* meter : {&inputMeterFifo, &outputMeterFifo})
        meter->prepare (2, 0);

    const auto initialOrder = DSP_Options::defaultOrder();
    dspOrder.assign (initialOrder.begin(), initialOrder.end()); // keeps the reserved room
    publishLatestOrder (dspOrder);
    outboundOrderFifo.push (dspOrder);

    makePresetManager (presetTarget, Service::PresetProduct::mainPlugin());

    mainRaw = {
        apvts.getRawParameterValue (MainParamIDs::mainBypass), apvts.getRawParameterValue (MainParamIDs::mainInput),
        apvts.getRawParameterValue (MainParamIDs::mainOutput), apvts.getRawParameterValue (MainParamIDs::mainMix)};
    jassert (mainRaw.bypass != nullptr && mainRaw.input != nullptr && mainRaw.output != nullptr &&
             mainRaw.mix != nullptr);

    for (const bool extra : {false, true})
    {
        auto& eq = extra ? extraEQ.dsp : mainEQ.dsp;
        const auto ids = Params::idsOf (Params::sets.eq, variantOf (extra));
        EqStyleMacros::install (parameterSync, apvts, ids, extra ? showExtraEqSimpleUI : eqUIState);
        auto& voicing = eqVoicing[extra ? 1 : 0];
        voicing = std::make_unique<EqStyleVoicing> (
            apvts, extra ? "extraEqStyleVoiced" : "eqStyleVoiced", ids.style,
            [&eq] { return eq.styleHandedOver.load(); }, [&eq] (bool voiced) { eq.setStyleVoiced (voiced); });
        stateFrame.addExtra (voicing->savedState());
        ReverbTypeMacro::install (parameterSync, Params::idsOf (Params::sets.time, variantOf (extra)),
                                  &QORReverb::knobsOf);
    }
    // The editor's write-backs: the tab it corrects, and each distortion's linked output.
    parameterSync.watch ("Selected Tab");
    for (const bool extra : {false, true})
        parameterSync.watch (Params::sets.distortion.output.id (variantOf (extra)));
    addStateProperties();

    connectAll (true);
    registerListeners();
    editorConnection = std::make_unique<MainEditorConnection> (*this);
}

Gui::EditorContext QORBasePluginAudioProcessor::createEditorContext()
{
    return editorConnection->context();
}

QORBasePluginAudioProcessor::~QORBasePluginAudioProcessor()
{
    for (auto& voicing : eqVoicing)
        voicing.reset();
}

void QORBasePluginAudioProcessor::registerListeners()
{
    // Every module parameter of the chain and of the extra tab; the master parameters are
    // read by the audio callback itself.
    for (const auto* list : {&compressorParameterList, &eqParameterList, &distortionParameterList, &timeParameterList,
                             &fxParameterList, &extraCompressorParameterList, &extraEqParameterList,
                             &extraDistortionParameterList, &extraTimeParameterList, &extraFxParameterList})
        for (auto* p : *list)
            apvts.addParameterListener (p->getParameterID(), this);
}

void QORBasePluginAudioProcessor::connectAll (bool constructorOrder)
{
    if (constructorOrder)
    {
        connectCompressorParameters();
        connectEQParameters();
        connectDeEsserParameters();
    }
    else
    {
        connectDeEsserParameters();
        connectCompressorParameters();
        connectEQParameters();
    }
    connectDistortionParameters();
    connectTimeParameters();
    connectFXParameters();
    connectExtraDeEsserParameters();
    connectExtraCompressorParameters();
    connectExtraEQParameters();
    connectExtraDistortionParameters();
    connectExtraTimeParameters();
    connectExtraFXParameters();
}

float QORBasePluginAudioProcessor::rawValue (const juce::String& id) const
{
    if (auto* value = apvts.getRawParameterValue (id))
        return value->load();
    jassertfalse;
    return 0.0f;
}

void QORBasePluginAudioProcessor::appendOnce (juce::Array<juce::RangedAudioParameter*>& list, const juce::String& id)
{
    if (auto* p = apvts.getParameter (id))
        list.addIfNotAlreadyThere (p);
}

void QORBasePluginAudioProcessor::wireModule (juce::Array<juce::RangedAudioParameter*>& list, Rows listOrder,
                                              Rows applyOrder, bool extra,
                                              const std::function<void (const juce::String&, float)>& apply)
{
    const auto variant = extra ? Params::Variant::extra : Params::Variant::main;
    for (const auto* row : listOrder)
        appendOnce (list, row->id (variant));
    for (const auto* row : applyOrder)
    {
        const juce::String id = row->id (variant);
        apply (id, rawValue (id));
    }
}

juce::AudioParameterChoice* QORBasePluginAudioProcessor::choiceParameter (const juce::String& id) const
{
    return dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (id));
}

//==============================================================================
juce::AudioProcessorValueTreeState::ParameterLayout QORBasePluginAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    auto master = std::make_unique<juce::AudioProcessorParameterGroup> ("mainParameters", "Main Parameters", "|");
    master->addChild (
        std::make_unique<juce::AudioParameterInt> (juce::ParameterID{"Selected Tab", 1}, "Selected Tab", 0, 5, 0));
    master->addChild (std::make_unique<juce::AudioParameterBool> (juce::ParameterID{MainParamIDs::mainBypass, 1},
                                                                  "Master Bypass", false));
    const juce::NormalisableRange<float> gainRange (-24.0f, 24.0f, 0.01f, 1.0f);
    master->addChild (std::make_unique<Params::JudgedFloatParameter> (juce::ParameterID{MainParamIDs::mainInput, 1},
                                                                      "Master Input", gainRange, 0.0f));
    master->addChild (std::make_unique<Params::JudgedFloatParameter> (juce::ParameterID{MainParamIDs::mainOutput, 1},
                                                                      "Master Output", gainRange, 0.0f));
    master->addChild (std::make_unique<Params::JudgedFloatParameter> (
        juce::ParameterID{MainParamIDs::mainMix, 1}, "Master Mix",
        juce::NormalisableRange<float> (0.0f, 100.0f, 0.01f, 1.0f), 100.0f));
    layout.add (std::move (master));

    layout.add (makeParameterGroup ("deEsser", "DeEsser", ParameterRows::deEsser(), false));
    layout.add (makeParameterGroup ("compressor", "Compressor", ParameterRows::compressor(), false));
    layout.add (makeParameterGroup ("eq", "EQ", ParameterRows::eq(), false));
    layout.add (makeParameterGroup ("dist", "Distortion", ParameterRows::distortion(), false));
    layout.add (makeParameterGroup ("timeParameters", "Time Parameters", ParameterRows::time(), false));
    addFXParameters (layout);
    layout.add (makeParameterGroup ("ExtraTabdeEsser", "Extra Tab DeEsser", ParameterRows::deEsser(), true));
    layout.add (makeParameterGroup ("extraTabCompressor", "Extra Tab Compressor", ParameterRows::compressor(), true));
    layout.add (makeParameterGroup ("extraTabEq", "Extra Tab EQ", ParameterRows::eq(), true));
    layout.add (makeParameterGroup ("extraTabDist", "Extra Tab Distortion", ParameterRows::distortion(), true));
    layout.add (
        makeParameterGroup ("extraTabtimeParameters", "Extra Tab Time Parameters", ParameterRows::time(), true));
    addExtraFXParameters (layout);
    return layout;
}

void QORBasePluginAudioProcessor::addFXParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout)
{
    layout.add (makeParameterGroup ("fxParams", "FX", ParameterRows::fx(), false));
}

void QORBasePluginAudioProcessor::addExtraFXParameters (juce::AudioProcessorValueTreeState::ParameterLayout& layout)
{
    layout.add (makeParameterGroup ("extraFxParams", "Extra FX", ParameterRows::fx(), true));
}

//==============================================================================
bool QORBasePluginAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return isMonoOrStereo (layouts, true);
}

juce::AudioProcessorEditor* QORBasePluginAudioProcessor::makeEditor()
{
    return new QORBasePluginAudioProcessorEditor (*this, createEditorContext());
}

void QORBasePluginAudioProcessor::settingMade (const juce::String& parameterID)
{
    for (const bool extra : {false, true})
        if (parameterID == Params::sets.eq.style.id (variantOf (extra)))
            eqVoicing[extra ? 1 : 0]->styleSet();
}

void QORBasePluginAudioProcessor::handOver (const juce::String& parameterID, float newValue)
{
    // Every object hears every change and acts only on the IDs of its own set; each one
    // hands the value over to the audio thread itself.
    using Params::Variant;
    Params::handOverTo (mainCompressor.dsp, Params::compressorValues, parameterID, Variant::main, newValue);
    Params::handOverTo (mainTime.dsp, Params::timeValues, parameterID, Variant::main, newValue);
    Params::handOverTo (mainDeEsser, Params::deEsserValues, parameterID, Variant::main, newValue);
    Params::handOverTo (mainDistortion.dsp, Params::distortionValues, parameterID, Variant::main, newValue);
    Params::handOverTo (mainFX.dsp, Params::fxValues, parameterID, Variant::main, newValue);
    Params::handOverTo (mainEQ.dsp, Params::eqValues, parameterID, Variant::main, newValue);
    Params::handOverTo (extraDeEsser, Params::deEsserValues, parameterID, Variant::extra, newValue);
    Params::handOverTo (extraCompressor.dsp, Params::compressorValues, parameterID, Variant::extra, newValue);
    Params::handOverTo (extraEQ.dsp, Params::eqValues, parameterID, Variant::extra, newValue);
    Params::handOverTo (extraDistortion.dsp, Params::distortionValues, parameterID, Variant::extra, newValue);
    Params::handOverTo (extraTime.dsp, Params::timeValues, parameterID, Variant::extra, newValue);
    Params::handOverTo (extraFX.dsp, Params::fxValues, parameterID, Variant::extra, newValue);
}

//==============================================================================
void QORBasePluginAudioProcessor::prepareProcessor (const juce::dsp::ProcessSpec& spec)
{
    const int maxBlockSize = static_cast<int> (spec.maximumBlockSize);
    const int numChannels = static_cast<int> (spec.numChannels);
    inputGain.prepare (spec);
    outputGain.prepare (spec);

    const int dryRingSize = juce::nextPowerOfTwo (maxDryDelaySamples + maxBlockSize + 1);
    dryRing.setSize (numChannels, dryRingSize, false, true, false);
    dryRing.clear();
    dryRingMask = dryRingSize - 1;
    dryRingWrite = 0;
    const int copyChannels = juce::jmax (numChannels, getTotalNumInputChannels());
    dryCopy.setSize (copyChannels, maxBlockSize, false, true, false);
    delayedDry.setSize (numChannels, maxBlockSize, false, true, false);
    wetProportion.reset (spec.sampleRate, 0.05);
    wetProportion.setCurrentAndTargetValue (juce::jlimit (0.0f, 1.0f, rawValue (MainParamIDs::mainMix) / 100.0f));

    const std::scoped_lock lock (preparation);
    preparedSpec = spec;
    mainDeEsser.prepare (spec);
    extraDeEsser.prepare (spec);
    for (auto* module : std::initializer_list<juce::dsp::ProcessorBase*>{&mainCompressor, &mainEQ, &mainDistortion,
                                                                         &mainTime, &mainFX})
    {
        module->prepare (spec);
        module->reset();
    }
    // The extra slot's modules hold memory only once the slot may run them: the one in
    // the slot now, the others when they are chosen (selectExtraProcessorType).
    const int extraType = extraProcessorType.load();
    for (int type = 0; type < 5; ++type)
    {
        extraModulePrepared[static_cast<size_t> (type)] = false;
        if (type == extraType)
            prepareExtraModule (type);
    }
    mainTime.dsp.reverb.setInputChannels (getTotalNumInputChannels());
    extraTime.dsp.reverb.setInputChannels (getTotalNumInputChannels());

    connectAll (false);

    // The order sized here is the one the audio thread runs; capacity was reserved at
    // construction, so later orders never allocate.
    runningChain.resize (dspOrder.size());
    runningChainStale = true;

    settleLatency (calculateProcessorLatency (true));
}

juce::dsp::ProcessorBase& QORBasePluginAudioProcessor::extraModule (int type) noexcept
{
    switch (type)
    {
    case 0:
        return extraCompressor;
    case 1:
        return extraEQ;
    case 2:
        return extraDistortion;
    case 3:
        return extraTime;
    default:
        return extraFX;
    }
}

void QORBasePluginAudioProcessor::prepareExtraModule (int type)
{
    // Called with the preparation lock held, for a module the audio thread does not run:
    // it runs a slot's module only once that is marked prepared.
    if (! preparedSpec.has_value() || type < 0 || type > 4 || extraModulePrepared[static_cast<size_t> (type)].load())
        return;

    auto& module = extraModule (type);
    module.prepare (*preparedSpec);
    module.reset();
    switch (type)
    {
    case 0:
        connectExtraCompressorParameters();
        break;
    case 1:
        connectExtraEQParameters();
        break;
    case 2:
        connectExtraDistortionParameters();
        break;
    case 3:
        extraTime.dsp.reverb.setInputChannels (getTotalNumInputChannels());
        connectExtraTimeParameters();
        break;
    default:
        connectExtraFXParameters();
        break;
    }
    extraModulePrepared[static_cast<size_t> (type)].store (true, std::memory_order_release);
}

bool QORBasePluginAudioProcessor::isExtraModulePrepared (int type) const noexcept
{
    return type >= 0 && type <= 4 && extraModulePrepared[static_cast<size_t> (type)].load();
}

int QORBasePluginAudioProcessor::selectExtraProcessorType (int type)
{
    type = type >= 0 && type <= 4 ? type : -1;
    {
        const std::scoped_lock lock (preparation);
        prepareExtraModule (type);
    }
    return extraProcessorType.exchange (type);
}

//==============================================================================
bool QORBasePluginAudioProcessor::submitOrder (const std::vector<DSP_Options::Option>& order, bool echoToEditor)
{
    const int type = extraProcessorType.load();
    if (order.size() > maxOrderLength || ! DSP_Options::isValidOrder (order, type >= 0 && type <= 4))
        return false;

    // The newest order always wins: when the queue is full (no blocks processed for a
    // while) the audio thread takes the published copy instead.
    publishLatestOrder (order);
    if (! inboundOrderFifo.push (order))
        orderQueueOverflowed = true;

    if (echoToEditor)
        dspOrderChanged = true;
    return true;
}

bool QORBasePluginAudioProcessor::restoreOrder (const std::vector<DSP_Options::Option>& order)
{
    // A restore may run on a host's thread while the editor sends orders: the editor's queue
    // has one producer, so a restored order goes as the published copy alone, which the
    // audio thread takes at its next block (and echoes to the editor) over anything queued.
    const int type = extraProcessorType.load();
    if (order.size() > maxOrderLength || ! DSP_Options::isValidOrder (order, type >= 0 && type <= 4))
        return false;
    publishLatestOrder (order);
    orderQueueOverflowed = true;
    dspOrderChanged = true;
    return true;
}

void QORBasePluginAudioProcessor::publishLatestOrder (const std::vector<DSP_Options::Option>& order) noexcept
{
    latestOrderPacked.store (packOrder (order));
}

std::vector<DSP_Options::Option> QORBasePluginAudioProcessor::getLatestOrder() const
{
    return unpackOrder (latestOrderPacked.load());
}

void QORBasePluginAudioProcessor::pullNewOrder() noexcept
{
    // Take the echo request before draining: submitOrder queues its order before it sets
    // the flag, so an order whose flag is seen here is also among those drained below,
    // and the echo never carries the order it replaced.
    const bool echoRequested = dspOrderChanged.exchange (false);

    // Keep only the newest order. Orders were validated before they were sent and both
    // vectors have room for the longest one, so nothing allocates here.
    bool pulledAny = false;
    while (inboundOrderFifo.pull (dspOrder))
        pulledAny = true;

    if (orderQueueOverflowed.exchange (false))
    {
        unpackOrderInto (latestOrderPacked.load(), dspOrder);
        pulledAny = true;
    }

    if (pulledAny && dspOrder.size() <= maxOrderLength)
        runningChain.resize (dspOrder.size());
    if (pulledAny)
        runningChainStale = true;

    if (echoRequested)
        outboundOrderFifo.push (dspOrder);
}

void QORBasePluginAudioProcessor::rebuildRunningChain() noexcept
{
    const int extraType = extraProcessorType.load();
    if (! runningChainStale && extraType == runningChainExtraType && runningChain.size() == runningChainSize)
        return;
    juce::dsp::ProcessorBase* const mainModules[] = {&mainCompressor, &mainEQ, &mainDistortion, &mainTime, &mainFX};
    juce::dsp::ProcessorBase* const extraModules[] = {&extraCompressor, &extraEQ, &extraDistortion, &extraTime,
                                                      &extraFX};
    runningChainStale = false;
    runningChainExtraType = extraType;
    runningChainSize = runningChain.size();

    for (auto& entry : runningChain)
        entry = {};

    runningChainLength = static_cast<int> (std::min (runningChain.size(), dspOrder.size()));
    for (int i = 0; i < runningChainLength; ++i)
    {
        const auto option = static_cast<int> (dspOrder[static_cast<size_t> (i)]);
        if (option >= 0 && option <= 4)
            runningChain[static_cast<size_t> (i)] = {mainModules[option], false};
        else if (option == DSP_Options::extraModule)
            runningChain[static_cast<size_t> (i)] = isExtraModulePrepared (extraType)
                                                        ? DSP_Options::ProcessState{extraModules[extraType], false}
                                                        : DSP_Options::ProcessState{nullptr, true};
    }
}

int QORBasePluginAudioProcessor::calculateProcessorLatency (bool includeExtraSlot) const noexcept
{
    // Only three modules delay their output: the distortion (its oversampler, or the tape's
    // mean delay), the amplifier's impulse response and the look-ahead compressor. Their
    // position in the chain does not matter.
    const auto fxLatency = [] (const FXProcessor& fx) noexcept
    {
        const bool amplifierSelected = fx.getChosenModel() == FXModel::amplifier;
        return ! fx.bypassed.load() && amplifierSelected ? fx.latencySamples : 0;
    };

    int latency = 0;
    latency += mainDistortion.dsp.getLatencyInSamples();
    latency += fxLatency (mainFX.dsp);
    const auto compressorLatency = [] (const QORCompressor& comp) noexcept
    { return comp.isBypassed() ? 0 : comp.getLatencySamples(); };
    latency += compressorLatency (mainCompressor.dsp);

    if (includeExtraSlot && runningChain.size() == 6 && isExtraModulePrepared (extraProcessorType.load()))
    {
        switch (extraProcessorType.load())
        {
        case 4:
            latency += fxLatency (extraFX.dsp);
            break;
        case 2:
            latency += extraDistortion.dsp.getLatencyInSamples();
            break;
        case 0:
            latency += compressorLatency (extraCompressor.dsp);
            break;
        default:
            break;
        }
    }
    return juce::jlimit (0, maxDryDelaySamples - 1, latency);
}

bool QORBasePluginAudioProcessor::isHostPlaying (juce::AudioPlayHead* playHead) noexcept
{
    if (playHead == nullptr)
        return true;
    const auto position = playHead->getPosition();
    return ! position.hasValue() || position->getIsPlaying();
}

void QORBasePluginAudioProcessor::delayDry (const juce::AudioBuffer<float>& source, int start, int numSamples,
                                            int numChannels, int latency, bool readBack) noexcept
{
    // The block goes into the ring, then the same span `latency` samples back comes out:
    // a whole-sample delay, copied in at most two pieces each way. Without readBack only
    // the history is kept.
    const int size = dryRingMask + 1;
    const int n = juce::jmin (numSamples, delayedDry.getNumSamples(), size);
    const int delay = juce::jlimit (0, maxDryDelaySamples - 1, latency);
    const int channels = juce::jmin (numChannels, dryRing.getNumChannels(), delayedDry.getNumChannels());
    const int writeFirst = juce::jmin (n, size - dryRingWrite);
    const int readStart = (dryRingWrite - delay) & dryRingMask;
    const int readFirst = juce::jmin (n, size - readStart);
    for (int c = 0; c < channels; ++c)
    {
        const auto* in = source.getReadPointer (c, start);
        auto* ring = dryRing.getWritePointer (c);
        std::copy (in, in + writeFirst, ring + dryRingWrite);
        std::copy (in + writeFirst, in + n, ring);
        if (! readBack)
            continue;
        auto* out = delayedDry.getWritePointer (c);
        std::copy (ring + readStart, ring + readStart + readFirst, out);
        std::copy (ring, ring + (n - readFirst), out + readFirst);
    }
    dryRingWrite = (dryRingWrite + n) & dryRingMask;
}

void QORBasePluginAudioProcessor::processBus (juce::AudioBuffer<float>& bus) noexcept
{
    if (const float db = mainRaw.input->load(); db != inputGainDb)
    {
        inputGainDb = db;
        inputGain.setGainDecibels (db);
    }
    inputGain.setRampDurationSeconds (0.01);
    if (const float db = mainRaw.output->load(); db != outputGainDb)
    {
        outputGainDb = db;
        outputGain.setGainDecibels (db);
    }
    outputGain.setRampDurationSeconds (0.01);
    wetProportion.setTargetValue (juce::jlimit (0.0f, 1.0f, mainRaw.mix->load() / 100.0f));

    auto* hostPlayHead = getPlayHead();
    mainTime.dsp.delay.SyncDelayToBPM (hostPlayHead);
    if (isExtraModulePrepared (3))
        extraTime.dsp.delay.SyncDelayToBPM (hostPlayHead);

    // The cassettes add their tape hiss only while the host plays. A host that tells us
    // nothing about its transport counts as playing, as a live input would.
    const bool hostPlaying = isHostPlaying (hostPlayHead);
    mainFX.dsp.cassette.loopPlayer.hostIsPlaying.store (hostPlaying);
    extraFX.dsp.cassette.loopPlayer.hostIsPlaying.store (hostPlaying);

    pullNewOrder();
    rebuildRunningChain();

    if (mainRaw.bypass->load() >= 0.5f)
    {
        // Bypassed audio stays aligned with the latency the host compensates for.
        processDryOnly (bus, latencyInSamples.load());
        return;
    }

    const int latency = calculateProcessorLatency (true);
    latencyFound (latency);

    frame.forEachPiece (bus.getNumSamples(),
                        [this, &bus, latency] (int start, int length) { processChunk (bus, start, length, latency); });
}

void QORBasePluginAudioProcessor::processChunk (juce::AudioBuffer<float>& bus, int start, int numSamples,
                                                int latency) noexcept
{
    const int nOut = bus.getNumChannels();
    // Fully wet and steady, the output is the chain's alone: the delayed dry signal is
    // not read, only its history kept for when the mix moves.
    const bool fullyWet = ! wetProportion.isSmoothing() && wetProportion.getTargetValue() == 1.0f;
    for (int c = 0; c < juce::jmin (nOut, dryCopy.getNumChannels()); ++c)
        dryCopy.copyFrom (c, 0, bus, c, start, numSamples);
    delayDry (bus, start, numSamples, nOut, latency, ! fullyWet);

    juce::AudioBuffer<float> chunk (bus.getArrayOfWritePointers(), nOut, start, numSamples);
    juce::dsp::AudioBlock<float> block (chunk);
    juce::dsp::ProcessContextReplacing<float> context (block);

    inputGain.process (context);
    inputMeterFifo.push (chunk);

    mainDeEsser.process (chunk, chunk);

    for (int i = 0; i < runningChainLength && i < static_cast<int> (runningChain.size()); ++i)
    {
        const auto& entry = runningChain[static_cast<size_t> (i)];
        if (entry.module == nullptr)
            continue;
        const bool wasBypassed = context.isBypassed;
        context.isBypassed = entry.bypassed;
        // A module gone wrong leaves nothing non-finite for those after it, and starts afresh.
        NonFinite::processContained (*entry.module, context);
        context.isBypassed = wasBypassed;
    }

    juce::AudioBuffer<float> key (dryCopy.getArrayOfWritePointers(), nOut, numSamples);
    extraDeEsser.process (chunk, key);

    outputGain.process (context);
    // A module gone wrong must not reach the host, nor the mix below.
    NonFinite::silence (chunk, 0, numSamples, nOut);

    // Linear dry/wet rule against the latency-aligned dry signal; fully wet and steady,
    // the wet signal is the output as it stands.
    for (int i = 0; i < (fullyWet ? 0 : numSamples); ++i)
    {
        const float wet = wetProportion.getNextValue();
        for (int c = 0; c < nOut; ++c)
        {
            auto* out = chunk.getWritePointer (c);
            out[i] = out[i] * wet + delayedDry.getSample (c, i) * (1.0f - wet);
        }
    }

    outputMeterFifo.push (chunk);
}

void QORBasePluginAudioProcessor::processDryOnly (juce::AudioBuffer<float>& bus, int latency) noexcept
{
    const int nOut = bus.getNumChannels();
    frame.forEachPiece (bus.getNumSamples(),
                        [this, &bus, nOut, latency] (int start, int n)
                        {
                            delayDry (bus, start, n, nOut, latency);
                            for (int c = 0; c < nOut; ++c)
                                bus.copyFrom (c, start, delayedDry, c, 0, n);
                        });
}

void QORBasePluginAudioProcessor::processBusBypassed (juce::AudioBuffer<float>& bus) noexcept
{
    // The host's bypass reports the main chain's latency and delays the audio by it, so
    // switching bypass never makes the audio jump.
    const int latency = calculateProcessorLatency (false);
    latencyFound (latency);
    processDryOnly (bus, latency);
}

//==============================================================================
namespace StateKeys
{
const juce::Identifier dspOrder{"dspOrder"}, compUIState{"compUIState"}, eqUIState{"eqUIState"},
    distUIState{"distUIState"}, timeUIState{"timeUIState"}, fxUIState{"fxUIState"},
    compHistoVisible{"compHistoVisible"}, showToolTips{"showToolTips"}, revDecayValue{"revDecayValue"},
    revDiffussionValue{"revDiffussionValue"}, revRoomSizeValue{"revRoomSizeValue"}, revDampingValue{"revDampingValue"},
    extraProcessorType{"extraProcessorType"}, hasExtraProcessor{"hasExtraProcessor"},
    extraCompHistoVisible{"extraCompHistoVisible"}, showExtraCompSimpleUI{"showExtraCompSimpleUI"},
    showExtraEqSimpleUI{"showExtraEqSimpleUI"}, showExtraDistSimpleUI{"showExtraDistSimpleUI"},
    showExtraTimeSimpleUI{"showExtraTimeSimpleUI"}, showExtraFxSimpleUI{"showExtraFxSimpleUI"},
    extraRevDecayValue{"extraRevDecayValue"}, extraRevDiffussionValue{"extraRevDiffussionValue"},
    extraRevRoomSizeValue{"extraRevRoomSizeValue"}, extraRevDampingValue{"extraRevDampingValue"},
    isShowingLightMode{"isShowingLightMode"};
} // namespace StateKeys

void QORBasePluginAudioProcessor::addStateProperties()
{
    namespace K = StateKeys;
    const auto reverbValue = [] (const std::atomic<float>& value)
    { return [&value] { return juce::var (static_cast<double> (value.load())); }; };
    const auto& mainReverb = mainTime.dsp.reverb;
    const auto& extraReverb = extraTime.dsp.reverb;

    // The order is the one states have always been written in (after the chain order).
    auto& p = stateFrame.properties();
    p.addFlag (K::compUIState, compUIState);
    p.addFlag (K::eqUIState, eqUIState);
    p.addFlag (K::distUIState, distUIState);
    p.addFlag (K::timeUIState, timeUIState);
    p.addFlag (K::fxUIState, fxUIState);
    p.addFlag (K::compHistoVisible, compHistoVisible);
    p.addFlag (K::showToolTips, showToolTips);
    p.addValue (K::revDecayValue, reverbValue (mainReverb.decayValue));
    p.addValue (K::revDiffussionValue, reverbValue (mainReverb.diffusionValue));
    p.addValue (K::revRoomSizeValue, reverbValue (mainReverb.roomSizeValue));
    p.addValue (K::revDampingValue, reverbValue (mainReverb.dampingValue));
    p.addValue (K::extraProcessorType, [this] { return juce::var (extraProcessorType.load()); });
    p.addValue (K::hasExtraProcessor, [this] { return juce::var (hasExtraProcessor.load()); });
    p.addFlag (K::extraCompHistoVisible, extraCompHistoVisible);
    p.addFlag (K::showExtraCompSimpleUI, showExtraCompSimpleUI);
    p.addFlag (K::showExtraEqSimpleUI, showExtraEqSimpleUI);
    p.addFlag (K::showExtraDistSimpleUI, showExtraDistSimpleUI);
    p.addFlag (K::showExtraTimeSimpleUI, showExtraTimeSimpleUI);
    p.addFlag (K::showExtraFxSimpleUI, showExtraFxSimpleUI);
    p.addValue (K::extraRevDecayValue, reverbValue (extraReverb.decayValue));
    p.addValue (K::extraRevDiffussionValue, reverbValue (extraReverb.diffusionValue));
    p.addValue (K::extraRevRoomSizeValue, reverbValue (extraReverb.roomSizeValue));
    p.addValue (K::extraRevDampingValue, reverbValue (extraReverb.dampingValue));
    p.addFlag (K::isShowingLightMode, isShowingLightMode);

    // Older states kept what each reverb ran beside its knobs: that is what the knob ran.
    for (const bool extra : {false, true})
    {
        const auto variant = variantOf (extra);
        const auto& r = Params::sets.time;
        stateFrame.addLegacyParameterValue (extra ? K::extraRevDecayValue : K::revDecayValue,
                                            r.reverbDecay.id (variant));
        stateFrame.addLegacyParameterValue (extra ? K::extraRevDiffussionValue : K::revDiffussionValue,
                                            r.reverbDiffusion.id (variant));
        stateFrame.addLegacyParameterValue (extra ? K::extraRevRoomSizeValue : K::revRoomSizeValue,
                                            r.reverbRoomSize.id (variant));
        stateFrame.addLegacyParameterValue (extra ? K::extraRevDampingValue : K::revDampingValue,
                                            r.reverbDamping.id (variant));
    }

    stateFrame.setOwnerSteps (
        [this] (juce::ValueTree& state)
        {
            const auto order = getLatestOrder();
            state.setProperty (K::dspOrder, juce::VariantConverter<std::vector<DSP_Options::Option>>::toVar (order),
                               nullptr);
            hasExtraProcessor = std::find (order.begin(), order.end(), DSP_Options::extraModule) != order.end();
        },
        [this] (const juce::ValueTree& tree) { restoreChainFrom (tree); });
}

void QORBasePluginAudioProcessor::restoreChainFrom (const juce::ValueTree& tree)
{
    if (tree.hasProperty (StateKeys::extraProcessorType))
    {
        selectExtraProcessorType (static_cast<int> (tree.getProperty (StateKeys::extraProcessorType)));
    }

    if (tree.hasProperty (StateKeys::dspOrder))
    {
        auto order =
            juce::VariantConverter<std::vector<DSP_Options::Option>>::fromVar (tree.getProperty (StateKeys::dspOrder));

        const bool wantsExtra = static_cast<bool> (tree.getProperty (StateKeys::hasExtraProcessor, false));
        if (wantsExtra && std::find (order.begin(), order.end(), DSP_Options::extraModule) == order.end() &&
            order.size() < maxOrderLength)
        {
            const auto firstEmpty = std::find (order.begin(), order.end(), DSP_Options::noSelection);
            order.insert (firstEmpty, DSP_Options::extraModule);
        }

        // An order this chain cannot run (unknown entries, duplicates, an extra slot
        // without a module) falls back to the default; the rest of the state still loads.
        if (! restoreOrder (order))
            restoreOrder (DSP_Options::defaultOrder());
    }
    hasExtraProcessor = static_cast<bool> (tree.getProperty (StateKeys::hasExtraProcessor, false));
}
