#pragma once

#include "gui/context/EditorContext.h"
#include "gui/editors/ExtendedTabBarButton.h"
#include "gui/editors/TabLayout.h"
#include "gui/editors/TabbedBar.h"
#include "processor/MainProcessorInternals.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

/** A main processor with its editor context, and a tab bar on it built from an order
    the way the editor builds it. Each test gets fresh UI state. */
class MainEditorFixture : public ::testing::Test
{
public:
    using Order = std::vector<DSP_Options::Option>;
    static Order orderOf (const std::vector<int>& entries)
    {
        Order order;
        for (int entry : entries)
            order.push_back (static_cast<DSP_Options::Option> (entry));
        return order;
    }

protected:
    struct Recorder : TabbedBar::Listener
    {
        std::vector<Order> orders;
        std::vector<int> selections;
        int dragMoves = 0;
        void tabOrderChanged (Order order) override { orders.push_back (order); }
        void selectedTabChanged (int index) override { selections.push_back (index); }
        void tabDragStateChanged() override { ++dragMoves; }
    };

    MainEditorFixture();
    ~MainEditorFixture() override;

    /** A bar with tabs named from the order, laid out at editor height. */
    std::unique_ptr<TabbedBar> makeBar (const Order& order);
    static void fill (TabbedBar& bar, const Order& order);
    static ExtendedTabBarButton& tab (TabbedBar& bar, int index);

    juce::RangedAudioParameter& parameter (const juce::String& id) const;

    std::unique_ptr<QORBasePluginAudioProcessor> processor;
    std::unique_ptr<Gui::EditorContext> context;
    Recorder recorder;
};
