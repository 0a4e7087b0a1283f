#include "params/ParameterDefinition.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

// Rows: 0 master, 1 bypass, 2 low cut, 3..10 band frequency/gain pairs, 11 style.
void QORBasePluginAudioProcessor::wireEQ (bool extra)
{
    auto& eq = extra ? extraEQ.dsp : mainEQ.dsp;
    const auto& rows = ParameterRows::eq();
    eq.styleChoiceParameter = choiceParameter (rows[11].id (extra));
    // Values are stored only (simple page flag false): no style preset or master macro
    // runs here, so the wiring never writes to the parameter tree.
    wireModule (extra ? extraEqParameterList : eqParameterList, rows, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10}, extra,
                [this, &eq, extra] (const juce::String& id, float value)
                { eq.parameterChanged (id, value, apvts, false, extra); });
    // Values handed over by the wiring are no one's choice that a macro must respect.
    eq.endChangeGroup();
}

void QORBasePluginAudioProcessor::connectEQParameters()
{
    wireEQ (false);
}
void QORBasePluginAudioProcessor::connectExtraEQParameters()
{
    wireEQ (true);
}
