/*
 * Maps preset paths to files and folders to menu sections, reading the disk anew on each call
 * instead of caching. resolve() is the common gate: a load uses it to find its file, and
 * addFolderItems() puts each file it finds through it before listing it. listMenu() chooses
 * between the flat list and the category tree, and listPaths() flattens that same result, so menu
 * and path list agree in order. The root and the tree flag are fixed at construction, which itself
 * touches no disk.
 */
#include "presets/PresetFolder.h"

#include "params/MainParamIDs.h"
#include "presets/PresetName.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Service
{
namespace
{
namespace fs = std::filesystem;

fs::path toPath (const juce::File& file)
{
#if JUCE_WINDOWS
    // Wide characters, because a narrow path on Windows is read in the active code page and would
    // garble names outside it.
    return fs::path (file.getFullPathName().toWideCharPointer());
#else
    return fs::path (file.getFullPathName().toStdString());
#endif
}

juce::File toFile (const fs::path& path)
{
#if JUCE_WINDOWS
    return juce::File (juce::String (path.wstring().c_str()));
#else
    return juce::File (juce::String::fromUTF8 (path.string().c_str()));
#endif
}

// Purely lexical, so both paths must already be canonical. With root /a/b, /a/b/x gives "x" and
// passes; /a/bc/x gives "../bc/x" and is refused, which a plain prefix test would miss. The root
// itself gives "." and is refused too. The empty test must come first, as begin() of an empty path
// cannot be dereferenced.
bool isInside (const fs::path& canonicalPath, const fs::path& canonicalRoot)
{
    const auto relative = canonicalPath.lexically_relative (canonicalRoot);
    return ! relative.empty() && relative != "." && *relative.begin() != "..";
}

// The menu's sections: label and folder below the root ("" is the root itself).
struct Source
{
    const char* label;
    const char* folder;
};

constexpr Source leadingCategories[]{{"Male", "Male"},     {"Female", "Female"}, {"Pop", "Pop"},
                                     {"HipHop", "HipHop"}, {"R&B", "R&B"},       {"Electronic", "Electronic"},
                                     {"Rock", "Rock"}};

// Label and folder differ here: "EQ" in the menu is "EQ Presets" on disk, and preset paths carry
// the folder name.
constexpr Source moduleCategories[]{{"Dynamics", "Dynamics Presets"},
                                    {"EQ", "EQ Presets"},
                                    {"Saturation", "Saturation Presets"},
                                    {"Spatial", "Spatial Presets"},
                                    {"FX", "FX Presets"}};

// createMissingFolders() spells out the same two names, so a change here has to be made there as
// well.
constexpr const char* scaleFolders[]{"Major", "Minor"};
} // namespace

// These are folder names as well as labels; renaming one drops the presets in the old folder from
// the menu.
const juce::StringArray PresetFolder::keyFolders{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

PresetFolder::PresetFolder (juce::File rootToUse, bool withCategoryTree)
    : root (std::move (rootToUse))
    , hasCategoryTree (withCategoryTree)
{
}

juce::File PresetFolder::defaultRootFor (const juce::String& productFolder)
{
#if JUCE_MAC
    const auto base = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                          .getChildFile ("Library")
                          .getChildFile ("Application Support");
#elif JUCE_WINDOWS
    const auto base = juce::File::getSpecialLocation (juce::File::commonDocumentsDirectory);
#else
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const auto dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    // An unset variable reads as empty and fails this test just as a relative one does.
    const auto base = dataHome.startsWithChar ('/') ? juce::File (dataHome)
                                                    : juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                                                          .getChildFile (".local")
                                                          .getChildFile ("share");
#endif
    return base.getChildFile ("QOR").getChildFile (productFolder);
}

void PresetFolder::createMissingFolders() const
{
    if (! root.isDirectory())
        root.createDirectory();

    if (! hasCategoryTree)
        return;

    for (const auto& name : directories)
    {
        const auto folder = root.getChildFile (name);

        // Also true for a plain file of that name. Skipping here means that key folders deleted
        // from an existing "Major" do not come back.
        if (folder.exists())
            continue;

        if (folder.createDirectory().failed())
            continue;

        if (name == "Major" || name == "Minor")
            for (const auto& key : keyFolders)
                folder.getChildFile (key).createDirectory();
    }
}

// Checks the text of the path first, then what it leads to on disk. file is assigned on success
// alone, so a caller must look at the result before using it.
juce::Result PresetFolder::resolve (const juce::String& presetPath, juce::File& file) const
{
    if (presetPath.isEmpty())
        return juce::Result::fail ("No preset was chosen.");

    if (presetPath.startsWithChar ('/'))
        return juce::Result::fail ("\"" + presetPath + "\" is not a preset of this plug-in.");

    // "Major/C#/Warm" becomes two folders and the preset name "Warm".
    auto parts = juce::StringArray::fromTokens (presetPath, "/", {});

    if (! hasCategoryTree && parts.size() != 1)
        return juce::Result::fail ("\"" + presetPath + "\" is not a preset of this plug-in.");

    // Folder names are held to the same rule as preset names, so a category folder that
    // PresetName::check() refuses would list nothing.
    for (const auto& part : parts)
        if (PresetName::check (part).failed())
            return juce::Result::fail ("\"" + presetPath + "\" is not a preset of this plug-in.");

    auto candidate = root;
    for (int i = 0; i < parts.size() - 1; ++i)
        candidate = candidate.getChildFile (parts[i]);
    candidate = candidate.getChildFile (PresetName::toFileName (parts[parts.size() - 1]));

    std::error_code error;
    // The root is canonicalised too: if it is itself reached through a link, the file's canonical
    // path would otherwise never appear to lie inside it. The error_code form reports a missing
    // path instead of throwing.
    const auto canonicalRoot = fs::canonical (toPath (root), error);
    if (error)
        return juce::Result::fail ("The preset folder does not exist.");

    const auto canonicalFile = fs::canonical (toPath (candidate), error);
    if (error)
        return juce::Result::fail ("The preset \"" + presetPath + "\" does not exist.");

    // Has to follow the link resolution, since a link inside the folder can have a harmless name
    // and still point elsewhere.
    if (! isInside (canonicalFile, canonicalRoot))
        return juce::Result::fail ("The preset \"" + presetPath + "\" lies outside the preset folder.");

    if (! fs::is_regular_file (canonicalFile, error))
        return juce::Result::fail ("The preset \"" + presetPath + "\" is not a file.");

    // Hands out the canonical path that was checked, not the candidate it was built from.
    file = toFile (canonicalFile);
    return juce::Result::ok();
}

juce::Result PresetFolder::readBounded (const juce::File& file, juce::MemoryBlock& bytes)
{
    const auto tooLarge = juce::Result::fail ("The file is too large to be a preset.");

    // Exactly maxFileBytes (1048576) still passes; one byte more does not.
    if (file.getSize() > maxFileBytes)
        return tooLarge;

    juce::FileInputStream in (file);
    if (in.failedToOpen())
        return juce::Result::fail ("The file could not be opened: " + in.getStatus().getErrorMessage());

    // Reads one byte past the limit, so that a file that grew since it was measured is
    // still refused instead of being read whole.
    juce::MemoryBlock data;
    const auto numRead = in.readIntoMemoryBlock (data, maxFileBytes + 1);

    if (numRead > (size_t) maxFileBytes)
        return tooLarge;

    if (in.getStatus().failed())
        return juce::Result::fail ("The file could not be read: " + in.getStatus().getErrorMessage());

    // Moved over last, so a failed read leaves the caller's block as it was.
    bytes = std::move (data);
    return juce::Result::ok();
}

void PresetFolder::addFolderItems (std::vector<PresetMenuItem>& items, const juce::String& relativeFolder) const
{
    const auto folder = relativeFolder.isEmpty() ? root : root.getChildFile (relativeFolder);

    // A missing folder adds no items and is not an error; its section simply stays empty.
    if (! folder.isDirectory())
        return;

    std::vector<PresetMenuItem> found;

    // Not recursive, so listing the root does not pick up presets from the category folders.
    for (const auto& entry :
         juce::RangedDirectoryIterator (folder, false, "*." + PresetName::extension, juce::File::findFiles))
    {
        const auto name = PresetName::fromFile (entry.getFile());
        const auto path = relativeFolder.isEmpty() ? name : relativeFolder + "/" + name;

        // Only what a load would accept, so that every item of the menu loads.
        juce::File resolved;
        if (PresetName::check (name).wasOk() && resolve (path, resolved).wasOk())
            found.push_back ({name, path});
    }

    // Directory order is not fixed, hence the sort. Natural order puts "Pad 2" before "Pad 10";
    // the exact comparison settles names that differ only in case, so the order is the same on
    // each run.
    std::sort (found.begin(), found.end(),
               [] (const PresetMenuItem& a, const PresetMenuItem& b)
               {
                   const auto natural = a.name.compareNatural (b.name);
                   return natural != 0 ? natural < 0 : a.name.compare (b.name) < 0;
               });

    // Appends, leaving items already in the list in place and outside the sort.
    items.insert (items.end(), found.begin(), found.end());
}

std::vector<PresetMenuSection> PresetFolder::listCategoryMenu() const
{
    std::vector<PresetMenuSection> menu;

    // A section is added even when its folder holds nothing, so the menu keeps its shape.
    const auto addSection = [&] (const Source& source)
    {
        PresetMenuSection section{source.label, {}, {}};
        addFolderItems (section.items, source.folder);
        menu.push_back (std::move (section));
    };

    for (const auto& source : leadingCategories)
        addSection (source);

    for (const auto* scale : scaleFolders)
    {
        // A scale section gets sub-menus but no items of its own; presets lying directly in
        // "Major" are not listed.
        PresetMenuSection section{scale, {}, {}};

        for (const auto& key : keyFolders)
        {
            PresetMenuSection keySection{key, {}, {}};
            // The folder passed here becomes the path prefix, as in "Major/C#/Warm", which
            // resolve() takes apart again.
            addFolderItems (keySection.items, juce::String (scale) + "/" + key);
            section.subSections.push_back (std::move (keySection));
        }

        menu.push_back (std::move (section));
    }

    for (const auto& source : moduleCategories)
        addSection (source);

    addSection ({"User Presets", ""});
    return menu;
}

std::vector<PresetMenuSection> PresetFolder::listMenu() const
{
    if (hasCategoryTree)
        return listCategoryMenu();

    PresetMenuSection flat;
    addFolderItems (flat.items, {});
    return {flat};
}

juce::StringArray PresetFolder::listPaths() const
{
    juce::StringArray paths;

    // A std::function because the lambda calls itself by name. It adds a section's items before
    // those of its sub-sections, and PresetManager::stepPreset() steps through presets in this
    // order.
    const std::function<void (const PresetMenuSection&)> collect = [&] (const PresetMenuSection& section)
    {
        for (const auto& item : section.items)
            paths.add (item.path);
        for (const auto& sub : section.subSections)
            collect (sub);
    };

    for (const auto& section : listMenu())
        collect (section);

    return paths;
}
} // namespace Service
