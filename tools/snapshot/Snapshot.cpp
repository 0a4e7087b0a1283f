/*
 * Paints components into memory images and saves them as PNG files. For a catalogue entry,
 * renderEntry runs the factory, hands the component to render and passes the image to writePng;
 * writeGallery repeats this over the standard catalogue and then exports the embedded resources.
 * Failures come back as false or an empty File, and writeGallery counts them and goes on, so one
 * bad item does not cost the rest.
 */
#include "Snapshot.h"

#include "MyBinaryData.h"

#include <cstdlib>
#include <iostream>

namespace Snapshot
{
juce::Image render (juce::Component& component, float scale, juce::Colour background)
{
    // Rounds to whole pixels and keeps at least one, so a component of size zero still gives a
    // valid 1x1 image.
    const auto w = juce::jmax (1, juce::roundToInt ((float) component.getWidth() * scale));
    const auto h = juce::jmax (1, juce::roundToInt ((float) component.getHeight() * scale));
    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    if (! background.isTransparent())
        g.fillAll (background);
    g.addTransform (juce::AffineTransform::scale (scale));
    // The true makes JUCE ignore the component's own alpha level, so a faded component is painted
    // at full strength.
    component.paintEntireComponent (g, true);
    return image;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    if (! image.isValid() || ! file.getParentDirectory().createDirectory())
        return false;
    // Encoding into memory first means a failed encode leaves an existing file untouched.
    juce::MemoryOutputStream png;
    if (! juce::PNGImageFormat().writeImageToStream (image, png))
        return false;
    return file.replaceWithData (png.getData(), png.getDataSize());
}

HolderComponent::HolderComponent (std::vector<std::shared_ptr<void>> objectsToKeep,
                                  std::unique_ptr<juce::Component> childToShow)
    : kept (std::move (objectsToKeep))
    , child (std::move (childToShow))
{
    if (child != nullptr)
    {
        addAndMakeVisible (*child);
        // Taking the child's size here makes resized() give the child the bounds it already had.
        setSize (child->getWidth(), child->getHeight());
    }
}

HolderComponent::~HolderComponent()
{
    // The child goes first because it may still use the kept objects; popping from the back then
    // fixes their order, which the vector's own destructor does not promise.
    child.reset();
    while (! kept.empty())
        kept.pop_back();
}

void HolderComponent::resized()
{
    if (child != nullptr)
        child->setBounds (getLocalBounds());
}

void Catalogue::add (const juce::String& name, std::function<std::unique_ptr<juce::Component> (bool)> create)
{
    // Checked in debug builds only; in release a duplicate is stored, but find() returns the
    // earlier one.
    jassert (find (name) == nullptr);
    all.push_back ({name, std::move (create)});
}

void Catalogue::addWindowOnly (const juce::String& name, std::function<std::unique_ptr<juce::Component> (bool)> create)
{
    add (name, std::move (create));
    // Relies on add() appending at the end.
    all.back().windowOnly = true;
}

// The pointer refers into the vector, so a later add() may invalidate it.
const Entry* Catalogue::find (const juce::String& name) const
{
    for (auto& e : all)
        if (e.name == name)
            return &e;
    return nullptr;
}

juce::String fileNameFor (const juce::String& name, bool dark, float scale)
{
    // The scale is rounded, so 1.25 and 1 both give "@1x" and would share one file.
    return name + (dark ? "-dark@" : "-light@") + juce::String (juce::roundToInt (scale)) + "x.png";
}

void useScratchDataHome()
{
    // The static initialiser runs the lambda once, on the first call.
    static const bool done = []
    {
        if (std::getenv ("XDG_DATA_HOME") == nullptr)
        {
            const auto folder =
                juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("qor-snapshot-data");
            folder.createDirectory();
            setenv ("XDG_DATA_HOME", folder.getFullPathName().toRawUTF8(), 1);
        }
        return true;
    }();
    juce::ignoreUnused (done);
}

juce::File renderEntry (const Entry& entry, bool dark, float scale, const juce::File& folder)
{
    auto component = entry.create (dark);
    if (component == nullptr)
        return {};
    const auto file = folder.getChildFile (fileNameFor (entry.name, dark, scale));
    return writePng (render (*component, scale), file) ? file : juce::File();
}

juce::Rectangle<float> viewBoxOf (const juce::Drawable& drawable)
{
    // The content area keeps the empty margin around the shapes, which the drawable bounds would
    // crop.
    if (auto* composite = dynamic_cast<const juce::DrawableComposite*> (&drawable))
        if (! composite->getContentArea().isEmpty())
            return composite->getContentArea();
    return drawable.getDrawableBounds();
}

int writeGallery (const juce::File& folder)
{
    int failures = 0;
    // An entry whose factory returns null adds four failures: two themes times two scales.
    for (auto& entry : Catalogue::standard().entries())
        for (auto dark : {true, false})
            if (! entry.windowOnly)
                for (auto scale : {1.0f, 2.0f})
                    if (renderEntry (entry, dark, scale, folder.getChildFile ("components")) == juce::File())
                    {
                        std::cerr << "gallery: cannot render " << entry.name << "\n";
                        ++failures;
                    }

    const auto resources = folder.getChildFile ("resources");
    for (int i = 0; i < MyBinaryData::namedResourceListSize; ++i)
    {
        const juce::String symbol (MyBinaryData::namedResourceList[i]);
        int size = 0;
        auto* data = MyBinaryData::getNamedResource (MyBinaryData::namedResourceList[i], size);
        // Drops only the last suffix: "a_b_svg" becomes "a_b". Symbols with other endings are
        // passed over without counting as failures.
        const auto stem = symbol.upToLastOccurrenceOf ("_", false, false);
        if (symbol.endsWith ("_png"))
        {
            if (! resources.getChildFile (stem + ".png").replaceWithData (data, (size_t) size))
                ++failures;
        }
        else if (symbol.endsWith ("_svg"))
        {
            auto drawable = juce::Drawable::createFromImageData (data, (size_t) size);
            if (drawable == nullptr)
            {
                std::cerr << "gallery: " << symbol << " does not parse\n";
                ++failures;
                continue;
            }
            const auto bounds = viewBoxOf (*drawable);
            for (auto scale : {1, 2})
            {
                juce::Image image (juce::Image::ARGB,
                                   juce::jmax (1, juce::roundToInt (bounds.getWidth() * (float) scale)),
                                   juce::jmax (1, juce::roundToInt (bounds.getHeight() * (float) scale)), true,
                                   juce::SoftwareImageType());
                juce::Graphics g (image);
                // Moves the box's origin to zero before scaling. With a 24x24 box at (10, 5) and
                // scale 2, the corner (34, 29) goes to (24, 24), then (48, 48), the image's far
                // corner.
                g.addTransform (
                    juce::AffineTransform::translation (-bounds.getX(), -bounds.getY()).scaled ((float) scale));
                drawable->draw (g, 1.0f);
                if (! writePng (image, resources.getChildFile (stem + "@" + juce::String (scale) + "x.png")))
                    ++failures;
            }
        }
    }
    return failures;
}

} // namespace Snapshot
