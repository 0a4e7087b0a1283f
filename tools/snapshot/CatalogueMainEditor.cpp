// The main editor window over a real processor: as it opens, with the extra tab, with
// its settings panel open and with a tooltip on its line.
#include "CatalogueSections.h"
#include "Snapshot.h"

#include "gui/editors/QORBasePluginAudioProcessorEditor.h"
#include "processor/PluginProcessor.h"

#include <cstdlib>

namespace Snapshot
{
namespace
{
/** The processor makes its preset folders when built: keep them out of the user's. */
void useScratchHome()
{
    // Static, so the first call makes the folder, later calls reuse it, and it is deleted when the
    // program exits.
    static const struct ScratchHome
    {
        ScratchHome()
            : dir (juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getNonexistentChildFile ("qor-snapshot-editor-", {}, false))
        {
            dir.createDirectory();
            // A XDG_DATA_HOME that is already set wins and is left alone.
            if (std::getenv ("XDG_DATA_HOME") == nullptr)
                setenv ("XDG_DATA_HOME", dir.getFullPathName().toRawUTF8(), 1);
        }
        ~ScratchHome() { dir.deleteRecursively(); }
        juce::File dir;
    } home;
}

using Setup = std::function<void (QORBasePluginAudioProcessor&)>;
using Finish = std::function<void (QORBasePluginAudioProcessorEditor&)>;

// setup runs before the editor is created, so the editor starts from the state it leaves. finish
// runs between two ticks, so the second tick can act on what it changed.
std::unique_ptr<juce::Component> editorEntry (bool dark, const Setup& setup, const Finish& finish)
{
    useScratchHome();
    auto processor = std::make_shared<WholeProcessor<QORBasePluginAudioProcessor>>();
    processor->getUiState().darkTheme = dark;
    if (setup)
        setup (*processor);
    auto* created = processor->createEditor();
    // Takes ownership at once; created remains only for the cast. With an editor of another class
    // the ticks and finish are skipped and it is shown as it is.
    std::unique_ptr<juce::Component> editor (created);
    if (auto* main = dynamic_cast<QORBasePluginAudioProcessorEditor*> (created))
    {
        main->tick();
        if (finish)
            finish (*main);
        main->tick();
    }
    // The holder also keeps the processor, which the editor needs for as long as it exists.
    return std::make_unique<HolderComponent> (std::vector<std::shared_ptr<void>>{processor}, std::move (editor));
}
} // namespace

void addMainEditorEntries (Catalogue& c)
{
    // The empty braces make empty functions, which editorEntry tests for before calling.
    c.add ("editor", [] (bool dark) { return editorEntry (dark, {}, {}); });
    c.add ("editor-extra-tab", [] (bool dark)
           { return editorEntry (dark, {}, [] (QORBasePluginAudioProcessorEditor& e) { e.addTabMenuResult (5); }); });
    c.add ("editor-settings-open",
           [] (bool dark) {
               return editorEntry (dark, {},
                                   [] (QORBasePluginAudioProcessorEditor& e) { e.settingsPanel.setVisible (true); });
           });
    c.add ("editor-tooltip",
           [] (bool dark)
           {
               return editorEntry (
                   dark, [] (QORBasePluginAudioProcessor& p) { p.getUiState().showToolTips = true; },
                   [] (QORBasePluginAudioProcessorEditor& e) { e.showTooltipFor (&e.mixKnob); });
           });
}
} // namespace Snapshot
