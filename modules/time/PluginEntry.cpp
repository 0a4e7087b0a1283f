/*
 * Creates the time module's processor, which the plug-in wrapper then owns.
 */
#include "modules/time/PluginProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new WholeProcessor<TimeModule::AudioPluginAudioProcessor>();
}
