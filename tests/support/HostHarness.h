#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <memory>
#include <vector>

/** Loads our BUILT plug-in bundles the way a DAW does (JUCE's plug-in hosting for
    VST3 and LV2) and drives them: parameters, audio, latency and state. */
namespace hosttest
{
enum class Format
{
    VST3,
    LV2
};

const char* formatName (Format f);

/** One of our plug-ins in one format: the row of a test run for several of them. */
struct Product
{
    const char* target;
    Format format;
};

/** Printed by name (the structure's padding is no value to print). */
void PrintTo (const Product& product, std::ostream* os);

/** "QORMelisna_VST3": a test name for the row. */
std::string productName (const ::testing::TestParamInfo<Product>& info);

/** Path of a built bundle, from the paths CMake generated for each plug-in target. */
juce::String bundlePath (const juce::String& pluginTarget, Format format);

/** The LV2 URI of one of our plug-in targets. */
juce::String lv2UriOf (const juce::String& pluginTarget);

/** One parameter as the host lists it. */
struct ParameterInfo
{
    juce::String id; // as the format shows it
    juce::String name;
    juce::String groupPath; // group names from the top, joined by "|"
    float defaultNormalised = 0.0f;
    juce::String defaultText;
    int numSteps = 0;
    bool isMeta = false;
    bool isDiscrete = false;
    juce::StringArray valueStrings;
};

/** A plug-in instance loaded from a bundle. */
class LoadedPlugin
{
public:
    LoadedPlugin (std::unique_ptr<juce::AudioPluginInstance> instance, juce::PluginDescription description,
                  Format format);
    ~LoadedPlugin();

    juce::AudioPluginInstance& instance() { return *plugin; }
    const juce::PluginDescription& description() const { return desc; }

    /** Prepares with the bus layout (mono or stereo in/out) at the rate and maximum block. */
    bool prepare (double sampleRate, int maxBlock, int inputChannels = 2, int outputChannels = 2);

    std::vector<ParameterInfo> parameters();
    /** Finds a parameter by the plug-in's own string ID, whatever the format shows
        (VST3 hosts see a hash of it, LV2 hosts a URI ending in it). */
    juce::AudioProcessorParameter* parameter (const juce::String& id);
    /** True when the format's normalised values are linear in the plain range (LV2
        ports carry no skew). */
    bool normalisedIsLinear() const { return format == Format::LV2; }
    /** Sets a parameter's normalised value as host automation would. */
    bool setNormalised (const juce::String& id, float normalised);

    /** Renders `input` in blocks of `blockSize`, returning the output. */
    juce::AudioBuffer<float> process (const juce::AudioBuffer<float>& input, int blockSize);

    juce::MemoryBlock saveState();
    void restoreState (const juce::MemoryBlock& state);

    /** The names of the plug-in's programs as the format lists them to a host: for VST3
        the component's program lists (what a host and Steinberg's validator read; JUCE's
        own host shows them only when there is more than one program), for LV2 the
        presets the bundle's manifest declares, which JUCE's host lists as programs. */
    juce::StringArray programNames();

    int latency() { return plugin->getLatencySamples(); }

private:
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::PluginDescription desc;
    Format format;
    int numIn = 2, numOut = 2, preparedBlock = 0;
};

/** Owns the format manager; one per test. */
class PluginHost
{
public:
    PluginHost();
    std::unique_ptr<LoadedPlugin> load (const juce::String& pluginTarget, Format format, juce::String& error,
                                        double sampleRate = 48000.0, int blockSize = 512);

    /** Loads from a bundle anywhere (an installed copy, say). An LV2 plug-in is looked up
        by `lv2Uri` among the bundles in the folder that holds `bundle`. */
    std::unique_ptr<LoadedPlugin> loadBundle (const juce::String& bundle, Format format, const juce::String& lv2Uri,
                                              juce::String& error, double sampleRate = 48000.0, int blockSize = 512);

    /** Pumps the message loop for a while (latency and other async updates). */
    static void pumpMessages (int milliseconds = 50);

    /** Pumps the message loop until the condition holds, at most `maxMilliseconds` (generous
        for a loaded machine; a condition that holds ends the wait at once). The condition's
        last answer. */
    static bool pumpMessagesUntil (const std::function<bool()>& condition, int maxMilliseconds = 20000);

private:
    juce::AudioPluginFormatManager formats;
};
} // namespace hosttest
