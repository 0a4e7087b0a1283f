#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

void QORBasePluginAudioProcessor::wireEQ (bool extra)
{
    const auto variant = extra ? Params::Variant::extra : Params::Variant::main;
    auto& list = extra ? extraEqParameterList : eqParameterList;
    for (const auto& id : Params::idListOf (Params::sets.eq, variant))
        appendOnce (list, id);

    // Every value but the style, handed over as part of a whole: no macro runs, so the
    // wiring never writes to the parameter tree.
    const auto& rows = Params::sets.eq;
    for (const auto* row :
         {&rows.bypass, &rows.master, &rows.lowCut, &rows.lowPeakFreq, &rows.lowPeakGain, &rows.lowMidFreq,
          &rows.lowMidGain, &rows.midHighFreq, &rows.midHighGain, &rows.highShelfFreq, &rows.highShelfGain})
    {
        const juce::String id = row->id (variant);
        routeEqChange (extra, id, rawValue (id), ParameterChangeOrigin::wholeState);
    }
    // Values handed over by the wiring are no one's choice that a macro must respect.
    (extra ? extraEqMacros : mainEqMacros)->endChangeGroup();
}

void QORBasePluginAudioProcessor::connectEQParameters()
{
    wireEQ (false);
}
void QORBasePluginAudioProcessor::connectExtraEQParameters()
{
    wireEQ (true);
}
