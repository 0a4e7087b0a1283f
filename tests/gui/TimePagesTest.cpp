// The time pages of every build (the main tab, the extra tab, the Time Module): the
// bindings, the rate knob bound by its attachment only, the reverb values loaded after a
// picker click in its own undo step and never otherwise, Reset, the enabling rules
// (bypass, mono track, ping-pong), layout, help texts, pixels, and pages coming and going
// while the host automates and audio runs; then the shadows and what only the main
// plug-in's tabs show.
#include "GuiTestSupport.h"
#include "MainEditorFixture.h"
#include "TimePageTestSupport.h"

#include "gui/laf/DelayRateSliderLAF.h"
#include "gui/laf/SliderShadows.h"
#include "gui/pages/ModulePages.h"
#include "gui/pages/time/AdvancedTab_4.h"
#include "gui/pages/time/SimpleTab_4.h"
#include "tests/modules/ModuleTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <thread>

using namespace GuiTests;
using namespace GuiTests::TimePageTests;
using Params::Variant;

namespace
{
/** What a control shows, as one number (toggle 0/1, picker index, slider value). */
using Reading = std::function<double (Gui::TimePageBase&)>;
/** Moves a control as a user would. */
using Gesture = std::function<void (Gui::TimePageBase&)>;

struct BoundControl
{
    const char* name;
    const Params::ParameterRow* row;
    bool onSimplePage;
    Reading read;
    Gesture move;
};

Reading sliderOf (juce::Slider& (*get) (Gui::TimePageBase&) )
{
    return [get] (Gui::TimePageBase& p) { return get (p).getValue(); };
}

Gesture dragTo (juce::Slider& (*get) (Gui::TimePageBase&), double proportion)
{
    return [get, proportion] (Gui::TimePageBase& p)
    {
        auto& s = get (p);
        s.setValue (s.proportionOfLengthToValue (proportion), juce::sendNotificationSync);
    };
}

std::vector<BoundControl> boundControls()
{
    using P = Gui::TimePageBase;
    static juce::Slider& (*reverb) (P&) = [] (P& p) -> juce::Slider& { return p.reverbSlider; };
    static juce::Slider& (*delay) (P&) = [] (P& p) -> juce::Slider& { return p.delaySlider; };
    static juce::Slider& (*rate) (P&) = [] (P& p) -> juce::Slider& { return p.rateSlider; };
    static juce::Slider& (*reverbDuck) (P&) = [] (P& p) -> juce::Slider& { return p.meterStrip().reverbDuckSlider; };
    static juce::Slider& (*delayDuck) (P&) = [] (P& p) -> juce::Slider& { return p.meterStrip().delayDuckSlider; };
    static juce::Slider& (*decay) (P&) = [] (P& p) -> juce::Slider& { return advanced (p).decaySlider; };
    static juce::Slider& (*room) (P&) = [] (P& p) -> juce::Slider& { return advanced (p).roomSizeSlider; };
    static juce::Slider& (*diffusion) (P&) = [] (P& p) -> juce::Slider& { return advanced (p).diffusionSlider; };
    static juce::Slider& (*damping) (P&) = [] (P& p) -> juce::Slider& { return advanced (p).dampingSlider; };
    static juce::Slider& (*feedback) (P&) = [] (P& p) -> juce::Slider& { return advanced (p).feedbackSlider; };
    static juce::Slider& (*width) (P&) = [] (P& p) -> juce::Slider& { return advanced (p).widthSlider; };

    const auto& r = rows();
    return {
        {"power", &r.bypass, true, [] (P& p) { return p.bypassButton.getToggleState() ? 1.0 : 0.0; },
         [] (P& p) { p.bypassButton.setToggleState (! p.bypassButton.getToggleState(), juce::sendNotificationSync); }},
        {"picker", &r.reverbType, true, [] (P& p) { return (double) p.stylePicker.getCurrentIndex(); },
         [] (P& p) { p.stylePicker.buttonClicked (&p.stylePicker.rightArrow); }},
        {"reverb", &r.reverbLevel, true, sliderOf (reverb), dragTo (reverb, 0.8)},
        {"delay", &r.delayLevel, true, sliderOf (delay), dragTo (delay, 0.7)},
        {"rate", &r.delaySync, true, sliderOf (rate), dragTo (rate, 1.0)},
        {"reverb duck", &r.reverbDuck, true, sliderOf (reverbDuck), dragTo (reverbDuck, 0.9)},
        {"delay duck", &r.delayDuck, true, sliderOf (delayDuck), dragTo (delayDuck, 0.9)},
        {"decay", &r.reverbDecay, false, sliderOf (decay), dragTo (decay, 0.9)},
        {"room size", &r.reverbRoomSize, false, sliderOf (room), dragTo (room, 0.9)},
        {"diffusion", &r.reverbDiffusion, false, sliderOf (diffusion), dragTo (diffusion, 0.05)},
        {"damping", &r.reverbDamping, false, sliderOf (damping), dragTo (damping, 0.1)},
        {"feedback", &r.delayFeedback, false, sliderOf (feedback), dragTo (feedback, 0.9)},
        {"ping-pong", &r.delayPingPong, false,
         [] (P& p) { return advanced (p).pingPongButton.getToggleState() ? 1.0 : 0.0; },
         [] (P& p)
         {
             auto& b = advanced (p).pingPongButton;
             b.setToggleState (! b.getToggleState(), juce::sendNotificationSync);
         }},
        {"width", &r.delayWidth, false, sliderOf (width), dragTo (width, 0.1)},
    };
}

juce::StringArray changedBetween (const std::map<juce::String, float>& a, const std::map<juce::String, float>& b)
{
    juce::StringArray changed;
    for (const auto& [id, value] : a)
        if (b.at (id) != value)
            changed.add (id);
    return changed;
}
} // namespace

//==============================================================================
// One table over the three builds (the main tab, the extra tab, the Time Module).
class TimePageVariants : public PageVariants<Params::ModuleKind::time>
{
protected:
    void SetUp() override
    {
        PageVariants::SetUp();
        ASSERT_TRUE (rig->prepare (256));
    }
    std::unique_ptr<Gui::TimePageBase> makePage (bool simple) const
    {
        return rig->makePage<Gui::TimePageBase> (simple);
    }
    /** The builds a host automates here: this one, and the other tab on the main plug-in. */
    std::vector<Variant> builds() const
    {
        if (variant() == Variant::module)
            return {Variant::module};
        return {variant(), otherTabOf (variant())};
    }
    std::map<juce::String, float> everyValue() const { return TimePageTests::everyValue (*rig->processor); }
    float valueOf (const Params::ParameterRow& row) const { return rig->plainOf (row); }
    void setPlain (const Params::ParameterRow& row, float value) { rig->setPlain (row, value); }
    ReverbValues reverbValues() const { return reverbValuesOf (*rig); }
};

INSTANTIATE_TEST_SUITE_P (Builds, TimePageVariants, ::testing::ValuesIn (allVariants()), variantName);

//==============================================================================
// Bindings: a host change moves only its own control, each control writes only its ID
// (of its own build: the other tab's stay, on the main plug-in) and shows what it wrote.
TEST_P (TimePageVariants, EachControlFollowsAndWritesOnlyItsOwnParameter)
{
    const auto v = variant();
    for (const bool simple : {true, false})
    {
        auto page = makePage (simple);
        const auto controls = boundControls();
        for (const auto& control : controls)
        {
            if (simple && ! control.onSimplePage)
                continue;
            SCOPED_TRACE (juce::String (simple ? "simple " : "advanced ") + control.name);
            // The host: only this control moves.
            std::vector<double> before;
            for (const auto& other : controls)
                before.push_back (simple && ! other.onSimplePage ? 0.0 : other.read (*page));
            auto& p = param (*control.row);
            const float target = p.getValue() < 0.5f ? 1.0f : 0.0f;
            p.setValueNotifyingHost (target);
            handlePostedMessages();
            for (size_t i = 0; i < controls.size(); ++i)
            {
                if (simple && ! controls[i].onSimplePage)
                    continue;
                // A type writes its four knob values, whoever chose it.
                if (control.row == &rows().reverbType && isReverbValue (*controls[i].row))
                    continue;
                const bool moved = controls[i].read (*page) != before[i];
                EXPECT_EQ (moved, &controls[i] == &control) << controls[i].name;
            }

            // The user: only this ID is written (the picker adds its type's values), and the
            // control shows what its parameter now holds.
            const auto valuesBefore = everyValue();
            control.move (*page);
            handlePostedMessages();
            auto changed = changedBetween (valuesBefore, everyValue());
            if (control.row == &rows().reverbType)
                for (const auto* loaded : reverbRows())
                    changed.removeString (loaded->id (v));
            EXPECT_EQ (changed.joinIntoString (","), control.row->id (v));
            EXPECT_NEAR (control.read (*page), plain (p), 1.0e-3 * p.getNormalisableRange().getRange().getLength());
            p.setValueNotifyingHost (p.getDefaultValue());
            handlePostedMessages();
        }
    }
}

//==============================================================================
// Reverb values: an arrow click loads the new type's four values (what the reverb runs),
// one write each of what differs, in the click's single undo step; nothing else ever loads
// them. The picker wraps both ways, and the host sees the type the click chose.
TEST_P (TimePageVariants, AnArrowClickLoadsTheTypesValuesInOneUndoStep)
{
    struct Case
    {
        const char* what;
        bool simple;
        int from;
        bool right;
        int to;
        std::optional<ReverbValues> loaded;
    };
    const Case cases[] = {
        {"right arrow on Room, simple page", true, 0, true, 1, std::nullopt},
        {"right arrow on Room, advanced page", false, 0, true, 1, std::nullopt},
        {"left arrow on Room, advanced page", false, 0, false, 6, ReverbValues{12.0f, 80.0f, 15.0f, 8000.0f}},
        {"right arrow on Huge, simple page", true, 6, true, 0, ReverbValues{1.2f, 59.0f, 45.0f, 15000.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setPlain (rows().reverbType, (float) c.from);
        const ReverbValues mine{3.3f, 33.0f, 22.0f, 4321.0f};
        setReverbValues (*rig, mine);
        handlePostedMessages();
        auto page = makePage (c.simple);
        startHistoryHere (*rig);
        HostWatch watch (*rig->processor);

        EXPECT_EQ (page->stylePicker.getChoiceNames().front(), "Room");
        EXPECT_EQ (page->stylePicker.getChoiceNames().back(), "Huge");
        auto& arrow = c.right ? page->stylePicker.rightArrow : page->stylePicker.leftArrow;
        arrow.triggerClick();
        EXPECT_TRUE (waitFor ([&] { return valueOf (rows().reverbType) == (float) c.to; }));
        handlePostedMessages();
        EXPECT_EQ (valueOf (rows().reverbType), (float) c.to);
        EXPECT_EQ (page->stylePicker.getCurrentIndex(), c.to);
        const auto now = reverbValues();
        const auto& type = QORReverb::typeSettings[(size_t) c.to];
        EXPECT_NEAR (now[0], type.decaySeconds, 1.0e-3f);
        EXPECT_NEAR (now[3], type.dampingHz, 0.5f);
        if (c.loaded)
            expectValues (now, *c.loaded, "loaded");
        expectValues (now, appliedReverbValuesOf (*rig), "what the reverb runs");
        EXPECT_EQ (watch.of (param (rows().reverbType)), 1) << "one write of the type";
        // Each value the type wrote reaches the host (at once, and again once the click's
        // message is done, for a host that was delivering a change of its own meanwhile).
        for (const auto* row : reverbRows())
            EXPECT_GE (watch.of (param (*row)), 1) << row->id (variant());
        if (! c.simple)
        {
            EXPECT_NEAR (advanced (*page).decaySlider.getValue(), now[0], 1.0e-3);
        }

        rig->tree->copyState();
        auto& undo = rig->context->undoManager();
        ASSERT_TRUE (undo.canUndo());
        undo.undo();
        EXPECT_FALSE (undo.canUndo()) << "the click was one step";
        EXPECT_EQ (valueOf (rows().reverbType), (float) c.from);
        expectValues (reverbValues(), mine, "undone");
        runMessageLoop (20);
        expectValues (reverbValues(), mine, "a little later");
        // The reverb runs what its parameters show again.
        expectValues (appliedReverbValuesOf (*rig), mine, "what the reverb runs");
    }
}

// Bypass or ping-pong set from another thread or on the message thread (an undo, a
// preset) writes no reverb value; a type the host picks writes its own four, from any
// thread, and the reverb runs what the knobs show.
TEST_P (TimePageVariants, OnlyATypeWritesReverbValuesWhateverThreadSetsIt)
{
    const auto valuesOf = [] (int type)
    {
        const auto& t = QORReverb::typeSettings[(size_t) type];
        return ReverbValues{t.decaySeconds, t.diffusionValue, t.roomSizeValue, t.dampingHz};
    };
    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        setReverbValues (*rig, {3.3f, 33.0f, 22.0f, 4321.0f});
        handlePostedMessages();
        auto page = makePage (simple);
        HostWatch watch (*rig->processor);
        std::thread host (
            [&]
            {
                setPlain (rows().delayPingPong, 1.0f);
                setPlain (rows().bypass, 1.0f);
            });
        host.join();
        handlePostedMessages();
        setPlain (rows().bypass, 0.0f);        // from the message thread as well
        setPlain (rows().delayPingPong, 0.0f); // (an undo or a preset)
        handlePostedMessages();
        for (const auto* row : reverbRows())
            EXPECT_EQ (watch.of (param (*row)), 0) << row->id (variant());
        expectValues (reverbValues(), {3.3f, 33.0f, 22.0f, 4321.0f}, "after bypass and ping-pong");

        std::thread ([&] { setPlain (rows().reverbType, 4.0f); }).join();
        handlePostedMessages();
        expectValues (reverbValues(), valuesOf (4), "after the host's type on its thread");
        setPlain (rows().reverbType, 2.0f); // the host picks a type on the message thread
        handlePostedMessages();
        EXPECT_EQ (page->stylePicker.getCurrentIndex(), 2);
        expectValues (reverbValues(), valuesOf (2), "after the host's type");
        expectValues (appliedReverbValuesOf (*rig), valuesOf (2), "what the reverb runs");
        for (const auto* row : reverbRows())
            EXPECT_GE (watch.of (param (*row)), 1) << row->id (variant());
        setPlain (rows().reverbType, 0.0f);
    }
}

//==============================================================================
// Reset: "No" and closing the page while the question is open change nothing; "Yes" returns
// all fourteen of the build to their defaults (the other tab's stay) and brings the power
// back on, whether it was off before the question or the host turned it off meanwhile.
TEST_P (TimePageVariants, ResetYesNoAndClosingWhileTheQuestionIsOpen)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the confirmation is a window: needs a display";
    const auto list = rig->parameters();
    ASSERT_EQ (list.size(), 14);
    const auto moveAway = [&] (bool bypassed)
    {
        for (auto* p : list)
            if (p != &param (rows().bypass))
                p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 0.9f : 0.1f);
        setPlain (rows().bypass, bypassed ? 1.0f : 0.0f);
        handlePostedMessages();
    };
    const auto otherTab = [&]
    {
        std::vector<float> values;
        if (variant() != Variant::module)
            for (auto* p :
                 Gui::ModulePageFrame::resetListOf (Params::ModuleKind::time, otherTabOf (variant()), *rig->tree))
                values.push_back (p->getValue());
        return values;
    };

    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        moveAway (false);
        auto page = makePage (simple);
        const auto before = everyValue();

        auto* question = openResetQuestion (*page);
        ASSERT_NE (question, nullptr);
        EXPECT_EQ (question->getName(), "Confirm Reset");
        answerResetQuestion (*page, "No");
        EXPECT_EQ (page->resetDialog(), nullptr);
        EXPECT_EQ (everyValue(), before) << "No";

        ASSERT_NE (openResetQuestion (*page), nullptr);
        page.reset(); // the window closes with the question open
        EXPECT_TRUE (noModalWindowLeft());
        EXPECT_EQ (everyValue(), before) << "closed while open";

        for (const bool offBeforeTheQuestion : {true, false})
        {
            SCOPED_TRACE (offBeforeTheQuestion ? "the power off before the question" : "the host bypasses meanwhile");
            moveAway (offBeforeTheQuestion);
            const auto otherBefore = otherTab();
            page = makePage (simple);
            // Reset is greyed out with the power off: its own click path asks all the same.
            ASSERT_NE (openResetQuestion (*page, [&] { page->getResetButton().onClick(); }), nullptr);
            if (! offBeforeTheQuestion)
            {
                setPlain (rows().bypass, 1.0f);
                handlePostedMessages();
            }
            answerResetQuestion (*page, "Yes");
            for (auto* p : list)
                EXPECT_EQ (p->getValue(), p->getDefaultValue()) << p->getParameterID();
            EXPECT_EQ (valueOf (rows().reverbType), 0.0f) << "Room";
            EXPECT_EQ (valueOf (rows().delaySync), 6.0f);
            expectValues (reverbValues(), {3.0f, 50.0f, 25.0f, 15000.0f}, "defaults");
            EXPECT_EQ (valueOf (rows().delayFeedback), 20.0f);
            EXPECT_EQ (otherTab(), otherBefore) << "the other tab's parameters";
            EXPECT_TRUE (page->reverbSlider.isEnabled()) << "the power came back on with the reset";
            if (! simple)
            {
                EXPECT_FALSE (advanced (*page).widthSlider.isEnabled()) << "ping-pong is off again";
            }
        }
    }
}

// Opening writes nothing and records no undo step: both pages in both themes, on a type,
// bypass and ping-pong away from the defaults (the other tab bypassed on the main plug-in).
TEST_P (TimePageVariants, BuildingAPageWritesNoParameter)
{
    rig->setPlain (rows().reverbType, 5.0f);
    rig->setPlain (rows().bypass, 1.0f);
    rig->setPlain (rows().delayPingPong, 1.0f);
    if (variant() != Variant::module)
        rig->param (rows().bypass, otherTabOf (variant())).setValueNotifyingHost (1.0f);
    runMessageLoop (80);
    rig->tree->copyState();
    rig->context->undoManager().clearUndoHistory();
    const auto before = everyValue();
    {
        HostWatch watch (*rig->processor);
        for (const bool simple : {true, false})
            for (const bool dark : {true, false})
            {
                auto page = makePage (simple);
                page->setDarkUI (dark);
                render (*page);
                runMessageLoop (10);
            }
        EXPECT_EQ (watch.total(), 0) << watch.written();
    }
    EXPECT_EQ (everyValue(), before);
    rig->tree->copyState();
    EXPECT_FALSE (rig->context->undoManager().canUndo());
}

// The rate knob takes its range from the sync choice (12 note values) and follows a change
// from another thread only through the message loop.
TEST_P (TimePageVariants, RateKnobTakesItsRangeFromTheChoiceAndFollowsAnotherThreadThroughTheMessageLoop)
{
    auto& choice = dynamic_cast<juce::AudioParameterChoice&> (param (rows().delaySync));
    ASSERT_EQ (choice.choices.size(), 12);
    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        auto page = makePage (simple);
        auto& knob = page->rateSlider;
        EXPECT_EQ (knob.getRange(), juce::Range<double> (0.0, 11.0));
        EXPECT_EQ (knob.getInterval(), 1.0);
        const auto before = (double) choice.getIndex();
        EXPECT_EQ (before, 6.0);
        EXPECT_EQ (knob.getValue(), before);
        EXPECT_EQ (Gui::DelayRateSliderLAF::valueText (knob.getValue()), "1/8") << "the default";
        // A double click returns it to 1/8.
        EXPECT_TRUE (knob.isDoubleClickReturnEnabled());
        EXPECT_EQ (knob.getDoubleClickReturnValue(), 6.0);

        std::thread ([&] { choice.setValueNotifyingHost (choice.convertTo0to1 (10.0f)); }).join();
        EXPECT_EQ (knob.getValue(), before) << "touched on the host's thread";
        runMessageLoop (20);
        EXPECT_EQ (knob.getValue(), 10.0);
        EXPECT_EQ (Gui::DelayRateSliderLAF::valueText (knob.getValue()), "1/16d");
        param (rows().delaySync).setValueNotifyingHost (param (rows().delaySync).getDefaultValue());
        runMessageLoop (10);
    }
}

// Ten thousand sync changes from another thread (of both tabs on the main plug-in) while
// pages paint and come and go: the pages end on the last value.
TEST_P (TimePageVariants, RateFollowsTenThousandChangesFromAnotherThreadWhilePagesComeAndGo)
{
    auto simple = makePage (true);
    auto advanced = makePage (false);
    auto& choice = dynamic_cast<juce::AudioParameterChoice&> (param (rows().delaySync));
    auto* otherChoice =
        variant() == Variant::module
            ? nullptr
            : dynamic_cast<juce::AudioParameterChoice*> (&rig->param (rows().delaySync, otherTabOf (variant())));
    std::atomic<bool> done{false};
    std::thread host (
        [&]
        {
            for (int i = 0; i < 10000; ++i)
            {
                choice.setValueNotifyingHost (choice.convertTo0to1 ((float) (i % 12)));
                if (otherChoice != nullptr)
                    otherChoice->setValueNotifyingHost (otherChoice->convertTo0to1 ((float) ((i + 5) % 12)));
            }
            choice.setValueNotifyingHost (choice.convertTo0to1 (10.0f));
            done = true;
        });
    int built = 0;
    while (! done.load() || built < 20)
    {
        auto fresh = makePage (built % 2 == 0);
        render (*simple); // the pages paint while the values arrive
        runMessageLoop (1);
        ++built;
    }
    host.join();
    runMessageLoop (20);
    EXPECT_EQ (simple->rateSlider.getValue(), 10.0);
    EXPECT_EQ (advanced->rateSlider.getValue(), 10.0);
    EXPECT_EQ (makePage (true)->rateSlider.getValue(), 10.0);
}

// Enabling, by clicks and by the host: bypass greys out everything but the power switch,
// the meter strip and its duck knobs; on a stereo track Width follows Ping-Pong; on a mono
// track both stay off, whatever happens.
TEST_P (TimePageVariants, EnablingFollowsBypassPingPongAndTheTrackWidth)
{
    struct Case
    {
        int outputs;
        bool simple;
    };
    for (const auto c : {Case{2, false}, Case{1, false}, Case{2, true}, Case{1, true}})
    {
        ASSERT_TRUE (rig->prepare (256, c.outputs));
        SCOPED_TRACE (juce::String (c.outputs) + " output(s), " + (c.simple ? "simple" : "advanced"));
        rig->setPlain (rows().delayPingPong, 0.0f);
        rig->setPlain (rows().bypass, 0.0f);
        auto page = makePage (c.simple);
        auto* adv = dynamic_cast<AdvancedTab_4*> (page.get());
        const bool stereo = c.outputs > 1;
        ASSERT_EQ (page->isMonoTrack(), ! stereo);

        const auto shared = [&]
        {
            return std::vector<juce::Component*>{
                &page->reverbSlider,          &page->delaySlider, &page->rateSlider,
                &page->getResetButton(),      &page->stylePicker, &page->stylePicker.leftArrow,
                &page->stylePicker.rightArrow};
        };
        const auto expectAlwaysOn = [&]
        {
            EXPECT_TRUE (page->bypassButton.isEnabled());
            EXPECT_TRUE (page->meterStrip().isEnabled());
            EXPECT_TRUE (page->meterStrip().reverbDuckSlider.isEnabled());
            EXPECT_TRUE (page->meterStrip().delayDuckSlider.isEnabled());
        };
        const auto expectPlaying = [&] (const char* when)
        {
            SCOPED_TRACE (when);
            for (auto* control : shared())
                EXPECT_TRUE (control->isEnabled()) << control->getName();
            if (adv != nullptr)
            {
                for (auto* knob : {&adv->decaySlider, &adv->roomSizeSlider, &adv->diffusionSlider, &adv->dampingSlider,
                                   &adv->feedbackSlider})
                    EXPECT_TRUE (knob->isEnabled()) << knob->getName();
                EXPECT_EQ (adv->pingPongButton.isEnabled(), stereo);
                EXPECT_EQ (adv->widthSlider.isEnabled(), stereo && rig->plainOf (rows().delayPingPong) >= 0.5f);
            }
            expectAlwaysOn();
        };
        const auto expectBypassed = [&] (const char* when)
        {
            SCOPED_TRACE (when);
            for (auto* control : shared())
                EXPECT_FALSE (control->isEnabled()) << control->getName();
            if (adv != nullptr)
                for (auto* control : std::initializer_list<juce::Component*>{
                         &adv->pingPongButton, &adv->widthSlider, &adv->decaySlider, &adv->roomSizeSlider,
                         &adv->dampingSlider, &adv->diffusionSlider, &adv->feedbackSlider})
                    EXPECT_FALSE (control->isEnabled()) << control->getName();
            expectAlwaysOn();
        };

        expectPlaying ("built");
        if (adv != nullptr)
        {
            adv->pingPongButton.triggerClick(); // does nothing while disabled (mono)
            runMessageLoop (10);
            EXPECT_EQ (rig->plainOf (rows().delayPingPong), stereo ? 1.0f : 0.0f);
            expectPlaying ("ping-pong clicked");
            std::thread ([&] { rig->setPlain (rows().delayPingPong, 0.0f); }).join();
            runMessageLoop (20);
            expectPlaying ("ping-pong off from another thread");
            std::thread ([&] { rig->setPlain (rows().delayPingPong, 1.0f); }).join();
            runMessageLoop (20);
            expectPlaying ("ping-pong on from another thread");
        }
        page->bypassButton.triggerClick();
        runMessageLoop (10);
        expectBypassed ("power clicked off");
        page->bypassButton.triggerClick();
        runMessageLoop (10);
        expectPlaying ("power clicked on");
        std::thread ([&] { rig->setPlain (rows().bypass, 1.0f); }).join();
        runMessageLoop (20);
        expectBypassed ("power off by the host");
        page->stylePicker.buttonClicked (&page->stylePicker.rightArrow); // nothing while bypassed but a click
        page = makePage (c.simple);
        adv = dynamic_cast<AdvancedTab_4*> (page.get());
        expectBypassed ("built bypassed");
        rig->setPlain (rows().bypass, 0.0f);
        runMessageLoop (10);
        expectPlaying ("power on by the host");
        page->stylePicker.rightArrow.triggerClick();
        runMessageLoop (20);
        expectPlaying ("after an arrow click");
        rig->setPlain (rows().delayPingPong, 0.0f);
        runMessageLoop (10);
    }
}

// Threads: the audio thread processes while a host thread automates the type, the sync,
// the bypass, ping-pong and the reverb values (of both tabs on the main plug-in), and the
// pages come and go, arrows are clicked and the strips tick.
TEST_P (TimePageVariants, PagesComeAndGoWhileAnotherThreadAutomatesAndAudioRuns)
{
    std::vector<juce::AudioProcessorParameter*> automated;
    for (auto v : builds())
        for (const auto* row :
             {&rows().reverbType, &rows().delaySync, &rows().bypass, &rows().delayPingPong, &rows().reverbDecay,
              &rows().reverbDiffusion, &rows().reverbDamping, &rows().reverbRoomSize})
            automated.push_back (&rig->param (*row, v));
    {
        AudioAndAutomation threads (*rig->processor, fixture::randomly (automated),
                                    {256, false, 0.0, std::chrono::microseconds (0), std::chrono::microseconds (200)});
        for (int round = 0; round < fixture::churnRounds; ++round)
        {
            auto simple = makePage (round % 2 == 0);
            auto other = makePage (round % 2 != 0);
            simple->meterStrip().tick();
            if (round % 5 == 0)
            {
                simple->stylePicker.buttonClicked (&simple->stylePicker.rightArrow);
                render (*other);
            }
            runMessageLoop (1);
        }
        threads.finish();
        EXPECT_GT (threads.blocks.load(), 0);
    }
    runMessageLoop (20);
    for (auto v : builds())
        for (const auto* row :
             {&rows().reverbDecay, &rows().reverbDiffusion, &rows().reverbRoomSize, &rows().reverbDamping})
            EXPECT_TRUE (std::isfinite (plain (rig->param (*row, v)))) << row->id (v);
}

//==============================================================================
// Layout and names at the build's page width and a wider one; no control carries a tooltip.
TEST_P (TimePageVariants, LayoutTablesAndNames)
{
    using L = Gui::TimeLayout;
    for (const int width : {rig->pageBounds().getWidth(), 240})
    {
        auto simplePage = makePage (true);
        auto page = makePage (false);
        simplePage->setSize (width, simplePage->getHeight());
        page->setSize (width, page->getHeight());
        auto& s = dynamic_cast<SimpleTab_4&> (*simplePage);
        auto& a = advanced (*page);
        EXPECT_EQ (s.variant(), variant());
        EXPECT_EQ (a.variant(), variant());
        const std::vector<std::tuple<juce::Component*, juce::Rectangle<int>, const char*>> table{
            {&s.bypassButton, {12, 10, 20, 20}, "bypassButton"},
            {&s.getResetButton(), {width - 4 - 28, 11, 20, 16}, ""},
            {&s.stylePicker, {15, 45, 160, 110}, ""},
            {&s.meterSection, {14, 172, 160, 145}, ""},
            {&s.reverbSlider, {63, 315, 63, 70}, "REVERB"},
            {&s.delaySlider, {63, 385, 63, 70}, "DELAY"},
            {&s.rateSlider, {54, 468, 76, 24}, "Rate"},
            {&a.bypassButton, {12, 10, 20, 20}, "bypassButton"},
            {&a.getResetButton(), {width - 4 - 28, 11, 20, 16}, ""},
            {&a.stylePicker, {15, 45, 160, 110}, ""},
            {&a.meterSection, {22, 172, 144, 125}, ""},
            {&a.reverbSlider, {2, 170, 29, 90}, "Reverb"},
            {&a.delaySlider, {158, 170, 29, 90}, "Delay"},
            {&a.decaySlider, {30, 299, 50, 48}, "Decay"},
            {&a.roomSizeSlider, {30, 347, 50, 48}, "Room Size"},
            {&a.diffusionSlider, {30, 395, 50, 48}, "Diffussion"},
            {&a.dampingSlider, {30, 443, 50, 48}, "Damping"},
            {&a.feedbackSlider, {108, 299, 50, 48}, "Feedback"},
            {&a.rateSlider, {110, 358, 47, 41}, "Rate"},
            {&a.pingPongButton, {108, 395, 50, 48}, "Ping-Pong"},
            {&a.widthSlider, {108, 443, 50, 48}, "Width"},
        };
        for (const auto& [component, bounds, name] : table)
        {
            EXPECT_EQ (component->getBounds(), bounds) << name << " at width " << width;
            EXPECT_TRUE (component->isVisible()) << name;
            if (juce::String (name).isNotEmpty())
            {
                EXPECT_EQ (component->getName(), name);
            }
        }
        EXPECT_EQ (L::resetButton (width), s.getResetButton().getBounds());
        EXPECT_EQ (a.reverbSlider.getSliderStyle(), juce::Slider::LinearVertical);
        EXPECT_EQ (a.decaySlider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (s.reverbSlider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        // Decay's unit is in its value text only; the knob's readout is in percent.
        EXPECT_TRUE (a.decaySlider.getTextFromValue (2.0).endsWith (" Sec"));
        EXPECT_EQ (a.percentKnobLAF.caption (a.decaySlider, true).getLastCharacter(), '%');
        EXPECT_TRUE (a.dampingKnobLAF.caption (a.dampingSlider, true).endsWith ("Hz"));

        // The pages and their controls carry help texts only, no tooltips.
        for (auto* p : std::initializer_list<Gui::TimePageBase*>{&s, &a})
            for (auto* child : p->getChildren())
            {
                if (auto* tooltipped = dynamic_cast<juce::SettableTooltipClient*> (child))
                {
                    EXPECT_EQ (tooltipped->getTooltip(), "") << child->getName();
                }
            }
    }
}

TEST_P (TimePageVariants, HelpTexts)
{
    namespace H = Gui::TimePage::HelpText;
    auto simplePage = makePage (true);
    auto page = makePage (false);
    auto& a = advanced (*page);
    for (auto* p : {simplePage.get(), page.get()})
    {
        EXPECT_STREQ (H::bypass, "Enables or disables all processing.");
        EXPECT_EQ (p->bypassButton.getHelpText(), H::bypass);
        EXPECT_EQ (p->getResetButton().getHelpText(), "Returns all controls to their default values.");
        EXPECT_EQ (p->reverbSlider.getHelpText(), "Controls the amount of reverb effect.");
        EXPECT_EQ (p->delaySlider.getHelpText(), "Controls the amount of delay effect.");
        EXPECT_EQ (p->rateSlider.getHelpText(),
                   "Synchronizes delay time to the project tempo - choose between different time intervals.");
        EXPECT_EQ (p->meterStrip().reverbDuckSlider.getHelpText(),
                   "Reduces reverb level when input signal is present - helps prevent muddiness in busy passages.");
        EXPECT_EQ (p->meterStrip().delayDuckSlider.getHelpText(),
                   "Reduces delay level when input signal is present - helps maintain clarity of the original sound.");
    }
    EXPECT_EQ (a.decaySlider.getHelpText(), "Sets how long the reverb tail takes to fade out.");
    EXPECT_EQ (a.roomSizeSlider.getHelpText(), "Adjusts the size of the simulated space.");
    EXPECT_EQ (a.diffusionSlider.getHelpText(), "Determines how the reverb spreads through the simulated space.");
    EXPECT_EQ (a.dampingSlider.getHelpText(),
               "Controls how quickly high frequencies decay in the reverb tail, making it brighter or darker.");
    EXPECT_EQ (a.feedbackSlider.getHelpText(), "Sets how many times the delay repeats before fading out.");
    EXPECT_EQ (a.pingPongButton.getHelpText(),
               "Creates an alternating left-right delay pattern for a stereo bounce effect (Only on Stereo Tracks).");
    EXPECT_EQ (a.widthSlider.getHelpText(),
               "Adjusts how wide the delay spreads across the stereo field (Only on Stereo Tracks).");
}

//==============================================================================
// Pixels of both pages in both themes at 1x and 2x: the panel's gradient, the current
// carousel dot, a foot left unpainted, and the picker greyed out while bypassed.
TEST_P (TimePageVariants, PanelCarouselDotDisabledPickerAndAnUnpaintedFoot)
{
    for (const int type : {2, 3})
    {
        setPlain (rows().reverbType, (float) type);
        for (const bool simple : {true, false})
            for (const bool dark : {true, false})
            {
                SCOPED_TRACE (juce::String ("type ") + juce::String (type) + (simple ? " simple " : " advanced ") +
                              (dark ? "dark" : "light"));
                auto page = makePage (simple);
                page->setDarkUI (dark);
                const auto width = page->getWidth(), height = page->getHeight();
                for (const float scale : {1.0f, 2.0f})
                {
                    const auto image = render (*page, scale);
                    const auto at = [&] (int x, int y) { return argbAt (image, (int) (x * scale), (int) (y * scale)); };
                    for (const int y : {20, 300, 520})
                        EXPECT_TRUE (near (at (8, y), panelColourAt (y, height, dark), 2))
                            << "y " << y << " " << QOR_ARGB (at (8, y));
                    const auto dot = dotCentreOf (page->stylePicker, type, 7);
                    EXPECT_TRUE (near (at (dot.x, dot.y), 0xff3aa3ff, 2)) << QOR_ARGB (at (dot.x, dot.y));
                    for (const int y : {height - 24, height - 5, height - 1})
                        EXPECT_EQ (juce::Colour (at (width / 2, y)).getAlpha(), 0) << "the foot stays unpainted: " << y;
                }

                setPlain (rows().bypass, 1.0f);
                const auto image = render (*page);
                const auto inside = page->stylePicker.getBounds().getCentre();
                EXPECT_TRUE (near (argbAt (image, inside.x, inside.y), SlidingImagePanel::disabledFillArgb, 2))
                    << QOR_ARGB (argbAt (image, inside.x, inside.y));
                setPlain (rows().bypass, 0.0f);
            }
    }
}

//==============================================================================
// The rate readout names the note value of each of the twelve indices.
TEST (TimeRateReadout, NamesTheNoteValueOfEachIndex)
{
    const char* texts[] = {"1/2", "1/2d", "1/2t", "1/4",  "1/4d",  "1/4t",
                           "1/8", "1/8d", "1/8t", "1/16", "1/16d", "1/16t"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (Gui::DelayRateSliderLAF::valueText ((double) i), texts[i]) << i;
}

//==============================================================================
// Shadows: a pure function of the value, drawn by the shared helper, following at once.
TEST (TimePageShadows, TopEdgeRunsFrom215To149KeepingTheSize)
{
    using L = Gui::TimeLayout::Advanced;
    struct Case
    {
        double proportion;
        int top;
    };
    for (const auto c : {Case{0.0, 215}, Case{1.0, 149}, Case{0.5, 182}, Case{0.25, 198}})
        for (const auto area : {L::reverbShadow(), L::delayShadow()})
        {
            const auto moved = L::shadowAt (area, c.proportion);
            EXPECT_EQ (moved, area.withY (c.top)) << c.proportion;

            // The helper that draws it agrees.
            juce::Slider slider;
            slider.setRange (0.0, 100.0);
            slider.setValue (c.proportion * 100.0, juce::dontSendNotification);
            juce::Image canvas (juce::Image::ARGB, 200, 300, true);
            juce::Graphics g (canvas);
            juce::Image none;
            auto drawn = area;
            Utility::drawVerticalSliderShadows (g, drawn, none, slider, L::shadowTopInset, L::shadowBottomInset);
            EXPECT_EQ (drawn, moved) << c.proportion;
        }
}

//==============================================================================
// What only the main plug-in's tabs show.
class TimePages : public MainTabPages<Gui::TimePageBase, SimpleTab_4, AdvancedTab_4>
{
protected:
    void SetUp() override { ASSERT_TRUE (moduletest::prepare (*processor, 48000.0, 256, 2)); }
};

TEST_F (TimePages, MovingAVerticalSliderMovesItsShadowAtOnce)
{
    auto page = makePage (false, Variant::main);
    auto& adv = advanced (*page);
    const auto columnDiffers = [] (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> column)
    {
        int differing = 0;
        for (int y = column.getY(); y < column.getBottom(); ++y)
            for (int x = column.getX(); x < column.getRight(); ++x)
                differing += argbAt (a, x, y) != argbAt (b, x, y) ? 1 : 0;
        return differing;
    };
    // The page's own drawing, without its children (the thumbs).
    const auto ownDrawing = [&]
    {
        juce::Image image (juce::Image::ARGB, pageWidth, pageHeight, true);
        juce::Graphics g (image);
        adv.paint (g);
        return image;
    };
    for (auto* slider : {&adv.reverbSlider, &adv.delaySlider})
    {
        slider->setValue (slider->getMinimum(), juce::sendNotificationSync);
        const auto low = ownDrawing();
        slider->setValue (slider->getMaximum(), juce::sendNotificationSync);
        const auto high = ownDrawing();
        const auto base = slider == &adv.reverbSlider ? Gui::TimeLayout::Advanced::reverbShadow()
                                                      : Gui::TimeLayout::Advanced::delayShadow();
        // Where the shadow sits at the top of the travel, and where at the bottom.
        EXPECT_GT (columnDiffers (low, high, Gui::TimeLayout::Advanced::shadowAt (base, 1.0)), 20) << slider->getName();
        EXPECT_GT (columnDiffers (low, high, Gui::TimeLayout::Advanced::shadowAt (base, 0.0)), 20) << slider->getName();
        // The other column stays as it was.
        const auto other = slider == &adv.reverbSlider ? Gui::TimeLayout::Advanced::delayShadow()
                                                       : Gui::TimeLayout::Advanced::reverbShadow();
        EXPECT_EQ (columnDiffers (low, high, other.withHeight (150)), 0) << slider->getName();
    }
}

//==============================================================================
// End to end: the live advanced page in a real window on a private display; xdotool
// clicks Ping-Pong, then drags Width (enabled only once Ping-Pong is on), and the state
// the processor saves when the window goes holds both. Registered to run alone.
TEST (TimeEndToEnd, PingPongClickedAndWidthDraggedAreSaved)
{
    if (const auto why = LiveWindowSession::whyNot(); why.isNotEmpty())
        GTEST_SKIP() << why;

    LiveWindowSession session ("time-pingpong-width");
    // Ping-Pong spans page x 108..158, y 395..443; Width sits below it at y 443..491. The
    // preview window puts the page 1 px right and 27 px down (its border and title bar).
    // The drag goes 50 px right and 50 px up from Width's centre: a fifth of its range.
    ASSERT_TRUE (session.run ("wait 1\nshot before\nclick 134 446\nwait 0.5\nshot clicked\n"
                              "drag 134 494 184 444 5\nwait 0.5\nshot dragged\nwait 14\n",
                              "page-time-advanced-live", 12))
        << session.command;
    EXPECT_TRUE (session.folder.getChildFile ("dragged.png").existsAsFile());
    WholeProcessor<QORBasePluginAudioProcessor> restored;
    ASSERT_TRUE (session.restoreInto (restored));
    EXPECT_GE (restored.apvts.getParameter ("delayPingPongParam")->getValue(), 0.5f) << "Ping-Pong clicked on";
    EXPECT_GT (plain (*restored.apvts.getParameter ("delayStereoWidthParam")), 10.0f) << "Width dragged up";
    EXPECT_EQ (restored.apvts.getParameter ("extraTimeDelayPingPong")->getValue(), 0.0f);
}
