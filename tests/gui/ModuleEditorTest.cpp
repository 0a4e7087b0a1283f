// The window every module plug-in opens: its frame (layout, painting, page and theme
// switches, preset bar hooks) over each of the five module processors.
#include "GuiTestSupport.h"

#include "gui/editors/ModuleEditor.h"
#include "modules/ModuleProcessors.h"
#include "tests/support/ScratchDataHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace GuiTests;
using Gui::ModuleEditor;
using Gui::ModuleEditorConfig;
using Params::ModuleKind;

namespace
{
// What differs between the five module windows. The fixture takes one of these as its parameter,
// and the thread test walks the same table.
struct Case
{
    ModuleKind kind;
    const char* name;
    juce::uint32 accent;
    juce::Rectangle<int> pageArea, switchArea;
};

// The page areas all end at y 614, where the footer with the logo and theme toggle begins.
// Dynamics starts one row lower, at 41, so its page is one row shorter and its switch sits one row
// lower too.
const Case cases[] = {
    {ModuleKind::dynamics, "dynamics", 0xffd35500, {105, 41, 190, 573}, {156, 541, 83, 41}},
    {ModuleKind::eq, "eq", 0xfff19901, {105, 40, 190, 574}, {156, 540, 83, 41}},
    {ModuleKind::distortion, "distortion", 0xff88c565, {105, 40, 190, 574}, {156, 540, 83, 41}},
    {ModuleKind::time, "time", 0xff3aa3ff, {105, 40, 190, 574}, {156, 540, 83, 41}},
    {ModuleKind::fx, "fx", 0xffc45eff, {105, 40, 190, 574}, {156, 540, 83, 41}},
};

/** Counts every parameter write the host would hear. */
struct WriteCounter : juce::AudioProcessorParameter::Listener
{
    // Registers with each parameter of the processor, so it has to be made before the action whose
    // writes are to be counted.
    explicit WriteCounter (juce::AudioProcessor& p)
        : processor (p)
    {
        for (auto* param : processor.getParameters())
            param->addListener (this);
    }
    // The parameters keep plain pointers to their listeners, so the counter must unregister itself
    // while the processor is still alive. As a local of the test body it goes before TearDown
    // resets the processor.
    ~WriteCounter() override
    {
        for (auto* param : processor.getParameters())
            param->removeListener (this);
    }
    // Gestures count as well as values, so a window that merely begins and ends a gesture is
    // noticed. The counter is atomic because parameter callbacks may come from any thread.
    void parameterValueChanged (int, float) override { ++writes; }
    void parameterGestureChanged (int, bool) override { ++writes; }

    juce::AudioProcessor& processor;
    std::atomic<int> writes{0};
};

/** The first continuous parameter of the module (a knob on one of its pages). */
juce::RangedAudioParameter* firstKnob (juce::AudioProcessor& processor)
{
    // On and off switches and stepped choices are passed over, since the undo test needs a value
    // it can set freely between 0 and 1. Without a continuous parameter the result is null, which
    // the caller checks.
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            if (! ranged->isBoolean() && ! ranged->isDiscrete())
                return ranged;
    return nullptr;
}

// Runs each test once per module. The page and theme flags live in the processor and not in the
// window, so a test can set them before opening, change them behind an open window, or close and
// reopen to see that they were kept.
class ModuleEditorFrame : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        // A preset folder of this test's own, so stepping sees only its presets.
        home.emplace ("qor-module-editor");
        // Made after the data folder is in place, so the preset manager inside it works in that
        // folder from the start.
        processor = Modules::makeModuleProcessor (GetParam().kind);
        ASSERT_NE (processor, nullptr);
    }

    void TearDown() override
    {
        // The window goes first because it refers to the processor. The message loop then runs
        // briefly so that messages still queued are delivered while the processor exists, and the
        // data folder is given up last.
        editor.reset();
        runMessageLoop (10);
        processor.reset();
        home.reset();
    }

    ModuleEditor& open()
    {
        // The old window is closed before a new one is made, so a reference from an earlier call
        // is no longer valid after this.
        editor.reset();
        auto* created = processor->createEditor();
        auto* moduleEditor = dynamic_cast<ModuleEditor*> (created);
        EXPECT_NE (moduleEditor, nullptr) << "createEditor gives the module window";
        if (moduleEditor == nullptr)
            delete created;
        editor.reset (moduleEditor);
        return *editor;
    }

    // True means the simple page. The flag is looked up by module kind, and the reference lets a
    // test write it directly, as a change that no click announces.
    std::atomic<bool>& pageFlag() { return processor->uiState.mainPages.of (GetParam().kind); }
    // True means dark. One flag serves the whole window, both pages included.
    std::atomic<bool>& themeFlag() { return processor->uiState.darkTheme; }

    // Declared in order of dependence: members are destroyed in reverse, so the window would go
    // before the processor and the processor before its folder even without TearDown.
    std::optional<testsupport::ScopedDataHome> home;
    std::unique_ptr<Modules::ModuleProcessor> processor;
    std::unique_ptr<ModuleEditor> editor;
};

// GoogleTest finds this by argument type and prints the module's name in failure messages in place
// of the raw bytes of the struct.
void PrintTo (const Case& c, std::ostream* os)
{
    *os << c.name;
}

std::string caseName (const ::testing::TestParamInfo<Case>& info)
{
    // Becomes the last part of the test's name, as in
    // AllModules/ModuleEditorFrame.FramePixelsInBothThemes/eq. GoogleTest needs these to be unique
    // and made of letters, digits and underscores, which the names in the table are.
    return info.param.name;
}
} // namespace

INSTANTIATE_TEST_SUITE_P (AllModules, ModuleEditorFrame, ::testing::ValuesIn (cases), caseName);

TEST_P (ModuleEditorFrame, ConfigurationAndChildRectangles)
{
    const auto& c = GetParam();
    const auto config = ModuleEditorConfig::forModule (c.kind);
    EXPECT_EQ (config.module, c.kind);
    EXPECT_EQ (config.accent.getARGB(), c.accent);
    EXPECT_EQ (config.pageArea, c.pageArea);
    EXPECT_EQ (config.switchArea, c.switchArea);

    auto& e = open();
    EXPECT_EQ (e.getConfig().module, c.kind);
    EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 400, 650));
    EXPECT_FALSE (e.isResizable());
    EXPECT_EQ (e.presetPanel.getBounds(), juce::Rectangle<int> (16, 7, 367, 27));
    // The toggle fills the bottom right corner of the 400 by 650 window: 292 + 108 = 400 and 614 +
    // 36 = 650.
    EXPECT_EQ (e.darkThemeButton.getBounds(), juce::Rectangle<int> (292, 614, 108, 36));
    EXPECT_EQ (e.darkThemeButton.getButtonText(), "DARK THEME");
    EXPECT_EQ (e.simplePage().getBounds(), c.pageArea);
    EXPECT_EQ (e.advancedPage().getBounds(), c.pageArea);
    EXPECT_EQ (e.simpleAdvancedButton.getBounds(), c.switchArea);
    EXPECT_EQ (e.simplePage().module(), c.kind);
    EXPECT_EQ (e.simplePage().variant(), Params::Variant::module);
    EXPECT_EQ (e.advancedPage().variant(), Params::Variant::module);
    EXPECT_EQ (e.themeStyle().accentColour.getARGB(), c.accent);

    // Back to front: logo, the pages, the switch over them, preset bar, theme toggle.
    ASSERT_NE (e.getLogo(), nullptr);
    // Index 0 is the child at the very back. The comparisons that follow check relative order
    // only, so other children may lie in between.
    EXPECT_EQ (e.getIndexOfChildComponent (e.getLogo()), 0);
    EXPECT_LT (e.getIndexOfChildComponent (&e.simplePage()), e.getIndexOfChildComponent (&e.simpleAdvancedButton));
    EXPECT_LT (e.getIndexOfChildComponent (&e.advancedPage()), e.getIndexOfChildComponent (&e.simpleAdvancedButton));
    EXPECT_LT (e.getIndexOfChildComponent (&e.simpleAdvancedButton), e.getIndexOfChildComponent (&e.presetPanel));
    EXPECT_LT (e.getIndexOfChildComponent (&e.presetPanel), e.getIndexOfChildComponent (&e.darkThemeButton));

    // The logo: uniformly scaled to fit (6, 614, 54, 36), flush left, centred vertically.
    const auto drawn = e.getLogo()->getDrawableBounds();
    // An empty drawing would make the scale below a division by zero.
    ASSERT_FALSE (drawn.isEmpty());
    // The smaller ratio wins, so the drawing fits both ways without distortion. One of 108 by 36,
    // for example, gets min (0.5, 1) = 0.5 and becomes 54 by 18.
    const auto scale = juce::jmin (54.0f / drawn.getWidth(), 36.0f / drawn.getHeight());
    // getDrawableBounds is in the drawing's own coordinates, so the transform has to be applied to
    // get its place in the window.
    const auto placed = drawn.transformedBy (e.getLogo()->getTransform());
    EXPECT_NEAR (placed.getX(), 6.0f, 0.01f);
    // The middle of the logo's box: 614 + 36 / 2 = 632.
    EXPECT_NEAR (placed.getCentreY(), 632.0f, 0.01f);
    EXPECT_NEAR (placed.getWidth(), drawn.getWidth() * scale, 0.01f);
    EXPECT_NEAR (placed.getHeight(), drawn.getHeight() * scale, 0.01f);
    EXPECT_TRUE (placed.getWidth() <= 54.01f && placed.getHeight() <= 36.01f);
    // At least one side must fill its limit; otherwise a logo that is too small would pass the
    // check above.
    EXPECT_TRUE (juce::approximatelyEqual (placed.getWidth(), 54.0f) ||
                 juce::approximatelyEqual (placed.getHeight(), 36.0f));
}

TEST_P (ModuleEditorFrame, FreshOpensOnTheSimplePageDarkAndWritesNothing)
{
    // In place before the window opens, so writes made while it is being constructed are counted
    // too.
    WriteCounter counter (*processor);
    auto& e = open();
    runMessageLoop (60); // the tick and the pages' own timers run a few times

    EXPECT_EQ (counter.writes.load(), 0) << "opening the window writes no parameter";
    EXPECT_FALSE (processor->undoManager.canUndo());
    // The defaults of a new processor: neither flag has been touched by the test, and opening the
    // window leaves them as they are.
    EXPECT_TRUE (pageFlag().load());
    EXPECT_TRUE (themeFlag().load());
    EXPECT_TRUE (e.showsSimplePage());
    EXPECT_TRUE (e.simplePage().isVisible());
    EXPECT_FALSE (e.advancedPage().isVisible());
    EXPECT_TRUE (e.simpleAdvancedButton.getToggleState());
    EXPECT_TRUE (e.darkThemeButton.getToggleState());
    EXPECT_TRUE (e.isDarkUI());
    EXPECT_TRUE (e.simplePage().isDarkUI());
    EXPECT_TRUE (e.advancedPage().isDarkUI());
    // The switch's text colour comes from the theme, 929aa5 in the dark one and 555d6a in the
    // light one; later tests use it to see that the theme reached the switch's style.
    EXPECT_EQ (e.switchStyle().textColour.getARGB(), 0xff929aa5u);
    EXPECT_TRUE (e.switchStyle().darkUI);
}

TEST_P (ModuleEditorFrame, OpensOnWhatTheFlagsHold)
{
    // Set before the window exists, so the state checked below comes from its construction and not
    // from a tick or a click.
    pageFlag() = false;
    themeFlag() = false;
    auto& e = open();
    EXPECT_FALSE (e.showsSimplePage());
    EXPECT_FALSE (e.simplePage().isVisible());
    EXPECT_TRUE (e.advancedPage().isVisible());
    EXPECT_FALSE (e.simpleAdvancedButton.getToggleState());
    EXPECT_FALSE (e.darkThemeButton.getToggleState());
    EXPECT_FALSE (e.isDarkUI());
    EXPECT_FALSE (e.simplePage().isDarkUI());
    EXPECT_FALSE (e.advancedPage().isDarkUI());
    EXPECT_EQ (e.switchStyle().textColour.getARGB(), 0xff555d6au);
    EXPECT_FALSE (pageFlag().load()) << "opening leaves the flags alone";
    EXPECT_FALSE (themeFlag().load());
}

TEST_P (ModuleEditorFrame, FramePixelsInBothThemes)
{
    const auto& c = GetParam();
    for (const bool dark : {true, false})
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        // The theme is set through the flag and the window opened anew, so each pass paints a
        // window that was built in that theme.
        themeFlag() = dark;
        auto& e = open();
        const auto image = render (e);
        ASSERT_EQ (image.getWidth(), 400);

        // Left of the panel: the window's own background in both themes.
        EXPECT_TRUE (near (argbAt (image, 1, 300), 0xff16181eu)) << QOR_ARGB (argbAt (image, 1, 300));
        // On the panel, left of the pages and of the shadow: the gradient halfway down.
        const juce::uint32 midpoint = dark ? 0xff31353c : 0xffdee5ef;
        // Row 327 is halfway between the panel's top at 40 and its foot at 614, so the colour is
        // the mean of the two ends. In dark, red goes from 0x45 to 0x1d, and (0x45 + 0x1d) / 2 =
        // 0x31.
        EXPECT_TRUE (near (argbAt (image, 40, 327), midpoint, 2)) << QOR_ARGB (argbAt (image, 40, 327));
        // Just below the panel's top edge and above its foot, the gradient's two ends.
        EXPECT_TRUE (near (argbAt (image, 40, 41), dark ? 0xff454a52u : 0xfff0f6ffu, 3))
            << QOR_ARGB (argbAt (image, 40, 41));
        // Row 612 lies just short of the gradient's end, which is why the tolerance is a little
        // wider here and at the top than at the midpoint.
        EXPECT_TRUE (near (argbAt (image, 40, 612), dark ? 0xff1d2126u : 0xffccd5e0u, 3))
            << QOR_ARGB (argbAt (image, 40, 612));
        // The dot of "DARK THEME": the module's accent while on.
        if (dark)
            EXPECT_TRUE (near (argbAt (image, 308, 631), c.accent)) << QOR_ARGB (argbAt (image, 308, 631));
        else
            EXPECT_FALSE (near (argbAt (image, 308, 631), c.accent, 30));

        // The logo is light on the dark footer, and nothing in it is black.
        int light = 0, black = 0;
        // Walks the logo's 54 by 36 box. The window's background 16181e has a brightness of 0x1e /
        // 255, about 0.12, so it falls between the two limits and adds to neither count.
        for (int y = 614; y < 650; ++y)
            for (int x = 6; x < 60; ++x)
            {
                const auto px = juce::Colour (argbAt (image, x, y));
                if (px.getBrightness() > 0.6f)
                    ++light;
                if (px.getBrightness() < 0.05f)
                    ++black;
            }
        EXPECT_GT (light, 40);
        EXPECT_EQ (black, 0);
    }
}

TEST_P (ModuleEditorFrame, SwitchAndThemeClicksStoreTheFlagsAndShowThem)
{
    auto& e = open();
    // The synchronous notification runs the button's handler before the call returns, so the
    // checks need neither a message loop nor a tick.
    e.simpleAdvancedButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (pageFlag().load());
    EXPECT_TRUE (e.advancedPage().isVisible());
    EXPECT_FALSE (e.simplePage().isVisible());

    e.darkThemeButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (themeFlag().load());
    EXPECT_FALSE (e.isDarkUI());
    EXPECT_FALSE (e.simplePage().isDarkUI());
    EXPECT_FALSE (e.advancedPage().isDarkUI());
    EXPECT_EQ (e.switchStyle().textColour.getARGB(), 0xff555d6au);
    EXPECT_TRUE (e.advancedPage().isVisible()) << "the theme leaves the page as the flag says";

    // The first window is destroyed here, so e must not be used any more. The new one can know of
    // the clicks only through the flags in the processor.
    auto& reopened = open();
    EXPECT_TRUE (reopened.advancedPage().isVisible());
    EXPECT_FALSE (reopened.simpleAdvancedButton.getToggleState());
    EXPECT_FALSE (reopened.isDarkUI());
}

TEST_P (ModuleEditorFrame, StepToAPresetStoringTheAdvancedPageShowsItAtOnce)
{
    auto& manager = *processor->presetManager;
    pageFlag() = false;
    // A preset takes the page flag as it stands when saved, so the flag is set before each save to
    // give one preset per page.
    ASSERT_TRUE (manager.savePreset ("Frame Advanced").wasSuccessful());
    const auto advancedPath = manager.getCurrentPresetName();
    pageFlag() = true;
    ASSERT_TRUE (manager.savePreset ("Frame Simple").wasSuccessful());
    const auto all = manager.getAllPresets();
    const auto advancedIndex = all.indexOf (advancedPath);
    ASSERT_GE (advancedIndex, 0) << all.joinIntoString (", ").toStdString();
    // Loads the entry just before the advanced preset, so that one step forward lands on it. The
    // modulo wraps at the start of the list: with two presets and the advanced one at index 0, (0
    // + 2 - 1) % 2 = 1.
    ASSERT_TRUE (manager.loadPreset (all[(advancedIndex + all.size() - 1) % all.size()]).wasSuccessful());
    // Loading a preset can change the flag, so it is put back to the simple page before the window
    // opens.
    pageFlag() = true;

    auto& e = open();
    ASSERT_TRUE (e.simplePage().isVisible());
    // What a click on ">" runs; no tick in between.
    e.presetPanel.buttonClicked (&e.presetPanel.nextButton);
    EXPECT_EQ (manager.getCurrentPresetName(), all[advancedIndex]);
    // The step loads the preset, the preset sets the flag, and the window shows it in the same
    // call, before any timer has run.
    EXPECT_FALSE (pageFlag().load());
    EXPECT_TRUE (e.advancedPage().isVisible());
    EXPECT_FALSE (e.simplePage().isVisible());
    EXPECT_FALSE (e.simpleAdvancedButton.getToggleState());

    // "<" back to the simple one.
    e.presetPanel.buttonClicked (&e.presetPanel.previousButton);
    EXPECT_TRUE (pageFlag().load());
    EXPECT_TRUE (e.simplePage().isVisible());
    EXPECT_TRUE (e.simpleAdvancedButton.getToggleState());
}

TEST_P (ModuleEditorFrame, ListPicksAndHostRestoresShowWithinOneTick)
{
    auto& manager = *processor->presetManager;
    pageFlag() = false;
    ASSERT_TRUE (manager.savePreset ("Frame Picked").wasSuccessful());
    const auto picked = manager.getCurrentPresetName();
    pageFlag() = true;
    ASSERT_TRUE (manager.savePreset ("Frame Other").wasSuccessful()); // the current one

    // A state saved with the advanced page and the light theme.
    juce::MemoryBlock advancedLight;
    pageFlag() = false;
    themeFlag() = false;
    // The state records both flags as they are now, advanced and light. They are then set back so
    // that the window opens simple and dark, and the later restore has something to change.
    processor->getStateInformation (advancedLight);
    pageFlag() = true;
    themeFlag() = true;

    auto& e = open();
    // Fills the list again from the manager before the item is looked up by name.
    e.presetPanel.loadPresetList();
    ASSERT_TRUE (e.simplePage().isVisible());

    // Picked from the list.
    const int item = e.presetPanel.itemIdOf (picked);
    // A ComboBox uses the id 0 for nothing selected, so a preset missing from the list is caught
    // here.
    ASSERT_NE (item, 0);
    e.presetPanel.presetList.setSelectedId (item, juce::sendNotificationSync);
    // The tick is called directly in place of the window's timer, so the result does not depend on
    // timing.
    e.tick();
    EXPECT_FALSE (pageFlag().load());
    EXPECT_TRUE (e.advancedPage().isVisible());
    EXPECT_FALSE (e.simpleAdvancedButton.getToggleState());

    // Back to simple by a flag change no click announces, then a host restore.
    pageFlag() = true;
    e.tick();
    ASSERT_TRUE (e.simplePage().isVisible());
    // The restore changes the flags in the processor and not the window. The two asserts confirm
    // that part first, so a failure after the tick points at the window.
    processor->setStateInformation (advancedLight.getData(), (int) advancedLight.getSize());
    ASSERT_FALSE (pageFlag().load());
    ASSERT_FALSE (themeFlag().load());
    e.tick();
    EXPECT_TRUE (e.advancedPage().isVisible());
    EXPECT_FALSE (e.simplePage().isVisible());
    EXPECT_FALSE (e.isDarkUI());
    EXPECT_FALSE (e.advancedPage().isDarkUI());
    EXPECT_FALSE (e.darkThemeButton.getToggleState());
    EXPECT_EQ (e.switchStyle().textColour.getARGB(), 0xff555d6au);

    // And the window's own timer does it too (a loaded machine may hold the tick back).
    pageFlag() = true;
    themeFlag() = true;
    // Waits for the condition and not for a fixed time. Both flags are changed at once, so both
    // page and theme have to follow.
    runMessageLoopUntil ([&] { return e.simplePage().isVisible() && e.isDarkUI(); });
    EXPECT_TRUE (e.simplePage().isVisible());
    EXPECT_TRUE (e.isDarkUI());
}

TEST_P (ModuleEditorFrame, UndoAndRedoRevertAndReapplyAKnob)
{
    auto* knob = firstKnob (*processor);
    ASSERT_NE (knob, nullptr);
    auto& e = open();
    const float before = knob->getValue();
    // Picks a value well away from the present one, at least 0.3 off, so a missing undo cannot
    // pass within the tolerance of 0.001. From 0.5 it goes to 0.2, from 0.1 to 0.8.
    const float after = before < 0.5f ? 0.8f : 0.2f;

    // Starts a transaction of its own, so the undo below takes back this one change and nothing
    // that came before it.
    processor->undoManager.beginNewTransaction();
    knob->beginChangeGesture();
    knob->setValueNotifyingHost (after);
    knob->endChangeGesture();
    processor->apvts.copyState(); // the tree takes the value (and records it) now, not on its timer
    // Closes the transaction, so later changes to the tree are not added to the one that is
    // undone.
    processor->undoManager.beginNewTransaction();
    ASSERT_NEAR (knob->getValue(), after, 1.0e-3f);

    // Calling an empty std::function throws, so a missing handler is reported here as a failed
    // check.
    ASSERT_TRUE (e.presetPanel.undoButton.onClick != nullptr);
    e.presetPanel.undoButton.onClick();
    EXPECT_NEAR (knob->getValue(), before, 1.0e-3f);
    e.presetPanel.redoButton.onClick();
    EXPECT_NEAR (knob->getValue(), after, 1.0e-3f);
    EXPECT_TRUE (pageFlag().load()) << "undo and redo leave the page alone";
    EXPECT_TRUE (e.showsSimplePage());
}

//==============================================================================
// Real presses through the window's peer. They run alone on the display (the serial
// CTest entry gui_module_editor_live sets QOR_SERIAL_DISPLAY).
class ModuleEditorLive : public ModuleEditorFrame
{
protected:
    // GTEST_SKIP returns from SetUp before the base has created anything, and the test body is
    // then not run. TearDown still is, which works because resetting empty members does nothing.
    void SetUp() override
    {
        if (std::getenv ("QOR_SERIAL_DISPLAY") == nullptr || ! hasDisplay())
            GTEST_SKIP() << "needs a display of its own (QOR_SERIAL_DISPLAY=1)";
        ModuleEditorFrame::SetUp();
    }
};

// The derived fixture is a suite of its own to GoogleTest and needs its own instantiation; the one
// for ModuleEditorFrame does not cover it.
INSTANTIATE_TEST_SUITE_P (AllModules, ModuleEditorLive, ::testing::ValuesIn (cases), caseName);

TEST_P (ModuleEditorLive, ClickingTheSwitchAndDarkThemeWithTheMouse)
{
    {
        // The inner scope ends the desktop helper before open() below destroys the window it was
        // given.
        auto& e = open();
        OnDesktop desktop (e, {40, 40});
        // The switch is a direct child of the window, so its bounds are already in the coordinates
        // the click uses.
        desktop.click (e.simpleAdvancedButton.getBounds().getCentre().toFloat());
        EXPECT_FALSE (pageFlag().load());
        EXPECT_TRUE (e.advancedPage().isVisible());
        EXPECT_FALSE (e.simplePage().isVisible());
        EXPECT_FALSE (e.simpleAdvancedButton.getToggleState());

        // On the toggle's outline and dot.
        desktop.click ({304.0f, 631.0f});
        EXPECT_FALSE (themeFlag().load());
        EXPECT_FALSE (e.isDarkUI());
        EXPECT_FALSE (e.simplePage().isDarkUI());
        EXPECT_FALSE (e.advancedPage().isDarkUI());
        EXPECT_EQ (e.switchStyle().textColour.getARGB(), 0xff555d6au);
        EXPECT_TRUE (e.advancedPage().isVisible());
    }

    // Closed and opened again: still the advanced page, still light.
    auto& e = open();
    // The new window needs a helper of its own before it can take clicks; the checks of what it
    // shows come first.
    OnDesktop desktop (e, {40, 40});
    EXPECT_TRUE (e.advancedPage().isVisible());
    EXPECT_FALSE (e.simpleAdvancedButton.getToggleState());
    EXPECT_FALSE (e.isDarkUI());
    EXPECT_FALSE (e.darkThemeButton.getToggleState());

    // And back.
    desktop.click (e.simpleAdvancedButton.getBounds().getCentre().toFloat());
    desktop.click ({304.0f, 631.0f});
    EXPECT_TRUE (pageFlag().load());
    EXPECT_TRUE (themeFlag().load());
    EXPECT_TRUE (e.simplePage().isVisible());
    EXPECT_TRUE (e.isDarkUI());
}

TEST_P (ModuleEditorLive, NextClickedWithTheMouseBringsThePresetsPage)
{
    auto& manager = *processor->presetManager;
    pageFlag() = false;
    ASSERT_TRUE (manager.savePreset ("Live Advanced").wasSuccessful());
    pageFlag() = true;
    ASSERT_TRUE (manager.savePreset ("Live Simple").wasSuccessful());
    const auto all = manager.getAllPresets();
    // With exactly two presets, each step forward goes to the other one. The last one saved is the
    // current one, so the first click leads to "Live Advanced" and the second back.
    ASSERT_EQ (all.size(), 2) << "a preset folder of the test's own";

    auto& e = open();
    OnDesktop desktop (e, {40, 40});
    ASSERT_TRUE (e.simplePage().isVisible());
    // The button's bounds are relative to the preset panel, so the panel's position is added to
    // get a point in the window.
    const auto next = e.presetPanel.nextButton.getBounds().getCentre() + e.presetPanel.getPosition();
    desktop.click (next.toFloat()); // wraps round to "Live Advanced"
    EXPECT_TRUE (manager.getCurrentPresetName().contains ("Live Advanced"));
    EXPECT_FALSE (pageFlag().load());
    EXPECT_TRUE (e.advancedPage().isVisible());
    EXPECT_FALSE (e.simpleAdvancedButton.getToggleState());

    desktop.click (next.toFloat());
    EXPECT_TRUE (pageFlag().load());
    EXPECT_TRUE (e.simplePage().isVisible());
}

//==============================================================================
// Opening and closing the window while the audio thread runs and the host automates.
TEST (ModuleEditorThreads, OpensAndClosesWhileAudioRunsAndAnotherThreadAutomates)
{
    // Not a parameterised test: it uses no fixture and walks the table itself, with a new
    // processor for each module.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto processor = Modules::makeModuleProcessor (c.kind);
        processor->setRateAndBufferSizeDetails (48000.0, 256);
        // Prepared before the audio thread starts, since processBlock may not be called on an
        // unprepared processor. The block size matches the buffer of 256 samples used there.
        processor->prepareToPlay (48000.0, 256);

        // Filled before the thread starts and not changed afterwards, so the thread can read it
        // without a lock.
        std::vector<juce::RangedAudioParameter*> automated;
        for (auto* p : processor->getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                automated.push_back (ranged);

        std::atomic<bool> running{true};
        std::atomic<int> blocks{0};
        // The lambda captures by reference, so the processor, the parameter list, the flag and the
        // counter must stay alive until the join below.
        std::thread audio (
            [&]
            {
                juce::AudioBuffer<float> buffer (2, 256);
                juce::MidiBuffer midi;
                // The fixed seed gives the same noise and the same parameter values on each run;
                // only the interleaving with the window varies.
                juce::Random random (7);
                size_t next = 0;
                while (running.load())
                {
                    for (int ch = 0; ch < 2; ++ch)
                        for (int i = 0; i < 256; ++i)
                            buffer.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);
                    // The host automates from its audio thread, between blocks.
                    automated[next++ % automated.size()]->setValueNotifyingHost (random.nextFloat());
                    processor->processBlock (buffer, midi);
                    // Read after the join to show that audio was in fact processed while windows
                    // opened and closed.
                    ++blocks;
                }
            });

        const int opens = 20;
        for (int i = 0; i < opens; ++i)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
            auto* e = dynamic_cast<ModuleEditor*> (editor.get());
            ASSERT_NE (e, nullptr);
            // Clicks are spread unevenly over the 20 openings: the page switch on 1, 5, 9, 13 and
            // 17, the theme on 2, 7, 12 and 17, so one window gets both. The flags carry over, so
            // later windows open on either page and theme.
            if (i % 4 == 1)
                e->simpleAdvancedButton.setToggleState (! e->simpleAdvancedButton.getToggleState(),
                                                        juce::sendNotificationSync);
            if (i % 5 == 2)
                e->darkThemeButton.setToggleState (! e->darkThemeButton.getToggleState(), juce::sendNotificationSync);
            // Some windows close almost at once and others after a longer run of the message loop,
            // so the teardown meets the window's timers and pending messages at different stages.
            runMessageLoop (i % 3 == 0 ? 25 : 2);
            if (i % 10 == 0)
                render (*e);
            // Destroyed while the other thread is still setting parameters, which is the moment
            // this test is after: the window must be detached from the parameters before it is
            // gone.
            editor.reset();
        }
        // The thread is told to stop and joined before releaseResources, which must not run at the
        // same time as processBlock.
        running = false;
        audio.join();
        EXPECT_GT (blocks.load(), 0);
        processor->releaseResources();
    }
}
