#pragma once

#include "presets/PresetMenu.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace Service
{
/** One product's preset folder on disk: where it lies, the category and key folders
    below it, the presets it lists, and the one way from a preset path to a file,
    which never leaves the folder (not through "..", absolute paths or symbolic links). */
class PresetFolder
{
public:
    /** Files larger than this are not presets and are refused before they are read. */
    static constexpr juce::int64 maxFileBytes = 1 << 20;

    /** The key folders inside "Major" and "Minor", in creation and menu order. */
    static const juce::StringArray keyFolders;

    PresetFolder (juce::File root, bool hasCategoryTree);

    /** The preset root of a product: on Linux $XDG_DATA_HOME/QOR/productFolder
        (~/.local/share when the variable is unset or not absolute), on macOS
        ~/Library/Application Support/QOR/productFolder, on Windows the shared documents
        folder, then QOR/productFolder. */
    static juce::File defaultRootFor (const juce::String& productFolder);

    const juce::File& getRoot() const noexcept { return root; }

    /** Creates the root when missing and, with a category tree, each missing category
        folder; a "Major" or "Minor" folder made here also gets its key folders. Folders
        that exist are left alone; folders that cannot be made are skipped. */
    void createMissingFolders() const;

    /** The presets as the menu shows them: the categories, "Major" and "Minor" with one
        sub-menu per key, the module categories, and "User Presets" (the root) last; a
        flat folder gives one unlabelled section. Items are sorted by name within a
        folder; only files a load accepts are listed. */
    std::vector<PresetMenuSection> listMenu() const;

    /** The preset paths of listMenu(), in menu order. */
    juce::StringArray listPaths() const;

    /** The file a preset path names: a bare name, "Category/name" or "Major|Minor/Key/name"
        (with a category tree any depth of valid folder names), resolved through links
        and required to be a regular file inside the root. */
    juce::Result resolve (const juce::String& presetPath, juce::File& file) const;

    /** Reads a whole preset file, refusing it unread when it is larger than maxFileBytes. */
    static juce::Result readBounded (const juce::File& file, juce::MemoryBlock& bytes);

private:
    void addFolderItems (std::vector<PresetMenuItem>& items, const juce::String& relativeFolder) const;
    std::vector<PresetMenuSection> listCategoryMenu() const;

    juce::File root;
    bool hasCategoryTree;
};
} // namespace Service
