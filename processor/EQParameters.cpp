/*
 * Fills the parameter id list of the main or the extra EQ, then pushes the current values straight
 * into that EQ, without the wireModule step the other effects use.
 */
#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/EffectValueRows.h"
#include "params/ParameterIDs.h"

void QORBasePluginAudioProcessor::wireEQ (bool extra)
{
    const auto variant = extra ? Params::Variant::extra : Params::Variant::main;
    // Has to be a reference: ids appended to a copy would be lost on return.
    auto& list = extra ? extraEqParameterList : eqParameterList;
    for (const auto& id : Params::idListOf (Params::sets.eq, variant))
        appendOnce (list, id);

    // Every value but the style, straight to the EQ: no macro runs, so the wiring never
    // writes to the parameter tree.
    const auto& rows = Params::sets.eq;
    auto& eq = extra ? extraEQ.dsp : mainEQ.dsp;
    for (const auto* row :
         {&rows.bypass, &rows.master, &rows.lowCut, &rows.lowPeakFreq, &rows.lowPeakGain, &rows.lowMidFreq,
          &rows.lowMidGain, &rows.midHighFreq, &rows.midHighGain, &rows.highShelfFreq, &rows.highShelfGain})
    {
        // The variant that forms the id matches the EQ chosen above, so the extra EQ receives the
        // extra set's values.
        const juce::String id = row->id (variant);
        Params::handOverTo (eq, Params::eqValues, id, variant, rawValue (id));
    }
}

void QORBasePluginAudioProcessor::connectEQParameters()
{
    wireEQ (false);
}
void QORBasePluginAudioProcessor::connectExtraEQParameters()
{
    wireEQ (true);
}
