#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Gui
{
/** An asynchronous yes/no question ("Confirm Reset" with "Yes" and "No") drawn by the
    owner's dialog style. The owner keeps this as a member declared after the style:
    destroying it closes an open dialog without an answer, so an editor or page can go
    while its question is on screen and no window is left with a dangling style or a
    callback into a destroyed owner. Message thread only. */
class ConfirmDialog
{
public:
    explicit ConfirmDialog (juce::LookAndFeel& dialogStyle);
    ~ConfirmDialog();

    /** Opens the question (closing one still open); `onAnswer` gets true for "Yes" and
        false for "No" or Escape, once, unless the dialog is closed first. */
    void show (const juce::String& title, const juce::String& message, std::function<void (bool yes)> onAnswer,
               juce::Component* associatedComponent = nullptr);

    /** Closes an open question without answering it. */
    void close();

    bool isShowing() const { return alert != nullptr; }
    /** The open dialog, or null. */
    juce::AlertWindow* window() const { return alert.get(); }

    static constexpr int yesResult = 1;
    static constexpr int noResult = 0;

    ConfirmDialog (const ConfirmDialog&) = delete;
    ConfirmDialog& operator= (const ConfirmDialog&) = delete;

private:
    void answered (int result);

    juce::LookAndFeel& style;
    std::unique_ptr<juce::AlertWindow> alert;
    std::function<void (bool)> pendingAnswer;
    /** Expires when this dialog closes or goes: JUCE ends a modal state later, on the
        message loop, and its callback must then do nothing. */
    std::shared_ptr<int> openToken;
};

} // namespace Gui
