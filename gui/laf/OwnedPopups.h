#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <vector>

namespace Gui
{
/** Closes every pop-up menu (with its sub-menus) and dialog that belongs to `owner`
    — drawn by one of `styles`, or a modal child of the owner — and takes those styles
    off them, so the owner may destroy its styles straight afterwards.

    Why it is needed: a combo box hides its menu only when it is disabled or destroyed,
    and the controls go after their styles; a menu or dialog window lives on until the
    message loop deletes it, still pointing at the style that draws it. JUCE asserts when
    a style still in use is deleted, and a window kept alive longer would draw through a
    dangling pointer.

    Closed menus and dialogs report result 0 to their callbacks later, from the message
    loop, when the owner may be gone: those callbacks must hold a SafePointer. Menus
    and dialogs of other owners stay open. Returns the number of windows closed.
    Message thread only. */
int closeOwnedPopups (juce::Component& owner, const std::vector<const juce::LookAndFeel*>& styles);

/** Runs closeOwnedPopups when it is destroyed. Declare it as the owner's LAST member
    (after its controls, styles and bindings), so that it runs before any of them go. */
class OwnedPopupsCloser
{
public:
    OwnedPopupsCloser (juce::Component& owner, std::initializer_list<const juce::LookAndFeel*> styles);
    ~OwnedPopupsCloser();

    /** Closes them now (e.g. before a theme change rebuilds the owner's styles). */
    int closeNow();

    OwnedPopupsCloser (const OwnedPopupsCloser&) = delete;
    OwnedPopupsCloser& operator= (const OwnedPopupsCloser&) = delete;

private:
    juce::Component& owner;
    std::vector<const juce::LookAndFeel*> styles;
};

} // namespace Gui
