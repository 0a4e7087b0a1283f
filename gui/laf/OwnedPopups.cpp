#include "OwnedPopups.h"

#include <algorithm>

namespace Gui
{
namespace
{
using Styles = std::vector<const juce::LookAndFeel*>;

bool isOneOf (const juce::LookAndFeel& lookAndFeel, const Styles& styles)
{
    return std::find (styles.begin(), styles.end(), &lookAndFeel) != styles.end();
}

bool drawsWithAnyOf (juce::Component& component, const Styles& styles)
{
    if (isOneOf (component.getLookAndFeel(), styles))
        return true;
    for (auto* child : component.getChildren())
        if (drawsWithAnyOf (*child, styles))
            return true;
    return false;
}

/** Top down: once a parent is cleared, a child that still draws with a style has it set
    on itself. Setting a style changes children (a combo box rebuilds its label), so the
    children are collected first and followed by SafePointer. */
void takeStylesOff (juce::Component& component, const Styles& styles)
{
    if (isOneOf (component.getLookAndFeel(), styles))
        component.setLookAndFeel (nullptr);

    std::vector<juce::Component::SafePointer<juce::Component>> children;
    for (auto* child : component.getChildren())
        children.emplace_back (child);
    for (auto& child : children)
        if (child != nullptr)
            takeStylesOff (*child, styles);
}

int hidePopupsOfComboBoxes (juce::Component& component)
{
    int hidden = 0;
    if (auto* box = dynamic_cast<juce::ComboBox*> (&component); box != nullptr && box->isPopupActive())
    {
        box->hidePopup();
        ++hidden;
    }
    for (auto* child : component.getChildren())
        hidden += hidePopupsOfComboBoxes (*child);
    return hidden;
}

/** Windows that can hold a menu or a dialog: everything on the desktop and everything
    modal (a dialog may sit inside the editor as a child). */
std::vector<juce::Component::SafePointer<juce::Component>> popupCandidates()
{
    std::vector<juce::Component::SafePointer<juce::Component>> found;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        found.emplace_back (desktop.getComponent (i));
    if (auto* modal = juce::ModalComponentManager::getInstanceWithoutCreating())
        for (int i = 0; i < modal->getNumModalComponents(); ++i)
            if (auto* c = modal->getModalComponent (i);
                std::none_of (found.begin(), found.end(), [c] (auto& f) { return f == c; }))
                found.emplace_back (c);
    return found;
}
} // namespace

int closeOwnedPopups (juce::Component& owner, const std::vector<const juce::LookAndFeel*>& styles)
{
    // A combo box's own way first: it also clears its "menu open" state.
    int closed = hidePopupsOfComboBoxes (owner);

    for (auto& candidate : popupCandidates())
    {
        if (candidate == nullptr || candidate == &owner || candidate->isParentOf (&owner))
            continue;
        const bool modal = candidate->isCurrentlyModal (false);
        const bool belongs = drawsWithAnyOf (*candidate, styles) || (modal && owner.isParentOf (candidate));
        if (! belongs)
            continue;

        takeStylesOff (*candidate, styles);
        if (candidate != nullptr && candidate->isCurrentlyModal (false))
            candidate->exitModalState (0);
        if (candidate != nullptr)
            candidate->setVisible (false);
        ++closed;
    }
    return closed;
}

OwnedPopupsCloser::OwnedPopupsCloser (juce::Component& ownerToWatch,
                                      std::initializer_list<const juce::LookAndFeel*> stylesOfOwner)
    : owner (ownerToWatch)
    , styles (stylesOfOwner)
{
}

OwnedPopupsCloser::~OwnedPopupsCloser()
{
    closeNow();
}

int OwnedPopupsCloser::closeNow()
{
    return closeOwnedPopups (owner, styles);
}

} // namespace Gui
