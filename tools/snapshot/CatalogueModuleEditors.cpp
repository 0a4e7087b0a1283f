// The module plug-ins' window over each module's own processor, as the host opens it:
// on the simple page, and on the advanced page (the page flag stored off).
#include "CatalogueSections.h"
#include "Snapshot.h"

#include "gui/editors/ModuleEditor.h"
#include "gui/laf/PowerButtonLAF.h"
#include "modules/ModuleProcessors.h"

#include <cstdlib>

namespace Snapshot
{
juce::ToggleButton* powerSwitchOf (juce::Component& page)
{
    for (auto* child : page.getChildren())
    {
        if (auto* toggle = dynamic_cast<juce::ToggleButton*> (child))
            if (dynamic_cast<Gui::PowerButtonLAF*> (&toggle->getLookAndFeel()) != nullptr)
                return toggle;
        if (auto* inner = powerSwitchOf (*child))
            return inner;
    }
    return nullptr;
}

namespace
{
std::unique_ptr<juce::Component> moduleEditorEntry (Params::ModuleKind kind, bool simple, bool dark,
                                                    bool bypassed = false)
{
    useScratchDataHome();
    std::shared_ptr<Modules::ModuleProcessor> processor = Modules::makeModuleProcessor (kind);
    processor->uiState.darkTheme = dark;
    processor->uiState.mainPages.of (kind) = simple;
    std::unique_ptr<juce::Component> editor (processor->createEditor());
    if (auto* moduleEditor = dynamic_cast<Gui::ModuleEditor*> (editor.get()); moduleEditor != nullptr && bypassed)
        if (auto* power = powerSwitchOf (moduleEditor->simplePage()))
            power->setToggleState (true, juce::sendNotificationSync);
    return std::make_unique<HolderComponent> (std::vector<std::shared_ptr<void>>{processor}, std::move (editor));
}

/** A module page's "Confirm Reset" window as the page opens it, taken into the sheet. */
class ModuleResetDialogSheet : public juce::Component
{
public:
    ModuleResetDialogSheet (Params::ModuleKind kind, bool isDark)
        : dark (isDark)
    {
        useScratchDataHome();
        processor = Modules::makeModuleProcessor (kind);
        processor->uiState.darkTheme = dark;
        editor.reset (dynamic_cast<Gui::ModuleEditor*> (processor->createEditor()));
        setSize (420, 200);
        // JUCE lays an alert window out on a screen: without one the sheet stays empty.
        if (editor == nullptr || juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            return;
        auto& page = editor->simplePage();
        page.getResetButton().onClick();
        if (auto* dialog = page.resetDialog())
        {
            dialog->removeFromDesktop();
            addAndMakeVisible (*dialog);
            setSize (dialog->getWidth() + 40, dialog->getHeight() + 40);
            dialog->setTopLeftPosition (20, 20);
        }
    }

    ~ModuleResetDialogSheet() override
    {
        // The page closes its window, then the processor goes after its editor.
        editor.reset();
        processor.reset();
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (dark ? 0xff16181e : 0xffdde3ea)); }

private:
    bool dark;
    std::shared_ptr<Modules::ModuleProcessor> processor;
    std::unique_ptr<Gui::ModuleEditor> editor;
};
} // namespace

void addModuleEditorEntries (Catalogue& c)
{
    const std::pair<Params::ModuleKind, const char*> modules[] = {{Params::ModuleKind::dynamics, "dynamics"},
                                                                  {Params::ModuleKind::eq, "eq"},
                                                                  {Params::ModuleKind::distortion, "distortion"},
                                                                  {Params::ModuleKind::time, "time"},
                                                                  {Params::ModuleKind::fx, "fx"}};
    for (const auto& [kind, name] : modules)
    {
        const auto module = kind;
        c.add (juce::String (name) + "-editor",
               [module] (bool dark) { return moduleEditorEntry (module, true, dark); });
        c.add (juce::String (name) + "-editor-advanced",
               [module] (bool dark) { return moduleEditorEntry (module, false, dark); });
        // The module form of the power symbol: see-through while the module is bypassed.
        c.add (juce::String (name) + "-editor-bypassed",
               [module] (bool dark) { return moduleEditorEntry (module, true, dark, true); });
    }
    // The module form of the reset confirmation (its own fonts), as a module page opens it.
    c.add ("module-reset-dialog",
           [] (bool dark) { return std::make_unique<ModuleResetDialogSheet> (Params::ModuleKind::distortion, dark); });
}
} // namespace Snapshot
