/*
 * Gives the plug-in wrapper a new processor, which the caller owns.
 */
#include "modules/distortion/PluginProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new WholeProcessor<DistortionModule::AudioPluginAudioProcessor>();
}
