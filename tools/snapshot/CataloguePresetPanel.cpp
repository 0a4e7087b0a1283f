// The preset bar in the catalogue: the main plug-in's and a module's bar over real
// processors, the category menu with its current preset ticked, the question before a
// save replaces a preset, and a live bar for driving by hand or with xdotool. Presets
// come from a temporary fixture tree that XDG_DATA_HOME points at, never from the
// user's own folder.
#include "CatalogueSections.h"
#include "Snapshot.h"

#include "gui/laf/FontOptions.h"
#include "gui/laf/Palette.h"
#include "gui/laf/UtilityFonts.h"
#include "gui/widgets/PresetPanel.h"
#include "modules/eq/PluginProcessor.h"
#include "processor/PluginProcessor.h"

#include <cstdlib>
#include <iostream>

namespace Snapshot
{
namespace
{
/** A temporary XDG_DATA_HOME for this process, deleted when the process ends normally.
    Set before the first processor builds its preset manager. */
class FixtureHome
{
public:
    static const juce::File& folder()
    {
        static FixtureHome home;
        return home.dir;
    }

private:
    /** $QOR_PRESET_HOME when set: a folder the caller owns and reads after the window has
        closed (what a save wrote); otherwise a temporary one, gone with the program. */
    FixtureHome()
        : dir (givenFolder().getFullPathName().isNotEmpty()
                   ? givenFolder()
                   : juce::File::getSpecialLocation (juce::File::tempDirectory)
                         .getNonexistentChildFile (
                             "qor-snapshot-presets-" +
                                 juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()),
                             {}, false))
        , owned (givenFolder().getFullPathName().isEmpty())
    {
        dir.createDirectory();
        setenv ("XDG_DATA_HOME", dir.getFullPathName().toRawUTF8(), 1);
    }

    ~FixtureHome()
    {
        if (owned)
            dir.deleteRecursively();
    }

    static juce::File givenFolder()
    {
        const auto* given = std::getenv ("QOR_PRESET_HOME");
        return given != nullptr && juce::File::isAbsolutePath (given) ? juce::File (given) : juce::File();
    }

    juce::File dir;
    bool owned;
};

/** Saves the processor's setting under each path (category folder and name) once. */
void addFixturePresets (Service::PresetManager& manager, const juce::StringArray& paths)
{
    const auto& root = manager.getDefaultDirectory();
    for (const auto& path : paths)
    {
        const auto target = root.getChildFile (path + "." + Service::PresetManager::extension);
        if (target.existsAsFile())
            continue;
        const auto name = path.fromLastOccurrenceOf ("/", false, false);
        if (manager.savePreset (name, Service::PresetManager::SaveMode::overwrite).wasSuccessful() &&
            target != root.getChildFile (name + "." + Service::PresetManager::extension))
        {
            target.getParentDirectory().createDirectory();
            root.getChildFile (name + "." + Service::PresetManager::extension).moveFileTo (target);
        }
    }
}

const juce::StringArray mainFixture{"Male/Warm Radio Vocal",  "Male/Deep Narrator",   "Female/Airy Pop",
                                    "Female/Bright Lead",     "Pop/Radio Lead",       "Rock/Grit",
                                    "Major/C/Bright Harmony", "Minor/A/Dark Harmony", "Dynamics Presets/Gentle Glue",
                                    "EQ Presets/Presence",    "My Vocal Chain"};
const juce::String mainCurrent{"Male/Warm Radio Vocal"};

std::shared_ptr<QORBasePluginAudioProcessor> mainProcessor()
{
    FixtureHome::folder();
    auto processor = std::make_shared<WholeProcessor<QORBasePluginAudioProcessor>>();
    addFixturePresets (processor->getPresetManager(), mainFixture);
    processor->getPresetManager().loadPreset (mainCurrent);
    return processor;
}

std::shared_ptr<EqModule::AudioPluginAudioProcessor> moduleProcessor()
{
    FixtureHome::folder();
    auto processor = std::make_shared<WholeProcessor<EqModule::AudioPluginAudioProcessor>>();
    addFixturePresets (*processor->presetManager, {"Air Band", "Presence Lift", "Warm Low End"});
    processor->presetManager->loadPreset ("Presence Lift");
    return processor;
}

juce::Colour backdropColour (bool dark)
{
    return dark ? juce::Colour (0xff1d2126) : juce::Colour (0xffdfe6ee);
}

/** The bar where an editor puts it, on the editor's background. */
class PanelBackdrop : public juce::Component
{
public:
    PanelBackdrop (Service::PresetManager& manager, bool darkTheme, juce::Rectangle<int> size)
        : panel (manager)
        , dark (darkTheme)
    {
        addAndMakeVisible (panel);
        setSize (size.getWidth(), size.getHeight());
    }

    void paint (juce::Graphics& g) override { g.fillAll (backdropColour (dark)); }
    void resized() override { panel.setBounds (16, 10, 367, 27); }

    PresetPanel panel;

private:
    bool dark;
};

/** The selector's menu as it opens: the fifteen categories, the current preset's
    category opened with the preset ticked, and the key sub-menus of "Major". */
class PresetMenuSheet : public juce::Component
{
public:
    PresetMenuSheet (Service::PresetManager& manager, bool darkTheme)
        : panel (manager)
        , dark (darkTheme)
    {
        setSize (3 * (columnWidth + 12) + 20, 15 * itemHeight + 8 + 20);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (backdropColour (dark));
        const auto& root = *panel.presetList.getRootMenu();
        const auto selectedId = panel.presetList.getSelectedId();

        const juce::PopupMenu* opened = nullptr;
        const juce::PopupMenu* major = nullptr;
        int openedRow = 0;
        int row = 0;
        for (juce::PopupMenu::MenuItemIterator it (root); it.next(); ++row)
        {
            const auto& item = it.getItem();
            if (item.subMenu == nullptr)
                continue;
            for (juce::PopupMenu::MenuItemIterator inner (*item.subMenu); inner.next();)
                if (inner.getItem().itemID == selectedId && selectedId != 0)
                {
                    opened = item.subMenu.get();
                    openedRow = row;
                }
            if (item.text == "Major")
                major = item.subMenu.get();
        }

        int x = 10;
        drawMenu (g, root, {x, 10}, openedRow, selectedId);
        x += columnWidth + 12;
        if (opened != nullptr)
            drawMenu (g, *opened, {x, 10 + openedRow * itemHeight}, -1, selectedId);
        x += columnWidth + 12;
        if (major != nullptr)
            drawMenu (g, *major, {x, 10}, -1, selectedId);
    }

private:
    void drawMenu (juce::Graphics& g, const juce::PopupMenu& menu, juce::Point<int> topLeft, int highlightedRow,
                   int tickedId)
    {
        const auto count = menu.getNumItems();
        const auto area = juce::Rectangle<int> (topLeft.x, topLeft.y, columnWidth, count * itemHeight + 8);
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (area);
            g.setOrigin (area.getPosition());
            style.drawPopupMenuBackground (g, area.getWidth(), area.getHeight());
        }
        auto items = area.reduced (0, 4);
        int row = 0;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); ++row)
        {
            const auto& item = it.getItem();
            style.drawPopupMenuItem (g, items.removeFromTop (itemHeight), false, item.isEnabled, row == highlightedRow,
                                     item.itemID != 0 && item.itemID == tickedId, item.subMenu != nullptr, item.text,
                                     {}, nullptr, nullptr);
        }
    }

    static constexpr int columnWidth = 180;
    static constexpr int itemHeight = 24;
    PresetPanel panel;
    PresetManagerComboBoxLAF style;
    bool dark;
};

/** The question a save asks before it replaces a preset, as the bar shows it. */
class ConfirmDialogSheet : public juce::Component
{
public:
    ConfirmDialogSheet (Service::PresetManager& manager, bool darkTheme)
        : dark (darkTheme)
    {
        setSize (420, 200);
        // The fixture's own user preset: the manager refuses to replace it and says why.
        question = manager.savePreset ("My Vocal Chain").message;

        // JUCE lays an alert window out on a screen; without one the sheet draws the
        // question's text and buttons itself, with the same style.
        if (! PresetPanel::canShowDialogs())
        {
            for (auto* button : {&replaceButton, &cancelButton})
            {
                button->setLookAndFeel (&style);
                addAndMakeVisible (*button);
            }
            replaceButton.setBounds (120, 130, 84, 28);
            cancelButton.setBounds (216, 130, 84, 28);
            return;
        }

        dialog = PresetPanel::createReplaceQuestion (question, style, nullptr);
        dialog->removeFromDesktop();
        addAndMakeVisible (*dialog);
        setSize (dialog->getWidth() + 40, dialog->getHeight() + 40);
        dialog->setTopLeftPosition (20, 20);
    }

    ~ConfirmDialogSheet() override
    {
        if (dialog != nullptr)
            dialog->setLookAndFeel (nullptr);
        replaceButton.setLookAndFeel (nullptr);
        cancelButton.setLookAndFeel (nullptr);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (backdropColour (dark));
        if (dialog != nullptr)
            return;
        const auto box = getLocalBounds().reduced (20).toFloat();
        g.setColour (juce::Colour (0xff323e44));
        g.fillRect (box);
        g.setColour (juce::Colour (0xff8e989b));
        g.drawRect (box);
        g.setColour (juce::Colours::white);
        g.setFont (Gui::FontOptions (Utility::getInterBoldFont()).withPointHeight (13.0f));
        g.drawText ("Replace Preset", 40, 36, 340, 24, juce::Justification::centredLeft);
        g.setFont (Gui::FontOptions (Utility::getInterFont()).withPointHeight (11.0f));
        g.drawFittedText (question, 40, 64, 340, 50, juce::Justification::topLeft, 3);
    }

private:
    bool dark;
    juce::String question;
    Gui::AlertWindowLAF style;
    juce::TextButton replaceButton{"Replace"}, cancelButton{"Cancel"};
    std::unique_ptr<juce::AlertWindow> dialog;
};

template <typename Processor, typename Make>
std::unique_ptr<juce::Component> hold (std::shared_ptr<Processor> processor, Make make)
{
    auto child = make (processor->getPresetManager());
    return std::make_unique<HolderComponent> (std::vector<std::shared_ptr<void>>{processor}, std::move (child));
}

/** A user preset of 229 characters, current: the selector and its "User Presets" menu
    show it shortened. Its file goes again with the entry, so later entries never list it. */
std::unique_ptr<juce::Component> longNameEntry (bool dark, bool menu)
{
    auto processor = mainProcessor();
    auto& manager = processor->getPresetManager();
    juce::String name ("A very long preset name that somebody typed to describe every setting of the chain");
    while (name.length() < 229)
        name << " and more";
    name = name.substring (0, 228) + "s";
    manager.savePreset (name, Service::PresetManager::SaveMode::overwrite);
    const auto file = manager.getDefaultDirectory().getChildFile (name + "." + Service::PresetManager::extension);
    std::shared_ptr<void> removeFile (nullptr, [file] (void*) { file.deleteFile(); });

    std::unique_ptr<juce::Component> child;
    if (menu)
    {
        child = std::make_unique<PresetMenuSheet> (manager, dark);
        // "User Presets" is the last row: room for its two items below it.
        child->setSize (child->getWidth(), child->getHeight() + 56);
    }
    else
        child = std::make_unique<PanelBackdrop> (manager, dark, juce::Rectangle<int> (399, 47));
    return std::make_unique<HolderComponent> (std::vector<std::shared_ptr<void>>{removeFile, processor},
                                              std::move (child));
}
} // namespace

void addPresetPanelEntries (Catalogue& c)
{
    c.add ("preset-panel",
           [] (bool dark)
           {
               return hold (mainProcessor(), [dark] (Service::PresetManager& m)
                            { return std::make_unique<PanelBackdrop> (m, dark, juce::Rectangle<int> (399, 47)); });
           });
    c.add ("preset-panel-module",
           [] (bool dark)
           {
               return hold (moduleProcessor(), [dark] (Service::PresetManager& m)
                            { return std::make_unique<PanelBackdrop> (m, dark, juce::Rectangle<int> (399, 47)); });
           });
    c.add ("preset-menu",
           [] (bool dark)
           {
               return hold (mainProcessor(),
                            [dark] (Service::PresetManager& m) { return std::make_unique<PresetMenuSheet> (m, dark); });
           });
    c.add ("preset-confirm-dialog",
           [] (bool dark)
           {
               return hold (mainProcessor(), [dark] (Service::PresetManager& m)
                            { return std::make_unique<ConfirmDialogSheet> (m, dark); });
           });
    c.add ("preset-panel-long-name", [] (bool dark) { return longNameEntry (dark, false); });
    c.add ("preset-menu-long-name", [] (bool dark) { return longNameEntry (dark, true); });
    // A real bar over a real processor; its menu opens below the window. The preset
    // root goes to the standard output, so that a script can check what a save wrote.
    c.addWindowOnly (
        "preset-panel-live",
        [] (bool dark)
        {
            auto processor = mainProcessor();
            std::cout << "preset root: " << processor->getPresetManager().getDefaultDirectory().getFullPathName()
                      << std::endl;
            return hold (processor, [dark] (Service::PresetManager& m)
                         { return std::make_unique<PanelBackdrop> (m, dark, juce::Rectangle<int> (420, 120)); });
        });
}

} // namespace Snapshot
