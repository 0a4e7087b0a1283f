#include "modules/distortion/PluginProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new DistortionModule::AudioPluginAudioProcessor();
}
