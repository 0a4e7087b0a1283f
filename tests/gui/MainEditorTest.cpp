/*
 * Tests the main editor mostly without a window, by calling its handlers and reading its children,
 * the processor's parameters and rendered pixels. The fixture owns one processor and at most one
 * editor, opened through createEditor. Timer work is done by hand: a test queues an order or a
 * meter block, then calls tick() to make the editor take it. Changes delivered through the message
 * loop need runMessageLoop instead. Set UI flags and parameters before open() where a test is
 * about what the editor restores.
 */
#include "GuiTestSupport.h"
#include "MainEditorFixture.h"

#include "gui/editors/QORBasePluginAudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace GuiTests;

namespace
{
using Order = std::vector<DSP_Options::Option>;
using Layout = Gui::MainEditorLayout;

// Writes an order as plain numbers: 0 to 4 are Compressor, EQ, Distortion, Time and FX, 5 is the
// extra slot and 6 an empty tab.
Order orderOf (std::initializer_list<int> entries)
{
    Order order;
    for (int e : entries)
        order.push_back (static_cast<DSP_Options::Option> (e));
    return order;
}

/** A main processor and its editor as the host opens it (through createEditor). */
class MainEditor : public ::testing::Test
{
protected:
    MainEditor()
        : processor (makeWhole<QORBasePluginAudioProcessor>())
    {
    }

    ~MainEditor() override
    {
        // The editor works on the processor, so it has to be destroyed first.
        editor.reset();
        processor.reset();
    }

    QORBasePluginAudioProcessorEditor& open()
    {
        // Closes the previous editor before the next is created, so the processor does not have
        // two at once. References from an earlier open() are dangling after this.
        editor.reset();
        auto* created = processor->createEditor();
        editor.reset (dynamic_cast<QORBasePluginAudioProcessorEditor*> (created));
        if (editor == nullptr)
        {
            // The failed cast left the smart pointer empty, so nothing else owns the object that
            // was created.
            delete created;
            throw std::runtime_error ("createEditor did not build the main editor");
        }
        return *editor;
    }

    /** A new processor; the editor of the old one goes first, as a host closes it. */
    void freshProcessor()
    {
        editor.reset();
        processor = makeWhole<QORBasePluginAudioProcessor>();
    }

    /** An order the audio thread took and echoed, as after one block. */
    void arrive (const Order& order)
    {
        // Both steps are needed. The editor shows an echoed order only if it is the one the chain
        // holds, so an echo pushed without submitting its order would be dropped at the next tick.
        ASSERT_TRUE (processor->submitOrder (order, false));
        internalsOf (*processor).outboundOrderFifo.push (order);
    }

    std::vector<juce::String> tabNames() const
    {
        std::vector<juce::String> names;
        for (int i = 0; i < editor->tabbedBar.getNumTabs(); ++i)
            names.push_back (editor->tabbedBar.getTabNames()[i]);
        return names;
    }

    juce::RangedAudioParameter& parameter (const juce::String& id) const { return *processor->apvts.getParameter (id); }
    // The value in the parameter's own units, such as tab index 3, where getValue() on the
    // parameter gives it scaled to 0 to 1.
    float value (const juce::String& id) const { return processor->apvts.getRawParameterValue (id)->load(); }

    void setPlain (const juce::String& id, float plain)
    {
        auto& p = parameter (id);
        // setValueNotifyingHost() expects the 0 to 1 scale, so the plain value is converted
        // through the parameter's range first.
        p.setValueNotifyingHost (p.convertTo0to1 (plain));
    }

    std::unique_ptr<QORBasePluginAudioProcessor> processor;
    std::unique_ptr<QORBasePluginAudioProcessorEditor> editor;
};

} // namespace

// Pins the layout at the editor's opening size in absolute pixels. Bounds are relative to each
// child's parent, which is why the panel's switches and the tab bar have small coordinates. Add
// Tab and Remove Tab share one place, as the editor does not show them together.
TEST_F (MainEditor, LaysOutEveryChildAtItsPlace)
{
    auto& e = open();
    ASSERT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 1150, 650));

    const struct
    {
        const char* name;
        juce::Component& child;
        juce::Rectangle<int> bounds;
    } table[] = {
        {"IN", e.inputMeter, {38, 63, 54, 284}},
        {"OUT", e.outputMeter, {108, 63, 54, 284}},
        {"presets", e.presetPanel, {391, 7, 367, 27}},
        {"Reset", e.resetButton, {13, 615, 101, 35}},
        {"viewport", e.viewport, {195, 40, 952, 574}},
        {"MIX", e.mixKnob, {3, 360, 192, 192}},
        {"bypass", e.masterBypassButton, {70, 541, 60, 60}},
        {"SETTINGS", e.settingsButton, {1050, 615, 87, 35}},
        {"panel", e.settingsPanel, {973, 516, 171, 95}},
        {"Add Tab", e.addTabButton, {1097, 565, 55, 55}},
        {"Remove Tab", e.removeTabButton, {1097, 565, 55, 55}},
    };
    for (const auto& row : table)
        EXPECT_EQ (row.child.getBounds(), row.bounds) << row.name;

    // The panel's own children, and the tab bar inside the viewport at its five-tab width.
    EXPECT_EQ (e.settingsPanel.darkThemeToggle.getBounds(), juce::Rectangle<int> (41, 17, 100, 25));
    EXPECT_EQ (e.settingsPanel.showTooltipsToggle.getBounds(), juce::Rectangle<int> (41, 35, 130, 45));
    EXPECT_EQ (e.settingsPanel.closeButton.getBounds(), juce::Rectangle<int> (141, 0, 30, 30));
    // The bar is 946 pixels wide in a viewport of 952, so five tabs fit without scrolling.
    EXPECT_EQ (e.tabbedBar.getBounds(), juce::Rectangle<int> (0, 0, 946, 574));
    EXPECT_EQ (e.viewport.getViewedComponent(), &e.tabbedBar);
    EXPECT_FALSE (e.viewport.isVerticalScrollBarShown());
    EXPECT_TRUE (e.viewport.isHorizontalScrollbarAtBottom());
    EXPECT_FALSE (e.viewport.isVerticalScrollbarOnTheRight());

    // Logos: fitted, centred, aspect kept.
    const struct
    {
        const juce::Drawable* logo;
        juce::Rectangle<float> box;
    } logos[] = {{e.getMakerLogo(), {18, 11, 62, 19}}, {e.getProductLogo(), {1040, 11, 93, 20}}};
    for (const auto& l : logos)
    {
        ASSERT_NE (l.logo, nullptr);
        // The drawable keeps its own coordinates and is placed by its transform, so the bounds are
        // transformed before they are compared with the box.
        const auto drawn = l.logo->getDrawableBounds().transformedBy (l.logo->getTransform());
        // Half a pixel of leeway on each axis, as centring may round to whole pixels.
        EXPECT_NEAR (drawn.getCentreX(), l.box.getCentreX(), 0.51f);
        EXPECT_NEAR (drawn.getCentreY(), l.box.getCentreY(), 0.51f);
        EXPECT_TRUE (l.box.expanded (0.01f).contains (drawn));
        // A fitted logo fills its box in at least one direction. Together with the containment
        // check above, this rules out a logo drawn too small.
        EXPECT_TRUE (std::abs (drawn.getWidth() - l.box.getWidth()) < 0.05f ||
                     std::abs (drawn.getHeight() - l.box.getHeight()) < 0.05f);
        const auto source = l.logo->getDrawableBounds();
        // The width to height ratio must match the source, so a logo stretched to fill both
        // directions fails.
        EXPECT_NEAR (drawn.getWidth() / drawn.getHeight(), source.getWidth() / source.getHeight(), 0.01f);
    }
}

TEST_F (MainEditor, PaintsBackgroundPanelAndTooltipInBothThemes)
{
    for (const bool dark : {true, false})
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        processor->getUiState().darkTheme = dark;
        processor->getUiState().showToolTips = true;
        auto& e = open();
        e.showTooltipFor (&e.mixKnob);
        ASSERT_EQ (e.getTooltipText(), "Controls the mix between the Processed and Unprocessed signals.");

        const auto image = render (e);
        // Just inside the left edge, beside the panel, where only the window's background shows.
        EXPECT_PRED3 (near, argbAt (image, 1, 300), Layout::backgroundArgb, 1) << QOR_ARGB (argbAt (image, 1, 300));

        const auto top = juce::Colour (dark ? Layout::panelTopDarkArgb : Layout::panelTopLightArgb);
        const auto bottom = juce::Colour (dark ? Layout::panelBottomDarkArgb : Layout::panelBottomLightArgb);
        // The panel's gradient runs over 574 pixels from y 40, so at y 300 it is 260 pixels down,
        // about 45% of the way from the top colour to the bottom one.
        const auto expected = top.interpolatedWith (bottom, 260.0f / 574.0f).getARGB();
        EXPECT_PRED3 (near, argbAt (image, 20, 300), expected, 3) << QOR_ARGB (argbAt (image, 20, 300));

        // This pixel is part of the tooltip's dot, and the same place is read again below with
        // tooltips off.
        EXPECT_PRED3 (near, argbAt (image, 143, 633), Layout::tooltipArgb, 3) << QOR_ARGB (argbAt (image, 143, 633));

        // Without tooltips the line and its dot are not drawn.
        processor->getUiState().showToolTips = false;
        // Only the flag has changed since the first picture, so the editor must read it while
        // painting.
        const auto quiet = render (e);
        EXPECT_PRED3 (near, argbAt (quiet, 143, 633), Layout::backgroundArgb, 1);
    }
}

// Counts pixels in the logo's box, 62 by 19 from (18, 11). More than 30 must be bright and none
// nearly black, so lettering in a dark colour would fail on both counts.
TEST_F (MainEditor, MakerLogoLetteringIsLightOnTheBand)
{
    auto& e = open();
    const auto image = render (e);
    int light = 0, black = 0;
    for (int y = 11; y < 30; ++y)
        for (int x = 18; x < 80; ++x)
        {
            const auto c = juce::Colour (argbAt (image, x, y));
            light += c.getBrightness() > 0.6f ? 1 : 0;
            black += c.getBrightness() < 0.03f ? 1 : 0;
        }
    EXPECT_GT (light, 30);
    EXPECT_EQ (black, 0);
}

TEST_F (MainEditor, FreshProcessorShowsFiveTabsAndAddTab)
{
    auto& e = open();
    EXPECT_EQ (tabNames(), (std::vector<juce::String>{"Compressor", "EQ", "Distortion", "Time", "FX"}));
    e.tick(); // takes the processor's first echo: the same order, no rebuild
    // The tick took an order equal to the one shown, so the count is still five.
    EXPECT_EQ (tabNames().size(), 5u);
    EXPECT_TRUE (e.addTabButton.isVisible());
    EXPECT_TRUE (e.addTabButton.isEnabled());
    EXPECT_FALSE (e.removeTabButton.isVisible());
}

TEST_F (MainEditor, TabButtonsFollowTheTabCount)
{
    // Add Tab shows with the five modules and no extra slot, Remove Tab with the slot as a sixth
    // tab. With four or seven tabs neither shows. The cases run on one editor, so each also tests
    // the change from the one before.
    const struct
    {
        Order order;
        bool add, remove;
    } cases[] = {
        {orderOf ({0, 1, 2, 3, 4}), true, false},
        {orderOf ({0, 1, 2, 3, 4, 5}), false, true},
        {orderOf ({0, 1, 2, 3}), false, false},
        {orderOf ({0, 1, 2, 3, 4, 6, 6}), false, false},
    };
    internalsOf (*processor).extraProcessorType = 1;
    auto& e = open();
    for (const auto& c : cases)
    {
        arrive (c.order);
        // The first tick takes the order and rebuilds the tabs, but the buttons still reflect the
        // earlier count until the second.
        e.tick();
        EXPECT_EQ (e.tabsShown(), c.order);
        e.tick(); // the buttons follow at the tick after a rebuild
        EXPECT_EQ (e.addTabButton.isVisible(), c.add) << c.order.size();
        EXPECT_EQ (e.addTabButton.isEnabled(), c.add) << c.order.size();
        EXPECT_EQ (e.removeTabButton.isVisible(), c.remove) << c.order.size();
        EXPECT_EQ (e.removeTabButton.isEnabled(), c.remove) << c.order.size();
    }
}

TEST_F (MainEditor, EachAddTabItemChoosesTheExtraModule)
{
    for (int item = 1; item <= 5; ++item)
    {
        // Each item is tried on a processor without an extra slot, since with one in place the
        // menu result would only swap its module.
        freshProcessor();
        auto& e = open();
        e.addTabMenuResult (item);
        // Menu items count from 1 and modules from 0, so item 1 chooses module 0 and item 5 module
        // 4. Item 0 is left for a dismissed menu.
        EXPECT_EQ (internalsOf (*processor).extraProcessorType.load(), item - 1) << item;
        // The tabs and the processor's order change within the call itself. Only the two buttons
        // wait for the next tick.
        EXPECT_EQ (e.tabsShown(), orderOf ({0, 1, 2, 3, 4, 5}));
        EXPECT_EQ (processor->getLatestOrder(), orderOf ({0, 1, 2, 3, 4, 5}));
        EXPECT_TRUE (internalsOf (*processor).hasExtraProcessor.load());
        EXPECT_TRUE (internalsOf (*processor).dspOrderChanged.load());
        e.tick();
        EXPECT_TRUE (e.removeTabButton.isVisible());
        EXPECT_FALSE (e.addTabButton.isVisible());
        // Index 5 is the sixth tab, where the extra slot lands when there is no empty tab.
        auto* extra = dynamic_cast<ExtendedTabBarButton*> (e.tabbedBar.getTabButton (5));
        ASSERT_NE (extra, nullptr);
        EXPECT_EQ (extra->pairModule(), item - 1);
    }

    // With the slot in place another item only changes its module, and the tab follows.
    auto& e = *editor;
    e.addTabMenuResult (2);
    EXPECT_EQ (internalsOf (*processor).extraProcessorType.load(), 1);
    EXPECT_EQ (e.tabsShown(), orderOf ({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ (dynamic_cast<ExtendedTabBarButton*> (e.tabbedBar.getTabButton (5))->pairModule(), 1);

    // A dismissed menu changes nothing but the button.
    e.addTabMenuResult (0);
    EXPECT_EQ (internalsOf (*processor).extraProcessorType.load(), 1);
    EXPECT_TRUE (e.addTabButton.isEnabled());
    EXPECT_FALSE (e.isAddTabMenuOpen());
}

// The slot is inserted before the first empty tab (6), pushing it along, or appended when there is
// none. The other tabs keep their arrangement in both cases.
TEST_F (MainEditor, ExtraSlotGoesBeforeTheFirstEmptyTabOrLast)
{
    auto& e = open();
    // An empty tab at index 1. The added slot takes that index and the empty tab moves to index 2,
    // so the order grows from five entries to six.
    arrive (orderOf ({0, 6, 1, 2, 3}));
    e.tick();
    ASSERT_EQ (e.tabsShown(), orderOf ({0, 6, 1, 2, 3}));
    e.addTabMenuResult (5);
    EXPECT_EQ (e.tabsShown(), orderOf ({0, 5, 6, 1, 2, 3}));
    EXPECT_EQ (processor->getLatestOrder(), orderOf ({0, 5, 6, 1, 2, 3}));
    EXPECT_EQ (internalsOf (*processor).extraProcessorType.load(), 4);

    // Time dragged to the front, then added: the arrangement stays, the slot goes last.
    freshProcessor();
    auto& fresh = open();
    fresh.tabOrderChanged (orderOf ({3, 0, 1, 2, 4})); // what the bar reports after the drop
    EXPECT_EQ (processor->getLatestOrder(), orderOf ({3, 0, 1, 2, 4}));
    EXPECT_FALSE (internalsOf (*processor).dspOrderChanged.load()); // a drag is not echoed
    // Adding builds on the dragged order, not on the default one, so the handler for the drop must
    // have stored it.
    fresh.addTabMenuResult (4);
    EXPECT_EQ (fresh.getTabOrder(), orderOf ({3, 0, 1, 2, 4, 5}));
    EXPECT_EQ (processor->getLatestOrder(), orderOf ({3, 0, 1, 2, 4, 5}));
}

TEST_F (MainEditor, RemoveTabTakesOnlyAnExistingExtraSlot)
{
    auto& e = open();
    e.tick();
    const auto before = processor->getLatestOrder();
    // Cleared first, so that finding it set below could only come from the remove click.
    internalsOf (*processor).dspOrderChanged = false;
    // The button is hidden at this point, but its handler can still be called. Without a slot to
    // take out it must leave the order and the flag alone.
    e.buttonClicked (&e.removeTabButton);
    EXPECT_EQ (processor->getLatestOrder(), before);
    EXPECT_EQ (e.tabsShown(), before);
    EXPECT_FALSE (internalsOf (*processor).dspOrderChanged.load());

    e.addTabMenuResult (1);
    ASSERT_EQ (e.tabsShown(), orderOf ({0, 1, 2, 3, 4, 5}));
    e.buttonClicked (&e.removeTabButton);
    EXPECT_EQ (e.tabsShown(), orderOf ({0, 1, 2, 3, 4}));
    EXPECT_EQ (processor->getLatestOrder(), orderOf ({0, 1, 2, 3, 4}));
    EXPECT_FALSE (internalsOf (*processor).hasExtraProcessor.load());
    EXPECT_EQ (internalsOf (*processor).extraProcessorType.load(), 0); // the module stays chosen
    e.tick();
    EXPECT_TRUE (e.addTabButton.isVisible());
    EXPECT_FALSE (e.removeTabButton.isVisible());
}

TEST_F (MainEditor, ResetAllRestoresParametersPagesAndDefaultOrder)
{
    internalsOf (*processor).extraProcessorType = 3;
    auto& e = open();
    // The extra slot sits in the middle of a rearranged order, so the reset has to remove it and
    // also sort the rest.
    arrive (orderOf ({2, 0, 5, 1, 3, 4}));
    e.tick();
    ASSERT_EQ (e.tabsShown(), orderOf ({2, 0, 5, 1, 3, 4}));

    setPlain ("mainMix", 12.0f);
    auto& gain = parameter (Params::sets.eq.lowMidGain.id (Params::Variant::main));
    gain.setValueNotifyingHost (0.9f);
    processor->getUiState().mainPages.eq = false;
    processor->getUiState().extraPages.fx = false;
    // Only this property is put in the tree. The reset sets it back to true and must not create
    // the corresponding one for FX, which is checked below.
    processor->apvts.state.setProperty ("eqUIState", false, nullptr);

    e.resetAll();

    // Goes through every parameter of the processor, so one added later is covered without a
    // change here.
    for (auto* p : processor->getParameters())
        EXPECT_FLOAT_EQ (p->getValue(), p->getDefaultValue()) << p->getName (64);
    EXPECT_TRUE (processor->getUiState().mainPages.eq.load());
    EXPECT_TRUE (processor->getUiState().extraPages.fx.load());
    EXPECT_TRUE ((bool) processor->apvts.state.getProperty ("eqUIState"));
    EXPECT_FALSE (processor->apvts.state.hasProperty ("fxUIState")); // only names the tree holds
    EXPECT_EQ (e.tabsShown(), orderOf ({0, 1, 2, 3, 4}));
    EXPECT_EQ (processor->getLatestOrder(), orderOf ({0, 1, 2, 3, 4}));
    EXPECT_FALSE (internalsOf (*processor).hasExtraProcessor.load());
    // The reset removes the slot but keeps the module chosen for it, so adding the tab again can
    // offer the same one.
    EXPECT_EQ (internalsOf (*processor).extraProcessorType.load(), 3);
    e.tick();
    EXPECT_TRUE (e.addTabButton.isVisible());
}

// A reset that finds the default order in place must not rebuild the tabs or flag a new order. The
// first button's address is kept for comparison: the same object means no rebuild.
TEST_F (MainEditor, ResetWithTheDefaultOrderLeavesTheTabsAlone)
{
    auto& e = open();
    auto* first = e.tabbedBar.getTabButton (0);
    internalsOf (*processor).dspOrderChanged = false;
    e.resetAll();
    EXPECT_EQ (e.tabbedBar.getTabButton (0), first); // not rebuilt
    EXPECT_FALSE (internalsOf (*processor).dspOrderChanged.load());
}

TEST_F (MainEditor, SelectedTabFollowsTheParameterAndStaysInRange)
{
    // Written before the editor exists, so opening has to read the parameter instead of waiting
    // for a change.
    setPlain ("Selected Tab", 3.0f);
    auto& e = open();
    EXPECT_EQ (e.tabbedBar.getCurrentTabIndex(), 3); // the restored tab, without a write
    EXPECT_EQ ((int) value ("Selected Tab"), 3);

    // Five tabs have indices 0 to 4. An index of 5 falls back to the first tab, and that
    // correction is written to the parameter.
    setPlain ("Selected Tab", 5.0f);
    EXPECT_EQ (e.tabbedBar.getCurrentTabIndex(), 0);
    EXPECT_EQ ((int) value ("Selected Tab"), 0);

    // An echo that equals the tabs does not rebuild them, so the current tab stays.
    setPlain ("Selected Tab", 2.0f);
    arrive (processor->getLatestOrder());
    e.tick();
    EXPECT_EQ (e.tabbedBar.getCurrentTabIndex(), 2);

    // A press on a tab writes the parameter.
    e.tabbedBar.setCurrentTabIndex (4);
    EXPECT_EQ ((int) value ("Selected Tab"), 4);
}

TEST_F (MainEditor, OpeningTheEditorWritesNoParameter)
{
    // Out of range for five tabs, which an open editor corrects by writing 0. Merely opening one
    // must leave the value as it is, or the host would see a change nobody made.
    setPlain ("Selected Tab", 5.0f);
    std::vector<float> before;
    for (auto* p : processor->getParameters())
        before.push_back (p->getValue());
    open();
    // Gives timers and posted callbacks the chance to write something after the constructor has
    // finished.
    runMessageLoop (60);
    size_t i = 0;
    for (auto* p : processor->getParameters())
        EXPECT_EQ (p->getValue(), before[i++]) << p->getName (64);
}

TEST_F (MainEditor, PresetOrdersBuildTheirTabs)
{
    internalsOf (*processor).extraProcessorType = 2;
    auto& e = open();
    e.tick();
    const auto withSlot = orderOf ({1, 0, 2, 3, 4, 5});
    // Loading a preset is played in two steps: the chain accepts the order, then the preset queue
    // tells the editor about it.
    ASSERT_TRUE (processor->submitOrder (withSlot, false));
    processor->getPresetManager().presetOrderFifo.push (withSlot);
    e.tick();
    EXPECT_EQ (e.tabsShown(), withSlot);
    EXPECT_FALSE (e.removeTabButton.isVisible()); // the tick after shows it
    e.tick();
    EXPECT_TRUE (e.removeTabButton.isVisible());

    // An order the chain refused never reaches the tabs: they show what it runs.
    EXPECT_FALSE (processor->submitOrder (orderOf ({0, 0, 1}), true));
    processor->getPresetManager().presetOrderFifo.push (orderOf ({0, 0, 1}));
    e.tick();
    EXPECT_EQ (e.tabsShown(), withSlot);

    // A late echo of an order the chain has since replaced does not take the tabs back.
    internalsOf (*processor).outboundOrderFifo.push (orderOf ({0, 1, 2, 3, 4}));
    e.tick();
    // The echo was a valid order in itself, but the chain now holds another, and the tabs follow
    // the chain.
    EXPECT_EQ (e.tabsShown(), withSlot);
}

TEST_F (MainEditor, MetersShowTheQueuesUnlessBypassed)
{
    processor->setRateAndBufferSizeDetails (48000.0, 256);
    processor->prepareToPlay (48000.0, 256);
    auto& e = open();
    auto loud = [this]
    {
        juce::AudioBuffer<float> block (2, 256);
        block.clear();
        // One sample per channel sets the peak and the rest is silence: 0.5 is 20 log10(0.5),
        // about -6.02 dB, and 0.25 is about -12.04 dB.
        block.setSample (0, 10, 0.5f);
        block.setSample (1, 10, 0.25f);
        internalsOf (*processor).inputMeterFifo.push (block);
        internalsOf (*processor).outputMeterFifo.push (block);
    };
    loud();
    e.tick();
    EXPECT_NEAR (e.inputMeter.leftMeter.level, -6.02f, 0.05f);
    EXPECT_NEAR (e.inputMeter.rightMeter.level, -12.04f, 0.05f);
    EXPECT_NEAR (e.outputMeter.leftMeter.level, -6.02f, 0.05f);
    // The release is computed per step of 1024 samples, which at 48 kHz is 46.875 steps a second,
    // and not from the 256-sample block prepared above.
    EXPECT_NEAR (e.inputMeter.leftMeter.releaseCoefficient,
                 std::exp (-1.0f / (e.inputMeter.leftMeter.releaseTime * 48000.0f / 1024.0f)), 1e-5f);

    setPlain ("mainBypass", 1.0f);
    runMessageLoop (20);
    // The queues are filled again, so the floor of -60 dB below comes from the bypass and not from
    // a lack of input.
    loud();
    e.tick();
    for (auto* bar :
         {&e.inputMeter.leftMeter, &e.inputMeter.rightMeter, &e.outputMeter.leftMeter, &e.outputMeter.rightMeter})
        EXPECT_EQ (bar->level, -60.0f);
}

TEST_F (MainEditor, MasterBypassDisablesTheControlsHoweverItChanges)
{
    auto& e = open();
    // Checks two groups: the controls that follow the bypass, and those that must stay usable
    // during it. The bypass button is in the second group, since otherwise it could not be
    // switched off again.
    auto expectBypassed = [&e] (bool bypassed, const char* how)
    {
        SCOPED_TRACE (how);
        for (juce::Component* c : std::initializer_list<juce::Component*>{&e.resetButton, &e.mixKnob, &e.inputMeter,
                                                                          &e.outputMeter, &e.presetPanel, &e.tabbedBar})
            EXPECT_EQ (c->isEnabled(), ! bypassed) << c->getName();
        for (juce::Component* c : std::initializer_list<juce::Component*>{&e.masterBypassButton, &e.settingsButton,
                                                                          &e.addTabButton, &e.settingsPanel})
            EXPECT_TRUE (c->isEnabled()) << c->getName();
        EXPECT_EQ (e.tabbedBar.getTabButton (0)->isEnabled() && e.tabbedBar.isEnabled(), ! bypassed);
    };
    expectBypassed (false, "at open");

    // The synchronous notification runs the button's listeners before the call returns, so no
    // message loop is needed here, unlike for the changes below.
    e.masterBypassButton.setToggleState (true, juce::sendNotificationSync); // a click
    EXPECT_EQ (value ("mainBypass"), 1.0f);
    expectBypassed (true, "after a click");

    setPlain ("mainBypass", 0.0f); // the host
    runMessageLoop (20);
    expectBypassed (false, "after a host change");

    // From another thread (automation): delivered on the message thread.
    std::thread ([this] { setPlain ("mainBypass", 1.0f); }).join();
    runMessageLoop (40);
    expectBypassed (true, "after automation");

    processor->undoManager.undo(); // whatever the undo does, enabling follows the value
    runMessageLoop (20);
    // The expectation is taken from the parameter itself, because what a single undo step covers
    // is not the point of this test.
    expectBypassed (value ("mainBypass") >= 0.5f, "after undo");
}

// The preset panel has a text of its own beside those of its children, so the table shows that the
// most specific control wins. Controls with an empty text have no help and must clear the line.
TEST_F (MainEditor, TooltipTexts)
{
    processor->getUiState().showToolTips = true;
    auto& e = open();
    const struct
    {
        juce::Component* control;
        const char* text;
    } table[] = {
        {&e.presetPanel.presetList, "Choose from available presets"},
        {&e.presetPanel.saveButton, "Save current settings as a preset"},
        {&e.presetPanel.previousButton, "Load previous preset"},
        {&e.presetPanel.nextButton, "Load next preset"},
        {&e.presetPanel, "Choose a preset or save your own."},
        {&e.mixKnob, "Controls the mix between the Processed and Unprocessed signals."},
        {&e.masterBypassButton, "Toggle bypass mode for the entire plugin."},
        {&e.resetButton, "Reset the plugin to its Default Settings."},
        {&e.inputMeter.slider, "Controls the volume of the input signal."},
        {&e.outputMeter.slider, "Controls the volume of the output signal."},
        {&e.presetPanel.undoButton, ""},
        {&e.settingsButton, ""},
        {&e.viewport, ""},
    };
    for (const auto& row : table)
    {
        // Puts a known text on the line first, so an empty result means it was cleared and was not
        // just empty from the start.
        e.showTooltipFor (&e.mixKnob);
        e.showTooltipFor (row.control);
        EXPECT_EQ (e.getTooltipText(), juce::String (row.text)) << row.control->getName();
    }

    // With tooltips off nothing changes.
    e.showTooltipFor (&e.resetButton);
    // The line keeps the last text it had, and the request for another one is ignored.
    processor->getUiState().showToolTips = false;
    e.showTooltipFor (&e.mixKnob);
    EXPECT_EQ (e.getTooltipText(), "Reset the plugin to its Default Settings.");
}

TEST_F (MainEditor, SettingsSwitchesStoreTheirFlags)
{
    // Both flags are given definite values before opening, so the switches have to pick up their
    // state from them.
    processor->getUiState().darkTheme = true;
    processor->getUiState().showToolTips = false;
    auto& e = open();
    EXPECT_TRUE (e.settingsPanel.darkThemeToggle.getToggleState());
    EXPECT_FALSE (e.settingsPanel.showTooltipsToggle.getToggleState());
    EXPECT_FALSE (e.settingsPanel.isVisible());

    const auto darkPicture = render (e);
    e.settingsPanel.darkThemeToggle.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (processor->getUiState().darkTheme.load());
    // Compares whole pictures taken before and after the switch, so the new theme must reach the
    // drawing at once, without reopening the editor.
    EXPECT_FALSE (samePixels (darkPicture, render (e)));

    e.settingsPanel.showTooltipsToggle.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (processor->getUiState().showToolTips.load());

    e.buttonClicked (&e.settingsButton);
    EXPECT_TRUE (e.settingsPanel.isVisible());
    e.buttonClicked (&e.settingsButton);
    EXPECT_FALSE (e.settingsPanel.isVisible());
    e.buttonClicked (&e.settingsButton);
    // triggerClick() posts the click instead of running it, so the message loop has to turn before
    // the panel can close.
    e.settingsPanel.closeButton.triggerClick();
    runMessageLoop (20);
    EXPECT_FALSE (e.settingsPanel.isVisible());
}

TEST_F (MainEditor, ViewportSwallowsTheWheel)
{
    internalsOf (*processor).extraProcessorType = 0;
    auto& e = open();
    arrive (orderOf ({0, 1, 2, 3, 4, 5}));
    e.tick();
    // Six tabs make the bar wider than the viewport. Without that the position could not move
    // anyway and the check below would prove nothing.
    ASSERT_GT (e.tabbedBar.getWidth(), e.viewport.getWidth()); // scrollable
    const auto before = e.viewport.getViewPosition();
    // A full step on the vertical axis with no horizontal part. JUCE viewports may turn vertical
    // wheel movement into horizontal scrolling when only that direction can scroll, which is what
    // must not happen here.
    juce::MouseWheelDetails wheel{0.0f, -1.0f, false, false, false};
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    juce::MouseEvent event (source, {500.0f, 300.0f}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &e.viewport, &e.viewport,
                            juce::Time::getCurrentTime(), {500.0f, 300.0f}, juce::Time::getCurrentTime(), 1, false);
    e.viewport.mouseWheelMove (event, wheel);
    EXPECT_EQ (e.viewport.getViewPosition(), before);
}

TEST_F (MainEditor, ScrollingTheTabsRepaintsTheirShadowsBesideTheViewport)
{
    // The tabs' shadows are the window's drawing and reach 30 px past the viewport on
    // either side, where the viewport's own repaint does not: every scroll must repaint
    // those bands too, in both directions and in both themes.
    for (const bool dark : {true, false})
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        processor->getUiState().darkTheme = dark;
        internalsOf (*processor).extraProcessorType = 0;
        auto& e = open();
        arrive (orderOf ({0, 1, 2, 3, 4, 5}));
        e.tick();
        ASSERT_EQ (e.tabbedBar.getNumTabs(), 6);
        // JUCE drops repaint requests of a component that is not visible, and then the counter
        // would see none.
        e.setVisible (true);

        const auto r = Layout::forSize (e.getWidth(), e.getHeight());
        // The viewport spans x 195 to 1147, and 30 pixels on each side give 165 to 1177, or 1012
        // wide.
        ASSERT_EQ (r.tabShadows, juce::Rectangle<int> (165, 40, 1012, 574));
        // The left band has its full 30 pixels, from 165 to 195. On the right the window ends at
        // 1150, so only 3 of the 30 are inside it.
        const juce::Rectangle<int> left{165, 40, 30, 574}, right{1147, 40, 3, 574};
        RepaintCounter repaints (e);
        // Starting from 0, this scrolls right, back left, and right again, so each step is a real
        // move.
        for (const int x : {188, 0, 60})
        {
            // Forgets the areas painted for the previous step, which would otherwise satisfy the
            // checks for this one.
            repaints.clear();
            e.viewport.setViewPosition (x, 0);
            ASSERT_EQ (e.viewport.getViewPositionX(), x);
            EXPECT_TRUE (repaints.covers (left)) << "scrolled to " << x;
            EXPECT_TRUE (repaints.covers (right)) << "scrolled to " << x;
        }

        // What the bands show follows the scroll: the first tab's shadow falls on the left
        // band only while that tab stands at the viewport's left edge.
        e.viewport.setViewPosition (0, 0);
        const auto atStart = render (e);
        e.viewport.setViewPosition (188, 0);
        const auto scrolled = render (e);
        // The pixel lies in the left band. It has to differ between the two positions, which shows
        // that repainting the band matters and is not just extra work.
        EXPECT_NE (argbAt (atStart, 170, 300), argbAt (scrolled, 170, 300));
    }
}
