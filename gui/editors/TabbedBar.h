#pragma once

#include "chain/DSP_Options.h"
#include "gui/context/EditorContext.h"
#include "gui/laf/TabbedBarLAF.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class ExtendedTabBarButton;

/** The bar of module tabs, one module beside the other in processing order: the whole
    module area of the main editor. Each tab is an ExtendedTabBarButton holding its
    module's pages. The user reorders the modules by dragging a tab by its grip: its
    neighbours jump aside as the dragged tab's centre passes their edges, and the drop
    commits the arrangement and reports the new chain order. A press on a tab makes it
    current. The bar takes any order the editor builds (the editor validates it) and is
    946 px wide, 1140 with six tabs. Message thread only. */
class TabbedBar : public juce::TabbedButtonBar, public juce::DragAndDropContainer, public juce::DragAndDropTarget
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** After a drop: every tab's chain entry, left to right. */
        virtual void tabOrderChanged (std::vector<DSP_Options::Option> order) = 0;
        /** The current tab changed (−1 when the tabs were cleared). */
        virtual void selectedTabChanged (int index) = 0;
        /** At every move of a tab drag. */
        virtual void tabDragStateChanged() = 0;
    };

    explicit TabbedBar (Gui::EditorContext& context);
    ~TabbedBar() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** The tab name of a chain entry: "Compressor" … "FX", "EXTRA_FX", and "NO SELECTION"
        for an entry outside 0..5. */
    static juce::String tabNameFor (int entry);
    /** The chain entry of a tab name; 6 for any name but the six module names. */
    static DSP_Options::Option entryFor (const juce::String& tabName);

    /** The chain order the tabs show now, left to right. */
    std::vector<DSP_Options::Option> currentOrder() const;

    void setDarkUI (bool dark);
    /** Lets the extra slot's tab follow a change of the slot's module; true when a pair
        was rebuilt. */
    bool refreshExtraPairs();

    // Component, TabbedButtonBar
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;
    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    juce::TabBarButton* createTabButton (const juce::String& tabName, int tabIndex) override;

    // DragAndDropTarget
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override {}
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override {}
    void itemDropped (const SourceDetails&) override;

private:
    juce::Array<juce::TabBarButton*> buttonsInOrder() const;
    /** Whether dragOrder still holds exactly the bar's tabs (a rebuild replaces them). */
    bool dragOrderIsCurrent() const;
    void moveNeighbours (ExtendedTabBarButton& dragged);
    void commitDrop();

    Gui::EditorContext& context;
    Gui::TabbedBarLAF tabbedBarLAF;
    /** Calls every listener still registered, also when one of them removes another. */
    template <typename Callback>
    void callListeners (Callback&& callback);

    std::vector<Listener*> listeners;
    /** The tabs in the order the current drag has made so far (not owned). */
    juce::Array<juce::TabBarButton*> dragOrder;
    /** The dragged tab's centre at the previous move, in the bar. */
    juce::Point<int> lastCentre;
    /** The tab pressed when JUCE refused to start a drag (the previous drag of the same
        tab is still fading out): the bar then follows that tab's own drag and release. */
    juce::Component::SafePointer<juce::Component> pressedWithoutDrag;
    /** Nothing visible follows the mouse: the tab itself moves. */
    juce::ScaledImage dragImage{juce::Image (juce::Image::SingleChannel, 1, 1, true), 1.0};
};
