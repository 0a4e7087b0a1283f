// Compares two folders of pictures (two galleries, or two --component runs) per channel:
//
//   qor_snapshot_compare BEFORE AFTER [--tolerance N]
//
// Every PNG under BEFORE must exist under AFTER at the same relative path with the same
// size, and no channel of any pixel (alpha, red, green, blue) may differ by more than N
// (default 2). Prints each picture that fails with its largest difference and where it
// is; exits 0 when all match, 1 when any differs or is missing, 2 on bad arguments.
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
struct Difference
{
    int largest = 0;
    juce::Point<int> at;
    int pixelsOver = 0;
};

Difference compare (const juce::Image& a, const juce::Image& b, int tolerance)
{
    Difference d;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = da.getPixelColour (x, y).getARGB();
            const auto q = db.getPixelColour (x, y).getARGB();
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8)
                worst = juce::jmax (worst, std::abs ((int) ((p >> shift) & 0xff) - (int) ((q >> shift) & 0xff)));
            if (worst > tolerance)
                ++d.pixelsOver;
            if (worst > d.largest)
            {
                d.largest = worst;
                d.at = {x, y};
            }
        }
    return d;
}

int run (const juce::StringArray& args)
{
    juce::StringArray folders;
    int tolerance = 2;
    for (int i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--tolerance" && i + 1 < args.size())
            tolerance = args[++i].getIntValue();
        else
            folders.add (args[i]);
    }
    if (folders.size() != 2)
    {
        std::cerr << "usage: qor_snapshot_compare BEFORE AFTER [--tolerance N]\n";
        return 2;
    }
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto before = cwd.getChildFile (folders[0]), after = cwd.getChildFile (folders[1]);
    if (! before.isDirectory() || ! after.isDirectory())
    {
        std::cerr << "qor_snapshot_compare: both folders must exist\n";
        return 2;
    }

    int compared = 0, failed = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (before, true, "*.png", juce::File::findFiles))
    {
        const auto file = entry.getFile();
        const auto relative = file.getRelativePathFrom (before);
        const auto other = after.getChildFile (relative);
        ++compared;
        const auto a = juce::ImageFileFormat::loadFrom (file);
        const auto b = other.existsAsFile() ? juce::ImageFileFormat::loadFrom (other) : juce::Image();
        if (! b.isValid())
        {
            std::cout << "MISSING  " << relative << "\n";
            ++failed;
            continue;
        }
        if (a.getBounds() != b.getBounds())
        {
            std::cout << "SIZE     " << relative << " " << a.getWidth() << "x" << a.getHeight() << " -> "
                      << b.getWidth() << "x" << b.getHeight() << "\n";
            ++failed;
            continue;
        }
        const auto d = compare (a, b, tolerance);
        if (d.largest > tolerance)
        {
            std::cout << "DIFFERS  " << relative << " by up to " << d.largest << " at " << d.at.x << "," << d.at.y
                      << " (" << d.pixelsOver << " pixels over " << tolerance << ")\n";
            ++failed;
        }
    }
    std::cout << compared << " pictures compared, " << failed << " differ by more than " << tolerance << "\n";
    return failed == 0 && compared > 0 ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);
    return run (args);
}
