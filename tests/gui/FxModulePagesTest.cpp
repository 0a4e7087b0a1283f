// The FX pages as the FX Module plug-in builds them, on its own processor: every model's
// controls and rectangles at the module's page size, the choice followed from another
// thread, the harmony swap by real shift-presses, events handed on to the editor, the
// bypass and mono rules, the held readouts, the reset and a few pixels; then the medium
// knob on its own.
#include "FxPageTestSupport.h"
#include "GuiTestSupport.h"
#include "HostEditor.h"

#include "gui/editors/ModuleEditor.h"
#include "gui/laf/FigmaSliderWhiteSmallLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallWithSmallTextLAF.h"
#include "gui/laf/FigmaVoiceIntervalSliderLAF.h"
#include "gui/laf/FirgmaSliderWhiteMediumLAF.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/pages/ModulePages.h"
#include "gui/pages/fx/AdvancedTab_5.h"
#include "gui/pages/fx/SimpleTab_5.h"
#include "modules/fx/PluginProcessor.h"
#include "processor/PluginProcessor.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <thread>

using namespace GuiTests;
using namespace FxPageTests;
using Gui::FxPage::Control;
using Gui::FxPage::Effect;
using Params::Variant;

namespace
{
constexpr int pageWidth = 190;
constexpr int pageHeight = 574;
/** Away from where the other display tests open their windows. */
const juce::Point<int> windowPosition{1100, 200};

const auto& rows()
{
    return Params::sets.fx;
}

using R = juce::Rectangle<int>;

/** Stands in for the module editor: records the events the page hands on. */
struct EditorStandIn : juce::Component
{
    void mouseDown (const juce::MouseEvent&) override { ++downs; }
    void mouseDrag (const juce::MouseEvent&) override { ++drags; }
    void mouseUp (const juce::MouseEvent&) override { ++ups; }
    int downs = 0, drags = 0, ups = 0;
};

class FxModulePages : public ::testing::Test
{
protected:
    FxModulePages()
        : processor (std::make_unique<FXModule::AudioPluginAudioProcessor>())
        , context (std::make_unique<Gui::EditorContext> (processor->createEditorContext()))
    {
    }
    ~FxModulePages() override
    {
        context.reset();
        processor.reset();
    }

    juce::RangedAudioParameter& param (const Params::ParameterRow& row) const
    {
        auto* p = context->parameter (row, Variant::module);
        if (p == nullptr)
            throw std::runtime_error (std::string ("no module parameter ") + row.id (Variant::main));
        return *p;
    }
    void choose (Effect effect) const
    {
        auto& choice = param (rows().model);
        choice.setValueNotifyingHost (choice.convertTo0to1 ((float) static_cast<int> (effect)));
    }
    void setBypass (bool on) const { param (rows().bypass).setValueNotifyingHost (on ? 1.0f : 0.0f); }

    template <typename Page>
    std::unique_ptr<Page> make() const
    {
        auto page = std::make_unique<Page> (*context, Variant::module);
        page->setSize (pageWidth, pageHeight);
        return page;
    }

    std::unique_ptr<FXModule::AudioPluginAudioProcessor> processor;
    std::unique_ptr<Gui::EditorContext> context;
};

// ---------------------------------------------------------------------------------------
// Visibility and layout

/** What each model shows on the module's advanced page, at 190 x 574. */
std::map<Control, R> advancedLayoutOf (Effect effect, bool dryLevel)
{
    switch (effect)
    {
    case Effect::doubler:
        return {{Control::doublerLevel, R (54, 180, 82, 113)},
                {Control::doublerVariation, R (63, 302, 63, 74)},
                {Control::doublerWidth, R (63, 382, 63, 74)}};
    case Effect::phone:
        return {{Control::phoneLevel, R (54, 180, 82, 113)},
                {Control::phoneDirt, R (63, 285, 63, 74)},
                {Control::phoneResonance, R (63, 355, 63, 74)},
                {Control::phoneFrequency, R (23, 440, 144, 64)}};
    case Effect::chorus:
        return {{Control::chorusLevel, R (54, 180, 82, 113)},
                {Control::chorusRate, R (63, 302, 63, 74)},
                {Control::chorusDepth, R (20, 382, 65, 74)},
                {Control::chorusDelay, R (105, 382, 65, 74)}};
    case Effect::amplifier:
        return {{Control::ampComboBox, R (15, 173, 159, 36)}, {Control::amplifierLevel, R (54, 222, 82, 96)},
                {Control::ampDrive, R (63, 317, 63, 74)},     {Control::ampLows, R (11, 400, 56, 48)},
                {Control::ampMids, R (67, 400, 56, 48)},      {Control::ampHighs, R (123, 400, 58, 48)}};
    case Effect::harmony:
        return {{Control::keyComboBox, R (15, 173, 159, 36)},
                {dryLevel ? Control::dryLevel : Control::harmonyLevel, R (54, 222, 82, 96)},
                {Control::voice1Button, R (25, 294, 22, 31)},
                {Control::voice2Button, R (141, 294, 22, 31)},
                {Control::spread, R (63, 322, 63, 70)},
                {Control::voice1Interval, R (11, 400, 56, 48)},
                {Control::cents, R (67, 400, 58, 48)},
                {Control::voice2Interval, R (125, 400, 56, 48)},
                {Control::scale, R (19, 463, 150, 35)}};
    case Effect::phaser:
        return {{Control::phaserLevel, R (54, 180, 82, 113)},
                {Control::phaserRate, R (63, 302, 63, 74)},
                {Control::phaserDepth, R (20, 382, 65, 74)},
                {Control::phaserFeedback, R (105, 382, 65, 74)}};
    case Effect::none:
    default:
        return {};
    }
}

TEST_F (FxModulePages, EveryModelShowsItsControlsWhereTheyBelongOnBothPagesWithEitherHarmonyKnob)
{
    auto simple = make<SimpleTab_5>();
    auto advanced = make<AdvancedTab_5>();
    auto* choice = context->choiceParameter (rows().model, Variant::module);
    ASSERT_NE (choice, nullptr);
    ASSERT_EQ (choice->choices.size(), 6);
    EXPECT_EQ (choice->getParameterID(), "paramFXChoices");

    for (bool dry : {false, true})
    {
        context->uiState().dryLevelVisible = dry;
        // The six models and an index past the list (which the vocabulary can hold).
        for (int index = 0; index <= 6; ++index)
        {
            const auto effect = Gui::FxPage::effectOf (Gui::FxPage::choiceTextAt (choice->choices, index));
            SCOPED_TRACE (juce::String ("index ") + juce::String (index) + (dry ? " dry" : ""));
            if (index == 6)
            {
                EXPECT_EQ (effect, Effect::none);
                EXPECT_TRUE (Gui::FxPage::AdvancedLayout::placed (effect, {2, 45}, dry).empty());
                continue;
            }
            choose (effect);
            EXPECT_EQ (advanced->currentEffect(), effect);
            EXPECT_EQ (shown (*advanced), advancedLayoutOf (effect, dry));

            for (int other = 0; other < 6; ++other)
            {
                auto& level = simple->levelSlider (static_cast<Effect> (other));
                EXPECT_EQ (level.isVisible(), other == index) << other;
                EXPECT_EQ (level.getBounds(), R (29, 257, 132, 132));
            }
            const bool harmony = effect == Effect::harmony;
            EXPECT_EQ (simple->keyComboBox.isVisible(), harmony);
            EXPECT_EQ (simple->scaleSlider.isVisible(), harmony);
            EXPECT_EQ (simple->keyComboBox.getBounds(), R (15, 173, 159, 36));
            EXPECT_EQ (simple->scaleSlider.getBounds(), R (19, 443, 150, 35));

            for (auto* page : std::initializer_list<Gui::FxPageBase*>{simple.get(), advanced.get()})
            {
                EXPECT_EQ (page->stylePicker.getBounds(), R (15, 45, 160, 110));
                EXPECT_EQ (page->bypassButton.getBounds(), R (12, 10, 20, 20));
                EXPECT_EQ (page->getResetButton().getBounds(), R (158, 11, 20, 16));
            }
        }
    }
}

TEST_F (FxModulePages, ArrowClicksStepTheModelAndBothPagesFollowAsOneUndoStepEach)
{
    auto simple = make<SimpleTab_5>();
    auto advanced = make<AdvancedTab_5>();
    choose (Effect::phaser);
    processor->apvts.copyState(); // the tree records its undo steps when flushed
    context->undoManager().clearUndoHistory();

    advanced->stylePicker.rightArrow.triggerClick();
    runMessageLoop (30);
    processor->apvts.copyState();
    EXPECT_EQ (shown (*advanced), advancedLayoutOf (Effect::doubler, false)) << "wraps to Doubler";
    EXPECT_TRUE (simple->levelSlider (Effect::doubler).isVisible());

    simple->stylePicker.leftArrow.triggerClick();
    runMessageLoop (30);
    processor->apvts.copyState();
    EXPECT_EQ (shown (*advanced), advancedLayoutOf (Effect::phaser, false));
    EXPECT_TRUE (simple->levelSlider (Effect::phaser).isVisible());

    ASSERT_TRUE (context->undoManager().undo());
    runMessageLoop (30);
    EXPECT_EQ (advanced->currentEffect(), Effect::doubler);
    EXPECT_EQ (shown (*advanced), advancedLayoutOf (Effect::doubler, false));
}

TEST_F (FxModulePages, TheModuleBuildBindsTheModulesParametersAndNamesItsBoxes)
{
    auto advanced = make<AdvancedTab_5>();
    auto simple = make<SimpleTab_5>();
    EXPECT_EQ (advanced->ampComboBox.getTextWhenNothingSelected(), "Amp Mode");
    EXPECT_EQ (advanced->keyComboBox.getTextWhenNothingSelected(), "Key");
    EXPECT_EQ (simple->keyComboBox.getTextWhenNothingSelected(), "Key");
    auto* amp = context->choiceParameter (rows().ampModel, Variant::module);
    ASSERT_NE (amp, nullptr);
    ASSERT_EQ (advanced->ampComboBox.getNumItems(), amp->choices.size());
    EXPECT_EQ (advanced->ampComboBox.getItemText (0), "amp1");

    // Every level knob, on both pages, moves the module's own parameter.
    const std::pair<Effect, const char*> levels[] = {
        {Effect::doubler, "paramDoubleLevel"}, {Effect::phone, "paramPhoneLevel"},
        {Effect::chorus, "paramChorusLevel"},  {Effect::amplifier, "paramAmplevel"},
        {Effect::harmony, "paramPitchLevel"},  {Effect::phaser, "paramPhaserLevel"}};
    for (auto [effect, id] : levels)
    {
        auto& knob = simple->levelSlider (effect);
        knob.setValue (knob.getMinimum() + 0.25 * (knob.getMaximum() - knob.getMinimum()), juce::sendNotificationSync);
        auto* p = processor->apvts.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        EXPECT_NEAR (p->getValue(), 0.25f, 1.0e-3f) << id;
    }
    // The harmony's dry knob and the phone frequency's inner slider too.
    auto& dry = *advanced->slider (Control::dryLevel);
    dry.setValue (dry.getMaximum(), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor->apvts.getParameter ("paramDryVoiceLevel")->getValue(), 1.0f);
    auto& frequency = advanced->phoneFrequencySlider.slider;
    frequency.setValue (frequency.getMinimum(), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor->apvts.getParameter ("Phone Center Frequency")->getValue(), 0.0f);
}

TEST_F (FxModulePages, TheVoiceOneIntervalIsWrittenOnceByItsAttachment)
{
    auto page = make<AdvancedTab_5>();
    choose (Effect::harmony);
    HostWatch watch (*processor);
    auto& knob = *page->slider (Control::voice1Interval);
    knob.setValue (4.0, juce::sendNotificationSync);
    EXPECT_EQ (watch.total(), 1);
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (param (rows().voice1Interval)).getIndex(), 4);
    // The host sees one change, and so does the undo history.
    auto& voice2 = *page->slider (Control::voice2Interval);
    voice2.setValue (0.0, juce::sendNotificationSync);
    EXPECT_EQ (watch.total(), 2);
}

// ---------------------------------------------------------------------------------------
// One table over the three builds (the main tab, the extra tab, the FX Module): opening
// writes nothing, the choice followed from another thread, and pages that come and go.

/** Records, for a component, whether every visibility change ran on the message thread. */
struct VisibilityWatch : juce::ComponentListener
{
    explicit VisibilityWatch (juce::Component& c)
        : component (c)
    {
        component.addComponentListener (this);
    }
    ~VisibilityWatch() override { component.removeComponentListener (this); }
    void componentVisibilityChanged (juce::Component&) override
    {
        ++changes;
        if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
            ++offThread;
    }
    juce::Component& component;
    std::atomic<int> changes{0}, offThread{0};
};

class FxPageVariants : public PageVariants<Params::ModuleKind::fx>
{
protected:
    void choose (Effect effect, Variant v) const
    {
        auto& choice = rig->param (rows().model, v);
        choice.setValueNotifyingHost (choice.convertTo0to1 ((float) static_cast<int> (effect)));
    }
    void choose (Effect effect) const { choose (effect, variant()); }
    void setBypass (bool on, Variant v) const
    {
        rig->param (rows().bypass, v).setValueNotifyingHost (on ? 1.0f : 0.0f);
    }
    void setBypass (bool on) const { setBypass (on, variant()); }
    /** The builds a host automates here: this one, and the other tab on the main plug-in. */
    std::vector<Variant> automatedBuilds() const
    {
        if (variant() == Variant::module)
            return {Variant::module};
        return {variant(), otherTabOf (variant())};
    }
};

INSTANTIATE_TEST_SUITE_P (Builds, FxPageVariants, ::testing::ValuesIn (allVariants()), variantName);

TEST_P (FxPageVariants, BuildingThePagesWritesNoParameterComboBoxesIncluded)
{
    // Away from the defaults, so that a box or knob that pushed its own state would show.
    param (rows().key).setValueNotifyingHost (0.6f);
    param (rows().ampModel).setValueNotifyingHost (1.0f);
    param (rows().voice1Interval).setValueNotifyingHost (1.0f);
    param (rows().scale).setValueNotifyingHost (1.0f);
    setBypass (true);
    if (variant() == Variant::module)
        rig->processor->setPlayConfigDetails (1, 1, 48000.0, 512);
    for (auto effect : {Effect::harmony, Effect::amplifier})
    {
        SCOPED_TRACE (static_cast<int> (effect));
        choose (effect);
        HostWatch watch (*rig->processor);
        const auto before = rig->tree->copyState().createXml()->toString();
        for (int round = 0; round < 2; ++round)
        {
            auto simple = rig->makePage<Gui::ModulePageFrame> (true);
            auto advanced = rig->makePage<Gui::ModulePageFrame> (false);
            simple->setDarkUI (round == 0);
            advanced->setDarkUI (round == 0);
            runMessageLoop (30);
        }
        EXPECT_EQ (watch.total(), 0) << watch.written();
        EXPECT_EQ (rig->tree->copyState().createXml()->toString(), before);
    }
}

TEST_P (FxPageVariants, ModelSetOnAnotherThreadChangesVisibilityOnTheMessageThreadOnly)
{
    auto simple = rig->makePage<SimpleTab_5> (true);
    auto advanced = rig->makePage<AdvancedTab_5> (false);
    choose (Effect::doubler);
    runMessageLoop (10);
    ASSERT_TRUE (simple->levelSlider (Effect::doubler).isVisible());
    VisibilityWatch simpleDoubler (simple->levelSlider (Effect::doubler)),
        advancedPhaser (advanced->component (Control::phaserRate)),
        advancedDoubler (advanced->component (Control::doublerWidth));

    std::thread (
        [this]
        {
            for (int i = 0; i < 50; ++i)
                choose (static_cast<Effect> (i % 6));
            choose (Effect::phaser);
        })
        .join();
    EXPECT_EQ (simpleDoubler.changes.load() + advancedPhaser.changes.load() + advancedDoubler.changes.load(), 0)
        << "the host thread touched the components";
    EXPECT_TRUE (simple->levelSlider (Effect::doubler).isVisible());
    EXPECT_TRUE (advanced->component (Control::doublerLevel).isVisible());
    EXPECT_TRUE (advanced->component (Control::doublerWidth).isVisible());
    EXPECT_FALSE (advanced->component (Control::phaserRate).isVisible());

    runMessageLoop (50);
    EXPECT_TRUE (simple->levelSlider (Effect::phaser).isVisible());
    EXPECT_FALSE (simple->levelSlider (Effect::doubler).isVisible());
    EXPECT_TRUE (advanced->component (Control::phaserRate).isVisible());
    EXPECT_EQ (advanced->component (Control::phaserRate).getBounds(), R (63, 302, 63, 74));
    EXPECT_FALSE (advanced->component (Control::doublerWidth).isVisible());
    EXPECT_GT (advancedPhaser.changes.load(), 0);
    EXPECT_EQ (simpleDoubler.offThread.load() + advancedPhaser.offThread.load() + advancedDoubler.offThread.load(), 0);
}

TEST_P (FxPageVariants, PagesDestroyedWithAnUpdatePendingFromAnotherThreadAreNeverCalled)
{
    for (int round = 0; round < 5; ++round)
    {
        auto simple = rig->makePage<SimpleTab_5> (true);
        auto advanced = rig->makePage<AdvancedTab_5> (false);
        std::thread (
            [this, round]
            {
                for (auto v : automatedBuilds())
                {
                    choose (static_cast<Effect> (round % 6), v);
                    choose (static_cast<Effect> ((round + 3) % 6), v);
                }
            })
            .join();
        simple.reset();
        advanced.reset();
        // Pending updates on freed pages would run here; ASan reports any.
        runMessageLoop (20);
    }
    auto page = rig->makePage<AdvancedTab_5> (false);
    runMessageLoop (10);
    // The last round left Phone chosen.
    EXPECT_TRUE (page->component (Control::phoneDirt).isVisible());
    EXPECT_FALSE (page->component (Control::doublerWidth).isVisible());
    if (variant() == Variant::module)
        EXPECT_EQ (shown (*page), advancedLayoutOf (Effect::phone, false));
}

TEST_P (FxPageVariants, AutomationOnAnotherThreadWhileAudioRunsAndPagesComeAndGo)
{
    {
        int i = 0;
        AudioAndAutomation threads (*rig->processor,
                                    [this, &i] (juce::Random&)
                                    {
                                        for (auto v : automatedBuilds())
                                        {
                                            choose (static_cast<Effect> (i % 6), v);
                                            setBypass ((i & 4) != 0, v);
                                        }
                                        ++i;
                                    },
                                    {256, true, 0.0, std::chrono::microseconds (200), std::chrono::microseconds (50)});
        for (int round = 0; round < 100; ++round)
        {
            auto simple = rig->makePage<SimpleTab_5> (true);
            auto advanced = rig->makePage<AdvancedTab_5> (false);
            runMessageLoop (1);
        }
        threads.finish();
        EXPECT_GT (threads.rounds.load(), 0);
    }
    // Settled: the pages show what the parameters say.
    choose (Effect::amplifier);
    setBypass (false);
    auto advanced = rig->makePage<AdvancedTab_5> (false);
    runMessageLoop (20);
    EXPECT_TRUE (advanced->ampComboBox.isVisible());
    EXPECT_TRUE (advanced->component (Control::ampLows).isEnabled());
}

// Bypass, set by a click or by a host thread and taken back the other way: everything but
// the power switch and the two combo boxes greys out, on both pages.
TEST_P (FxPageVariants, BypassGreysOutAllButPowerAndTheComboBoxes)
{
    const std::vector<std::pair<Effect, const char*>> effects{
        {Effect::doubler, "Doubler"},     {Effect::phone, "Phone"},     {Effect::chorus, "Chorus"},
        {Effect::amplifier, "Amplifier"}, {Effect::harmony, "Harmony"}, {Effect::phaser, "Phaser"}};
    for (bool byHost : {false, true})
    {
        SCOPED_TRACE (byHost ? "on by a host thread, off by a click" : "on by a click, off by a host thread");
        auto simple = rig->makePage<SimpleTab_5> (true);
        auto advanced = rig->makePage<AdvancedTab_5> (false);
        auto toggle = [&] (bool on, bool fromHost)
        {
            if (fromHost)
                std::thread ([this, on] { setBypass (on); }).join();
            else
                advanced->bypassButton.triggerClick();
            runMessageLoop (40);
            ASSERT_EQ (param (rows().bypass).getValue() > 0.5f, on);
        };
        toggle (true, byHost);

        int sliders = 0;
        for (int i = 0; i < static_cast<int> (Control::count); ++i)
        {
            const auto c = static_cast<Control> (i);
            const bool combo = c == Control::keyComboBox || c == Control::ampComboBox;
            EXPECT_EQ (advanced->component (c).isEnabled(), combo) << i;
            sliders += advanced->slider (c) != nullptr ? 1 : 0;
        }
        EXPECT_EQ (sliders, 27);
        for (auto* page : std::initializer_list<Gui::FxPageBase*>{simple.get(), advanced.get()})
        {
            EXPECT_TRUE (page->bypassButton.isEnabled());
            EXPECT_TRUE (page->keyComboBox.isEnabled());
            EXPECT_FALSE (page->getResetButton().isEnabled());
            EXPECT_FALSE (page->stylePicker.isEnabled());
            EXPECT_FALSE (page->stylePicker.leftArrow.isEnabled());
            EXPECT_FALSE (page->stylePicker.rightArrow.isEnabled());
            EXPECT_FALSE (page->scaleSlider.isEnabled());
        }
        for (auto& [effect, name] : effects)
            EXPECT_FALSE (simple->levelSlider (effect).isEnabled()) << name;

        toggle (false, ! byHost);
        for (int i = 0; i < static_cast<int> (Control::count); ++i)
            EXPECT_TRUE (advanced->component (static_cast<Control> (i)).isEnabled()) << i;
        EXPECT_TRUE (simple->levelSlider (Effect::phaser).isEnabled());
        EXPECT_TRUE (simple->getResetButton().isEnabled());
        EXPECT_TRUE (simple->stylePicker.rightArrow.isEnabled());
    }
}

// On a mono output Width and Spread stay off whatever the power switch does (clicked or
// automated); the other controls follow it. On a stereo output both are on again.
TEST_P (FxPageVariants, OnAMonoOutputWidthAndSpreadStayDisabledThroughPowerOffAndOn)
{
    rig->processor->setPlayConfigDetails (1, 1, 48000.0, 512);
    ASSERT_EQ (rig->processor->getTotalNumOutputChannels(), 1);
    auto page = rig->makePage<AdvancedTab_5> (false);
    EXPECT_TRUE (page->isMono());
    EXPECT_FALSE (page->component (Control::spread).isEnabled());
    EXPECT_FALSE (page->component (Control::doublerWidth).isEnabled());
    EXPECT_TRUE (page->component (Control::doublerVariation).isEnabled());

    for (bool bypassed : {true, false, true, false})
    {
        setBypass (bypassed);
        runMessageLoop (10);
        EXPECT_FALSE (page->component (Control::spread).isEnabled()) << bypassed;
        EXPECT_FALSE (page->component (Control::doublerWidth).isEnabled()) << bypassed;
        EXPECT_EQ (page->component (Control::doublerVariation).isEnabled(), ! bypassed);
        EXPECT_EQ (page->component (Control::cents).isEnabled(), ! bypassed);
    }
    for (int round = 0; round < 2; ++round)
    {
        page->bypassButton.triggerClick(); // off
        runMessageLoop (10);
        page->bypassButton.triggerClick(); // and on again
        runMessageLoop (10);
        EXPECT_FALSE (page->component (Control::spread).isEnabled()) << round;
        EXPECT_FALSE (page->component (Control::doublerWidth).isEnabled()) << round;
        EXPECT_TRUE (page->component (Control::cents).isEnabled()) << round;
    }

    rig->processor->setPlayConfigDetails (2, 2, 48000.0, 512);
    auto stereo = rig->makePage<AdvancedTab_5> (false);
    EXPECT_TRUE (stereo->component (Control::spread).isEnabled());
    EXPECT_TRUE (stereo->component (Control::doublerWidth).isEnabled());
}

// ---------------------------------------------------------------------------------------
// Real presses: the harmony swap and what reaches the editor

class FxModulePagesLive : public FxModulePages
{
protected:
    void SetUp() override
    {
        // A window of its own on the display: runs alone (ctest gui_fx_module_pages_live).
        if (const auto why = whyNoSerialDisplay(); ! why.empty())
            GTEST_SKIP() << why;
        editor.setSize (pageWidth, pageHeight);
        page = make<AdvancedTab_5>();
        editor.addAndMakeVisible (*page);
    }
    void TearDown() override
    {
        if (page != nullptr)
            editor.removeChildComponent (page.get());
        page.reset();
    }
    juce::Point<float> centreOf (Control c) { return page->component (c).getBounds().getCentre().toFloat(); }

    EditorStandIn editor;
    std::unique_ptr<AdvancedTab_5> page;
    const juce::ModifierKeys shift{juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier};
};

TEST_F (FxModulePagesLive, ShiftPressSwapsLevelAndDryLevelAndASecondSwapsBack)
{
    choose (Effect::harmony);
    auto& flag = context->uiState().dryLevelVisible;
    flag = false;
    page->updateVisibleControls();
    OnDesktop desktop (editor, windowPosition);

    desktop.press (centreOf (Control::cents), shift);
    desktop.release (centreOf (Control::cents));
    EXPECT_TRUE (flag.load());
    EXPECT_TRUE (page->component (Control::dryLevel).isVisible());
    EXPECT_FALSE (page->component (Control::harmonyLevel).isVisible());
    EXPECT_EQ (page->component (Control::dryLevel).getBounds(), R (54, 222, 82, 96));
    EXPECT_EQ (editor.downs, 0) << "a shift-press belongs to the swap";

    // A page built afterwards (the editor reopened) starts with the knob last chosen.
    {
        auto reopened = make<AdvancedTab_5>();
        EXPECT_TRUE (reopened->component (Control::dryLevel).isVisible());
    }

    desktop.press (centreOf (Control::dryLevel), shift);
    desktop.release (centreOf (Control::dryLevel));
    EXPECT_FALSE (flag.load());
    EXPECT_TRUE (page->component (Control::harmonyLevel).isVisible());
    EXPECT_FALSE (page->component (Control::dryLevel).isVisible());
}

TEST_F (FxModulePagesLive, ShiftPressWithDoublerShownDoesNothing)
{
    choose (Effect::doubler);
    context->uiState().dryLevelVisible = false;
    OnDesktop desktop (editor, windowPosition);
    const auto before = shown (*page);
    desktop.press (centreOf (Control::doublerVariation), shift);
    desktop.release (centreOf (Control::doublerVariation));
    EXPECT_FALSE (context->uiState().dryLevelVisible.load());
    EXPECT_EQ (shown (*page), before);
}

TEST_F (FxModulePagesLive, PressDragAndReleaseReachTheEditorAsThemselves)
{
    choose (Effect::chorus);
    OnDesktop desktop (editor, windowPosition);
    const auto at = centreOf (Control::chorusRate);
    desktop.press (at);
    desktop.dragTo (at.translated (0.0f, -20.0f));
    desktop.release (at.translated (0.0f, -20.0f));
    EXPECT_EQ (editor.downs, 1);
    EXPECT_GE (editor.drags, 1);
    EXPECT_EQ (editor.ups, 1) << "the release is handed on as a release";
}

// ---------------------------------------------------------------------------------------
// Bypass and mono

// ---------------------------------------------------------------------------------------
// Readouts while held

/** What the knob's style shows while a button is held on it. */
juce::String heldText (juce::Slider& s)
{
    auto& style = s.getLookAndFeel();
    if (auto* small = dynamic_cast<Gui::FigmaSliderWhiteSmallLAF*> (&style))
        return small->caption (s, true);
    if (auto* smallText = dynamic_cast<Gui::FigmaSliderWhiteSmallWithSmallTextLAF*> (&style))
        return smallText->caption (s, true);
    if (auto* medium = dynamic_cast<Gui::FirgmaSliderWhiteMediumLAF*> (&style))
        return medium->caption (s, true);
    if (auto* voice = dynamic_cast<Gui::FigmaVoiceIntervalSliderLAF*> (&style))
        return voice->caption (s, true);
    return "(no knob style)";
}

TEST_F (FxModulePages, HeldKnobsReadInTheirOwnUnits)
{
    struct Case
    {
        Control control;
        double value;
        const char* text;
    };
    const Case cases[] = {{Control::chorusDelay, 0.0, "15 ms"},    {Control::chorusDelay, 50.0, "27 ms"},
                          {Control::ampLows, -4.0, "-4dB"},        {Control::ampMids, 12.0, "12dB"},
                          {Control::ampHighs, -12.0, "-12dB"},     {Control::cents, 0.0, "0 Cent"},
                          {Control::cents, -37.5, "-37 Cent"},     {Control::voice1Interval, 2.0, "- 3rds"},
                          {Control::doublerLevel, 37.0, "37%"},    {Control::harmonyLevel, 100.0, "100%"},
                          {Control::doublerVariation, 50.0, "50%"}};
    auto page = make<AdvancedTab_5>();
    for (const auto& c : cases)
    {
        auto& s = *page->slider (c.control);
        s.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (heldText (s), c.text) << s.getName() << " at " << c.value;
        EXPECT_EQ (page->levelKnobLAF.caption (*page->slider (Control::doublerLevel), false), "LEVEL");
    }

    // The main chain's page keeps its percentages for the same knobs.
    QORBasePluginAudioProcessor mainProcessor;
    auto mainContext = mainProcessor.createEditorContext();
    AdvancedTab_5 chain (mainContext, Variant::main);
    auto& lows = *chain.slider (Control::ampLows);
    lows.setValue (-4.0, juce::dontSendNotification);
    EXPECT_EQ (heldText (lows), "33%");
    EXPECT_EQ (chain.ampComboBox.getTextWhenNothingSelected(), "Amp Model");
}

// ---------------------------------------------------------------------------------------
// Reset

TEST_F (FxModulePages, ResetListsAllThirtyThreeParametersAndYesRestoresThem)
{
    const auto list = Gui::ModulePageFrame::resetListOf (Params::ModuleKind::fx, Variant::module, processor->apvts);
    ASSERT_EQ (list.size(), 33);
    ASSERT_EQ (processor->getParameters().size(), 33);
    for (auto* p : processor->getParameters())
        EXPECT_TRUE (list.contains (dynamic_cast<juce::RangedAudioParameter*> (p))) << p->getName (64);

    for (const char* answer : {"No", "Yes"})
    {
        for (auto* p : list)
            p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 1.0f : 0.0f);
        ASSERT_EQ (param (rows().model).getValue(), 1.0f); // Phaser, the last model
        auto simple = make<SimpleTab_5>();
        simple->getResetButton().onClick();
        runMessageLoop (20);
        auto* window = simple->resetDialog();
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getName(), "Confirm Reset");
        auto* button = dialogButton (*window, answer);
        ASSERT_NE (button, nullptr);
        button->triggerClick();
        runMessageLoop (40);
        EXPECT_EQ (simple->resetDialog(), nullptr);

        int atDefault = 0;
        for (auto* p : list)
            atDefault += std::abs (p->getValue() - p->getDefaultValue()) < 1.0e-6f ? 1 : 0;
        const bool yes = juce::String (answer) == "Yes";
        EXPECT_EQ (atDefault, yes ? 33 : 0) << answer;
        EXPECT_EQ (simple->levelSlider (Effect::doubler).isVisible(), yes) << answer;
        EXPECT_EQ (simple->levelSlider (Effect::phaser).isVisible(), ! yes) << answer;
    }
}

TEST_F (FxModulePages, ClosingWhileTheResetQuestionIsOpenChangesNothing)
{
    choose (Effect::chorus);
    auto page = make<AdvancedTab_5>();
    page->getResetButton().onClick();
    runMessageLoop (20);
    juce::Component::SafePointer<juce::AlertWindow> window (page->resetDialog());
    ASSERT_NE (window.getComponent(), nullptr);
    page.reset();
    EXPECT_EQ (window.getComponent(), nullptr);
    for (int i = 0; i < 50 && juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; ++i)
        runMessageLoop (20);
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (param (rows().model)).getIndex(),
               static_cast<int> (Effect::chorus));
}

// ---------------------------------------------------------------------------------------
// Pixels

TEST_F (FxModulePages, PickerDotAndPanelColoursOfBothThemes)
{
    choose (Effect::doubler);
    for (bool dark : {true, false})
    {
        auto page = make<AdvancedTab_5>();
        page->setDarkUI (dark);
        const auto image = render (*page);
        EXPECT_TRUE (near (argbAt (image, 8, 300), dark ? 0xff2f343a : 0xffdce4ee, 3))
            << (dark ? "dark " : "light ") << QOR_ARGB (argbAt (image, 8, 300));
        const auto dot = Gui::FxPage::Shared::stylePicker().getPosition().toFloat() +
                         SlidingImagePanel::dotBounds (0, 6, 160, 110).getCentre();
        EXPECT_TRUE (near (argbAt (image, (int) dot.x, (int) dot.y), 0xffa15eff, 4))
            << QOR_ARGB (argbAt (image, (int) dot.x, (int) dot.y));
    }
}

// ---------------------------------------------------------------------------------------
// The medium knob on its own

struct MediumKnob
{
    explicit MediumKnob (int w = 193, int h = 193, double value = 0.5)
    {
        slider.setName ("LEVEL");
        slider.setRange (0.0, 100.0);
        slider.setValue (value * 100.0, juce::dontSendNotification);
        slider.setSize (w, h);
    }
    Gui::FirgmaSliderWhiteMediumLAF style;
    juce::Slider slider{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox};
    Gui::LookAndFeelBinding binding{slider, style};
};

/** Pixels of the tick ring (outside the knob, above the caption) near a colour. */
int ringPixelsNear (const juce::Image& image, const Gui::WhiteKnob::Geometry& g, juce::uint32 argb)
{
    int n = 0;
    const auto centre = g.knob.getCentre();
    const float radius = g.knob.getWidth() * 0.5f + 2.0f;
    for (int y = 0; y < (int) g.text.getY(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (centre.getDistanceFrom ({(float) x, (float) y}) > radius && near (argbAt (image, x, y), argb, 10))
                ++n;
    return n;
}

TEST (ModuleMediumKnob, IsTheMainMediumKnobBuiltLightWithTheDarkDrawing)
{
    static_assert (std::is_same_v<Gui::FirgmaSliderWhiteMediumLAF, Gui::FigmaSliderWhiteMediumLAF>);
    Gui::FirgmaSliderWhiteMediumLAF knob;
    EXPECT_EQ (knob.outerTopColour, juce::Colour (0xfff2f8ff));
    EXPECT_EQ (knob.outerBottomColour, juce::Colour (0xff949eac));
    EXPECT_EQ (knob.innerTopColour, juce::Colour (0xffe5ebf4));
    EXPECT_EQ (knob.innerBottomColour, juce::Colour (0xffced6e0));
    EXPECT_EQ (knob.pointerColour, juce::Colour (0xff555d6a));
    EXPECT_EQ (knob.textColour, juce::Colour (0xff49525f));
    EXPECT_EQ (knob.backgroundColour, juce::Colour (0xffffffff));
    EXPECT_TRUE (knob.darkUI);
    EXPECT_TRUE (knob.shadow.isValid());

    knob.setDarkUI (true);
    EXPECT_EQ (knob.backgroundColour, juce::Colour (0xff15181d));
    EXPECT_EQ (knob.outerTopColour, juce::Colour (0xff929aa5));
    EXPECT_EQ (knob.innerBottomColour, juce::Colour (0xff212429));
    EXPECT_EQ (knob.textColour, juce::Colour (0xff929aa5));
    knob.setDarkUI (false);
    EXPECT_FALSE (knob.darkUI);
    EXPECT_EQ (knob.backgroundColour, juce::Colour (0xffffffff));
    EXPECT_EQ (knob.textColour, juce::Colour (0xff555d6a));
}

TEST (ModuleMediumKnob, LitTicksFollowTheValueFromNoneToAll)
{
    const juce::uint32 lit = 0xffbfc8d4, unlit = 0xff5b6067;
    int previous = -1;
    for (double value : {0.0, 0.5, 1.0})
    {
        MediumKnob k (193, 193, value);
        k.style.setDarkUI (true);
        k.style.shadow = {};
        const auto image = render (k.slider);
        const auto g = k.style.geometry (k.slider.getLocalBounds().toFloat());
        const int litCount = ringPixelsNear (image, g, lit), unlitCount = ringPixelsNear (image, g, unlit);
        SCOPED_TRACE (value);
        if (value == 0.0)
        {
            EXPECT_EQ (litCount, 0);
            EXPECT_GT (unlitCount, 100);
        }
        else if (value == 1.0)
        {
            EXPECT_GT (litCount, previous);
            EXPECT_EQ (unlitCount, 0) << "every tick of the travel is lit";
        }
        else
        {
            EXPECT_GT (litCount, 50);
            EXPECT_GT (unlitCount, 50);
        }
        previous = litCount;
    }
}

TEST (ModuleMediumKnob, HeldItShowsTheTruncatedPercentageAndReleasedItsName)
{
    MediumKnob k (100, 110, 0.379);
    EXPECT_EQ (k.style.caption (k.slider, true), "37%");
    EXPECT_EQ (k.style.caption (k.slider, false), "LEVEL");
    k.slider.setRange (-24.0, 24.0);
    k.slider.setValue (0.0);
    EXPECT_EQ (k.style.caption (k.slider, true), "50%");
}

TEST (ModuleMediumKnob, ANonSquareKnobStaysRoundAndCentred)
{
    Gui::FirgmaSliderWhiteMediumLAF style;
    for (auto bounds : {juce::Rectangle<float> (0, 0, 300, 150), juce::Rectangle<float> (0, 0, 120, 260)})
    {
        const auto g = style.geometry (bounds);
        EXPECT_FLOAT_EQ (g.knob.getWidth(), g.knob.getHeight());
        EXPECT_NEAR (g.knob.getWidth(), 116.0f * juce::jmin (bounds.getWidth(), bounds.getHeight()) / 192.73f, 1.0e-3f);
        EXPECT_NEAR (g.knob.getCentreX(), bounds.getCentreX(), 1.0e-3f);
    }
    // In pixels: as wide as it is tall on a wide slider.
    MediumKnob k (300, 150, 0.5);
    k.style.shadow = {};
    k.style.setDarkUI (false);
    const auto image = render (k.slider);
    const auto g = k.style.geometry ({0, 0, 300, 150});
    const auto c = g.knob.getCentre().toInt();
    const int r = (int) (g.knob.getWidth() * 0.5f);
    EXPECT_NE (argbAt (image, c.x - r + 2, c.y) >> 24, 0u);
    EXPECT_NE (argbAt (image, c.x + r - 2, c.y) >> 24, 0u);
    EXPECT_NE (argbAt (image, c.x, c.y - r + 2) >> 24, 0u);
    EXPECT_NE (argbAt (image, c.x, c.y + r - 2) >> 24, 0u);
    EXPECT_EQ (argbAt (image, c.x - r - 40, c.y) >> 24, 0u) << "the knob is not stretched to the width";
}

TEST (ModuleMediumKnob, TheFaceCentreIsTheMidpointOfItsGradient)
{
    for (bool dark : {true, false})
    {
        MediumKnob k (193, 193, 0.5);
        k.style.setDarkUI (dark);
        const auto image = render (k.slider);
        EXPECT_TRUE (near (argbAt (image, 96, 76), dark ? 0xff32363d : 0xffd9e0ea, 2))
            << (dark ? "dark " : "light ") << QOR_ARGB (argbAt (image, 96, 76));
    }
}
} // namespace

// ---------------------------------------------------------------------------------------
// The plug-in's editor

namespace
{
TEST_F (FxModulePages, EditorOpensAndClosesAHundredTimesWhileAudioRunsAndModelAndBypassAreAutomated)
{
    processor->setPlayConfigDetails (2, 2, 48000.0, 256);
    processor->prepareToPlay (48000.0, 256);
    std::atomic<bool> running{true};
    std::thread audio (
        [this, &running]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            int block = 0;
            while (running.load())
            {
                // The host automates from its audio thread, between blocks.
                if (block % 3 == 0)
                    choose (static_cast<Effect> ((block / 3) % 6));
                if (block % 7 == 0)
                    setBypass ((block / 7) % 2 == 1);
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        buffer.setSample (ch, i, 0.25f * std::sin (0.05f * (float) (i + block)));
                processor->processBlock (buffer, midi);
                ++block;
                std::this_thread::sleep_for (std::chrono::microseconds (200));
            }
        });

    for (int round = 0; round < 100; ++round)
    {
        HostEditor editor (processor->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        if (round % 10 == 0)
            render (*editor);
        runMessageLoop (round % 4);
        editor.reset();
    }
    runMessageLoop (30); // updates left behind meet no page
    running = false;
    audio.join();
    processor->releaseResources();
    EXPECT_EQ (processor->getActiveEditor(), nullptr);
}

// The last step of the Standalone session (tests/gui/e2e/standalone-session.sh with fx-module-standalone.steps): the
// state the FX Module's Standalone saved when its window closed.
TEST (FxModuleStandaloneSavedState, HoldsHarmonyOnTheAdvancedPage)
{
    const auto state = standaloneSavedState();
    if (! state)
        GTEST_SKIP() << "run by the Standalone session with QOR_STANDALONE_SETTINGS set";
    ASSERT_FALSE (state->isEmpty()) << "the Standalone saved its state";

    FXModule::AudioPluginAudioProcessor processor;
    processor.setStateInformation (state->getData(), (int) state->getSize());
    auto* model = dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter ("paramFXChoices"));
    ASSERT_NE (model, nullptr);
    EXPECT_EQ (model->getCurrentChoiceName(), "Harmony");
    EXPECT_FALSE (processor.distUIState.load()) << "the advanced page was shown";
}
} // namespace

namespace
{
/** Every tooltip window in the editor or on the desktop. */
int tooltipWindows (juce::Component& editor)
{
    int n = 0;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        n += dynamic_cast<juce::TooltipWindow*> (juce::Desktop::getInstance().getComponent (i)) != nullptr ? 1 : 0;
    std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
    {
        n += dynamic_cast<juce::TooltipWindow*> (&c) != nullptr ? 1 : 0;
        for (auto* child : c.getChildren())
            visit (*child);
    };
    visit (editor);
    return n;
}

TEST_F (FxModulePages, TheEditorShowsTheFxPagesWithHelpTextsButNoTooltips)
{
    HostEditor editor (processor->createEditorIfNeeded());
    auto* window = dynamic_cast<Gui::ModuleEditor*> (editor.get());
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getConfig().module, Params::ModuleKind::fx);
    auto* simple = dynamic_cast<SimpleTab_5*> (&window->simplePage());
    auto* advanced = dynamic_cast<AdvancedTab_5*> (&window->advancedPage());
    ASSERT_NE (simple, nullptr);
    ASSERT_NE (advanced, nullptr);
    EXPECT_EQ (simple->variant(), Variant::module);
    EXPECT_EQ (advanced->getBounds(), R (105, 40, 190, 574));
    EXPECT_EQ (advanced->ampComboBox.getTextWhenNothingSelected(), "Amp Mode");
    EXPECT_EQ (advanced->component (Control::cents).getHelpText(),
               "Fine-tunes the pitch shift and detection in case the song is not perfectly in tune.");
    EXPECT_EQ (tooltipWindows (*editor), 0);
    EXPECT_EQ (simple->levelSlider (Effect::doubler).getTooltip(), "");

    // The page's panel, in the window.
    for (bool dark : {true, false})
    {
        context->uiState().darkTheme = dark;
        processor->distUIState = false;
        runMessageLoop (3 * Gui::ModuleEditor::tickMilliseconds);
        ASSERT_FALSE (window->showsSimplePage());
        const auto image = render (*editor);
        EXPECT_TRUE (near (argbAt (image, 105 + 8, 40 + 300), dark ? 0xff2f343a : 0xffdce4ee, 3))
            << QOR_ARGB (argbAt (image, 105 + 8, 40 + 300));
    }
}

TEST_F (FxModulePages, ClosingTheEditorWhileTheResetQuestionIsOpenIsSafe)
{
    choose (Effect::harmony);
    for (bool simplePage : {true, false})
    {
        HostEditor editor (processor->createEditorIfNeeded());
        auto* window = dynamic_cast<Gui::ModuleEditor*> (editor.get());
        ASSERT_NE (window, nullptr);
        auto& page = simplePage ? window->simplePage() : window->advancedPage();
        page.getResetButton().onClick();
        runMessageLoop (20);
        juce::Component::SafePointer<juce::AlertWindow> dialog (page.resetDialog());
        ASSERT_NE (dialog.getComponent(), nullptr);
        editor.reset();
        EXPECT_EQ (dialog.getComponent(), nullptr);
        for (int i = 0; i < 50 && juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; ++i)
            runMessageLoop (20);
        EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (param (rows().model)).getIndex(),
                   static_cast<int> (Effect::harmony));
    }
}
} // namespace
