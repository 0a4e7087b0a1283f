/*
 * Gives the plug-in wrapper a new processor, which the caller owns.
 */
#include "modules/eq/PluginProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new WholeProcessor<EqModule::AudioPluginAudioProcessor>();
}
