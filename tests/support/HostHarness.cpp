/*
 * Hosts built plug-in bundles through JUCE's VST3 and LV2 formats. PluginHost turns a target into
 * a bundle path, lets the matching format scan it and wraps the new instance in a LoadedPlugin,
 * which prepares it, renders audio, sets parameters and carries state in and out. prepare() has to
 * succeed before process() can render, since it sets the channel counts and the largest block. The
 * formats differ in how they find a plug-in, show parameter IDs and list programs, and the
 * branches on Format hide that from the tests.
 */
#include "tests/support/HostHarness.h"

#include "qor_plugin_paths.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

namespace hosttest
{
// The text has to equal what JUCE's format classes return from getName(), because loadBundle()
// picks the format by comparing the two.
const char* formatName (Format f)
{
    return f == Format::VST3 ? "VST3" : "LV2";
}

void PrintTo (const Product& product, std::ostream* os)
{
    *os << product.target << " " << formatName (product.format);
}

std::string productName (const ::testing::TestParamInfo<Product>& info)
{
    // gtest takes only letters, digits and underscores in these names, hence the underscore where
    // PrintTo() writes a space.
    return std::string (info.param.target) + "_" + formatName (info.param.format);
}

juce::String lv2UriOf (const juce::String& pluginTarget)
{
    for (const auto& entry : qorPluginPaths)
        if (pluginTarget == entry.target)
            return entry.lv2Uri;
    return {};
}

juce::String bundlePath (const juce::String& pluginTarget, Format format)
{
    for (const auto& entry : qorPluginPaths)
        if (pluginTarget == entry.target)
            return format == Format::VST3 ? entry.vst3 : entry.lv2;
    // load() reads the empty path as an unknown target and reports an error.
    return {};
}

LoadedPlugin::LoadedPlugin (std::unique_ptr<juce::AudioPluginInstance> instance, juce::PluginDescription description,
                            Format f)
    : plugin (std::move (instance))
    , desc (std::move (description))
    , format (f)
{
}

LoadedPlugin::~LoadedPlugin()
{
    if (plugin != nullptr)
        plugin->releaseResources();
}

bool LoadedPlugin::prepare (double sampleRate, int maxBlock, int inputChannels, int outputChannels)
{
    // One channel becomes mono and any other count stereo, so pass 1 or 2.
    auto toSet = [] (int n) { return n == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo(); };
    // The bus layout must not change while the plug-in is prepared, so a repeated call releases it
    // first.
    plugin->releaseResources();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (toSet (inputChannels));
    layout.outputBuses.add (toSet (outputChannels));
    if (! plugin->setBusesLayout (layout))
        return false;

    numIn = inputChannels;
    numOut = outputChannels;
    preparedBlock = maxBlock;
    plugin->setRateAndBufferSizeDetails (sampleRate, maxBlock);
    plugin->prepareToPlay (sampleRate, maxBlock);
    return true;
}

// Joins the group names from the outermost in, so a parameter in "Chorus" inside "FX" gives
// "FX|Chorus". One that sits directly in the root gives an empty string. The const_cast is there
// because JUCE's lookup takes a non-const pointer.
static juce::String groupPathOf (const juce::AudioProcessorParameterGroup& root, const juce::AudioProcessorParameter* p)
{
    if (auto path = root.getGroupsForParameter (const_cast<juce::AudioProcessorParameter*> (p)); ! path.isEmpty())
    {
        juce::StringArray names;
        for (auto* g : path)
            names.add (g->getName());
        return names.joinIntoString ("|");
    }
    return {};
}

std::vector<ParameterInfo> LoadedPlugin::parameters()
{
    std::vector<ParameterInfo> result;
    const auto& tree = plugin->getParameterTree();
    const auto* hostBypass = plugin->getBypassParameter();
    for (auto* p : plugin->getParameters())
    {
        if (p == hostBypass)
            continue; // added by the format wrapper, not one of the plug-in's own

        ParameterInfo info;
        // Without this type there is no ID to ask for, and info.id stays empty.
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            info.id = withId->getParameterID();
        info.name = p->getName (1024);
        info.groupPath = groupPathOf (tree, p);
        info.defaultNormalised = p->getDefaultValue();
        info.defaultText = p->getText (p->getDefaultValue(), 1024);
        info.numSteps = p->getNumSteps();
        info.isMeta = p->isMetaParameter();
        info.isDiscrete = p->isDiscrete();
        info.valueStrings = p->getAllValueStrings();
        result.push_back (std::move (info));
    }
    return result;
}

// Works out both published forms of the ID, then returns the first parameter that shows the ID
// itself or the form for this format, or null if none does. The mask clears the sign bit: a hash
// of -1 becomes 2147483647. For LV2, "gain/left" is escaped to "gain%2Fleft" and looked for as
// ":gain_2Fleft".
juce::AudioProcessorParameter* LoadedPlugin::parameter (const juce::String& id)
{
    // JUCE's VST3 wrapper publishes the ID's hash (kept positive for older hosts); its
    // LV2 wrapper publishes a URI that ends in the ID.
    const auto vst3Id =
        juce::String (static_cast<juce::int64> (static_cast<juce::uint32> (id.hashCode()) & 0x7fffffffu));
    // JUCE's LV2 wrapper URL-escapes the ID, then turns characters a Turtle name cannot
    // hold (the '%' of each escape, for our IDs) into '_'.
    const auto lv2Suffix = ":" + juce::URL::addEscapeChars (id, true).replaceCharacter ('%', '_');
    for (auto* p : plugin->getParameters())
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
        {
            const auto shown = withId->getParameterID();
            // The colon in front makes the suffix a whole name: "rate" does not match a URI that
            // ends in ":chorusrate".
            if (shown == id || (format == Format::VST3 && shown == vst3Id) ||
                (format == Format::LV2 && (shown.endsWith (":" + id) || shown.endsWith (lv2Suffix))))
                return p;
        }
    return nullptr;
}

bool LoadedPlugin::setNormalised (const juce::String& id, float normalised)
{
    auto* p = parameter (id);
    if (p == nullptr)
        return false;
    // The gesture calls bracket the change, as JUCE expects around a call to
    // setValueNotifyingHost().
    p->beginChangeGesture();
    p->setValueNotifyingHost (normalised);
    p->endChangeGesture();
    return true;
}

juce::AudioBuffer<float> LoadedPlugin::process (const juce::AudioBuffer<float>& input, int blockSize)
{
    // processBlock() works in place, so the buffer needs room for the wider side: mono in and
    // stereo out takes 2 channels. Input channels beyond numIn are ignored, and channels without
    // input start silent.
    const int channels = std::max (numIn, numOut);
    juce::AudioBuffer<float> out (channels, input.getNumSamples());
    out.clear();
    for (int c = 0; c < std::min (numIn, input.getNumChannels()); ++c)
        out.copyFrom (c, 0, input, c, 0, input.getNumSamples());

    juce::MidiBuffer midi;
    // Never more than prepareToPlay() was told. With 1000 samples, a request for 512 and 256
    // prepared, the blocks are 256, 256, 256 and 232.
    blockSize = std::min (blockSize, preparedBlock);
    if (blockSize <= 0)
        return out; // not prepared: nothing can run
    for (int pos = 0; pos < out.getNumSamples(); pos += blockSize)
    {
        const int n = std::min (blockSize, out.getNumSamples() - pos);
        // The view points into out and copies nothing, so the plug-in writes its result straight
        // to the right place.
        juce::AudioBuffer<float> view (out.getArrayOfWritePointers(), channels, pos, n);
        plugin->processBlock (view, midi);
        // Drops events the plug-in may have put out, which would otherwise be fed to it as input
        // with the next block.
        midi.clear();
    }
    return out;
}

juce::MemoryBlock LoadedPlugin::saveState()
{
    juce::MemoryBlock block;
    plugin->getStateInformation (block);
    return block;
}

void LoadedPlugin::restoreState (const juce::MemoryBlock& state)
{
    plugin->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
}

static juce::String fromString128 (const Steinberg::Vst::String128 text)
{
    // String128 holds UTF-16 text, read here up to its terminating zero.
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}

juce::StringArray LoadedPlugin::programNames()
{
    juce::StringArray names;
    if (format == Format::LV2)
    {
        for (int i = 0; i < plugin->getNumPrograms(); ++i)
            names.add (plugin->getProgramName (i));
        return names;
    }

    // JUCE's VST3 host hands out the plug-in's component.
    auto* component = static_cast<Steinberg::Vst::IComponent*> (plugin->getPlatformSpecificData());
    if (component == nullptr)
        return names;
    // A successful queryInterface() adds a reference, which the release() at the end gives back.
    Steinberg::Vst::IUnitInfo* units = nullptr;
    if (component->queryInterface (Steinberg::Vst::IUnitInfo_iid, reinterpret_cast<void**> (&units)) !=
            Steinberg::kResultOk ||
        units == nullptr)
        return names;
    for (Steinberg::int32 list = 0; list < units->getProgramListCount(); ++list)
    {
        Steinberg::Vst::ProgramListInfo info{};
        if (units->getProgramListInfo (list, info) != Steinberg::kResultOk)
            continue;
        for (Steinberg::int32 program = 0; program < info.programCount; ++program)
        {
            Steinberg::Vst::String128 name{};
            // A name that can't be read is added as an empty string, so later names keep their
            // place in the list.
            names.add (units->getProgramName (info.id, program, name) == Steinberg::kResultOk ? fromString128 (name)
                                                                                              : juce::String());
        }
    }
    units->release();
    return names;
}

PluginHost::PluginHost()
{
    // The manager takes ownership of the formats added to it.
    formats.addFormat (new juce::VST3PluginFormat());
    formats.addFormat (new juce::LV2PluginFormat());
}

std::unique_ptr<LoadedPlugin> PluginHost::load (const juce::String& pluginTarget, Format format, juce::String& error,
                                                double sampleRate, int blockSize)
{
    const auto path = bundlePath (pluginTarget, format);
    if (path.isEmpty())
    {
        error = "no bundle path known for " + pluginTarget;
        return {};
    }
    return loadBundle (path, format, lv2UriOf (pluginTarget), error, sampleRate, blockSize);
}

std::unique_ptr<LoadedPlugin> PluginHost::loadBundle (const juce::String& path, Format format,
                                                      const juce::String& lv2Uri, juce::String& error,
                                                      double sampleRate, int blockSize)
{
    juce::AudioPluginFormat* pluginFormat = nullptr;
    for (auto* f : formats.getFormats())
        if (f->getName() == formatName (format))
            pluginFormat = f;

    if (pluginFormat == nullptr)
    {
        error = "format not available";
        return {};
    }

    juce::OwnedArray<juce::PluginDescription> found;
    if (format == Format::LV2)
    {
        // LV2 plug-ins are found by URI once their bundle's folder is on the search path.
        pluginFormat->searchPathsForPlugins (
            juce::FileSearchPath (juce::File (path).getParentDirectory().getFullPathName()), false, false);
        // The identifier here is the URI, while VST3 below is scanned by the path of its bundle.
        pluginFormat->findAllTypesForFile (found, lv2Uri);
    }
    else
    {
        pluginFormat->findAllTypesForFile (found, path);
    }
    if (found.isEmpty())
    {
        error = "no plug-in found in " + path;
        return {};
    }

    // On failure this call fills in the error text itself, so the null check only has to return.
    // Only the first plug-in found is loaded.
    auto instance = formats.createPluginInstance (*found[0], sampleRate, blockSize, error);
    if (instance == nullptr)
        return {};

    // The description is copied, since found deletes its own when this function returns.
    return std::make_unique<LoadedPlugin> (std::move (instance), *found[0], format);
}

// Call this on the message thread. The condition is asked before the first pump, so one that
// already holds costs no wait, and once more at the deadline, in case it has come true since the
// last check.
bool PluginHost::pumpMessagesUntil (const std::function<bool()>& condition, int maxMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + maxMilliseconds;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return condition();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}

// Pumps in slices of 10 ms until the time is up; 0 returns without pumping.
void PluginHost::pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}
} // namespace hosttest
