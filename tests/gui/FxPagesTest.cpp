// The FX pages of every build (the main tab, the extra tab, the FX Module): which controls
// each model shows and where, the arrows' undo steps, bindings, the combo boxes, opening
// writes nothing, the choice followed from any thread, the bypass and mono rules, the
// harmony level swap by real shift-presses and pixels; then the main plug-in's help texts
// and undo steps of clicks.
#include "FxPageTestSupport.h"
#include "GuiTestSupport.h"
#include "MainEditorFixture.h"

#include "gui/pages/fx/AdvancedTab_5.h"
#include "gui/pages/fx/SimpleTab_5.h"

#include <atomic>
#include <map>
#include <set>
#include <thread>
#include <type_traits>

using namespace GuiTests;
using namespace FxPageTests;
using Gui::FxPage::Control;
using Gui::FxPage::Effect;
using Params::Variant;

namespace
{
/** Away from where the other display tests open their windows, which run alongside. */
const juce::Point<int> windowPosition{1050, 300};

// Each test names a parameter by its row from this set, and the row only becomes a concrete
// parameter together with a Variant. That is how one test body serves every build: the same row
// gives a different parameter ID on the main tab and on the extra tab.
const auto& rows()
{
    return Params::sets.fx;
}

using R = juce::Rectangle<int>;

// ---------------------------------------------------------------------------------------
// The choice's vocabulary and the layout's origin

TEST (FxPageTable, ChoiceTextsNameTheirEffectAndAnythingElseNothing)
{
    // The order has to match effects(), because the loop pairs the two lists by position: index 0
    // must come out as doubler and index 5 as phaser.
    const juce::StringArray choices{"Doubler", "Phone", "Chorus", "Amplifier", "Harmony", "Phaser"};
    for (int i = 0; i < choices.size(); ++i)
        EXPECT_EQ (Gui::FxPage::effectOf (Gui::FxPage::choiceTextAt (choices, i)), effects()[(size_t) i].first);
    // One below the list, one just past it and one far past it. The index goes through both
    // functions, so whatever text choiceTextAt gives for it must not be the name of a model.
    for (int outside : {-1, 6, 100})
        EXPECT_EQ (Gui::FxPage::effectOf (Gui::FxPage::choiceTextAt (choices, outside)), Effect::none) << outside;
    // Matching is exact: a lower-case "harmony" and a "Phaser " with a trailing blank count as
    // unknown, just like names of no model here.
    for (const char* other : {"Monitors", "Vinyl", "Cassette", "Flanger", "", "harmony", "Phaser "})
        EXPECT_EQ (Gui::FxPage::effectOf (other), Effect::none) << other;
    // With no effect there is nothing to place, so the caller gets an empty layout instead of a
    // leftover one.
    EXPECT_TRUE (Gui::FxPage::AdvancedLayout::placed (Effect::none, {2, 45}, false).empty());
}

// The expected heights fit a top edge of min(45, height - 25), held at 0 or above. 70 gives
// exactly 45, 60 gives 35, and 10 would give -15 and is held at 0. The x origin is 2 at each
// height.
TEST (FxPageTable, EffectAreaStartsBelowThePickerOrAtThePanelFoot)
{
    EXPECT_EQ (Gui::FxPage::AdvancedLayout::effectOrigin (563), juce::Point<int> (2, 45));
    EXPECT_EQ (Gui::FxPage::AdvancedLayout::effectOrigin (70), juce::Point<int> (2, 45));
    EXPECT_EQ (Gui::FxPage::AdvancedLayout::effectOrigin (60), juce::Point<int> (2, 35));
    EXPECT_EQ (Gui::FxPage::AdvancedLayout::effectOrigin (10), juce::Point<int> (2, 0));
}

// ---------------------------------------------------------------------------------------
// One table over the three builds (the main tab, the extra tab, the FX Module)

/** Records, for a component, whether every visibility change ran on the message thread. */
struct VisibilityWatch : juce::ComponentListener
{
    // Only a reference is kept, and the destructor unregisters through it, so a watch has to be
    // destroyed before its component. Declaring it after the page that owns the component is
    // enough.
    explicit VisibilityWatch (juce::Component& c)
        : component (c)
    {
        component.addComponentListener (this);
    }
    ~VisibilityWatch() override { component.removeComponentListener (this); }
    // JUCE calls this synchronously from setVisible, so the current thread here is the thread that
    // changed the visibility. That makes the check below a test of the caller.
    void componentVisibilityChanged (juce::Component&) override
    {
        ++changes;
        if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
            ++offThread;
    }
    juce::Component& component;
    // Atomic because a wrong call would count from the host's thread while the test reads the
    // totals on its own.
    std::atomic<int> changes{0}, offThread{0};
};

// The fixture behind the tests that run once per build. The helpers without a Variant act on the
// build under test; the overloads with one let a test drive the other tab as well.
class FxPageVariants : public PageVariants<Params::ModuleKind::fx>
{
protected:
    void choose (Effect effect, Variant v) const
    {
        // The enum value doubles as the choice index, so the order of Effect has to stay the order
        // of the parameter's choices. Hosts speak normalised values, hence the conversion: with
        // six choices index 2 becomes 0.4 and index 5 becomes 1.0.
        auto& choice = rig->param (rows().model, v);
        choice.setValueNotifyingHost (choice.convertTo0to1 ((float) static_cast<int> (effect)));
    }
    void choose (Effect effect) const { choose (effect, variant()); }
    void setBypass (bool on, Variant v) const
    {
        // The parameter says "bypassed", not "powered": 1 switches the effect off and 0 switches
        // it on.
        rig->param (rows().bypass, v).setValueNotifyingHost (on ? 1.0f : 0.0f);
    }
    void setBypass (bool on) const { setBypass (on, variant()); }
    /** The builds a host automates here: this one, and the other tab on the main plug-in. */
    std::vector<Variant> automatedBuilds() const
    {
        // The module has no second tab, so asking for the other tab's parameters would make no
        // sense there.
        if (variant() == Variant::module)
            return {Variant::module};
        return {variant(), otherTabOf (variant())};
    }
    template <typename Page>
    std::unique_ptr<Page> make (int height = 0) const
    {
        // The flag tells the rig whether a simple or an advanced page is wanted and is derived
        // from the page type, so the two cannot disagree. A height of 0 keeps the size the rig
        // gave the page; a positive one replaces the height only.
        auto page = rig->makePage<Page> (std::is_same_v<Page, SimpleTab_5>);
        if (height > 0)
            page->setSize (page->getWidth(), height);
        return page;
    }
    /** The other tab's parameter of a row on the main plug-in; null on the module. */
    juce::RangedAudioParameter* otherTab (const Params::ParameterRow& row) const
    {
        // Callers have to test for null before comparing, since on the module there is no second
        // parameter that could be moved by mistake.
        return variant() == Variant::module ? nullptr : &rig->param (row, otherTabOf (variant()));
    }
    // The copy is thrown away. The call is made for its side effect: copyState first writes
    // pending parameter values into the value tree, and that write is what the undo manager
    // records. Without it a test would have to wait for the tree's own timer.
    void flush() const { rig->tree->copyState(); }
};

INSTANTIATE_TEST_SUITE_P (Builds, FxPageVariants, ::testing::ValuesIn (allVariants()), variantName);

/** Shift-presses through a real window's peer: alone on the display (CTest gui_fx_pages_live). */
class FxPagesLive : public LiveTable<FxPageVariants>
{
protected:
    void SetUp() override
    {
        // A skip inside the base's SetUp only returns from that function, so it has to be asked
        // for here; otherwise the page would be built for a test that is not going to run.
        LiveTable::SetUp();
        if (IsSkipped())
            return;
        // The holder takes the page's bounds and becomes its parent, so a press the page passes on
        // can be counted in the holder's events.
        holder.setBounds (rig->pageBounds());
        page = make<AdvancedTab_5>();
        holder.addAndMakeVisible (*page);
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when no page was made. The page leaves its
        // parent and is destroyed before the base tears down, because it was built from the
        // inherited rig.
        if (page != nullptr)
            holder.removeChildComponent (page.get());
        page.reset();
        LiveTable::TearDown();
    }
    juce::Point<float> centreOf (Control c) { return page->component (c).getBounds().getCentre().toFloat(); }

    HolderStandIn holder;
    std::unique_ptr<AdvancedTab_5> page;
    // The button flag is part of the modifiers: shift alone would describe a held key and not a
    // left press with shift down.
    const juce::ModifierKeys shift{juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier};
};

INSTANTIATE_TEST_SUITE_P (Builds, FxPagesLive, ::testing::ValuesIn (allVariants()), variantName);

// ---------------------------------------------------------------------------------------
// Visibility and layout

// Every model (and an index past the list, which the vocabulary can hold) shows its
// controls where they belong: on the advanced page (at 60 px high everything moves up by
// 10) with either harmony knob, on the simple page its level knob (and Harmony's key and
// scale); the frame's parts stay put, and hidden controls keep their last rectangles.
TEST_P (FxPageVariants, EveryModelShowsItsControlsWhereTheyBelongOnBothPagesWithEitherHarmonyKnob)
{
    auto simple = make<SimpleTab_5>();
    auto advanced = make<AdvancedTab_5>();
    // A second advanced page, so that the shifted layout is checked against the same choice and
    // flag as the page at full height.
    auto low = make<AdvancedTab_5> (60);
    const auto width = simple->getWidth();
    auto* choice = rig->context->choiceParameter (rows().model, variant());
    ASSERT_NE (choice, nullptr);
    ASSERT_EQ (choice->choices.size(), 6);

    for (bool dry : {false, true})
    {
        // The flag is UI state shared by the pages and not a parameter. It is written from outside
        // the pages here, so both advanced pages are told to read it again.
        rig->context->uiState().dryLevelVisible = dry;
        advanced->updateVisibleControls();
        low->updateVisibleControls();
        // Runs one past the last choice on purpose. Index 6 cannot be chosen on a six-choice
        // parameter, so for it only the lookup and the empty layout are checked before the loop
        // moves on.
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
            // Read right after the choice with no message loop in between: a change made on the
            // message thread has to reach the page at once.
            EXPECT_EQ (advanced->currentEffect(), effect);
            EXPECT_EQ (advanced->currentChoiceText(), effects()[(size_t) index].second);
            // Comparing whole maps catches both kinds of mistake: a control that is missing or
            // misplaced, and one left visible from the model before.
            EXPECT_EQ (shown (*advanced), advancedLayoutOf (effect, dry));
            // At 60 px the effect area starts at 35: everything moves up by 10.
            std::map<Control, R> up;
            for (auto& [c, r] : advancedLayoutOf (effect, dry))
                up[c] = r.translated (0, -10);
            EXPECT_EQ (shown (*low), up) << "at height 60";
            // Only Phaser, index 5, gets here. Harmony, index 4, placed the dry knob one step
            // earlier in this pass, so the knob is hidden by now but must still have that
            // rectangle.
            if (dry && index > static_cast<int> (Effect::harmony))
            {
                EXPECT_EQ (advanced->component (Control::dryLevel).getBounds(), R (54, 222, 82, 96))
                    << "hidden after Harmony showed it, it keeps its last rectangle";
            }

            for (int other = 0; other < 6; ++other)
            {
                // The six level knobs share one square with 29 px left free on either side, hence
                // width - 58. Hidden knobs are checked too, so a change of model needs no new
                // layout on this page.
                auto& level = simple->levelSlider (static_cast<Effect> (other));
                EXPECT_EQ (level.isVisible(), other == index) << other;
                EXPECT_EQ (level.getBounds(), R (29, 257, width - 58, width - 58));
            }
            const bool harmony = effect == Effect::harmony;
            EXPECT_EQ (simple->keyComboBox.isVisible(), harmony);
            EXPECT_EQ (simple->scaleSlider.isVisible(), harmony);
            // Position is checked for each model, even while both controls are hidden. The scale
            // sits 20 px higher here than on the advanced page: 443 instead of 463.
            EXPECT_EQ (simple->keyComboBox.getBounds(), R (15, 173, 159, 36));
            EXPECT_EQ (simple->scaleSlider.getBounds(), R (19, 443, 150, 35));

            for (auto* page : std::initializer_list<Gui::FxPageBase*>{simple.get(), advanced.get()})
            {
                EXPECT_EQ (page->stylePicker.getBounds(), R (15, 45, 160, 110));
                EXPECT_EQ (page->bypassButton.getBounds(), R (12, 10, 20, 20));
                // The Reset button is tied to the right edge, with its 20 px ending 12 px short of
                // it, while the picker and the power switch are tied to the left.
                EXPECT_EQ (page->getResetButton().getBounds(), R (width - 32, 11, 20, 16));
                EXPECT_TRUE (page->stylePicker.isVisible() && page->bypassButton.isVisible());
            }
        }
    }
    // Narrower than 58 px: the knob square is empty, the rest keeps its place.
    simple->setSize (40, simple->getHeight());
    // The side would be 40 - 58 = -18; it is expected to stop at 0 and the corner to stay at 29,
    // 257.
    EXPECT_EQ (simple->levelSlider (Effect::doubler).getBounds(), R (29, 257, 0, 0));
    EXPECT_EQ (simple->stylePicker.getBounds(), R (15, 45, 160, 110));
}

// ---------------------------------------------------------------------------------------
// The arrows: each click is one undo step, and both pages follow it

TEST_P (FxPageVariants, ArrowClicksStepTheModelAndBothPagesFollowAsOneUndoStepEach)
{
    auto simple = make<SimpleTab_5>();
    auto advanced = make<AdvancedTab_5>();
    // Starting from the last model makes the very first right click test the wrap. The flush has
    // to come before the history is cleared, or this choice would be recorded later as an undo
    // step of its own.
    choose (Effect::phaser);
    flush(); // the tree records its undo steps when flushed
    rig->context->undoManager().clearUndoHistory();

    // The layout is asked for with the normal harmony knob, which makes no difference here: the
    // clicks go through Doubler, Phone and Phaser and do not reach Harmony.
    const auto expectChosen = [&] (Effect effect, const char* what)
    {
        SCOPED_TRACE (what);
        EXPECT_EQ (advanced->currentEffect(), effect);
        EXPECT_EQ (shown (*advanced), advancedLayoutOf (effect, false));
        EXPECT_TRUE (simple->levelSlider (effect).isVisible());
    };
    struct Click
    {
        Gui::FxPageBase& page;
        bool right;
        Effect after;
        const char* what;
    };
    // As indices the model goes 5, 0, 1, 0, 5. Each arrow steps once in the ordinary way and wraps
    // once, and switching pages halfway shows that the second page carries on from the first one's
    // choice.
    const Click clicks[] = {{*advanced, true, Effect::doubler, "the advanced page's right arrow wraps to Doubler"},
                            {*advanced, true, Effect::phone, "the advanced page's right arrow again"},
                            {*simple, false, Effect::doubler, "the simple page's left arrow"},
                            {*simple, false, Effect::phaser, "the simple page's left arrow wraps to Phaser"}};
    for (const auto& click : clicks)
    {
        (click.right ? click.page.stylePicker.rightArrow : click.page.stylePicker.leftArrow).triggerClick();
        // triggerClick posts its click, so the model changes only once messages run. The flush
        // after it closes this click's step before the next click is made.
        EXPECT_TRUE (waitFor ([&] { return advanced->currentEffect() == click.after; }));
        flush();
        expectChosen (click.after, click.what);
    }

    // Undone one click at a time.
    for (const auto effect : {Effect::doubler, Effect::phone, Effect::doubler, Effect::phaser})
    {
        // The expected list is the state before each click, last click first: undoing the wrap to
        // Phaser gives Doubler, then Phone, then Doubler, and the fourth undo is back at the
        // starting Phaser.
        ASSERT_TRUE (rig->context->undoManager().undo());
        flush();
        handlePostedMessages();
        expectChosen (effect, "undone");
    }
    // Four clicks and four undos leave nothing over. A click that recorded two steps, or a page
    // that wrote the parameter again while following it, would leave something to undo.
    EXPECT_FALSE (rig->context->undoManager().canUndo());
}

// ---------------------------------------------------------------------------------------
// Binding

// Every slider (the phone frequency's inner one) and both voice buttons move their own
// parameter of the page's build and not the other tab's, and the parameter drives them back.
TEST_P (FxPageVariants, EveryControlMovesItsOwnParameterOfItsBuildOnly)
{
    struct Bound
    {
        Control control;
        const Params::ParameterRow& row;
    };
    // The row names do not mirror the control names throughout: phoneFrequency is bound to
    // phoneCentre, amplifierLevel to ampLevel and spread to harmonySpread. The pairs are therefore
    // written out.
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
    // These are the sliders only. The two voice buttons have their own loop below, and the two
    // combo boxes are covered by a test of their own.
    ASSERT_EQ (table.size(), 27u);
    // Pinned as literals because the extra tab's IDs share no single prefix: one begins with
    // extraFx, the other with extraParam. An ID therefore cannot be worked out from its neighbour.
    EXPECT_EQ (rows().ampLevel.id (Variant::extra), "extraFxAmpLevel");
    EXPECT_EQ (rows().dryVoiceLevel.id (Variant::extra), "extraParamDryVoice");

    auto page = make<AdvancedTab_5>();
    for (auto& b : table)
    {
        auto* s = page->slider (b.control);
        ASSERT_NE (s, nullptr);
        // The phone frequency control wraps the slider that is bound to the parameter, so the test
        // has to move the inner one.
        auto& target = b.control == Control::phoneFrequency ? page->phoneFrequencySlider.slider : *s;
        auto& mine = param (b.row);
        auto* theirs = otherTab (b.row);
        const float theirsBefore = theirs != nullptr ? theirs->getValue() : 0.0f;
        const float before = mine.getValue();
        // Goes to the end farther from the present value, so that the step is a real change: a
        // parameter at 0.2 goes to the maximum, one at 0.8 to the minimum. Aiming at a fixed end
        // would change nothing for a parameter already there.
        const auto goal = before < 0.5f ? target.getMaximum() : target.getMinimum();
        target.setValue (goal, juce::sendNotificationSync);
        EXPECT_NE (mine.getValue(), before) << mine.getParameterID();
        if (theirs != nullptr)
            EXPECT_EQ (theirs->getValue(), theirsBefore) << theirs->getParameterID() << " crossed";
        // And back: the parameter drives the control.
        mine.setValueNotifyingHost (before);
        handlePostedMessages();
        // Compared in the normalised range, so that one tolerance means the same for each
        // parameter whatever its unit and span.
        EXPECT_NEAR (mine.convertTo0to1 ((float) target.getValue()), before, 1.0e-3) << mine.getParameterID();
    }
    for (auto [button, row] :
         {std::pair{&page->voice1Button, &rows().voice1Bypass}, std::pair{&page->voice2Button, &rows().voice2Bypass}})
    {
        const bool before = param (*row).getValue() > 0.5f;
        auto* theirs = otherTab (*row);
        const float theirsBefore = theirs != nullptr ? theirs->getValue() : 0.0f;
        // Flipping the state read beforehand guarantees a change whatever the default is. The
        // notification is synchronous, so the parameter can be read on the next line.
        button->setToggleState (! before, juce::sendNotificationSync);
        EXPECT_EQ (param (*row).getValue() > 0.5f, ! before) << row->id (variant());
        if (theirs != nullptr)
            EXPECT_EQ (theirs->getValue(), theirsBefore) << theirs->getParameterID() << " crossed";
    }
}

// No model is chosen in this test, so most of the knobs it moves are hidden. They have to stay
// attached to their parameters all the same, or a knob would show an old value when its model
// comes up.
TEST_P (FxPageVariants, EachEffectsLevelIsOneParameterOnBothPages)
{
    const std::vector<std::pair<Effect, Control>> levels{
        {Effect::doubler, Control::doublerLevel}, {Effect::phone, Control::phoneLevel},
        {Effect::chorus, Control::chorusLevel},   {Effect::amplifier, Control::amplifierLevel},
        {Effect::harmony, Control::harmonyLevel}, {Effect::phaser, Control::phaserLevel}};
    auto simple = make<SimpleTab_5>();
    auto advanced = make<AdvancedTab_5>();
    for (auto [effect, control] : levels)
    {
        auto& s = simple->levelSlider (effect);
        auto& a = *advanced->slider (control);
        // Three tenths of the way lies off both ends, so neither knob can match by resting at a
        // limit. The other page is compared with the value read back, which allows for a slider
        // that rounds to its own steps.
        s.setValue (s.getMinimum() + 0.3 * (s.getMaximum() - s.getMinimum()), juce::sendNotificationSync);
        handlePostedMessages();
        EXPECT_DOUBLE_EQ (a.getValue(), s.getValue());
        a.setValue (a.getMaximum(), juce::sendNotificationSync);
        handlePostedMessages();
        EXPECT_DOUBLE_EQ (s.getValue(), a.getMaximum());
    }
}

// The key and amp-model boxes list their choices (the module names its amp box "Amp Mode")
// and follow their parameters both ways; the simple page's key box agrees.
TEST_P (FxPageVariants, ComboBoxesListTheChoicesAndFollowTheirParametersBothWays)
{
    auto page = make<AdvancedTab_5>();
    struct Box
    {
        juce::ComboBox* box;
        const Params::ParameterRow* row;
        const char* empty;
    };
    // The only difference in wording between the builds; the key box has the same placeholder in
    // each of them.
    const char* amp = variant() == Variant::module ? "Amp Mode" : "Amp Model";
    for (auto [box, row, empty] :
         {Box{&page->keyComboBox, &rows().key, "Key"}, Box{&page->ampComboBox, &rows().ampModel, amp}})
    {
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&param (*row));
        ASSERT_NE (choice, nullptr);
        ASSERT_EQ (box->getNumItems(), choice->choices.size());
        for (int i = 0; i < box->getNumItems(); ++i)
        {
            // IDs start at 1 because a JUCE ComboBox reserves 0 for "nothing selected".
            EXPECT_EQ (box->getItemId (i), i + 1);
            EXPECT_EQ (box->getItemText (i), choice->choices[i]);
        }
        EXPECT_EQ (box->getTextWhenNothingSelected(), empty);
        EXPECT_EQ (box->getSelectedItemIndex(), choice->getIndex());

        // The parameter moves first and the box has to follow, then the box moves and the
        // parameter has to follow. The box returns to item 1 so that the second half is a change
        // again.
        const int last = choice->choices.size() - 1;
        *choice = last;
        handlePostedMessages();
        EXPECT_EQ (box->getSelectedItemIndex(), last);
        box->setSelectedItemIndex (1, juce::sendNotificationSync);
        EXPECT_EQ (choice->getIndex(), 1);
    }
    // Built after the loop left the key at index 1, so this box can only agree by reading the
    // parameter when it is created.
    auto simple = make<SimpleTab_5>();
    EXPECT_EQ (simple->keyComboBox.getTextWhenNothingSelected(), "Key");
    EXPECT_EQ (simple->keyComboBox.getNumItems(), page->keyComboBox.getNumItems());
    EXPECT_EQ (simple->keyComboBox.getSelectedItemIndex(), page->keyComboBox.getSelectedItemIndex());
}

// ---------------------------------------------------------------------------------------
// Opening, other threads, bypass and mono

TEST_P (FxPageVariants, BuildingThePagesWritesNoParameterComboBoxesIncluded)
{
    // Away from the defaults, so that a box or knob that pushed its own state would show.
    param (rows().key).setValueNotifyingHost (0.6f);
    // A normalised 1.0 stands for the last choice or the top of the range.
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
        // The watch starts after the choice above, so that the test's own write is not counted
        // against the pages.
        HostWatch watch (*rig->processor);
        // The state is compared as text besides counting host writes, so a change that reached the
        // tree without telling the host would be found too.
        const auto before = rig->tree->copyState().createXml()->toString();
        // Two rounds, dark and then light, with the pages destroyed in between, so closing and
        // reopening them is covered as well.
        for (int round = 0; round < 2; ++round)
        {
            auto simple = rig->makePage<Gui::ModulePageFrame> (true);
            auto advanced = rig->makePage<Gui::ModulePageFrame> (false);
            simple->setDarkUI (round == 0);
            advanced->setDarkUI (round == 0);
            // Gives anything the pages posted while being built or themed the time to run before
            // they are destroyed.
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
    // Three controls that have to change between Doubler and Phaser: one knob on the simple page,
    // and one to be hidden and one to be shown on the advanced page.
    VisibilityWatch simpleDoubler (simple->levelSlider (Effect::doubler)),
        advancedPhaser (advanced->component (Control::phaserRate)),
        advancedDoubler (advanced->component (Control::doublerWidth));

    // Joining at once, with no message loop running, keeps the two phases apart: a visibility
    // change counted up to here can only have been made by the worker itself.
    std::thread (
        [this]
        {
            for (int i = 0; i < 50; ++i)
                choose (static_cast<Effect> (i % 6));
            // The loop ends with i = 49, which is Phone, so this last choice is a change again.
            // Whatever updates have queued up, the pages have to end on this one.
            choose (Effect::phaser);
        })
        .join();
    EXPECT_EQ (simpleDoubler.changes.load() + advancedPhaser.changes.load() + advancedDoubler.changes.load(), 0)
        << "the host thread touched the components";
    EXPECT_TRUE (simple->levelSlider (Effect::doubler).isVisible());
    EXPECT_TRUE (advanced->component (Control::doublerLevel).isVisible());
    EXPECT_TRUE (advanced->component (Control::doublerWidth).isVisible());
    EXPECT_FALSE (advanced->component (Control::phaserRate).isVisible());

    // Now the pending updates are delivered on the message thread, and both pages have to show the
    // last choice and none of those in between.
    runMessageLoop (50);
    EXPECT_TRUE (simple->levelSlider (Effect::phaser).isVisible());
    EXPECT_FALSE (simple->levelSlider (Effect::doubler).isVisible());
    EXPECT_TRUE (advanced->component (Control::phaserRate).isVisible());
    EXPECT_EQ (advanced->component (Control::phaserRate).getBounds(), R (63, 302, 63, 74));
    EXPECT_FALSE (advanced->component (Control::doublerWidth).isVisible());
    // Keeps the next check from passing for nothing: a watch that saw no change would report no
    // wrong thread either.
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
                // Two choices three apart, so the second is a real change whatever the first did.
                // Round 4 chooses 4 and then (4 + 3) % 6 = 1, which is Phone on each tab and is
                // relied on below.
                for (auto v : automatedBuilds())
                {
                    choose (static_cast<Effect> (round % 6), v);
                    choose (static_cast<Effect> ((round + 3) % 6), v);
                }
            })
            .join();
        // The order matters: the worker has finished and no messages have run since, so the
        // updates it caused are still queued when the pages go.
        simple.reset();
        advanced.reset();
        // Pending updates on freed pages would run here; ASan reports any.
        runMessageLoop (20);
    }
    // A fresh page shows that the dropped updates lost nothing: the model lives in the parameter
    // and is read from there.
    auto page = rig->makePage<AdvancedTab_5> (false);
    runMessageLoop (10);
    // The last round left Phone chosen.
    EXPECT_TRUE (page->component (Control::phoneDirt).isVisible());
    EXPECT_FALSE (page->component (Control::doublerWidth).isVisible());
    EXPECT_EQ (shown (*page), advancedLayoutOf (Effect::phone, false));
}

TEST_P (FxPageVariants, AutomationOnAnotherThreadWhileAudioRunsAndPagesComeAndGo)
{
    {
        // The automation callback holds a reference to this counter, so it is declared before the
        // threads object and outlives it.
        int i = 0;
        AudioAndAutomation threads (*rig->processor,
                                    [this, &i] (juce::Random&)
                                    {
                                        for (auto v : automatedBuilds())
                                        {
                                            choose (static_cast<Effect> (i % 6), v);
                                            // Bypass is on for four steps and off for four while
                                            // the model repeats every six. The pattern as a whole
                                            // repeats after 24 steps, so models and bypass states
                                            // meet in changing pairs.
                                            setBypass ((i & 4) != 0, v);
                                        }
                                        ++i;
                                    },
                                    {256, true, 0.0, std::chrono::microseconds (200), std::chrono::microseconds (50)});
        // Each round builds both pages, lets messages run briefly and destroys them, so pages
        // appear and vanish at arbitrary points of the automation.
        for (int round = 0; round < 100; ++round)
        {
            auto simple = rig->makePage<SimpleTab_5> (true);
            auto advanced = rig->makePage<AdvancedTab_5> (false);
            runMessageLoop (1);
        }
        // The threads stop before anything is checked. The count then proves that the automation
        // ran at all, without which the hundred rounds would mean nothing.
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
    for (bool byHost : {false, true})
    {
        SCOPED_TRACE (byHost ? "on by a host thread, off by a click" : "on by a click, off by a host thread");
        auto simple = rig->makePage<SimpleTab_5> (true);
        auto advanced = rig->makePage<AdvancedTab_5> (false);
        // The click flips whatever state there is, while the host sets a given one. The assertion
        // after the message loop therefore also catches a click that started from the wrong state.
        // It leaves only the lambda on failure, not the whole test.
        auto toggle = [&] (bool on, bool fromHost)
        {
            if (fromHost)
                std::thread ([this, on] { setBypass (on); }).join();
            else
                advanced->bypassButton.triggerClick();
            // Both routes need the loop: a triggered click is posted, and a change from another
            // thread reaches the page as a message.
            runMessageLoop (40);
            ASSERT_EQ (param (rows().bypass).getValue() > 0.5f, on);
        };
        toggle (true, byHost);

        int sliders = 0;
        for (int i = 0; i < static_cast<int> (Control::count); ++i)
        {
            const auto c = static_cast<Control> (i);
            // The two combo boxes are the exception among the controls, so the expected state is
            // simply whether this is one of them.
            const bool combo = c == Control::keyComboBox || c == Control::ampComboBox;
            EXPECT_EQ (advanced->component (c).isEnabled(), combo) << i;
            sliders += advanced->slider (c) != nullptr ? 1 : 0;
        }
        // Makes sure the loop went over all the sliders; slider() gives null for the boxes and
        // buttons.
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
        // Hidden level knobs are checked along with the shown one, so that changing the model on a
        // bypassed page cannot bring up a live knob.
        for (auto& [effect, name] : effects())
            EXPECT_FALSE (simple->levelSlider (effect).isEnabled()) << name;

        // Taken back by the other route, so over the two passes each route is used once for
        // switching off and once for switching on.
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
    // A host prepares again once it changed the layout; the page reads what that prepare
    // published.
    rig->processor->setPlayConfigDetails (1, 1, 48000.0, 512);
    rig->processor->prepareToPlay (48000.0, 512);
    // The rest means nothing if the processor kept its stereo layout, so this is settled first.
    ASSERT_EQ (rig->processor->getTotalNumOutputChannels(), 1);
    auto page = rig->makePage<AdvancedTab_5> (false);
    EXPECT_TRUE (page->isMono());
    EXPECT_FALSE (page->component (Control::spread).isEnabled());
    EXPECT_FALSE (page->component (Control::doublerWidth).isEnabled());
    // An ordinary Doubler control for contrast: mono disables Width and Spread only, not the
    // models they belong to.
    EXPECT_TRUE (page->component (Control::doublerVariation).isEnabled());

    // Coming back from bypass is the critical step, since enabling everything then would also
    // enable the two stereo controls. Doing it twice shows that the rule does not wear off.
    for (bool bypassed : {true, false, true, false})
    {
        setBypass (bypassed);
        runMessageLoop (10);
        EXPECT_FALSE (page->component (Control::spread).isEnabled()) << bypassed;
        EXPECT_FALSE (page->component (Control::doublerWidth).isEnabled()) << bypassed;
        EXPECT_EQ (page->component (Control::doublerVariation).isEnabled(), ! bypassed);
        EXPECT_EQ (page->component (Control::cents).isEnabled(), ! bypassed);
    }
    // The same rule by way of the button. The loop above ended with bypass off, so the first click
    // bypasses and the second brings the effect back.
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
    rig->processor->prepareToPlay (48000.0, 512);
    // Looked at on a page built after the second prepare, so it starts out from the stereo layout.
    auto stereo = rig->makePage<AdvancedTab_5> (false);
    EXPECT_TRUE (stereo->component (Control::spread).isEnabled());
    EXPECT_TRUE (stereo->component (Control::doublerWidth).isEnabled());
}

// ---------------------------------------------------------------------------------------
// Shift swap with real mouse events

// With Harmony shown a shift-press on any shown slider swaps LEVEL and DRY LEVEL and is
// not handed to the holder; a page built afterwards (the editor reopened), and the other
// tab's page at its next update, show the knob last chosen; a second swap goes back.
// Without shift the press goes on to the holder and nothing swaps.
TEST_P (FxPagesLive, ShiftPressOnAnyShownSliderSwapsLevelAndDryLevel)
{
    // Only Harmony has the two knobs to swap. The flag is then set to a known value, and the page
    // has to be told, because it is written past the page here.
    choose (Effect::harmony);
    auto& flag = rig->context->uiState().dryLevelVisible;
    flag = false;
    page->updateVisibleControls();
    OnDesktop desktop (holder, windowPosition);
    std::unique_ptr<AdvancedTab_5> other;
    if (variant() != Variant::module)
    {
        // Each tab has its own model parameter, so the other tab needs Harmony too; otherwise it
        // would show neither knob whatever the flag says.
        choose (Effect::harmony, otherTabOf (variant()));
        other = std::make_unique<AdvancedTab_5> (*rig->context, otherTabOf (variant()));
        other->setBounds (rig->pageBounds());
    }

    // Three different kinds of target, none of them the level knob itself, to show that the swap
    // belongs to the page and not to the knob being swapped.
    for (Control pressed : {Control::spread, Control::scale, Control::cents})
    {
        SCOPED_TRACE (static_cast<int> (pressed));
        holder.events.clear();
        desktop.press (centreOf (pressed), shift);
        EXPECT_EQ (holder.count ("down"), 0) << "a shift-press belongs to the swap";
        desktop.release (centreOf (pressed));
        EXPECT_TRUE (flag.load());
        EXPECT_TRUE (page->component (Control::dryLevel).isVisible());
        EXPECT_FALSE (page->component (Control::harmonyLevel).isVisible());
        EXPECT_EQ (page->component (Control::dryLevel).getBounds(), R (54, 222, 82, 96));
        {
            // The new page has had no press of its own, so it can only know the state from the
            // shared flag.
            auto reopened = make<AdvancedTab_5>();
            EXPECT_TRUE (reopened->component (Control::dryLevel).isVisible());
        }
        if (other != nullptr)
        {
            other->updateVisibleControls();
            EXPECT_TRUE (other->component (Control::dryLevel).isVisible());
        }

        holder.events.clear();
        desktop.press (centreOf (Control::dryLevel), shift);
        EXPECT_EQ (holder.count ("down"), 0);
        // The press has hidden the dry knob by now. Its centre can still be asked for because a
        // hidden control keeps its last rectangle.
        desktop.release (centreOf (Control::dryLevel));
        EXPECT_FALSE (flag.load());
        EXPECT_TRUE (page->component (Control::harmonyLevel).isVisible());
        EXPECT_FALSE (page->component (Control::dryLevel).isVisible());
        if (other != nullptr)
        {
            // Hidden first because setVisible(true) on a visible component does nothing, and the
            // page would get no cue to read the flag.
            other->setVisible (false);
            other->setVisible (true); // shown again: follows the flag
            EXPECT_TRUE (other->component (Control::harmonyLevel).isVisible());
        }
    }

    holder.events.clear();
    // The same target without shift: the press now reaches the holder exactly once and the flag
    // stays as it was.
    desktop.press (centreOf (Control::spread));
    EXPECT_EQ (holder.count ("down"), 1);
    desktop.release (centreOf (Control::spread));
    EXPECT_FALSE (flag.load());
    EXPECT_TRUE (page->component (Control::harmonyLevel).isVisible());
}

// A shift-press is taken by the page even when there is nothing to swap. If it went on to the
// holder, the same gesture would mean something else depending on the model.
TEST_P (FxPagesLive, ShiftPressWithAnotherEffectDoesNothingAndIsNotForwarded)
{
    choose (Effect::doubler);
    rig->context->uiState().dryLevelVisible = false;
    OnDesktop desktop (holder, windowPosition);
    // Comparing the whole set of shown controls before and after also catches a stray harmony knob
    // appearing over Doubler.
    const auto before = shown (*page);
    desktop.press (centreOf (Control::doublerVariation), shift);
    EXPECT_EQ (holder.count ("down"), 0);
    desktop.release (centreOf (Control::doublerVariation));
    EXPECT_FALSE (rig->context->uiState().dryLevelVisible.load());
    EXPECT_EQ (shown (*page), before);
    EXPECT_FALSE (page->component (Control::dryLevel).isVisible());
    EXPECT_FALSE (page->component (Control::harmonyLevel).isVisible());
    EXPECT_TRUE (page->component (Control::doublerLevel).isVisible());
}

// ---------------------------------------------------------------------------------------
// Pixels: the panel's gradient in both themes and a foot left clear, the current model's
// dot, and a bypassed page's greyed picker.
TEST_P (FxPageVariants, PanelColoursOfBothThemesAndThePickerDots)
{
    for (const auto effect : {Effect::chorus, Effect::doubler})
    {
        choose (effect);
        for (bool dark : {true, false})
        {
            SCOPED_TRACE (juce::String (static_cast<int> (effect)) + (dark ? " dark" : " light"));
            auto page = make<AdvancedTab_5>();
            page->setDarkUI (dark);
            const auto image = render (*page);
            const auto height = page->getHeight();
            // The points lie on bare panel, so only the gradient is measured: y = 170 is between
            // the picker's foot at 45 + 110 = 155 and the knob at 180, and y = 520 is below the
            // lowest control of both models, which ends at 456.
            for (auto [x, y] : {std::pair{180, 20}, std::pair{94, 170}, std::pair{8, 300}, std::pair{94, 520}})
                EXPECT_TRUE (near (argbAt (image, x, y), panelColourAt (y, height, dark), 3))
                    << y << " " << QOR_ARGB (argbAt (image, x, y));
            // The top byte of an ARGB value is alpha, so 0 means fully transparent: nothing at all
            // was painted there.
            EXPECT_EQ (argbAt (image, 94, height - 5) >> 24, 0u) << "the foot below the panel stays clear";

            // dotBounds works in the picker's own coordinates, so the picker's position is added
            // to reach the page's. The two models used here check the dots at index 2 and index 0.
            const auto dot = Gui::FxPage::Shared::stylePicker().getPosition().toFloat() +
                             SlidingImagePanel::dotBounds (static_cast<int> (effect), 6, 160, 110).getCentre();
            EXPECT_TRUE (near (argbAt (image, (int) dot.x, (int) dot.y), 0xffa15eff, 4))
                << QOR_ARGB (argbAt (image, (int) dot.x, (int) dot.y));
        }
    }
    setBypass (true);
    auto page = make<SimpleTab_5>();
    const auto image = render (*page);
    // The middle of the 160 x 110 picker that starts at 15, 45. An exact colour is expected here,
    // because bypass fills the picker evenly.
    EXPECT_EQ (argbAt (image, 15 + 80, 45 + 55), SlidingImagePanel::disabledFillArgb);
}

// ---------------------------------------------------------------------------------------
// What only the main plug-in's tabs show.
class FxPages : public MainTabPages<Gui::FxPageBase, SimpleTab_5, AdvancedTab_5>
{
protected:
    using MainTabPages::param;
    // A function of this name would hide the base's version taking a build; the using-declaration
    // above keeps it visible, and this shorter form calls it for the main tab.
    juce::RangedAudioParameter& param (const Params::ParameterRow& row) const { return param (row, Variant::main); }
    void choose (Effect effect)
    {
        auto& choice = param (rows().model);
        choice.setValueNotifyingHost (choice.convertTo0to1 ((float) static_cast<int> (effect)));
    }
    template <typename Page>
    std::unique_ptr<Page> make()
    {
        // Built straight from the context and sized by hand, since this fixture works on the main
        // plug-in's editor and has no rig to make pages.
        auto page = std::make_unique<Page> (*context, Variant::main);
        page->setSize (pageWidth, pageHeight);
        return page;
    }
};

TEST_F (FxPages, HelpTextsOfBothPages)
{
    auto simple = make<SimpleTab_5>();
    auto advanced = make<AdvancedTab_5>();
    EXPECT_EQ (simple->scaleSlider.getHelpText(), "Sets the Harmonizer scale to Major or Minor.");
    // The two pages differ here on purpose: the simple page's text leaves out Harmonic Minor.
    EXPECT_EQ (advanced->scaleSlider.getHelpText(), "Sets the Harmonizer scale to Major, Minor, or Harmonic Minor.");
    EXPECT_EQ (simple->levelSlider (Effect::amplifier).getHelpText(), "Controls the level of the amplifier effect.");
    EXPECT_EQ (simple->keyComboBox.getHelpText(), "Sets the key of the harmonizer.");
    EXPECT_EQ (simple->bypassButton.getHelpText(), "Enables or disables all processing.");
    EXPECT_EQ (simple->getResetButton().getHelpText(), "Returns all controls to their default values.");

    // Those two are not in the Control list, so they are counted in advance. The loop has to add
    // 30 more to reach 32, and the dry level knob is one that adds nothing.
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

TEST_F (FxPages, PowerAndVoiceClicksAreUndoStepsOfTheirOwn)
{
    auto page = make<AdvancedTab_5>();
    choose (Effect::harmony);
    auto& level = *page->slider (Control::harmonyLevel);
    // Writes the choice of Harmony into the tree before the history is cleared, so that it cannot
    // turn up later as part of the first step.
    processor->apvts.copyState();
    context->undoManager().clearUndoHistory();
    context->undoManager().beginNewTransaction();
    level.setValue (level.getMinimum(), juce::sendNotificationSync);
    // Puts the level change into the tree before the click. Left pending, it would be written
    // together with the voice click, and the test could not tell whether the two are separate
    // steps.
    processor->apvts.copyState();
    page->voice1Button.triggerClick(); // delivered from the message loop
    runMessageLoop (20);
    processor->apvts.copyState();
    page->bypassButton.triggerClick();
    runMessageLoop (20);
    processor->apvts.copyState();
    // Confirms that the click arrived, since the first undo below is expected to take back exactly
    // this.
    ASSERT_GT (param (rows().bypass).getValue(), 0.5f);

    ASSERT_TRUE (context->undoManager().undo());
    processor->apvts.copyState();
    EXPECT_LT (param (rows().bypass).getValue(), 0.5f);
    EXPECT_GT (param (rows().voice1Bypass).getValue(), 0.5f) << "the voice click was undone with the power";
    // The second undo takes back the voice click alone. The level still has to be at its minimum
    // afterwards, which shows that the click did not join the transaction that was already open.
    ASSERT_TRUE (context->undoManager().undo());
    processor->apvts.copyState();
    EXPECT_LT (param (rows().voice1Bypass).getValue(), 0.5f);
    // Turned back into the slider's own unit, because the minimum it is compared with is given in
    // that unit.
    EXPECT_NEAR (param (rows().harmonyLevel).convertFrom0to1 (param (rows().harmonyLevel).getValue()),
                 (float) level.getMinimum(), 1.0e-3f)
        << "the level change was undone with the voice";
}

TEST_F (FxPages, BeforeAnyThemeThePagePaintsDarkAndTheThemeReachesItsStyles)
{
    auto page = make<AdvancedTab_5>();
    // The expected gradient runs straight down and ends 25 px above the page's foot, where the
    // panel itself ends. The colour at y = 520 is therefore taken at 520 divided by that shorter
    // height.
    juce::ColourGradient dark (juce::Colour (0xff454a52), 94.0f, 0.0f, juce::Colour (0xff1d2126), 94.0f,
                               (float) (pageHeight - 25), false);
    EXPECT_TRUE (
        near (argbAt (render (*page), 94, 520), dark.getColourAtPosition (520.0 / (pageHeight - 25)).getARGB(), 4));

    // The styles keep their own copy of the theme, so each one is checked: a style that was passed
    // over would go on drawing dark controls on a light page.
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
