#include "gui/editors/TabbedBar.h"

#include "gui/editors/ExtendedTabBarButton.h"
#include "gui/editors/TabLayout.h"

#include <algorithm>

namespace
{
constexpr const char* moduleTabNames[] = {"Compressor", "EQ", "Distortion", "Time", "FX", "EXTRA_FX"};
constexpr const char* emptyTabName = "NO SELECTION";

ExtendedTabBarButton* asTab (juce::Component* component)
{
    return dynamic_cast<ExtendedTabBarButton*> (component);
}
} // namespace

TabbedBar::TabbedBar (Gui::EditorContext& c)
    : juce::TabbedButtonBar (juce::TabbedButtonBar::TabsAtTop)
    , context (c)
{
    setLookAndFeel (&tabbedBarLAF);
    setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colours::transparentBlack);
}

TabbedBar::~TabbedBar()
{
    // The tabs go first, while the bar is whole: a drag still running then loses its
    // source and ends without calling back into a half-destroyed bar.
    listeners.clear();
    clearTabs();
    setLookAndFeel (nullptr);
}

void TabbedBar::addListener (Listener* listener)
{
    if (listener != nullptr && std::find (listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back (listener);
}

void TabbedBar::removeListener (Listener* listener)
{
    listeners.erase (std::remove (listeners.begin(), listeners.end(), listener), listeners.end());
}

template <typename Callback>
void TabbedBar::callListeners (Callback&& callback)
{
    const auto snapshot = listeners;
    for (auto* listener : snapshot)
        if (std::find (listeners.begin(), listeners.end(), listener) != listeners.end())
            callback (*listener);
}

juce::String TabbedBar::tabNameFor (int entry)
{
    return entry >= 0 && entry <= 5 ? moduleTabNames[entry] : emptyTabName;
}

DSP_Options::Option TabbedBar::entryFor (const juce::String& tabName)
{
    for (int entry = 0; entry <= 5; ++entry)
        if (tabName == moduleTabNames[entry])
            return static_cast<DSP_Options::Option> (entry);
    return DSP_Options::noSelection;
}

juce::TabBarButton* TabbedBar::createTabButton (const juce::String& tabName, int)
{
    return new ExtendedTabBarButton (context, tabName, *this, entryFor (tabName));
}

juce::Array<juce::TabBarButton*> TabbedBar::buttonsInOrder() const
{
    juce::Array<juce::TabBarButton*> buttons;
    for (int i = 0; i < getNumTabs(); ++i)
        buttons.add (getTabButton (i));
    return buttons;
}

bool TabbedBar::dragOrderIsCurrent() const
{
    auto current = buttonsInOrder();
    for (auto* button : dragOrder)
    {
        const int at = current.indexOf (button);
        if (at < 0)
            return false;
        current.remove (at);
    }
    return current.isEmpty();
}

std::vector<DSP_Options::Option> TabbedBar::currentOrder() const
{
    std::vector<DSP_Options::Option> order;
    for (auto* button : buttonsInOrder())
    {
        auto* tab = asTab (button);
        order.push_back (tab != nullptr ? tab->getOption() : DSP_Options::compressorModule);
    }
    return order;
}

void TabbedBar::setDarkUI (bool dark)
{
    for (auto* button : buttonsInOrder())
        if (auto* tab = asTab (button))
            tab->setDarkUI (dark);
}

bool TabbedBar::refreshExtraPairs()
{
    bool rebuilt = false;
    for (auto* button : buttonsInOrder())
        if (auto* tab = asTab (button))
            rebuilt = tab->refreshExtraPair() || rebuilt;
    return rebuilt;
}

void TabbedBar::resized()
{
    // The bar's width follows its tab count, whoever laid it out.
    const int width = Gui::TabLayout::barWidthFor (getNumTabs());
    if (getWidth() != width)
    {
        setSize (width, getHeight()); // lays the tabs out through resized() again
        return;
    }
    juce::TabbedButtonBar::resized();
}

void TabbedBar::currentTabChanged (int index, const juce::String&)
{
    callListeners ([index] (Listener& l) { l.selectedTabChanged (index); });
}

void TabbedBar::mouseDown (const juce::MouseEvent& e)
{
    // Heard as mouse listener of every tab: only presses that landed on a tab itself
    // (or fell through a page's background onto it) count.
    auto* pressed = asTab (e.originalComponent);
    if (pressed == nullptr || e.eventComponent != pressed)
        return;

    dragOrder = buttonsInOrder();
    const int index = dragOrder.indexOf (pressed);
    if (index >= 0)
        setCurrentTabIndex (index);

    // Each drag measures its moves from where the pressed tab stands.
    lastCentre = pressed->getBounds().getCentre();

    // A drag needs a real pointer that is down; a synthetic event has none.
    pressedWithoutDrag = nullptr;
    if (e.source.isDragging())
    {
        const int before = getNumCurrentDrags();
        startDragging (pressed->getName(), pressed, dragImage, false, nullptr, nullptr);
        // JUCE refuses a new drag of a tab whose last drag has not finished fading
        // (a click and then a grab of the same tab within a fifth of a second).
        if (getNumCurrentDrags() == before)
            pressedWithoutDrag = pressed;
    }
}

void TabbedBar::mouseDrag (const juce::MouseEvent& e)
{
    if (pressedWithoutDrag == nullptr || e.originalComponent != pressedWithoutDrag.getComponent())
        return;
    callListeners ([] (Listener& l) { l.tabDragStateChanged(); });
    if (auto* dragged = asTab (pressedWithoutDrag.getComponent()))
        moveNeighbours (*dragged);
}

void TabbedBar::mouseUp (const juce::MouseEvent& e)
{
    if (pressedWithoutDrag == nullptr || e.originalComponent != pressedWithoutDrag.getComponent())
        return;
    pressedWithoutDrag = nullptr;
    // As with a drag: a release outside the bar drops nothing.
    if (getLocalBounds().contains (e.getEventRelativeTo (this).getPosition()))
        commitDrop();
}

bool TabbedBar::isInterestedInDragSource (const SourceDetails& details)
{
    return asTab (details.sourceComponent.get()) != nullptr;
}

void TabbedBar::itemDragMove (const SourceDetails& details)
{
    callListeners ([] (Listener& l) { l.tabDragStateChanged(); });
    if (auto* dragged = asTab (details.sourceComponent.get()))
        moveNeighbours (*dragged);
}

void TabbedBar::moveNeighbours (ExtendedTabBarButton& draggedTab)
{
    auto* dragged = &draggedTab;
    const int i = dragOrderIsCurrent() ? dragOrder.indexOf (dragged) : -1;
    if (i < 0)
        return;

    auto* left = i > 0 ? dragOrder[i - 1] : nullptr;
    auto* right = i + 1 < dragOrder.size() ? dragOrder[i + 1] : nullptr;
    const int centre = dragged->getX() + dragged->getWidth() / 2;

    if (centre > lastCentre.x)
    {
        // The centre has just passed the right neighbour's left edge: it jumps left.
        if (right != nullptr && lastCentre.x < right->getX() && right->getX() <= centre)
        {
            right->setTopLeftPosition (left != nullptr ? left->getRight() + 1 : 0, right->getY());
            dragOrder.swap (i, i + 1);
        }
    }
    else if (centre < lastCentre.x)
    {
        if (left != nullptr && centre <= left->getRight() && left->getRight() < lastCentre.x)
        {
            left->setTopLeftPosition ((right != nullptr ? right->getX() : getWidth()) - left->getWidth() - 1,
                                      left->getY());
            dragOrder.swap (i, i - 1);
        }
    }

    dragged->toFront (true);
    lastCentre = dragged->getBounds().getCentre();
}

void TabbedBar::itemDropped (const SourceDetails&)
{
    commitDrop();
}

void TabbedBar::commitDrop()
{
    // Tabs rebuilt since the press: the drag's arrangement no longer applies.
    if (! dragOrderIsCurrent())
        dragOrder = buttonsInOrder();

    bool moved = false;
    for (int p = 0; p < juce::jmin (dragOrder.size(), getNumTabs()); ++p)
    {
        if (getTabButton (p) == dragOrder[p])
            continue;
        moveTab (indexOfTabButton (dragOrder[p]), p);
        moved = true;
    }

    if (! moved)
        resized(); // puts back the tabs the drag shifted

    dragOrder = buttonsInOrder();
    const auto order = currentOrder();
    callListeners ([&order] (Listener& l) { l.tabOrderChanged (order); });
}
