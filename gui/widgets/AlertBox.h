#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <optional>
#include <vector>

namespace Gui
{
/** Watches a window of the process's own on the desktop (a dialog) and repaints, in every
    other window of the process, what the dialog uncovers: when it is hidden, moved or
    resized while showing, and when it goes. Under X the exposure the server sends for
    that area is read into the client's queue while the dialog's window is destroyed, and
    JUCE handles it only once some other event arrives: the windows underneath would keep
    the dialog's picture until then. Message thread only. */
class UncoveredAreaRepainter : private juce::ComponentListener
{
public:
    explicit UncoveredAreaRepainter (juce::Component& window);
    ~UncoveredAreaRepainter() override;

    /** The window is about to go: what it covers is repainted now. A window that holds its
        repainter as a member calls this from its destructor, before the member goes. */
    void windowGoes();

    /** Repaints the part of every desktop window but `except` that lies under `screenArea`. */
    static void repaintUnder (juce::Rectangle<int> screenArea, const juce::Component* except);

private:
    void componentVisibilityChanged (juce::Component&) override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentBeingDeleted (juce::Component&) override;

    /** Where the window stands on the screen while it shows; nothing while it is hidden. */
    std::optional<juce::Rectangle<int>> shownAt() const;
    void uncover();

    juce::Component::SafePointer<juce::Component> window;
    /** What the window covered when last seen showing. */
    std::optional<juce::Rectangle<int>> covered;
};

/** The suite's message boxes and questions: a juce::AlertWindow drawn by the style it is
    given, with its buttons, that

    - lays its message out in as few lines as the widest box JUCE allows needs, as even
      as that many lines can be: the lines its text gives, when they fit. JUCE balances
      the last two lines of a message by keeping, of the widths it tries, the one whose
      two lines differ most, which leaves a message of two unequal lines with its last
      word (or words) alone on a third line; a message JUCE lays out in no more lines
      than that keeps JUCE's layout;
    - repaints what it covered in the windows underneath when it is hidden or goes
      (UncoveredAreaRepainter).

    Message thread only. */
class AlertBox : public juce::AlertWindow
{
public:
    struct ButtonSpec
    {
        juce::String text;
        int result;
        juce::KeyPress key1 = {}, key2 = {};
    };

    /** A box centred over `centreOver` (or the screen), drawn by `style`, with these buttons
        left to right. */
    AlertBox (const juce::String& title, const juce::String& message, juce::MessageBoxIconType icon,
              juce::Component* centreOver, juce::LookAndFeel& style, std::initializer_list<ButtonSpec> buttons);
    ~AlertBox() override;

    /** The title and message as drawn: JUCE's layout, or the box's own where it has one. */
    const juce::TextLayout& shownText() const;
    bool usesOwnLayout() const noexcept { return ownLayout.has_value(); }

    void paint (juce::Graphics&) override;
    void lookAndFeelChanged() override;

private:
    void layOut();

    const juce::String message;
    juce::Component::SafePointer<juce::Component> associated;
    /** The buttons left to right (the window owns them). */
    std::vector<juce::TextButton*> buttonsInOrder;
    std::optional<juce::TextLayout> ownLayout;
    juce::Rectangle<int> ownTextArea;
    /** What JUCE laid out, kept for shownText() when the box uses it. */
    juce::TextLayout juceLayout;
    bool constructed = false;
    UncoveredAreaRepainter uncover{*this};
};

} // namespace Gui
