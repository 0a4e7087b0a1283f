#pragma once

#include "processor/PluginProcessor.h"

/** A look inside a main processor for tests, benchmarks and the render and snapshot
    tools: its effects, FIFOs, chain-order state and parameter lists. Editors never use
    it (they have their context). What a test changes here it changes behind the
    processor's back: keep to the threads the processor itself uses for each member. */
struct MainProcessorInternals
{
    explicit MainProcessorInternals (QORBasePluginAudioProcessor& p)
        : inputMeterFifo (p.inputMeterFifo)
        , outputMeterFifo (p.outputMeterFifo)
        , inboundOrderFifo (p.inboundOrderFifo)
        , outboundOrderFifo (p.outboundOrderFifo)
        , mainDeEsser (p.mainDeEsser)
        , extraDeEsser (p.extraDeEsser)
        , dspOrder (p.dspOrder)
        , extraProcessorType (p.extraProcessorType)
        , dspOrderChanged (p.dspOrderChanged)
        , hasExtraProcessor (p.hasExtraProcessor)
        , reportedLatency (p.latencyInSamples)
        , mainCompressor (p.mainCompressor)
        , mainEQ (p.mainEQ)
        , mainDistortion (p.mainDistortion)
        , mainTime (p.mainTime)
        , mainFX (p.mainFX)
        , extraCompressor (p.extraCompressor)
        , extraEQ (p.extraEQ)
        , extraDistortion (p.extraDistortion)
        , extraTime (p.extraTime)
        , extraFX (p.extraFX)
        , compressorParameterList (p.compressorParameterList)
        , eqParameterList (p.eqParameterList)
        , distortionParameterList (p.distortionParameterList)
        , timeParameterList (p.timeParameterList)
        , fxParameterList (p.fxParameterList)
        , extraCompressorParameterList (p.extraCompressorParameterList)
        , extraEqParameterList (p.extraEqParameterList)
        , extraDistortionParameterList (p.extraDistortionParameterList)
        , extraTimeParameterList (p.extraTimeParameterList)
        , extraFxParameterList (p.extraFxParameterList)
    {
    }

    using Order = std::vector<DSP_Options::Option>;
    using ParameterList = juce::Array<juce::RangedAudioParameter*>;

    Fifo<juce::AudioBuffer<float>, 2>& inputMeterFifo;
    Fifo<juce::AudioBuffer<float>, 2>& outputMeterFifo;
    Fifo<Order, 30>& inboundOrderFifo;
    Fifo<Order, 30>& outboundOrderFifo;
    DeEsser& mainDeEsser;
    DeEsser& extraDeEsser;
    /** The order the audio thread runs (audio thread, or before processing starts). */
    Order& dspOrder;
    std::atomic<int>& extraProcessorType;
    std::atomic<bool>& dspOrderChanged;
    std::atomic<bool>& hasExtraProcessor;
    std::atomic<int>& reportedLatency;
    DSP_Choice<QORCompressor>& mainCompressor;
    DSP_Choice<EQ>& mainEQ;
    DSP_Choice<Distortion>& mainDistortion;
    DSP_Choice<TimeProcessor>& mainTime;
    DSP_Choice<FXProcessor>& mainFX;
    DSP_Choice<QORCompressor>& extraCompressor;
    DSP_Choice<EQ>& extraEQ;
    DSP_Choice<Distortion>& extraDistortion;
    DSP_Choice<TimeProcessor>& extraTime;
    DSP_Choice<FXProcessor>& extraFX;
    ParameterList& compressorParameterList;
    ParameterList& eqParameterList;
    ParameterList& distortionParameterList;
    ParameterList& timeParameterList;
    ParameterList& fxParameterList;
    ParameterList& extraCompressorParameterList;
    ParameterList& extraEqParameterList;
    ParameterList& extraDistortionParameterList;
    ParameterList& extraTimeParameterList;
    ParameterList& extraFxParameterList;
};

/** The inside of `processor`, for tests, benchmarks and tools. */
inline MainProcessorInternals internalsOf (QORBasePluginAudioProcessor& processor)
{
    return MainProcessorInternals (processor);
}
