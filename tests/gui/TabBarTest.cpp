// The module tab bar and its tab buttons: the drag-reorder algorithm as a table of
// synthetic drags, the same through real mouse events in a window, the page pair a
// tab shows by its UI-state flag, the bar's widths, and rebuilds under automation.
#include "GuiTestSupport.h"
#include "MainEditorFixture.h"

#include "gui/pages/distortion/AdvancedTab_3.h"
#include "gui/pages/distortion/SimpleTab_3.h"
#include "gui/pages/dynamics/AdvancedTab_1.h"
#include "gui/pages/dynamics/SimpleTab_1.h"
#include "gui/pages/eq/AdvancedTab_2.h"
#include "gui/pages/eq/SimpleTab_2.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace GuiTests;
using DSP_Options::Option;

namespace
{
const std::vector<int> fiveEntries{0, 1, 2, 3, 4};
const MainEditorFixture::Order five = MainEditorFixture::orderOf (fiveEntries);

juce::MouseEvent pressOn (juce::Component& component, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                             &component, now, position, now, 1, false);
}

int clickCount (juce::Button& button, const std::function<void()>& action)
{
    struct Counter : juce::Button::Listener
    {
        int clicks = 0;
        void buttonClicked (juce::Button*) override { ++clicks; }
    } counter;
    button.addListener (&counter);
    action();
    button.removeListener (&counter);
    return counter.clicks;
}
} // namespace

//==============================================================================
struct DragCase
{
    const char* name;
    std::vector<int> order;
    int pressed;
    std::vector<int> centres; // the dragged tab's centre x at each move
    std::vector<int> reported;
};

class TabDrag : public MainEditorFixture, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P (TabDrag, NeighboursJumpAsTheCentrePassesTheirEdgesAndTheDropReportsTheOrder)
{
    const auto& c = GetParam();
    auto bar = makeBar (orderOf (c.order));
    for (int i = 0; i < bar->getNumTabs(); ++i)
        ASSERT_EQ (tab (*bar, i).getBounds(), bar->getTabButton (i)->getBounds());

    auto& dragged = tab (*bar, c.pressed);
    bar->mouseDown (pressOn (dragged, {60.0f, 20.0f}));
    EXPECT_EQ (bar->getCurrentTabIndex(), c.pressed);

    const juce::DragAndDropTarget::SourceDetails details (dragged.getName(), &dragged, {});
    for (int centre : c.centres)
    {
        dragged.setTopLeftPosition (centre - dragged.getWidth() / 2, dragged.getY());
        bar->itemDragMove (details);
    }
    EXPECT_EQ (recorder.dragMoves, (int) c.centres.size());
    EXPECT_TRUE (recorder.orders.empty());

    bar->itemDropped (details);
    ASSERT_EQ (recorder.orders.size(), 1u);
    EXPECT_EQ (recorder.orders.front(), orderOf (c.reported));
    EXPECT_EQ (bar->currentOrder(), orderOf (c.reported));
    // The dragged tab stays current, wherever it went.
    EXPECT_EQ (bar->getTabButton (bar->getCurrentTabIndex()), &dragged);
    // The drop lays the tabs out in their new order.
    for (int i = 1; i < bar->getNumTabs(); ++i)
        EXPECT_EQ (bar->getTabButton (i)->getX(), bar->getTabButton (i - 1)->getRight() + 1) << i;
}

INSTANTIATE_TEST_SUITE_P (
    Table, TabDrag,
    ::testing::Values (DragCase{"EqPastDistortion", fiveEntries, 1, {250, 382}, {0, 2, 1, 3, 4}},
                       DragCase{"OneJumpPerCrossing", fiveEntries, 1, {382, 390, 400}, {0, 2, 1, 3, 4}},
                       DragCase{"CompressorPastTwoInOneMove", fiveEntries, 0, {474}, {1, 0, 2, 3, 4}},
                       DragCase{"TimeLeftPastDistortion", fiveEntries, 3, {600, 566}, {0, 1, 3, 2, 4}},
                       DragCase{"FirstTabLeft", fiveEntries, 0, {60, 20, 0}, fiveEntries},
                       DragCase{"LastTabRight", fiveEntries, 4, {900, 1000}, fiveEntries},
                       DragCase{"PressWithoutMove", fiveEntries, 2, {}, fiveEntries},
                       DragCase{"BackAndForthEndsWhereItStarted", fiveEntries, 1, {382, 282, 280}, fiveEntries},
                       DragCase{"EmptySlotReadsSix", {0, 1, 7, 3, 4}, 1, {380}, {0, 6, 1, 3, 4}},
                       DragCase{"ExtraSlotMovesLikeAnyTab", {0, 1, 2, 3, 4, 5}, 5, {940}, {0, 1, 2, 3, 5, 4}}),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST_F (MainEditorFixture, ADragJumpsTheNeighbourToTheFreedSlotAtTheCrossingMoveOnly)
{
    auto bar = makeBar (five);
    auto& eq = tab (*bar, 1);
    auto& distortion = tab (*bar, 2);
    bar->mouseDown (pressOn (eq, {60.0f, 20.0f}));
    const juce::DragAndDropTarget::SourceDetails details (eq.getName(), &eq, {});

    eq.setTopLeftPosition (377 - 94, 0); // centre 377: one short of Distortion's edge
    bar->itemDragMove (details);
    EXPECT_EQ (distortion.getX(), 378);

    eq.setTopLeftPosition (378 - 94, 0); // centre on the edge
    bar->itemDragMove (details);
    EXPECT_EQ (distortion.getX(), 189); // right of Compressor
    EXPECT_EQ (distortion.getY(), 0);

    eq.setTopLeftPosition (420 - 94, 0);
    bar->itemDragMove (details);
    EXPECT_EQ (distortion.getX(), 189);
    EXPECT_EQ (tab (*bar, 3).getX(), 567); // Time stays until it is passed
}

TEST_F (MainEditorFixture, EachDragMeasuresFromThePressedTabNotFromTheLastDrag)
{
    auto bar = makeBar (five);
    // A first drag leaves its last centre far right...
    auto& fx = tab (*bar, 4);
    bar->mouseDown (pressOn (fx, {60.0f, 20.0f}));
    fx.setTopLeftPosition (758, 0);
    bar->itemDragMove ({fx.getName(), &fx, {}});
    bar->itemDropped ({fx.getName(), &fx, {}});

    // ...and one first move of EQ past Distortion still counts as a move to the right.
    auto& eq = tab (*bar, 1);
    bar->mouseDown (pressOn (eq, {60.0f, 20.0f}));
    eq.setTopLeftPosition (382 - 94, 0);
    bar->itemDragMove ({eq.getName(), &eq, {}});
    bar->itemDropped ({eq.getName(), &eq, {}});
    ASSERT_EQ (recorder.orders.size(), 2u);
    EXPECT_EQ (recorder.orders.back(), (orderOf ({0, 2, 1, 3, 4})));
}

TEST_F (MainEditorFixture, PressesOnTheBarItselfOrFromOtherSourcesAreIgnored)
{
    auto bar = makeBar (five);
    bar->setCurrentTabIndex (3);
    bar->mouseDown (pressOn (*bar, {400.0f, 20.0f}));
    EXPECT_EQ (bar->getCurrentTabIndex(), 3);

    juce::Component stranger;
    EXPECT_FALSE (bar->isInterestedInDragSource ({"x", &stranger, {}}));
    bar->itemDragMove ({"x", &stranger, {}});
    EXPECT_EQ (bar->currentOrder(), five);
}

//==============================================================================
// The same through JUCE's own event path: the bar in a window, events through its peer.
class TabDragOnDesktop : public MainEditorFixture
{
protected:
    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "needs a display";
        bar = makeBar (five);
    }

    /** Drags from a point of the bar to another in 5-px steps, checking at every step
        that the dragged tab stays on its row and inside the bar. */
    void dragAcross (OnDesktop& window, juce::Point<float> from, juce::Point<float> to, ExtendedTabBarButton& dragged)
    {
        window.press (from);
        const auto delta = to - from;
        const int steps = juce::jmax (1, juce::roundToInt (juce::jmax (std::abs (delta.x), std::abs (delta.y)) / 5.0f));
        for (int s = 1; s <= steps; ++s)
        {
            window.dragTo (from + delta * ((float) s / (float) steps));
            EXPECT_EQ (dragged.getY(), 0);
            EXPECT_GE (dragged.getX(), 0);
            EXPECT_LE (dragged.getX(), bar->getWidth() - Gui::TabLayout::tabWidth);
        }
        window.release (to);
    }

    std::unique_ptr<TabbedBar> bar;
};

TEST_F (TabDragOnDesktop, DraggingEqByItsGripPastDistortionReordersAndSelectsIt)
{
    OnDesktop window (*bar);
    auto& eq = tab (*bar, 1);
    dragAcross (window, {189.0f + 60.0f, 20.0f}, {189.0f + 60.0f + 120.0f, 20.0f}, eq);

    ASSERT_EQ (recorder.orders.size(), 1u);
    EXPECT_EQ (recorder.orders.front(), (orderOf ({0, 2, 1, 3, 4})));
    EXPECT_EQ (bar->getCurrentTabIndex(), 2);
    EXPECT_EQ (bar->getCurrentTabName(), "EQ");
    EXPECT_EQ (eq.getX(), 378);
    EXPECT_FALSE (eq.isDraggingByGrip());
}

TEST_F (TabDragOnDesktop, ATabStaysOnItsRowAndInsideTheBarWhateverTheMouseDoes)
{
    OnDesktop window (*bar);
    auto& eq = tab (*bar, 1);
    // Far left and down: the tab stops at the bar's left edge on its row.
    dragAcross (window, {189.0f + 100.0f, 30.0f}, {20.0f, 120.0f}, eq);
    ASSERT_EQ (recorder.orders.size(), 1u);
    EXPECT_EQ (recorder.orders.front(), (orderOf ({1, 0, 2, 3, 4})));

    // And far right: it stops at the right edge, having passed every other tab.
    dragAcross (window, {60.0f, 20.0f}, {940.0f, 5.0f}, eq);
    ASSERT_EQ (recorder.orders.size(), 2u);
    EXPECT_EQ (recorder.orders.back(), (orderOf ({0, 2, 3, 4, 1})));
}

TEST_F (TabDragOnDesktop, APressOutsideTheGripMovesNothingAndReportsTheOrderOnce)
{
    OnDesktop window (*bar);
    auto& eq = tab (*bar, 1);
    dragAcross (window, {189.0f + 140.0f, 20.0f}, {189.0f + 140.0f + 200.0f, 20.0f}, eq);
    EXPECT_EQ (eq.getX(), 189);
    ASSERT_EQ (recorder.orders.size(), 1u);
    EXPECT_EQ (recorder.orders.front(), five);
    EXPECT_EQ (bar->getCurrentTabIndex(), 1);
}

TEST_F (TabDragOnDesktop, APressOnAPageBackgroundSelectsTheTabAndOneOnTheGripDragsIt)
{
    OnDesktop window (*bar);
    auto& time = tab (*bar, 3);
    ASSERT_NE (time.simplePage(), nullptr);
    // The page has nothing at (160, 400), right of its knobs: the press falls through to the tab.
    window.click ({567.0f + 160.0f, 400.0f});
    EXPECT_EQ (bar->getCurrentTabIndex(), 3);
    EXPECT_EQ (time.getX(), 567);

    // The page's grip lies over the tab's grip zone.
    const auto grip = Gui::PageFrameLayout::grip().getCentre() + juce::Point<int> (567, Gui::TabLayout::pageTop);
    window.press (grip.toFloat());
    EXPECT_TRUE (time.isDraggingByGrip());
    window.dragTo (grip.toFloat() + juce::Point<float> (-30.0f, 0.0f));
    EXPECT_EQ (time.getX(), 537);
    window.release (grip.toFloat() + juce::Point<float> (-30.0f, 0.0f));
    EXPECT_EQ (time.getX(), 567); // no neighbour passed: put back at the drop
}

//==============================================================================
TEST_F (MainEditorFixture, ADynamicsTabShowsThePageItsFlagChoosesAndItsSwitchSetsTheFlag)
{
    processor->getUiState().mainPages.dynamics = false;
    auto bar = makeBar (five);
    auto& dynamics = tab (*bar, 0);
    ASSERT_NE (dynamic_cast<AdvancedTab_1*> (dynamics.advancedPage()), nullptr);
    ASSERT_NE (dynamic_cast<SimpleTab_1*> (dynamics.simplePage()), nullptr);
    EXPECT_EQ (dynamics.advancedPage()->variant(), Params::Variant::main);
    EXPECT_TRUE (dynamics.advancedPage()->isVisible());
    EXPECT_FALSE (dynamics.simplePage()->isVisible());
    EXPECT_FALSE (dynamics.advancedSwitch().getToggleState());
    // Only the pair and the switch are children.
    EXPECT_EQ (dynamics.getNumChildComponents(), 3);

    dynamics.advancedSwitch().setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (dynamics.simplePage()->isVisible());
    EXPECT_FALSE (dynamics.advancedPage()->isVisible());
    EXPECT_TRUE (processor->getUiState().mainPages.dynamics.load());
    EXPECT_EQ (dynamics.simplePage()->getBounds(), juce::Rectangle<int> (0, 11, 188, 563));
    EXPECT_EQ (dynamics.advancedSwitch().getBounds(), juce::Rectangle<int> (51, 511, 83, 41));
}

TEST_F (MainEditorFixture, AFlagSetElsewhereShowsAtTheNextPaintWithoutAClick)
{
    processor->getUiState().mainPages.eq = false;
    auto bar = makeBar (five);
    auto& eq = tab (*bar, 1);
    ASSERT_TRUE (eq.advancedPage()->isVisible());

    processor->getUiState().mainPages.eq = true; // an editor-wide reset, a preset, a restored state
    const int clicks = clickCount (eq.advancedSwitch(), [&] { render (*bar); });
    EXPECT_EQ (clicks, 0);
    EXPECT_TRUE (eq.simplePage()->isVisible());
    EXPECT_FALSE (eq.advancedPage()->isVisible());
    EXPECT_TRUE (eq.advancedSwitch().getToggleState());
    EXPECT_TRUE (processor->getUiState().mainPages.eq.load());
}

TEST_F (MainEditorFixture, TheExtraTabShowsTheSlotsModuleOnTheExtraSetAndFollowsATypeChange)
{
    ASSERT_TRUE (context->chainOrder()->addExtraSlot (Params::ModuleKind::distortion));
    processor->getUiState().extraPages.distortion = false;
    auto order = five;
    order.push_back (Option::extraModule);
    auto bar = makeBar (order);
    auto& extra = tab (*bar, 5);

    ASSERT_NE (dynamic_cast<AdvancedTab_3*> (extra.advancedPage()), nullptr);
    ASSERT_NE (dynamic_cast<SimpleTab_3*> (extra.simplePage()), nullptr);
    EXPECT_TRUE (extra.advancedPage()->isExtra());
    EXPECT_TRUE (extra.advancedPage()->isVisible());
    EXPECT_EQ (extra.pairModule(), 2);

    extra.advancedSwitch().setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (processor->getUiState().extraPages.distortion.load());
    EXPECT_TRUE (processor->getUiState().mainPages.distortion.load()); // the main tab's flag is its own
    EXPECT_FALSE (extra.refreshExtraPair());

    // The slot's module changes under the tab (a preset with the same order).
    internalsOf (*processor).extraProcessorType = 1;
    processor->getUiState().extraPages.eq = false;
    EXPECT_TRUE (bar->refreshExtraPairs());
    ASSERT_NE (dynamic_cast<AdvancedTab_2*> (extra.advancedPage()), nullptr);
    EXPECT_TRUE (extra.advancedPage()->isExtra());
    EXPECT_TRUE (extra.advancedPage()->isVisible());
    EXPECT_FALSE (extra.advancedSwitch().getToggleState());
    EXPECT_EQ (extra.getNumChildComponents(), 3);
    EXPECT_EQ (extra.advancedPage()->getParentComponent(), &extra);
    EXPECT_EQ (extra.advancedPage()->getBounds(), juce::Rectangle<int> (0, 11, 188, 563));
    EXPECT_FALSE (extra.refreshExtraPair());

    // No module in the slot: no pages, and the switch changes no flag.
    internalsOf (*processor).extraProcessorType = -1;
    EXPECT_TRUE (extra.refreshExtraPair());
    EXPECT_EQ (extra.simplePage(), nullptr);
    extra.advancedSwitch().setToggleState (true, juce::sendNotificationSync);
    EXPECT_FALSE (processor->getUiState().extraPages.eq.load());
}

TEST_F (MainEditorFixture, TheBarIs946WideWithFiveTabsAnd1140WithSixAndTabsSitOnePixelApart)
{
    auto bar = makeBar (five);
    EXPECT_EQ (bar->getWidth(), 946);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (tab (*bar, i).getBounds(), juce::Rectangle<int> (189 * i, 0, 188, 574)) << i;
        EXPECT_EQ (tab (*bar, i).getBestTabLength (574), 188);
    }

    tab (*bar, 2).advancedSwitch().setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (bar->getWidth(), 946);

    ASSERT_TRUE (context->chainOrder()->addExtraSlot (Params::ModuleKind::fx));
    auto six = five;
    six.push_back (Option::extraModule);
    fill (*bar, six);
    EXPECT_EQ (bar->getWidth(), 1140);
    EXPECT_EQ (tab (*bar, 5).getBounds(), juce::Rectangle<int> (945, 0, 188, 574));

    bar->setSize (500, 574); // whoever lays the bar out, a switch click puts its width back
    EXPECT_EQ (bar->getWidth(), 1140);
    tab (*bar, 5).advancedSwitch().setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (bar->getWidth(), 1140);
    EXPECT_EQ (tab (*bar, 5).getX(), 945);

    // An empty slot takes an equal share of the bar.
    fill (*bar, {Option::compressorModule, Option::noSelection});
    EXPECT_EQ (tab (*bar, 1).getBestTabLength (574), 946 / 2);
    EXPECT_EQ (tab (*bar, 1).simplePage(), nullptr);
}

TEST_F (MainEditorFixture, TheThemeReachesEveryPageOfEveryTab)
{
    processor->getUiState().darkTheme = false; // the historical name: false is the light theme
    auto bar = makeBar (five);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FALSE (tab (*bar, i).simplePage()->isDarkUI());
        EXPECT_FALSE (tab (*bar, i).advancedPage()->isDarkUI());
    }
    bar->setDarkUI (true);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE (tab (*bar, i).advancedPage()->isDarkUI()) << i;
}

TEST_F (MainEditorFixture, ClearingTheTabsReportsNoSelectionAndABarGoesWithADragRunning)
{
    auto bar = makeBar (five);
    bar->setCurrentTabIndex (2);
    recorder.selections.clear();
    bar->clearTabs();
    EXPECT_EQ (recorder.selections, std::vector<int>{-1});

    // A rebuild under a drag: the drop finds the new tabs and reports them.
    fill (*bar, five);
    auto& eq = tab (*bar, 1);
    bar->mouseDown (pressOn (eq, {60.0f, 20.0f}));
    fill (*bar, five);
    bar->itemDropped ({"EQ", nullptr, {}});
    ASSERT_FALSE (recorder.orders.empty());
    EXPECT_EQ (recorder.orders.back(), five);
}

//==============================================================================
// Rebuilding the tabs while the host automates every module parameter from another
// thread: the pages are built and destroyed under parameter traffic (run under TSan).
TEST_F (MainEditorFixture, TabsRebuildWhileAThreadAutomatesParameters)
{
    std::vector<juce::RangedAudioParameter*> automated;
    for (auto* list :
         {&internalsOf (*processor).compressorParameterList, &internalsOf (*processor).eqParameterList,
          &internalsOf (*processor).distortionParameterList, &internalsOf (*processor).timeParameterList,
          &internalsOf (*processor).fxParameterList, &internalsOf (*processor).extraDistortionParameterList})
        for (auto* p : *list)
            automated.push_back (p);

    std::atomic<bool> stop{false};
    std::thread host (
        [&]
        {
            juce::Random random (7);
            // A host automating hard, not a flood that starves the message thread.
            while (! stop.load())
            {
                for (auto* p : automated)
                    p->setValueNotifyingHost (random.nextFloat());
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        });

    ASSERT_TRUE (context->chainOrder()->addExtraSlot (Params::ModuleKind::distortion));
    auto bar = makeBar (five);
    auto six = five;
    six.push_back (Option::extraModule);
    for (int round = 0; round < 12; ++round)
    {
        fill (*bar, round % 2 == 0 ? six : five);
        bar->setCurrentTabIndex (round % bar->getNumTabs());
        runMessageLoop (5);
    }
    stop = true;
    host.join();
    runMessageLoop (20);

    EXPECT_EQ (bar->currentOrder(), five);
    EXPECT_EQ (bar->getWidth(), 946);
}
