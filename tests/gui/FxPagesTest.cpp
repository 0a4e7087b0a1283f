// The FX pages on a real main processor: which controls each effect shows and where,
// bindings of both builds, the choice followed from any thread, the harmony level swap
// by shift-press, the bypass and mono rules, the combo boxes, undo steps and pixels.
#include "FxPageTestSupport.h"
#include "GuiTestSupport.h"
#include "MainEditorFixture.h"

#include "gui/pages/fx/AdvancedTab_5.h"
#include "gui/pages/fx/SimpleTab_5.h"

#include <map>
#include <set>
#include <thread>

using namespace GuiTests;
using namespace FxPageTests;
using Gui::FxPage::Control;
using Gui::FxPage::Effect;
using Params::Variant;

namespace
{
constexpr int pageWidth = 188;
constexpr int pageHeight = 563;
/** Away from where the other display tests open their windows, which run alongside. */
const juce::Point<int> windowPosition{1050, 300};

const auto& rows()
{
    return Params::sets.fx;
}

const std::vector<std::pair<Effect, const char*>> effects{
    {Effect::doubler, "Doubler"},     {Effect::phone, "Phone"},     {Effect::chorus, "Chorus"},
    {Effect::amplifier, "Amplifier"}, {Effect::harmony, "Harmony"}, {Effect::phaser, "Phaser"}};

/** A parent standing in for the tab button: records the presses the page hands on. */
struct TabStandIn : juce::Component
{
    void mouseDown (const juce::MouseEvent&) override { ++forwarded; }
    int forwarded = 0;
};

class FxPages : public MainEditorFixture
{
protected:
    juce::RangedAudioParameter& param (const Params::ParameterRow& row, Variant v = Variant::main) const
    {
        return parameter (row.id (v));
    }
    void choose (Effect effect, Variant v = Variant::main)
    {
        auto& choice = param (rows().model, v);
        choice.setValueNotifyingHost (choice.convertTo0to1 ((float) static_cast<int> (effect)));
    }
    void setBypass (bool on, Variant v = Variant::main)
    {
        param (rows().bypass, v).setValueNotifyingHost (on ? 1.0f : 0.0f);
    }
    template <typename Page>
    std::unique_ptr<Page> make (Variant v = Variant::main, int height = pageHeight)
    {
        auto page = std::make_unique<Page> (*context, v);
        page->setSize (pageWidth, height);
        return page;
    }
};

// ---------------------------------------------------------------------------------------
// Visibility and layout

TEST (FxPageTable, ChoiceTextsNameTheirEffectAndAnythingElseNothing)
{
    const juce::StringArray choices{"Doubler", "Phone", "Chorus", "Amplifier", "Harmony", "Phaser"};
    for (int i = 0; i < choices.size(); ++i)
        EXPECT_EQ (Gui::FxPage::effectOf (Gui::FxPage::choiceTextAt (choices, i)), effects[(size_t) i].first);
    for (int outside : {-1, 6, 100})
        EXPECT_EQ (Gui::FxPage::effectOf (Gui::FxPage::choiceTextAt (choices, outside)), Effect::none) << outside;
    for (const char* other : {"Monitors", "Vinyl", "Cassette", "Flanger", "", "harmony", "Phaser "})
        EXPECT_EQ (Gui::FxPage::effectOf (other), Effect::none) << other;
    EXPECT_TRUE (Gui::FxPage::AdvancedLayout::placed (Effect::none, {2, 45}, false).empty());
}

TEST (FxPageTable, EffectAreaStartsBelowThePickerOrAtThePanelFoot)
{
    EXPECT_EQ (Gui::FxPage::AdvancedLayout::effectOrigin (563), juce::Point<int> (2, 45));
    EXPECT_EQ (Gui::FxPage::AdvancedLayout::effectOrigin (70), juce::Point<int> (2, 45));
    EXPECT_EQ (Gui::FxPage::AdvancedLayout::effectOrigin (60), juce::Point<int> (2, 35));
    EXPECT_EQ (Gui::FxPage::AdvancedLayout::effectOrigin (10), juce::Point<int> (2, 0));
}

TEST_F (FxPages, AdvancedPageShowsExactlyTheChosenEffectsControlsWhereTheyBelong)
{
    using R = juce::Rectangle<int>;
    const std::map<Effect, std::map<Control, R>> expected{{Effect::doubler,
                                                           {{Control::doublerLevel, R (54, 180, 82, 113)},
                                                            {Control::doublerVariation, R (63, 302, 63, 74)},
                                                            {Control::doublerWidth, R (63, 382, 63, 74)}}},
                                                          {Effect::phone,
                                                           {{Control::phoneLevel, R (54, 180, 82, 113)},
                                                            {Control::phoneDirt, R (63, 285, 63, 74)},
                                                            {Control::phoneResonance, R (63, 355, 63, 74)},
                                                            {Control::phoneFrequency, R (23, 440, 144, 64)}}},
                                                          {Effect::chorus,
                                                           {{Control::chorusLevel, R (54, 180, 82, 113)},
                                                            {Control::chorusRate, R (63, 302, 63, 74)},
                                                            {Control::chorusDepth, R (20, 382, 65, 74)},
                                                            {Control::chorusDelay, R (105, 382, 65, 74)}}},
                                                          {Effect::amplifier,
                                                           {{Control::ampComboBox, R (15, 173, 159, 36)},
                                                            {Control::amplifierLevel, R (54, 222, 82, 96)},
                                                            {Control::ampDrive, R (63, 317, 63, 74)},
                                                            {Control::ampLows, R (11, 400, 56, 48)},
                                                            {Control::ampMids, R (67, 400, 56, 48)},
                                                            {Control::ampHighs, R (123, 400, 58, 48)}}},
                                                          {Effect::harmony,
                                                           {{Control::keyComboBox, R (15, 173, 159, 36)},
                                                            {Control::harmonyLevel, R (54, 222, 82, 96)},
                                                            {Control::voice1Button, R (25, 294, 22, 31)},
                                                            {Control::voice2Button, R (141, 294, 22, 31)},
                                                            {Control::spread, R (63, 322, 63, 70)},
                                                            {Control::voice1Interval, R (11, 400, 56, 48)},
                                                            {Control::cents, R (67, 400, 58, 48)},
                                                            {Control::voice2Interval, R (125, 400, 56, 48)},
                                                            {Control::scale, R (19, 463, 150, 35)}}},
                                                          {Effect::phaser,
                                                           {{Control::phaserLevel, R (54, 180, 82, 113)},
                                                            {Control::phaserRate, R (63, 302, 63, 74)},
                                                            {Control::phaserDepth, R (20, 382, 65, 74)},
                                                            {Control::phaserFeedback, R (105, 382, 65, 74)}}}};

    for (auto v : {Variant::main, Variant::extra})
    {
        auto page = make<AdvancedTab_5> (v);
        auto low = make<AdvancedTab_5> (v, 60);
        for (auto& [effect, name] : effects)
        {
            choose (effect, v);
            EXPECT_EQ (page->currentChoiceText(), name);
            EXPECT_EQ (shown (*page), expected.at (effect)) << name;
            // At 60 px the effect area starts at 35: everything moves up by 10.
            std::map<Control, R> up;
            for (auto& [c, r] : expected.at (effect))
                up[c] = r.translated (0, -10);
            EXPECT_EQ (shown (*low), up) << name << " at height 60";
            // The frame's parts stay put whatever is chosen.
            EXPECT_EQ (page->stylePicker.getBounds(), R (15, 45, 160, 110));
            EXPECT_EQ (page->bypassButton.getBounds(), R (12, 10, 20, 20));
            EXPECT_TRUE (page->stylePicker.isVisible() && page->bypassButton.isVisible());
        }
    }
}

TEST_F (FxPages, HarmonyShowsDryLevelInPlaceOfLevelByTheSharedFlag)
{
    auto page = make<AdvancedTab_5>();
    choose (Effect::harmony);
    context->uiState().dryLevelVisible = true;
    page->updateVisibleControls();
    const auto controls = shown (*page);
    EXPECT_EQ (controls.count (Control::harmonyLevel), 0u);
    ASSERT_EQ (controls.count (Control::dryLevel), 1u);
    EXPECT_EQ (controls.at (Control::dryLevel), juce::Rectangle<int> (54, 222, 82, 96));
    EXPECT_EQ (controls.size(), 9u);

    // The dry knob shows only with Harmony.
    choose (Effect::doubler);
    EXPECT_FALSE (page->component (Control::dryLevel).isVisible());
    // Hidden controls keep their last rectangles.
    EXPECT_EQ (page->component (Control::dryLevel).getBounds(), juce::Rectangle<int> (54, 222, 82, 96));
}

TEST_F (FxPages, SimplePageShowsTheChosenLevelKnobAndForHarmonyKeyAndScale)
{
    for (auto v : {Variant::main, Variant::extra})
    {
        auto page = make<SimpleTab_5> (v);
        for (auto& [effect, name] : effects)
        {
            choose (effect, v);
            for (auto& [other, otherName] : effects)
            {
                EXPECT_EQ (page->levelSlider (other).isVisible(), other == effect) << name << " / " << otherName;
                EXPECT_EQ (page->levelSlider (other).getBounds(), juce::Rectangle<int> (29, 257, 130, 130));
            }
            const bool harmony = effect == Effect::harmony;
            EXPECT_EQ (page->keyComboBox.isVisible(), harmony) << name;
            EXPECT_EQ (page->scaleSlider.isVisible(), harmony) << name;
            EXPECT_EQ (page->keyComboBox.getBounds(), juce::Rectangle<int> (15, 173, 159, 36));
            EXPECT_EQ (page->scaleSlider.getBounds(), juce::Rectangle<int> (19, 443, 150, 35));
        }
        // Narrower than 58 px: the knob square is empty, the rest keeps its place.
        page->setSize (40, pageHeight);
        EXPECT_EQ (page->levelSlider (Effect::doubler).getBounds(), juce::Rectangle<int> (29, 257, 0, 0));
        EXPECT_EQ (page->stylePicker.getBounds(), juce::Rectangle<int> (15, 45, 160, 110));
    }
}

TEST_F (FxPages, HelpTextsOfBothPages)
{
    auto simple = make<SimpleTab_5>();
    auto advanced = make<AdvancedTab_5>();
    EXPECT_EQ (simple->scaleSlider.getHelpText(), "Sets the Harmonizer scale to Major or Minor.");
    EXPECT_EQ (advanced->scaleSlider.getHelpText(), "Sets the Harmonizer scale to Major, Minor, or Harmonic Minor.");
    EXPECT_EQ (simple->levelSlider (Effect::amplifier).getHelpText(), "Controls the level of the amplifier effect.");
    EXPECT_EQ (simple->keyComboBox.getHelpText(), "Sets the key of the harmonizer.");
    EXPECT_EQ (simple->bypassButton.getHelpText(), "Enables or disables all processing.");
    EXPECT_EQ (simple->getResetButton().getHelpText(), "Returns all controls to their default values.");

    int withText = 2; // power and Reset
    for (int i = 0; i < static_cast<int> (Control::count); ++i)
        if (advanced->component (static_cast<Control> (i)).getHelpText().isNotEmpty())
            ++withText;
    EXPECT_EQ (withText, 32);
    EXPECT_TRUE (advanced->component (Control::dryLevel).getHelpText().isEmpty());
    EXPECT_EQ (advanced->component (Control::doublerWidth).getHelpText(),
               "Adjusts how wide the doubled voices spread across the stereo field (Only on Stereo Tracks).");
    EXPECT_EQ (advanced->component (Control::phoneFrequency).getName(), "CENTER-FREQ");
    EXPECT_EQ (advanced->component (Control::phaserFeedback).getName(), "FDBK");
    EXPECT_EQ (advanced->component (Control::dryLevel).getName(), "DRY LEVEL");
}

// ---------------------------------------------------------------------------------------
// Binding

TEST_F (FxPages, EveryControlMovesItsOwnParameterOfItsBuildOnly)
{
    struct Bound
    {
        Control control;
        const Params::ParameterRow& row;
    };
    const std::vector<Bound> table{{Control::doublerLevel, rows().doublerLevel},
                                   {Control::doublerVariation, rows().doublerVariation},
                                   {Control::doublerWidth, rows().doublerWidth},
                                   {Control::phoneLevel, rows().phoneLevel},
                                   {Control::phoneDirt, rows().phoneDirt},
                                   {Control::phoneResonance, rows().phoneResonance},
                                   {Control::phoneFrequency, rows().phoneCentre},
                                   {Control::chorusLevel, rows().chorusLevel},
                                   {Control::chorusRate, rows().chorusRate},
                                   {Control::chorusDepth, rows().chorusDepth},
                                   {Control::chorusDelay, rows().chorusDelay},
                                   {Control::amplifierLevel, rows().ampLevel},
                                   {Control::ampDrive, rows().ampDrive},
                                   {Control::ampLows, rows().ampLows},
                                   {Control::ampMids, rows().ampMids},
                                   {Control::ampHighs, rows().ampHighs},
                                   {Control::harmonyLevel, rows().harmonyLevel},
                                   {Control::dryLevel, rows().dryVoiceLevel},
                                   {Control::spread, rows().harmonySpread},
                                   {Control::voice1Interval, rows().voice1Interval},
                                   {Control::voice2Interval, rows().voice2Interval},
                                   {Control::cents, rows().cents},
                                   {Control::scale, rows().scale},
                                   {Control::phaserLevel, rows().phaserLevel},
                                   {Control::phaserRate, rows().phaserRate},
                                   {Control::phaserDepth, rows().phaserDepth},
                                   {Control::phaserFeedback, rows().phaserFeedback}};
    ASSERT_EQ (table.size(), 27u);
    EXPECT_EQ (rows().ampLevel.id (Variant::extra), "extraFxAmpLevel");
    EXPECT_EQ (rows().dryVoiceLevel.id (Variant::extra), "extraParamDryVoice");

    for (auto v : {Variant::main, Variant::extra})
    {
        const auto other = v == Variant::main ? Variant::extra : Variant::main;
        auto page = make<AdvancedTab_5> (v);
        for (auto& b : table)
        {
            auto* s = page->slider (b.control);
            ASSERT_NE (s, nullptr);
            auto& target = b.control == Control::phoneFrequency ? page->phoneFrequencySlider.slider : *s;
            auto& mine = param (b.row, v);
            auto& theirs = param (b.row, other);
            const float theirsBefore = theirs.getValue();
            const float before = mine.getValue();
            const auto goal = before < 0.5f ? target.getMaximum() : target.getMinimum();
            target.setValue (goal, juce::sendNotificationSync);
            EXPECT_NE (mine.getValue(), before) << mine.getParameterID();
            EXPECT_EQ (theirs.getValue(), theirsBefore) << theirs.getParameterID() << " crossed";
            // And back: the parameter drives the control.
            mine.setValueNotifyingHost (before);
            runMessageLoop (20);
            EXPECT_NEAR (mine.convertTo0to1 ((float) target.getValue()), before, 1.0e-3) << mine.getParameterID();
        }
        for (auto [button, row] : {std::pair{&page->voice1Button, &rows().voice1Bypass},
                                   std::pair{&page->voice2Button, &rows().voice2Bypass}})
        {
            const bool before = param (*row, v).getValue() > 0.5f;
            const float theirsBefore = param (*row, other).getValue();
            button->setToggleState (! before, juce::sendNotificationSync);
            EXPECT_EQ (param (*row, v).getValue() > 0.5f, ! before) << row->id (v);
            EXPECT_EQ (param (*row, other).getValue(), theirsBefore) << row->id (other) << " crossed";
        }
    }
}

TEST_F (FxPages, EachEffectsLevelIsOneParameterOnBothPages)
{
    const std::vector<std::pair<Effect, Control>> levels{
        {Effect::doubler, Control::doublerLevel}, {Effect::phone, Control::phoneLevel},
        {Effect::chorus, Control::chorusLevel},   {Effect::amplifier, Control::amplifierLevel},
        {Effect::harmony, Control::harmonyLevel}, {Effect::phaser, Control::phaserLevel}};
    for (auto v : {Variant::main, Variant::extra})
    {
        auto simple = make<SimpleTab_5> (v);
        auto advanced = make<AdvancedTab_5> (v);
        for (auto [effect, control] : levels)
        {
            auto& s = simple->levelSlider (effect);
            auto& a = *advanced->slider (control);
            s.setValue (s.getMinimum() + 0.3 * (s.getMaximum() - s.getMinimum()), juce::sendNotificationSync);
            runMessageLoop (20);
            EXPECT_DOUBLE_EQ (a.getValue(), s.getValue());
            a.setValue (a.getMaximum(), juce::sendNotificationSync);
            runMessageLoop (20);
            EXPECT_DOUBLE_EQ (s.getValue(), a.getMaximum());
        }
    }
}

TEST_F (FxPages, ComboBoxesListTheChoicesAndFollowTheirParametersBothWays)
{
    for (auto v : {Variant::main, Variant::extra})
    {
        auto page = make<AdvancedTab_5> (v);
        struct Box
        {
            juce::ComboBox* box;
            const Params::ParameterRow* row;
            const char* empty;
        };
        for (auto [box, row, empty] :
             {Box{&page->keyComboBox, &rows().key, "Key"}, Box{&page->ampComboBox, &rows().ampModel, "Amp Model"}})
        {
            auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&param (*row, v));
            ASSERT_NE (choice, nullptr);
            ASSERT_EQ (box->getNumItems(), choice->choices.size());
            for (int i = 0; i < box->getNumItems(); ++i)
            {
                EXPECT_EQ (box->getItemId (i), i + 1);
                EXPECT_EQ (box->getItemText (i), choice->choices[i]);
            }
            EXPECT_EQ (box->getTextWhenNothingSelected(), empty);
            EXPECT_EQ (box->getSelectedItemIndex(), choice->getIndex());

            const int last = choice->choices.size() - 1;
            *choice = last;
            runMessageLoop (20);
            EXPECT_EQ (box->getSelectedItemIndex(), last);
            box->setSelectedItemIndex (1, juce::sendNotificationSync);
            EXPECT_EQ (choice->getIndex(), 1);
        }
        auto simple = make<SimpleTab_5> (v);
        EXPECT_EQ (simple->keyComboBox.getNumItems(), page->keyComboBox.getNumItems());
        EXPECT_EQ (simple->keyComboBox.getSelectedItemIndex(), page->keyComboBox.getSelectedItemIndex());
    }
}

// ---------------------------------------------------------------------------------------
// Undo, carousel

TEST_F (FxPages, OneArrowClickIsOneUndoStepAndTheControlsFollow)
{
    auto page = make<AdvancedTab_5>();
    choose (Effect::phaser);
    // The tree records parameter changes (and so undo steps) when it is flushed.
    processor->apvts.copyState();
    context->undoManager().clearUndoHistory();

    page->stylePicker.rightArrow.triggerClick(); // delivered from the message loop
    runMessageLoop (30);
    processor->apvts.copyState();
    EXPECT_EQ (page->currentEffect(), Effect::doubler); // wraps around
    EXPECT_TRUE (page->component (Control::doublerVariation).isVisible());
    EXPECT_FALSE (page->component (Control::phaserRate).isVisible());

    page->stylePicker.rightArrow.triggerClick(); // delivered from the message loop
    runMessageLoop (30);
    processor->apvts.copyState();
    EXPECT_EQ (page->currentEffect(), Effect::phone);
    EXPECT_TRUE (page->component (Control::phoneFrequency).isVisible());

    ASSERT_TRUE (context->undoManager().undo());
    processor->apvts.copyState();
    runMessageLoop (30);
    EXPECT_EQ (page->currentEffect(), Effect::doubler);
    EXPECT_TRUE (page->component (Control::doublerWidth).isVisible());
    ASSERT_TRUE (context->undoManager().undo());
    runMessageLoop (30);
    EXPECT_EQ (page->currentEffect(), Effect::phaser);
}

TEST_F (FxPages, PowerAndVoiceClicksAreUndoStepsOfTheirOwn)
{
    auto page = make<AdvancedTab_5>();
    choose (Effect::harmony);
    auto& level = *page->slider (Control::harmonyLevel);
    processor->apvts.copyState();
    context->undoManager().clearUndoHistory();
    context->undoManager().beginNewTransaction();
    level.setValue (level.getMinimum(), juce::sendNotificationSync);
    processor->apvts.copyState();
    page->voice1Button.triggerClick(); // delivered from the message loop
    runMessageLoop (20);
    processor->apvts.copyState();
    page->bypassButton.triggerClick();
    runMessageLoop (20);
    processor->apvts.copyState();
    ASSERT_GT (param (rows().bypass).getValue(), 0.5f);

    ASSERT_TRUE (context->undoManager().undo());
    processor->apvts.copyState();
    EXPECT_LT (param (rows().bypass).getValue(), 0.5f);
    EXPECT_GT (param (rows().voice1Bypass).getValue(), 0.5f) << "the voice click was undone with the power";
    ASSERT_TRUE (context->undoManager().undo());
    processor->apvts.copyState();
    EXPECT_LT (param (rows().voice1Bypass).getValue(), 0.5f);
    EXPECT_NEAR (param (rows().harmonyLevel).convertFrom0to1 (param (rows().harmonyLevel).getValue()),
                 (float) level.getMinimum(), 1.0e-3f)
        << "the level change was undone with the voice";
}

// ---------------------------------------------------------------------------------------
// Bypass and mono

// ---------------------------------------------------------------------------------------
// Shift swap with real mouse events

class FxPagesOnDesktop : public FxPages
{
protected:
    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "needs a display";
        tab.setSize (pageWidth, pageHeight);
        page = make<AdvancedTab_5>();
        tab.addAndMakeVisible (*page);
    }
    void TearDown() override
    {
        if (page != nullptr)
            tab.removeChildComponent (page.get());
        page.reset();
    }
    juce::Point<float> centreOf (Control c) { return page->component (c).getBounds().getCentre().toFloat(); }

    TabStandIn tab;
    std::unique_ptr<AdvancedTab_5> page;
    const juce::ModifierKeys shift{juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier};
};

TEST_F (FxPagesOnDesktop, ShiftPressOnAnyShownSliderSwapsLevelAndDryLevel)
{
    choose (Effect::harmony);
    OnDesktop desktop (tab, windowPosition);
    auto& flag = context->uiState().dryLevelVisible;
    flag = false;
    auto other = make<AdvancedTab_5> (Variant::extra);

    for (Control pressed : {Control::spread, Control::scale})
    {
        tab.forwarded = 0;
        desktop.press (centreOf (pressed), shift);
        EXPECT_EQ (tab.forwarded, 0) << "a shift-press is not handed to the tab";
        desktop.release (centreOf (pressed));
        EXPECT_TRUE (flag.load()) << static_cast<int> (pressed);
        EXPECT_TRUE (page->component (Control::dryLevel).isVisible());
        EXPECT_FALSE (page->component (Control::harmonyLevel).isVisible());
        EXPECT_EQ (page->component (Control::dryLevel).getBounds(), juce::Rectangle<int> (54, 222, 82, 96));

        // The other advanced page takes the flag up at its next update.
        choose (Effect::harmony, Variant::extra);
        other->updateVisibleControls();
        EXPECT_TRUE (other->component (Control::dryLevel).isVisible());

        tab.forwarded = 0;
        desktop.press (centreOf (Control::dryLevel), shift);
        EXPECT_EQ (tab.forwarded, 0);
        desktop.release (centreOf (Control::dryLevel));
        EXPECT_FALSE (flag.load());
        EXPECT_TRUE (page->component (Control::harmonyLevel).isVisible());
        EXPECT_FALSE (page->component (Control::dryLevel).isVisible());
        other->setVisible (false);
        other->setVisible (true); // shown again: follows the flag
        EXPECT_TRUE (other->component (Control::harmonyLevel).isVisible());
    }

    // Without shift the press goes on to the tab and nothing swaps.
    tab.forwarded = 0;
    desktop.press (centreOf (Control::spread));
    EXPECT_EQ (tab.forwarded, 1);
    desktop.release (centreOf (Control::spread));
    EXPECT_FALSE (flag.load());
    EXPECT_TRUE (page->component (Control::harmonyLevel).isVisible());
}

TEST_F (FxPagesOnDesktop, ShiftPressWithAnotherEffectDoesNothingAndIsNotForwarded)
{
    choose (Effect::doubler);
    OnDesktop desktop (tab, windowPosition);
    context->uiState().dryLevelVisible = false;
    desktop.press (centreOf (Control::doublerVariation), shift);
    EXPECT_EQ (tab.forwarded, 0);
    desktop.release (centreOf (Control::doublerVariation));
    EXPECT_FALSE (context->uiState().dryLevelVisible.load());
    EXPECT_FALSE (page->component (Control::dryLevel).isVisible());
    EXPECT_FALSE (page->component (Control::harmonyLevel).isVisible());
    EXPECT_TRUE (page->component (Control::doublerLevel).isVisible());
}

// ---------------------------------------------------------------------------------------
// Pixels

TEST_F (FxPages, PanelColoursOfBothThemesAndThePickerDots)
{
    choose (Effect::chorus);
    for (bool dark : {true, false})
    {
        auto page = make<AdvancedTab_5>();
        page->setDarkUI (dark);
        const auto image = render (*page);
        // Below the last control, in the panel: the fill gradient at that height.
        const int b = pageHeight - 25;
        juce::ColourGradient fill (juce::Colour (dark ? 0xff454a52 : 0xfff0f6ff), 94.0f, 0.0f,
                                   juce::Colour (dark ? 0xff1d2126 : 0xffccd5e0), 94.0f, (float) b, false);
        for (auto [x, y] : {std::pair{180, 20}, std::pair{94, 170}, std::pair{94, 520}})
            EXPECT_TRUE (near (argbAt (image, x, y), fill.getColourAtPosition (y / (double) b).getARGB(), 4))
                << (dark ? "dark " : "light ") << y << " " << QOR_ARGB (argbAt (image, x, y));
        // The foot below the panel stays clear.
        EXPECT_EQ (argbAt (image, 94, pageHeight - 5) >> 24, 0u);

        const auto dot = Gui::FxPage::Shared::stylePicker().getPosition().toFloat() +
                         SlidingImagePanel::dotBounds (2, 6, 160, 110).getCentre();
        EXPECT_TRUE (near (argbAt (image, (int) dot.x, (int) dot.y), 0xffa15eff, 4))
            << QOR_ARGB (argbAt (image, (int) dot.x, (int) dot.y));
    }
    // A bypassed page shows the picker greyed out.
    setBypass (true);
    auto page = make<SimpleTab_5>();
    const auto image = render (*page);
    EXPECT_EQ (argbAt (image, 15 + 80, 45 + 55), SlidingImagePanel::disabledFillArgb);
}

TEST_F (FxPages, BeforeAnyThemeThePagePaintsDarkAndTheThemeReachesItsStyles)
{
    auto page = make<AdvancedTab_5>();
    juce::ColourGradient dark (juce::Colour (0xff454a52), 94.0f, 0.0f, juce::Colour (0xff1d2126), 94.0f,
                               (float) (pageHeight - 25), false);
    EXPECT_TRUE (
        near (argbAt (render (*page), 94, 520), dark.getColourAtPosition (520.0 / (pageHeight - 25)).getARGB(), 4));

    page->setDarkUI (false);
    EXPECT_FALSE (page->levelKnobLAF.darkUI);
    EXPECT_FALSE (page->smallKnobLAF.darkUI);
    EXPECT_FALSE (page->spreadKnobLAF.darkUI);
    EXPECT_FALSE (page->scaleSliderLAF.darkUI);
    EXPECT_FALSE (page->voice1ButtonLAF.darkUI);
    EXPECT_EQ (page->powerButtonLAF.onColour, juce::Colour (0x99bbc5d4));
    EXPECT_EQ (page->phoneFrequencySlider.captionColour, juce::Colour (0xff555d6a));
    EXPECT_FALSE (page->stylePicker.isDarkUI);
    EXPECT_EQ (page->spreadKnobLAF.tickPadding, 5.0f);
}
} // namespace
