#include "presets/PresetManager.h"

#include "params/ParameterTreeFlush.h"

#include "presets/PresetName.h"
#include "presets/PresetReader.h"

#include <algorithm>

namespace Service
{
const juce::String PresetManager::extension{PresetName::extension};
const juce::String PresetManager::presetNameProperty{"presetName"};

namespace
{
const juce::Identifier presetNameKey{PresetManager::presetNameProperty};
const juce::Identifier dspOrderKey{"dspOrder"};
const juce::Identifier hasExtraKey{"hasExtraProcessor"};
const juce::Identifier extraTypeKey{"extraProcessorType"};

bool holdsExtraSlot (const std::vector<DSP_Options::Option>& order)
{
    return std::find (order.begin(), order.end(), DSP_Options::extraModule) != order.end();
}
} // namespace

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& p, ChainPresetTarget& owner, PresetProduct prod)
    : PresetManager (p, owner, &owner, std::move (prod))
{
}

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& p, PresetTarget& owner, PresetProduct prod)
    : PresetManager (p, owner, nullptr, std::move (prod))
{
}

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& p, PresetTarget& owner, ChainPresetTarget* chainOwner,
                              PresetProduct prod)
    : parameters (p)
    , target (owner)
    , chainTarget (chainOwner)
    , product (std::move (prod))
    , folder (PresetFolder::defaultRootFor (product.folderName), product.hasCategoryTree)
    , fileWriter ([] (const juce::File& file, const juce::MemoryBlock& bytes)
                  { return AtomicFileWriter::write (file, bytes); })
{
    // A product that stores the chain needs an owner that can take it.
    jassert (product.storesChain == (chainTarget != nullptr));

    folder.createMissingFolders();
    parameters.state.addListener (this);
}

PresetManager::~PresetManager()
{
    parameters.state.removeListener (this);
}

void PresetManager::setFileWriter (FileWriter writer)
{
    fileWriter = std::move (writer);
}

juce::String PresetManager::presetNameFromChosenFile (const juce::File& file)
{
    auto name = PresetName::fromFile (file);
    // A folder the user moved to exists; one that does not came from the typed name.
    for (auto folder = file.getParentDirectory(); ! folder.isDirectory() && folder != folder.getParentDirectory();
         folder = folder.getParentDirectory())
        name = folder.getFileName() + "/" + name;
    return name;
}

//==============================================================================
juce::MemoryBlock PresetManager::createPresetText (const juce::String& name) const
{
    // Every parameter's value as it is now.
    auto state = ParameterTreeFlush::copyWithEveryValue (parameters);
    state.setProperty (presetNameProperty, name, nullptr);

    if (chainTarget != nullptr)
    {
        // The published copy, never the vector the audio thread swaps.
        const auto order = chainTarget->getLatestOrder();
        state.setProperty (dspOrderKey, juce::VariantConverter<std::vector<DSP_Options::Option>>::toVar (order),
                           nullptr);
        state.setProperty (hasExtraKey, holdsExtraSlot (order), nullptr);
        state.setProperty (extraTypeKey, chainTarget->getExtraProcessorType(), nullptr);
    }

    for (const auto& key : product.pageFlagKeys)
        state.setProperty (key, target.getPageFlag (key), nullptr);
    target.completePresetCopy (state);

    juce::MemoryBlock text;

    if (const auto xml = state.createXml())
    {
        juce::MemoryOutputStream out (text, false);
        xml->writeTo (out, juce::XmlElement::TextFormat());
    }

    return text;
}

bool PresetManager::presetExists (const juce::String& name) const
{
    return PresetName::check (name).wasOk() &&
           getDefaultDirectory().getChildFile (PresetName::toFileName (name)).exists();
}

PresetResult PresetManager::savePreset (const juce::String& name, SaveMode mode)
{
    using Status = PresetResult::Status;

    if (const auto check = PresetName::check (name); check.failed())
        return PresetResult::failure (Status::invalidName, check.getErrorMessage(), name);

    const auto& root = getDefaultDirectory();
    if (! root.isDirectory() && root.createDirectory().failed())
        return PresetResult::failure (Status::writeFailed,
                                      "The preset folder \"" + root.getFullPathName() + "\" cannot be created.", name);

    const auto file = root.getChildFile (PresetName::toFileName (name));

    if (file.exists() && mode != SaveMode::overwrite)
        return PresetResult::failure (Status::alreadyExists,
                                      "A preset named \"" + name + "\" already exists. Replace it?", name);

    if (const auto written = fileWriter (file, createPresetText (name)); written.failed())
        return PresetResult::failure (
            Status::writeFailed, "The preset \"" + name + "\" could not be saved. " + written.getErrorMessage(), name);

    setCurrentPresetName (name);
    return PresetResult::success (name);
}

//==============================================================================
PresetResult PresetManager::loadPreset (const juce::String& presetPath)
{
    using Status = PresetResult::Status;

    juce::File file;
    if (const auto resolved = folder.resolve (presetPath, file); resolved.failed())
        return PresetResult::failure (Status::notFound, resolved.getErrorMessage(), presetPath);

    juce::MemoryBlock bytes;
    if (const auto read = PresetFolder::readBounded (file, bytes); read.failed())
        return PresetResult::failure (Status::unreadable,
                                      "The preset \"" + presetPath + "\" cannot be loaded. " + read.getErrorMessage(),
                                      presetPath);

    const auto orderInUse = chainTarget != nullptr ? chainTarget->getLatestOrder() : std::vector<DSP_Options::Option>();
    const auto typeInUse = chainTarget != nullptr ? chainTarget->getExtraProcessorType() : -1;

    LoadedPreset preset;
    if (const auto checked = PresetReader::read (bytes, product, parameters, orderInUse, typeInUse, preset);
        checked.failed())
        return PresetResult::failure (
            Status::invalidContent, "The preset \"" + presetPath + "\" cannot be loaded. " + checked.getErrorMessage(),
            presetPath);

    if (chainTarget != nullptr)
    {
        // The slot's module type goes first: the audio thread may run the new order at
        // its next block and must find the module the order's extra slot expects.
        if (preset.extraProcessorType)
            chainTarget->setExtraProcessorType (*preset.extraProcessorType);

        if (preset.order)
        {
            // Always handed over: whatever the processor runs now, the preset's order is
            // what the user asked for.
            if (! chainTarget->submitOrder (*preset.order, true))
            {
                chainTarget->setExtraProcessorType (typeInUse);
                return PresetResult::failure (Status::refused,
                                              "The preset \"" + presetPath +
                                                  "\" cannot be loaded now: the audio engine did not take its "
                                                  "module order. Please try again.",
                                              presetPath);
            }

            chainTarget->setHasExtraProcessor (holdsExtraSlot (*preset.order));
            handOverOrder (*preset.order);
        }
    }

    for (const auto& [key, value] : preset.pageFlags)
        target.setPageFlag (key, value);

    // Sets every parameter (defaults for those the file lacks) and clears the undo history;
    // the owner's frame keeps the live tree, JUCE's replaceState swaps it (heard through
    // valueTreeRedirected()).
    if (! target.applyPresetState (preset.state))
        parameters.replaceState (preset.state);

    setCurrentPresetName (presetPath);
    return PresetResult::success (presetPath);
}

void PresetManager::handOverOrder (const std::vector<DSP_Options::Option>& order)
{
    // Both ends are on the message thread, so stale orders can be dropped here: an
    // editor that opens later must see the newest order, not the oldest that fitted.
    std::vector<DSP_Options::Option> stale;
    while (presetOrderFifo.pull (stale))
    {
    }

    presetOrderFifo.push (order);
}

PresetResult PresetManager::loadNextPreset()
{
    return stepPreset (+1);
}

PresetResult PresetManager::loadPreviousPreset()
{
    return stepPreset (-1);
}

PresetResult PresetManager::stepPreset (int direction)
{
    const auto presets = getAllPresets();
    const auto count = presets.size();

    if (count == 0)
        return PresetResult::failure (PresetResult::Status::notFound, "There are no presets yet.");

    // Exact, case-sensitive: the list holds full paths, and so does the current name.
    const auto current = presets.indexOf (getCurrentPresetName());
    const auto first = current < 0 ? (direction > 0 ? 0 : count - 1) : (current + direction + count) % count;

    PresetResult lastFailure;

    for (int step = 0; step < count; ++step)
    {
        const auto index = ((first + direction * step) % count + count) % count;
        auto result = loadPreset (presets[index]);

        if (result.wasSuccessful())
            return result;

        lastFailure = result;
    }

    return lastFailure;
}

//==============================================================================
juce::StringArray PresetManager::getAllPresets() const
{
    return folder.listPaths();
}

std::vector<PresetMenuSection> PresetManager::getPresetMenu() const
{
    return folder.listMenu();
}

juce::String PresetManager::getCurrentPresetName() const
{
    return parameters.state.getProperty (presetNameProperty).toString();
}

void PresetManager::setCurrentPresetName (const juce::String& name)
{
    parameters.state.setProperty (presetNameProperty, name, nullptr);
}

// Both are heard on the thread that changed the tree, nothing is posted: a host may
// restore a project and destroy the processor on a thread of its own, and a notification
// still on its way to the message thread would then reach a manager that is gone.
void PresetManager::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property == presetNameKey && tree == parameters.state)
        tellCurrentPresetChanged();
}

void PresetManager::valueTreeRedirected (juce::ValueTree&)
{
    // A restored tree that was adopted whole: its name may differ although no property
    // changed.
    tellCurrentPresetChanged();
}

void PresetManager::tellCurrentPresetChanged()
{
    listeners.call ([] (Listener& l) { l.currentPresetChanged(); });
}
} // namespace Service
