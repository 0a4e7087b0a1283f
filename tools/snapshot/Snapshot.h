#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Offscreen rendering of components to PNG, without a display: the look-and-feel
    samples, widgets, pages and whole editors are painted into an image at any
    scale, in the light and the dark theme. */
namespace Snapshot
{
/** Paints the component and its children into a new ARGB image of its size times
    `scale` (2 gives the picture a high-density screen shows). A background that is
    not transparent is filled first. */
juce::Image render (juce::Component& component, float scale, juce::Colour background = juce::Colours::transparentBlack);

/** Writes the image as PNG, creating the folder; false when the file cannot be written. */
bool writePng (const juce::Image& image, const juce::File& file);

/** One thing the harness can show: a factory that builds the component, sized and
    themed (true = dark theme), ready to paint. */
struct Entry
{
    juce::String name;
    std::function<std::unique_ptr<juce::Component> (bool dark)> create;
    /** Shown only in a real window (`--window`), for interaction under a display: a
        live control whose menus or dialogs open; the gallery leaves it out. */
    bool windowOnly = false;
};

/** Shows one child that depends on objects it must not outlive, such as an editor
    and the processor behind it: the child fills the holder and is destroyed before
    the objects it depends on, which go in reverse order of the list. A catalogue
    factory for a page or a whole editor returns one of these. */
class HolderComponent : public juce::Component
{
public:
    HolderComponent (std::vector<std::shared_ptr<void>> objectsToKeep, std::unique_ptr<juce::Component> childToShow);
    ~HolderComponent() override;
    void resized() override;

private:
    std::vector<std::shared_ptr<void>> kept;
    std::unique_ptr<juce::Component> child;
};

/** Everything that can be rendered by name. GUI code adds its widgets, pages and
    editors here (see Catalogue.cpp) so that the gallery shows them. */
class Catalogue
{
public:
    void add (const juce::String& name, std::function<std::unique_ptr<juce::Component> (bool dark)> create);
    void addWindowOnly (const juce::String& name, std::function<std::unique_ptr<juce::Component> (bool dark)> create);
    const Entry* find (const juce::String& name) const;
    const std::vector<Entry>& entries() const { return all; }

    /** The catalogue with every entry known to the build. */
    static const Catalogue& standard();

private:
    std::vector<Entry> all;
};

/** The power switch of a page: the toggle its power style draws (none: nullptr). */
juce::ToggleButton* powerSwitchOf (juce::Component& page);

/** File name of one picture: "<name>-dark@2x.png". */
juce::String fileNameFor (const juce::String& name, bool dark, float scale);

/** Renders one entry in the given theme and scale into `folder`; the written file,
    or an empty File when it failed. */
juce::File renderEntry (const Entry& entry, bool dark, float scale, const juce::File& folder);

/** Points XDG_DATA_HOME at a scratch folder unless the caller chose one, so the preset
    folders the processors make when built stay out of the user's own data folder. Once
    per process; call before building a processor. */
void useScratchDataHome();

/** The view box of a parsed SVG drawing (its content bounds for other drawables). */
juce::Rectangle<float> viewBoxOf (const juce::Drawable& drawable);

/** Writes the gallery into `folder`: every entry in both themes at 1x and 2x, every
    embedded picture as it is and every embedded drawing at 1x and 2x. Returns the
    number of failures. */
int writeGallery (const juce::File& folder);

} // namespace Snapshot
