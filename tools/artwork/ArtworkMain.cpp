// Draws every picture and drawing that the resource manifest lists.
//
//   qor_artwork --manifest resources/gui-manifest.txt --fonts resources/fonts/vendor
//               --out <folder> [--sources <folder>]
//
// SVG resources are written as they are built; PNG resources are rendered from
// their SVG with JUCE's renderer (the SVG is kept in --sources for inspection).
// Fails when the manifest and the drawings disagree, so nothing goes missing.
#include "Raster.h"

#include <iostream>

namespace
{
// Returns the word after the option. An absent option and one standing last both give an empty
// string, so run() tests for emptiness rather than presence.
juce::String argument (const juce::StringArray& args, const juce::String& name)
{
    const auto i = args.indexOf (name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : juce::String();
}

struct Entry
{
    juce::String symbol;
    int width = 0, height = 0;
};

// Keeps the order of the file and throws on a line with fewer than three fields. Only the first
// two fields are used; the third must merely exist.
std::vector<Entry> readManifest (const juce::File& file)
{
    std::vector<Entry> entries;
    juce::StringArray lines;
    file.readLines (lines);
    for (auto line : lines)
    {
        line = line.trim();
        if (line.isEmpty() || line.startsWithChar ('#'))
            continue;
        auto fields = juce::StringArray::fromTokens (line, "|", "");
        fields.trim();
        if (fields.size() < 3)
            throw std::runtime_error ("bad manifest line: " + line.toStdString());
        const auto& symbol = fields[0];
        // Fonts share the manifest but have no drawing. Left in, each would be reported by run()
        // as a failure.
        if (symbol.endsWith ("_ttf") || symbol.endsWith ("_otf"))
            continue;
        Entry e;
        e.symbol = symbol;
        // "201x135" gives 201 and 135. Without an "x" the height becomes 0, which no real picture
        // matches; the size is compared for PNG entries only.
        e.width = fields[1].upToFirstOccurrenceOf ("x", false, false).getIntValue();
        e.height = fields[1].fromFirstOccurrenceOf ("x", false, false).getIntValue();
        entries.push_back (e);
    }
    return entries;
}

// Turns the last underscore into the dot, so "revRoom_png" becomes "revRoom.png" and earlier
// underscores stay.
juce::String fileNameFor (const juce::String& symbol)
{
    const auto cut = symbol.lastIndexOfChar ('_');
    return symbol.substring (0, cut) + "." + symbol.substring (cut + 1);
}

void write (const juce::File& file, const juce::MemoryBlock& data)
{
    juce::MemoryBlock existing;
    // Equal content is not rewritten. The time is still renewed, so a build step that compares
    // times sees the output as up to date.
    if (file.existsAsFile() && file.loadFileAsData (existing) && existing == data)
    {
        file.setLastModificationTime (juce::Time::getCurrentTime());
        return;
    }
    if (! file.replaceWithData (data.getData(), data.getSize()))
        throw std::runtime_error ("cannot write " + file.getFullPathName().toStdString());
}

// Returns 0 when all agrees, 1 after any mismatch and 2 for bad arguments. Mismatches are counted
// rather than thrown, so one run reports them all; a bad manifest line or a failed write throws
// and stops the run.
int run (const juce::StringArray& args)
{
    const juce::File manifest (argument (args, "--manifest"));
    const juce::File fonts (argument (args, "--fonts"));
    const juce::File out (argument (args, "--out"));
    const auto sourcesArg = argument (args, "--sources");
    if (! manifest.existsAsFile() || ! fonts.isDirectory() || out.getFullPathName().isEmpty())
    {
        std::cerr << "usage: qor_artwork --manifest FILE --fonts FOLDER --out FOLDER [--sources FOLDER]\n";
        return 2;
    }

    // Must come before any generator is called, because drawings with lettering name their font by
    // file name alone.
    Artwork::setFontFolder (fonts);
    Artwork::Catalogue catalogue;
    Artwork::addControlArtwork (catalogue);
    Artwork::addPanelArtwork (catalogue);
    Artwork::addCarouselArtwork (catalogue);

    const auto entries = readManifest (manifest);
    int failures = 0;
    std::set<juce::String> listed;
    out.createDirectory();
    for (auto& e : entries)
    {
        listed.insert (e.symbol);
        auto it = catalogue.all().find (e.symbol);
        if (it == catalogue.all().end())
        {
            std::cerr << "qor_artwork: no drawing for " << e.symbol << "\n";
            ++failures;
            continue;
        }
        // The drawing happens here, not when the catalogue is filled, so a drawing absent from the
        // manifest costs nothing but its report below.
        const auto result = it->second();
        const auto file = out.getChildFile (fileNameFor (e.symbol));
        if (e.symbol.endsWith ("_png"))
        {
            // A picture of the wrong size is not written, which leaves any earlier file in place.
            if (result.image.getWidth() != e.width || result.image.getHeight() != e.height)
            {
                std::cerr << "qor_artwork: " << e.symbol << " is not " << e.width << "x" << e.height << "\n";
                ++failures;
                continue;
            }
            juce::MemoryOutputStream png;
            juce::PNGImageFormat().writeImageToStream (result.image, png);
            write (file, png.getMemoryBlock());
            if (sourcesArg.isNotEmpty())
            {
                juce::File sources (sourcesArg);
                sources.createDirectory();
                const auto text = result.svg.toStdString();
                write (sources.getChildFile (e.symbol + ".svg"), juce::MemoryBlock (text.data(), text.size()));
            }
        }
        else
        {
            const auto text = result.svg.toStdString();
            write (file, juce::MemoryBlock (text.data(), text.size()));
        }
    }
    // The reverse check: the loop above finds entries without a drawing, this one finds drawings
    // without an entry.
    for (auto& [symbol, generator] : catalogue.all())
        if (listed.count (symbol) == 0)
        {
            std::cerr << "qor_artwork: " << symbol << " is drawn but not in the manifest\n";
            ++failures;
        }
    return failures == 0 ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    // Has to outlive run(), since JUCE's graphics classes are used throughout it.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);
    try
    {
        return run (args);
    }
    catch (const std::exception& e)
    {
        std::cerr << "qor_artwork: " << e.what() << "\n";
        return 1;
    }
}
