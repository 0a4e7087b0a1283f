#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace GuiTests
{
/** Closes an editor as a host's wrapper does: the processor hears editorBeingDeleted
    before the editor goes, so it no longer names it as its active editor. */
struct HostEditorCloser
{
    void operator() (juce::AudioProcessorEditor* editor) const
    {
        if (editor == nullptr)
            return;
        editor->processor.editorBeingDeleted (editor);
        delete editor;
    }
};

/** An editor opened as a host opens it (createEditorIfNeeded) and closed as a host closes it. */
using HostEditor = std::unique_ptr<juce::AudioProcessorEditor, HostEditorCloser>;
} // namespace GuiTests
