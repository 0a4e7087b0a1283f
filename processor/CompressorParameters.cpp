#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

// Rows: 0 style, 1 bypass, 2 threshold, 3 time constants, 4 range, 5 auto makeup, 6 makeup, 7 mix, 8 tone.
void QORBasePluginAudioProcessor::wireCompressor (bool extra)
{
    auto& comp = extra ? extraCompressor.dsp : mainCompressor.dsp;
    const auto& rows = ParameterRows::compressor();
    comp.timeConstantsParameter = choiceParameter (rows[3].id (extra));
    comp.styleParameter = choiceParameter (rows[0].id (extra));
    wireModule (extra ? extraCompressorParameterList : compressorParameterList, rows, {1, 0, 2, 6, 3, 7, 4, 8, 5},
                {1, 2, 7, 6, 5, 3, 4, 8, 0}, extra,
                [&comp, extra] (const juce::String& id, float value) { comp.parameterChanged (id, value, extra); });
}

void QORBasePluginAudioProcessor::connectCompressorParameters()
{
    wireCompressor (false);
}
void QORBasePluginAudioProcessor::connectExtraCompressorParameters()
{
    wireCompressor (true);
}
