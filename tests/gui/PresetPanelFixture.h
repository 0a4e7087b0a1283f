#pragma once

#include "GuiTestSupport.h"

#include "gui/widgets/PresetPanel.h"
#include "tests/presets/PresetTestSupport.h"

#include <memory>

namespace PresetPanelTests
{
/** A preset file that loads in every product; its gain tells which file was loaded. */
inline juce::String presetFile (float gainDb)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<parameters>\n  <PARAM id=\"gainDb\" value=\"" +
           juce::String (gainDb) + "\"/>\n</parameters>\n";
}

/** A preset manager of the main plug-in or of a module over a temporary preset home,
    and a panel over it built on demand (after the test has laid out its files). */
struct PanelFixture
{
    explicit PanelFixture (bool mainPlugin)
        : manager (mainPlugin ? std::make_unique<Service::PresetManager> (processor.apvts, chain,
                                                                          Service::PresetProduct::mainPlugin())
                              : std::make_unique<Service::PresetManager> (processor.apvts, module,
                                                                          Service::PresetProduct::dynamicsModule()))
    {
    }

    ~PanelFixture() { panel.reset(); }

    juce::File root() const { return manager->getDefaultDirectory(); }

    /** Writes a loadable preset at a path below the root ("Pop/Song"). */
    void add (const juce::String& path, float gainDb = 0.0f)
    {
        PresetTests::writeText (root().getChildFile (path + ".preset"), presetFile (gainDb));
    }

    PresetPanel& build()
    {
        panel = std::make_unique<PresetPanel> (*manager);
        panel->setSize (367, 27);
        panel->onPresetChanged = [this] { ++changes; };
        return *panel;
    }

    juce::String current() const { return manager->getCurrentPresetName(); }
    float gain() const { return processor.value ("gainDb"); }

    /** The path of the item the selector shows; empty when none. */
    juce::String selectedPath() const { return panel->pathOfItem (panel->presetList.getSelectedId()); }

    PresetTests::ScopedDataHome home;
    PresetTests::TinyProcessor processor;
    PresetTests::FakeChainTarget chain;
    PresetTests::FakeModuleTarget module;
    std::unique_ptr<Service::PresetManager> manager;
    std::unique_ptr<PresetPanel> panel;
    int changes = 0;
};
} // namespace PresetPanelTests
