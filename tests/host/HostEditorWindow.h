#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace hosttest
{
/** A window for a hosted plug-in's editor, as a host shows it: showing it attaches the
    plug-in's view to the host (a VST3 client then runs its messages on the host's run
    loop), and its pages show as a user's would. */
struct EditorWindow
{
    explicit EditorWindow (juce::AudioPluginInstance& instance)
    {
        editor.reset (instance.createEditorIfNeeded());
        if (editor != nullptr)
        {
            editor->setOpaque (true);
            editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            editor->setVisible (true);
        }
    }
    ~EditorWindow()
    {
        if (editor != nullptr)
            editor->removeFromDesktop();
    }
    EditorWindow (const EditorWindow&) = delete;
    EditorWindow& operator= (const EditorWindow&) = delete;

    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace hosttest
