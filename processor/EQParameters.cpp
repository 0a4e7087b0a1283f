#include "processor/ParameterSpec.h"
#include "processor/PluginProcessor.h"

#include "params/ParameterIDs.h"

namespace ParameterRows
{
const std::vector<ParameterSpec>& eq()
{
    namespace M = Params::EqIDs;
    namespace X = Params::ExtraTabParameterIds::EqIDs;
    static const float lowCutSkew = skewForCentre (20.0f, 600.0f, 110.0f);
    static const float bandSkew = skewForCentre (20.0f, 20000.0f, 1000.0f);
    const auto freq = [] (const juce::String& m, const juce::String& x, const char* name, float def)
    { return ParameterSpec::floatParam (m, x, name, 20.0f, 20000.0f, 0.01f, bandSkew, def, {}, true); };
    const auto gain = [] (const juce::String& m, const juce::String& x, const char* name)
    { return ParameterSpec::floatParam (m, x, name, -24.0f, 24.0f, 0.01f, 1.0f, 0.0f, {}, true); };

    static const std::vector<ParameterSpec> rows{
        ParameterSpec::floatParam (M::paramMaster, X::paramMaster, "EQ Master", 0.0f, 100.0f, 0.01f, 1.0f, 0.0f, {},
                                   true),
        ParameterSpec::boolParam (M::paramGlobalBypass, X::paramGlobalBypass, "EQ Bypass", false),
        ParameterSpec::floatParam (M::paramLowCutFilterFreq, X::paramLowCutFilterFreq, "EQ Low Cut", 20.0f, 600.0f,
                                   0.01f, lowCutSkew, 80.0f),
        freq (M::paramLowFreq, X::paramLowFreq, "EQ Low Frequency", 210.0f),
        gain (M::paramLowGain, X::paramLowGain, "EQ Low Gain"),
        freq (M::paramMidFreq, X::paramMidFreq, "EQ Mid Frequency", 1000.0f),
        gain (M::paramMidGain, X::paramMidGain, "EQ Mid Gain"),
        freq (M::paramHighFreq, X::paramHighFreq, "EQ High Frequency", 4000.0f),
        gain (M::paramHighGain, X::paramHighGain, "EQ High Gain"),
        freq (M::paramHighShelfFreq, X::paramHighShelfFreq, "EQ High Shelf Frequency", 11000.0f),
        gain (M::paramHighShelfGain, X::paramHighShelfGain, "EQ High Shelf Gain"),
        ParameterSpec::choiceParam (M::simpleEQChoices, X::simpleEQChoices, "EQ Style",
                                    {"Classic", "Pop", "Modern", "Vintage"}, 0, {}, true),
    };
    return rows;
}
} // namespace ParameterRows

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
}

void QORBasePluginAudioProcessor::connectEQParameters()
{
    wireEQ (false);
}
void QORBasePluginAudioProcessor::connectExtraEQParameters()
{
    wireEQ (true);
}
