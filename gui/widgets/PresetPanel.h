#pragma once

#include "gui/laf/OwnedPopups.h"
#include "gui/laf/PresetPanelButtonLAFs.h"
#include "gui/laf/AlertWindowLAF.h"
#include "gui/laf/PresetManagerComboBoxLAF.h"
#include "presets/PresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>

/** The preset bar at the top of every editor of the suite: undo and redo, the preset
    selector with its menu, previous and next, and save. One class serves the main
    plug-in and the module plug-ins; which menu it shows follows the preset manager's
    menu (category sub-menus, or one flat list).

    Every item of the menu keeps the path of its file, so a pick, a step or a save
    always concerns exactly the file the user saw. Failures are reported in a dialog
    with the preset manager's words; the selector then shows the current preset again.
    The selector follows the current preset whoever changes it (a host restoring a
    project included).

    Message thread only. The hosting editor places the panel, gives undoButton and
    redoButton their onClick, and enables the panel while the plug-in is not bypassed. */
class PresetPanel : public juce::Component,
                    public juce::Button::Listener,
                    public juce::ComboBox::Listener,
                    private Service::PresetManager::Listener,
                    private juce::AsyncUpdater
{
public:
    explicit PresetPanel (Service::PresetManager& manager);
    ~PresetPanel() override;

    void resized() override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

    /** Rebuilds the selector from the preset folder and selects the current preset,
        without notifying anyone. */
    void loadPresetList();

    /** The last step of a save: the file the save dialog returned (an empty File when
        it was cancelled) and, from JUCE's own dialog, the text its name box held. The
        typed name is saved in the preset root, after asking when it would replace a
        preset; a name holding "/" or a backslash is refused like any other bad name. */
    void saveToChosenFile (const juce::File& chosen, const juce::String& typedName = {});

    /** How the selector and its menus show a preset name: as it is, or shortened with an
        ellipsis so that it fits the selector's text area and no menu grows wider than
        the selector (the file keeps the whole name). */
    juce::String shownName (const juce::String& name);
    /** The widest a shown name is drawn: the selector's label (x 25 to 212) less its
        borders. */
    static constexpr float maxShownNameWidth = 177.0f;

    /** The children, and where each one sits whatever the panel's size. */
    enum class Child
    {
        undo,
        redo,
        presetList,
        previous,
        next,
        save
    };
    static juce::Rectangle<int> boundsOf (Child child);
    juce::Component& child (Child which);

    /** Whether the selector shows the flat list of a module plug-in. */
    bool showsFlatList() const noexcept { return flatList; }
    /** The preset path of a selector item; empty for an unknown id. */
    juce::String pathOfItem (int itemId) const;
    /** The item id of a preset path; 0 when the selector does not list it. */
    int itemIdOf (const juce::String& presetPath) const;

    /** The dialogs the panel shows, drawn by `style`: the question before a save replaces
        a preset ("Replace" returns 1, "Cancel" 0), and a failure report ("OK"). */
    static std::unique_ptr<juce::AlertWindow> createReplaceQuestion (const juce::String& question,
                                                                     juce::LookAndFeel& style,
                                                                     juce::Component* associatedComponent);
    static std::unique_ptr<juce::AlertWindow> createFailureMessage (const juce::String& title,
                                                                    const juce::String& message,
                                                                    juce::LookAndFeel& style,
                                                                    juce::Component* associatedComponent);

    /** Whether there is a screen to show them on (JUCE needs one to lay them out). */
    static bool canShowDialogs();

    /** The confirmation or message the panel shows, or null. */
    juce::AlertWindow* getOpenDialog() const noexcept;
    /** The save dialog of the last save click, or null. */
    juce::FileChooser* getSaveDialog() const noexcept { return fileChooser.get(); }

    /** Called after each load or save this panel makes (not after failures). An editor
        that must react to a step uses this rather than a second listener on "<" or ">",
        which JUCE would call before the panel's own. */
    std::function<void()> onPresetChanged;

    juce::TextButton saveButton;
    juce::TextButton previousButton;
    juce::TextButton nextButton;
    juce::TextButton undoButton{"Undo"};
    juce::TextButton redoButton{"Redo"};
    juce::ComboBox presetList{{}};

private:
    void currentPresetChanged() override;
    void handleAsyncUpdate() override;

    void step (bool forward);
    /** Keeps JUCE's own save dialog from taking a typed "a/b" for a folder to move to:
        Return on such a name confirms the dialog, and the name is then refused. */
    void watchSaveDialogName();
    void save (const juce::String& name, Service::PresetManager::SaveMode mode);
    void afterLoadOrSave (const Service::PresetResult& result, const juce::String& failureTitle);
    void askToReplace (const juce::String& name, const juce::String& question);
    void showMessage (const juce::String& title, const juce::String& message);
    void showDialog (std::unique_ptr<juce::AlertWindow> window, std::function<void (int)> onResult);
    void dialogFinished (int serial, int result, const std::function<void (int)>& onResult);
    void closeDialog();
    /** Once a dialog that a click on the button opened is gone: the button shows the look
        the pointer gives it now (its resting look when the pointer went elsewhere). */
    static void showLookOfPointer (juce::Button& button);

    PresetManagerComboBoxLAF comboBoxLAF;
    Gui::PreviousNextButtonLAF previousNextLAF;
    Gui::FigmaUndoButtonLAF undoLAF;
    Gui::FigmaRedoButtonLAF redoLAF;
    Gui::FigmaSaveButtonLAF saveLAF;
    Gui::AlertWindowLAF alertLAF;

    Service::PresetManager& presetManager;
    std::unique_ptr<juce::FileChooser> fileChooser;
    /** The name box of the open save dialog when it is JUCE's own; null for a native one. */
    juce::Component::SafePointer<juce::TextEditor> saveDialogNameBox;
    // After the styles: a dialog goes before the style that draws it.
    std::unique_ptr<juce::AlertWindow> dialog;
    int dialogSerial = 0;

    std::map<int, juce::String> itemPaths;
    juce::String listedCurrentPath;
    bool flatList = false;

    // Last: closes the selector's menu and any dialog drawn by these styles first.
    Gui::OwnedPopupsCloser popups{*this, {&comboBoxLAF, &alertLAF}};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPanel)
};
