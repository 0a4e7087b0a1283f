#include "gui/widgets/PresetPanel.h"

#include "gui/widgets/AlertBox.h"

namespace
{
using Status = Service::PresetResult::Status;

/** A module plug-in's presets come as one unlabelled section without sub-menus. */
bool isFlat (const std::vector<Service::PresetMenuSection>& menu)
{
    return menu.size() == 1 && menu.front().label.isEmpty() && menu.front().subSections.empty();
}

/** A sub-menu that stays enabled when it holds nothing: JUCE greys out empty ones, but
    the category tree is the same for every user and an empty category is no fault. */
juce::PopupMenu::Item subMenuItem (const juce::String& label, juce::PopupMenu menu)
{
    juce::PopupMenu::Item item (label);
    item.itemID = 0; // a category is no preset: it must not count or be selectable as one
    item.subMenu = std::make_unique<juce::PopupMenu> (std::move (menu));
    item.isEnabled = true;
    return item;
}
} // namespace

PresetPanel::PresetPanel (Service::PresetManager& manager)
    : presetManager (manager)
{
    addAndMakeVisible (presetList);

    // After the selector: "<" and ">" lie over its right end and must take the clicks.
    for (auto [button, text] :
         {std::pair<juce::TextButton*, const char*>{&saveButton, "Save"}, {&previousButton, "<"}, {&nextButton, ">"}})
    {
        button->setButtonText (text);
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    addAndMakeVisible (undoButton);
    addAndMakeVisible (redoButton);

    presetList.addListener (this);

    presetList.setLookAndFeel (&comboBoxLAF);
    previousButton.setLookAndFeel (&previousNextLAF);
    nextButton.setLookAndFeel (&previousNextLAF);
    undoButton.setLookAndFeel (&undoLAF);
    redoButton.setLookAndFeel (&redoLAF);
    saveButton.setLookAndFeel (&saveLAF);

    loadPresetList();
    presetManager.addListener (this);
}

PresetPanel::~PresetPanel()
{
    presetManager.removeListener (this);
    cancelPendingUpdate();

    // Menus and dialogs first: each still points at a style of this panel.
    popups.closeNow();
    closeDialog();
    fileChooser.reset();

    for (auto* button : {&saveButton, &previousButton, &nextButton})
        button->removeListener (this);
    presetList.removeListener (this);

    for (auto* c : std::initializer_list<juce::Component*>{&presetList, &saveButton, &previousButton, &nextButton,
                                                           &undoButton, &redoButton})
        c->setLookAndFeel (nullptr);
}

//==============================================================================
juce::Rectangle<int> PresetPanel::boundsOf (Child which)
{
    switch (which)
    {
    case Child::undo:
        return {2, 0, 25, 25};
    case Child::redo:
        return {33, 0, 26, 25};
    case Child::presetList:
        return {70, 0, 262, 27};
    case Child::previous:
        return {278, 0, 25, 25};
    case Child::next:
        return {303, 0, 26, 25};
    case Child::save:
        return {342, 0, 25, 25};
    }
    return {};
}

juce::Component& PresetPanel::child (Child which)
{
    switch (which)
    {
    case Child::undo:
        return undoButton;
    case Child::redo:
        return redoButton;
    case Child::presetList:
        return presetList;
    case Child::previous:
        return previousButton;
    case Child::next:
        return nextButton;
    case Child::save:
        return saveButton;
    }
    return presetList;
}

void PresetPanel::resized()
{
    // Fixed places: the bar is drawn for 367 x 27 and keeps its look in any bounds.
    for (auto which : {Child::undo, Child::redo, Child::presetList, Child::previous, Child::next, Child::save})
        child (which).setBounds (boundsOf (which));
}

//==============================================================================
void PresetPanel::loadPresetList()
{
    presetList.clear (juce::dontSendNotification);
    itemPaths.clear();

    const auto menu = presetManager.getPresetMenu();
    const auto current = presetManager.getCurrentPresetName();
    flatList = isFlat (menu);

    int nextId = flatList ? 1 : 100;
    int selectedId = 0;

    const auto addItems = [&] (juce::PopupMenu& to, const std::vector<Service::PresetMenuItem>& items)
    {
        for (const auto& item : items)
        {
            to.addItem (nextId, shownName (item.name));
            itemPaths[nextId] = item.path;
            // Exact: "pop/song" is not "Pop/Song", and "Song" is only the root's Song.
            if (item.path == current)
                selectedId = nextId;
            ++nextId;
        }
    };

    auto& root = *presetList.getRootMenu();

    if (flatList)
    {
        addItems (root, menu.front().items);
    }
    else
    {
        for (const auto& section : menu)
        {
            juce::PopupMenu sectionMenu;
            addItems (sectionMenu, section.items);

            for (const auto& key : section.subSections)
            {
                juce::PopupMenu keyMenu;
                addItems (keyMenu, key.items);
                sectionMenu.addItem (subMenuItem (key.label, std::move (keyMenu)));
            }

            root.addItem (subMenuItem (section.label, std::move (sectionMenu)));
        }
    }

    if (selectedId > 0)
        presetList.setSelectedId (selectedId, juce::dontSendNotification);

    listedCurrentPath = current;
}

juce::String PresetPanel::shownName (const juce::String& name)
{
    // A menu window no wider than the selector: its items and its border on each side.
    const auto selector = boundsOf (Child::presetList);
    const auto maxItemWidth = selector.getWidth() - 2 * comboBoxLAF.getPopupMenuBorderSize();
    // The selector opens its menus with items as high as its label.
    const auto itemHeight = selector.getHeight() - 2;
    const auto fits = [this, maxItemWidth, itemHeight] (const juce::String& text)
    {
        if (comboBoxLAF.font.getStringWidthFloat (text) > maxShownNameWidth)
            return false;
        // The menus size their items with the style's own measure, not the drawing font.
        int width = 0, height = 0;
        comboBoxLAF.getIdealPopupMenuItemSize (text, false, itemHeight, width, height);
        return width <= maxItemWidth;
    };
    if (fits (name))
        return name;

    // The longest start of the name that fits with the ellipsis after it.
    const juce::String ellipsis (juce::CharPointer_UTF8 ("\xe2\x80\xa6"));
    int shortest = 0, longest = name.length() - 1;
    while (shortest < longest)
    {
        const auto middle = (shortest + longest + 1) / 2;
        if (fits (name.substring (0, middle).trimEnd() + ellipsis))
            shortest = middle;
        else
            longest = middle - 1;
    }
    return name.substring (0, shortest).trimEnd() + ellipsis;
}

juce::String PresetPanel::pathOfItem (int itemId) const
{
    const auto found = itemPaths.find (itemId);
    return found != itemPaths.end() ? found->second : juce::String();
}

int PresetPanel::itemIdOf (const juce::String& presetPath) const
{
    for (const auto& [id, path] : itemPaths)
        if (path == presetPath)
            return id;
    return 0;
}

void PresetPanel::currentPresetChanged()
{
    // May come from the host's thread while it restores a project.
    triggerAsyncUpdate();
}

void PresetPanel::handleAsyncUpdate()
{
    if (presetManager.getCurrentPresetName() != listedCurrentPath)
        loadPresetList();
}

//==============================================================================
void PresetPanel::buttonClicked (juce::Button* button)
{
    if (button == &previousButton || button == &nextButton)
    {
        step (button == &nextButton);
        return;
    }

    if (button != &saveButton)
        return;

    // Replacing the chooser closes one still open from an earlier click.
    fileChooser.reset();
    fileChooser = std::make_unique<juce::FileChooser> ("Please enter the name of the preset to save",
                                                       presetManager.getDefaultDirectory(),
                                                       "*." + Service::PresetManager::extension, true, false, nullptr);

    // canSelectFiles with saveMode: JUCE's own dialog lists nothing (and asserts) without it.
    fileChooser->launchAsync (
        juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
        [safe = juce::Component::SafePointer<PresetPanel> (this)] (const juce::FileChooser& chooser)
        {
            if (safe == nullptr)
                return;
            // Read while the dialog is still there: the name exactly as typed.
            const auto typed = safe->saveDialogNameBox != nullptr ? safe->saveDialogNameBox->getText() : juce::String();
            // Finished after the chooser has gone: JUCE's own dialog would otherwise stay
            // on screen behind a replace question, and a chooser may not be deleted from
            // inside its own callback.
            juce::MessageManager::callAsync (
                [safe, chosen = chooser.getResult(), typed]
                {
                    if (safe == nullptr)
                        return;
                    safe->fileChooser.reset();
                    safe->showLookOfPointer (safe->saveButton);
                    safe->saveToChosenFile (chosen, typed);
                });
        });
    watchSaveDialogName();
}

void PresetPanel::watchSaveDialogName()
{
    saveDialogNameBox = nullptr;

    // JUCE's own dialog is modal as soon as it is launched; a native one is no component.
    auto* box = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
    if (box == nullptr)
        return;
    juce::FileBrowserComponent* browser = nullptr;
    std::function<void (juce::Component&)> find = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (browser != nullptr)
                return;
            if (auto* found = dynamic_cast<juce::FileBrowserComponent*> (child))
                browser = found;
            else
                find (*child);
        }
    };
    find (*box);
    if (browser == nullptr)
        return;

    // The name box is the browser's own text editor (the folder box is a combo box).
    for (auto* child : browser->getChildren())
        if (auto* editor = dynamic_cast<juce::TextEditor*> (child))
            saveDialogNameBox = editor;
    if (saveDialogNameBox == nullptr)
        return;

    auto browsersReturn = std::move (saveDialogNameBox->onReturnKey);
    saveDialogNameBox->onReturnKey = [nameBox = saveDialogNameBox,
                                      dialog = juce::Component::SafePointer<juce::Component> (box),
                                      browsersReturn = std::move (browsersReturn)]
    {
        // The browser would move into a folder named by what comes before the separator
        // and keep only the rest as the name: confirm instead, so the name is refused.
        if (nameBox != nullptr && dialog != nullptr && nameBox->getText().containsAnyOf ("/\\"))
            dialog->exitModalState (1);
        else if (browsersReturn != nullptr)
            browsersReturn();
    };
}

void PresetPanel::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &presetList)
        return;

    const auto path = pathOfItem (presetList.getSelectedId());
    if (path.isEmpty())
        return;

    afterLoadOrSave (presetManager.loadPreset (path), "Preset not loaded");
}

void PresetPanel::step (bool forward)
{
    const auto result = forward ? presetManager.loadNextPreset() : presetManager.loadPreviousPreset();

    // No presets at all is nothing to report: there was nothing to step to.
    if (! result.wasSuccessful() && result.status == Status::notFound && result.presetPath.isEmpty())
    {
        loadPresetList();
        return;
    }

    afterLoadOrSave (result, "Preset not loaded");
}

void PresetPanel::saveToChosenFile (const juce::File& chosen, const juce::String& typedName)
{
    if (chosen == juce::File())
        return;

    // Only the typed name counts: the preset goes to the root whatever folder the
    // dialog showed. "Lead v1.2" stays "Lead v1.2". A name typed with a separator is
    // kept whole, for the name rules to refuse with their own words.
    const auto name =
        typedName.containsAnyOf ("/\\") ? typedName : Service::PresetManager::presetNameFromChosenFile (chosen);
    if (name.trim().isEmpty())
        return;

    save (name, Service::PresetManager::SaveMode::keepExisting);
}

void PresetPanel::save (const juce::String& name, Service::PresetManager::SaveMode mode)
{
    const auto result = presetManager.savePreset (name, mode);

    if (result.status == Status::alreadyExists)
    {
        askToReplace (name, result.message);
        return;
    }

    afterLoadOrSave (result, "Preset not saved");
}

void PresetPanel::afterLoadOrSave (const Service::PresetResult& result, const juce::String& failureTitle)
{
    // Rebuilt either way: after a failure the selector shows the current preset again
    // rather than the pick that failed, and a file gone from disk leaves the menu.
    loadPresetList();

    if (! result.wasSuccessful())
    {
        showMessage (failureTitle, result.message);
        return;
    }

    if (onPresetChanged != nullptr)
        onPresetChanged();
}

//==============================================================================
std::unique_ptr<juce::AlertWindow> PresetPanel::createReplaceQuestion (const juce::String& question,
                                                                       juce::LookAndFeel& style,
                                                                       juce::Component* associatedComponent)
{
    return std::make_unique<Gui::AlertBox> (
        "Replace Preset", question, juce::MessageBoxIconType::QuestionIcon, associatedComponent, style,
        std::initializer_list<Gui::AlertBox::ButtonSpec>{{"Replace", 1, juce::KeyPress (juce::KeyPress::returnKey)},
                                                         {"Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey)}});
}

std::unique_ptr<juce::AlertWindow> PresetPanel::createFailureMessage (const juce::String& title,
                                                                      const juce::String& message,
                                                                      juce::LookAndFeel& style,
                                                                      juce::Component* associatedComponent)
{
    return std::make_unique<Gui::AlertBox> (
        title, message, juce::MessageBoxIconType::WarningIcon, associatedComponent, style,
        std::initializer_list<Gui::AlertBox::ButtonSpec>{
            {"OK", 0, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey)}});
}

bool PresetPanel::canShowDialogs()
{
    // JUCE lays an alert window out on a screen; without one it would crash.
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

void PresetPanel::askToReplace (const juce::String& name, const juce::String& question)
{
    if (! canShowDialogs())
        return;

    showDialog (createReplaceQuestion (question, alertLAF, this),
                [this, name] (int chosen)
                {
                    if (chosen == 1)
                        save (name, Service::PresetManager::SaveMode::overwrite);
                });
}

void PresetPanel::showMessage (const juce::String& title, const juce::String& message)
{
    if (! canShowDialogs())
    {
        DBG (title << ": " << message);
        return;
    }

    showDialog (createFailureMessage (title, message, alertLAF, this), {});
}

void PresetPanel::showDialog (std::unique_ptr<juce::AlertWindow> window, std::function<void (int)> onResult)
{
    closeDialog();
    dialog = std::move (window);
    const auto serial = ++dialogSerial;

    // A dialog closed by the panel (replaced, or the panel going) reports later from the
    // message loop: the SafePointer and the serial let that report pass unheard.
    dialog->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [safe = juce::Component::SafePointer<PresetPanel> (this), serial,
                                  onResult = std::move (onResult)] (int result)
                                 {
                                     if (safe != nullptr)
                                         safe->dialogFinished (serial, result, onResult);
                                 }),
                             false);
}

void PresetPanel::dialogFinished (int serial, int result, const std::function<void (int)>& onResult)
{
    if (serial != dialogSerial || dialog == nullptr)
        return;

    // Hidden, not deleted: this runs from the dialog's own modal callback. The next
    // dialog or the panel's destructor deletes it.
    dialog->setVisible (false);
    // Every dialog of the panel follows a click on Save.
    showLookOfPointer (saveButton);

    if (onResult != nullptr)
        onResult (result);
}

void PresetPanel::showLookOfPointer (juce::Button& button)
{
    // The button's look asks at each paint whether the pointer is over it. It last
    // painted as its dialog opened, with the pointer still on it, and nothing has told it
    // since that the pointer moved on (the dialog kept that from it): it asks again now.
    button.setState (button.isMouseOver() ? juce::Button::buttonOver : juce::Button::buttonNormal);
    button.repaint();
}

void PresetPanel::closeDialog()
{
    if (dialog == nullptr)
        return;

    ++dialogSerial;
    if (dialog->isCurrentlyModal (false))
        dialog->exitModalState (0);
    dialog->setLookAndFeel (nullptr);
    dialog.reset();
}

juce::AlertWindow* PresetPanel::getOpenDialog() const noexcept
{
    return dialog != nullptr && dialog->isVisible() ? dialog.get() : nullptr;
}
