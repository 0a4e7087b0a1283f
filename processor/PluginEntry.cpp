/*
 * Gives the plug-in host a new main processor, owned by the caller.
 */
#include "processor/PluginProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new WholeProcessor<QORBasePluginAudioProcessor>();
}
