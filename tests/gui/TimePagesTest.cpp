// The time pages on a real main processor: the bindings of both builds, the rate knob
// bound by its attachment only, the reverb values loaded after a picker click in its own
// undo step and never otherwise, the enabling rules (bypass, mono track, ping-pong), the
// shadows, layout, help texts, pixels, and pages coming and going while the host
// automates and audio runs.
#include "GuiTestSupport.h"
#include "MainEditorFixture.h"
#include "PageTestSupport.h"

#include "gui/laf/DelayRateSliderLAF.h"
#include "gui/laf/SliderShadows.h"
#include "gui/pages/ModulePages.h"
#include "gui/pages/time/AdvancedTab_4.h"
#include "gui/pages/time/SimpleTab_4.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>

using namespace GuiTests;
using Params::Variant;

namespace
{

const auto& rows()
{
    return Params::sets.time;
}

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

AdvancedTab_4& advanced (Gui::TimePageBase& p)
{
    return dynamic_cast<AdvancedTab_4&> (p);
}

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
} // namespace

//==============================================================================
class TimePages : public MainTabPages<Gui::TimePageBase, SimpleTab_4, AdvancedTab_4>
{
protected:
    void SetUp() override { useLayout (2); }

    void useLayout (int outputs)
    {
        juce::AudioProcessor::BusesLayout layout;
        const auto set = outputs == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        ASSERT_TRUE (processor->setBusesLayout (layout));
        processor->setRateAndBufferSizeDetails (48000.0, 256);
        processor->prepareToPlay (48000.0, 256);
    }

    /** Every parameter of the tree by ID, as plain values. */
    std::map<juce::String, float> everyValue() const
    {
        std::map<juce::String, float> values;
        for (auto* p : processor->getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                values[ranged->getParameterID()] = plain (*ranged);
        return values;
    }
    static juce::StringArray changedBetween (const std::map<juce::String, float>& a,
                                             const std::map<juce::String, float>& b)
    {
        juce::StringArray changed;
        for (const auto& [id, value] : a)
            if (b.at (id) != value)
                changed.add (id);
        return changed;
    }

    /** The four values the reverb applied, in the order decay, diffusion, damping, room. */
    std::array<float, 4> applied (Variant v) const
    {
        const auto values = context->telemetry().of (v).time->appliedReverbValues();
        return {values.decay, values.diffusion, values.damping, values.roomSize};
    }
    std::array<float, 4> reverbParameters (Variant v) const
    {
        return {valueOf (rows().reverbDecay, v), valueOf (rows().reverbDiffusion, v), valueOf (rows().reverbDamping, v),
                valueOf (rows().reverbRoomSize, v)};
    }
    void setReverbParameters (Variant v, std::array<float, 4> values)
    {
        setPlain (rows().reverbDecay, v, values[0]);
        setPlain (rows().reverbDiffusion, v, values[1]);
        setPlain (rows().reverbDamping, v, values[2]);
        setPlain (rows().reverbRoomSize, v, values[3]);
    }
    void startHistoryHere()
    {
        processor->apvts.copyState();
        context->undoManager().clearUndoHistory();
    }
};

//==============================================================================
// Bindings: a host change moves only its own control, each control writes only its ID,
// in both builds; the extra page leaves the main chain alone and the reverse.
TEST_F (TimePages, EachControlFollowsAndWritesOnlyItsOwnParameter)
{
    for (const bool simple : {true, false})
        for (const auto v : {Variant::main, Variant::extra})
        {
            auto page = makePage (simple, v);
            const auto controls = boundControls();
            for (const auto& control : controls)
            {
                if (simple && ! control.onSimplePage)
                    continue;
                SCOPED_TRACE (juce::String (simple ? "simple " : "advanced ") +
                              (v == Variant::main ? "main " : "extra ") + control.name);
                // The host: only this control moves.
                std::vector<double> before;
                for (const auto& other : controls)
                    before.push_back (simple && ! other.onSimplePage ? 0.0 : other.read (*page));
                auto& p = param (*control.row, v);
                const float target = p.getValue() < 0.5f ? 1.0f : 0.0f;
                p.setValueNotifyingHost (target);
                runMessageLoop (5);
                for (size_t i = 0; i < controls.size(); ++i)
                {
                    if (simple && ! controls[i].onSimplePage)
                        continue;
                    const bool moved = controls[i].read (*page) != before[i];
                    EXPECT_EQ (moved, &controls[i] == &control) << controls[i].name;
                }

                // The user: only this ID is written (the picker adds its type's values).
                const auto valuesBefore = everyValue();
                control.move (*page);
                runMessageLoop (5);
                auto changed = changedBetween (valuesBefore, everyValue());
                if (control.row == &rows().reverbType)
                    for (const auto* loaded :
                         {&rows().reverbDecay, &rows().reverbDiffusion, &rows().reverbDamping, &rows().reverbRoomSize})
                        changed.removeString (loaded->id (v));
                EXPECT_EQ (changed.joinIntoString (","), control.row->id (v));
                p.setValueNotifyingHost (p.getDefaultValue());
                runMessageLoop (5);
            }
        }
}

//==============================================================================
// The rate knob: bound by its attachment alone, so a change from a host thread reaches it
// through the message loop, never on the host's thread.
//==============================================================================
// Reverb values: a type chosen with a page's picker loads its values into the four knobs'
// parameters, in the picker's undo step; nothing else writes them.
TEST_F (TimePages, APickerClickLoadsTheTypesValuesInOneUndoStep)
{
    for (const bool simple : {true, false})
        for (const auto v : {Variant::main, Variant::extra})
        {
            SCOPED_TRACE (juce::String (simple ? "simple " : "advanced ") + (v == Variant::main ? "main" : "extra"));
            setPlain (rows().reverbType, v, 0.0f); // Room
            const std::array<float, 4> before{3.3f, 33.0f, 4321.0f, 22.0f};
            setReverbParameters (v, before);
            handlePostedMessages();
            auto page = makePage (simple, v);
            startHistoryHere();

            page->stylePicker.rightArrow.triggerClick();
            runMessageLoop (20);
            EXPECT_EQ (valueOf (rows().reverbType, v), 1.0f) << "Hall";
            const auto hall = QORReverb::typeSettings[1];
            const auto now = reverbParameters (v);
            const auto engine = applied (v);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR (now[i], engine[i], std::abs (engine[i]) * 1.0e-4f + 1.0e-3f) << i;
            EXPECT_NEAR (now[0], hall.decaySeconds, 1.0e-3f);
            EXPECT_NEAR (now[2], hall.dampingHz, 0.5f);
            if (! simple)
                EXPECT_NEAR (advanced (*page).decaySlider.getValue(), hall.decaySeconds, 1.0e-3f);

            processor->apvts.copyState();
            ASSERT_TRUE (context->undoManager().canUndo());
            context->undoManager().undo();
            EXPECT_FALSE (context->undoManager().canUndo()) << "the click was one step";
            EXPECT_EQ (valueOf (rows().reverbType, v), 0.0f);
            const auto restored = reverbParameters (v);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR (restored[i], before[i], before[i] * 1.0e-4f) << i;
            // The reverb runs what its parameters show again.
            const auto engineAfter = applied (v);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_NEAR (engineAfter[i], before[i], before[i] * 1.0e-4f) << i;
        }
}

TEST_F (TimePages, TypeBypassAndPingPongChangesFromElsewhereWriteNoReverbValue)
{
    for (const bool simple : {true, false})
        for (const auto v : {Variant::main, Variant::extra})
        {
            SCOPED_TRACE (juce::String (simple ? "simple " : "advanced ") + (v == Variant::main ? "main" : "extra"));
            const std::array<float, 4> mine{3.3f, 33.0f, 4321.0f, 22.0f};
            setReverbParameters (v, mine);
            auto page = makePage (simple, v);
            std::thread host (
                [&]
                {
                    setPlain (rows().delayPingPong, v, 1.0f);
                    setPlain (rows().bypass, v, 1.0f);
                });
            host.join();
            runMessageLoop (20);
            setPlain (rows().bypass, v, 0.0f);        // from the message thread as well
            setPlain (rows().delayPingPong, v, 0.0f); // (an undo or a preset)
            setPlain (rows().reverbType, v, 4.0f);    // the host picks a type: its call
            runMessageLoop (20);
            const auto now = reverbParameters (v);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_EQ (now[i], mine[i]) << i;
            setPlain (rows().reverbType, v,
                      param (rows().reverbType, v).convertFrom0to1 (param (rows().reverbType, v).getDefaultValue()));
        }
}

TEST_F (TimePages, ResetWithThePowerOffReturnsAllFourteenToTheirDefaults)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the confirmation is a window: needs a display";
    for (const bool simple : {true, false})
    {
        const auto v = simple ? Variant::main : Variant::extra;
        auto page = makePage (simple, v);
        const auto list = Gui::ModulePageFrame::resetListOf (Params::ModuleKind::time, v, processor->apvts);
        ASSERT_EQ (list.size(), 14);
        for (auto* p : list)
            p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 1.0f : 0.0f);
        setPlain (rows().bypass, v, 1.0f);
        runMessageLoop (10);

        page->getResetButton().onClick();
        runMessageLoop (20);
        auto* window = page->resetDialog();
        ASSERT_NE (window, nullptr);
        auto* yes = dialogButton (*window, "Yes");
        ASSERT_NE (yes, nullptr);
        yes->triggerClick();
        runMessageLoop (100);
        for (auto* p : list)
            EXPECT_EQ (p->getValue(), p->getDefaultValue()) << p->getParameterID();
        EXPECT_TRUE (page->reverbSlider.isEnabled()) << "the power came back on with the reset";
    }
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
TEST_F (TimePages, LayoutTablesAndNames)
{
    using L = Gui::TimeLayout;
    for (const int width : {188, 240})
    {
        auto simplePage = makePage (true, Variant::extra);
        auto page = makePage (false, Variant::extra);
        simplePage->setSize (width, pageHeight);
        page->setSize (width, pageHeight);
        auto& s = dynamic_cast<SimpleTab_4&> (*simplePage);
        auto& a = advanced (*page);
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
            if (juce::String (name).isNotEmpty())
                EXPECT_EQ (component->getName(), name);
        }
        EXPECT_EQ (L::resetButton (width), s.getResetButton().getBounds());
        EXPECT_EQ (a.reverbSlider.getSliderStyle(), juce::Slider::LinearVertical);
        EXPECT_EQ (a.decaySlider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (s.reverbSlider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        // Decay's unit is in its value text only; the knob's readout is in percent.
        EXPECT_TRUE (a.decaySlider.getTextFromValue (2.0).endsWith (" Sec"));
        EXPECT_EQ (a.percentKnobLAF.caption (a.decaySlider, true).getLastCharacter(), '%');
        EXPECT_TRUE (a.dampingKnobLAF.caption (a.dampingSlider, true).endsWith ("Hz"));
    }
}

TEST_F (TimePages, HelpTexts)
{
    namespace H = Gui::TimePage::HelpText;
    auto simplePage = makePage (true, Variant::main);
    auto page = makePage (false, Variant::main);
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

TEST_F (TimePages, PickerWrapsFromHugeToRoomAndTheHostSeesIt)
{
    setPlain (rows().reverbType, Variant::main, 6.0f);
    auto page = makePage (true, Variant::main);
    EXPECT_EQ (page->stylePicker.getChoiceNames().back(), "Huge");
    HostWatch watch (*processor);
    page->stylePicker.buttonClicked (&page->stylePicker.rightArrow);
    EXPECT_EQ (valueOf (rows().reverbType, Variant::main), 0.0f);
    EXPECT_EQ (page->stylePicker.getChoiceNames().front(), "Room");
    EXPECT_GE (watch.of (param (rows().reverbType, Variant::main)), 1);
}

//==============================================================================
// Pixels of the page's own drawing.
TEST_F (TimePages, PanelGradientBothThemesAndAnUnpaintedFoot)
{
    for (const bool simple : {true, false})
        for (const bool dark : {true, false})
        {
            auto page = makePage (simple, Variant::main);
            page->setDarkUI (dark);
            const auto image = render (*page);
            const auto top = juce::Colour (dark ? 0xff454a52 : 0xfff0f6ff);
            const auto bottom = juce::Colour (dark ? 0xff1d2126 : 0xffccd5e0);
            const float d = (float) (pageHeight - 25);
            for (const int y : {20, 520})
            {
                const auto expected = top.interpolatedWith (bottom, (float) y / d).getARGB();
                EXPECT_TRUE (near (argbAt (image, 8, y), expected, 3))
                    << (dark ? "dark" : "light") << " y " << y << " " << QOR_ARGB (argbAt (image, 8, y));
            }
            for (const int y : {pageHeight - 24, pageHeight - 1})
                EXPECT_EQ (juce::Colour (argbAt (image, pageWidth / 2, y)).getAlpha(), 0) << y;
        }
}

TEST_F (TimePages, PickerDotAndDisabledPicker)
{
    setPlain (rows().reverbType, Variant::main, 2.0f);
    for (const bool simple : {true, false})
    {
        auto page = makePage (simple, Variant::main);
        page->setDarkUI (false);
        const auto picker = page->stylePicker.getBounds();
        const auto dot = SlidingImagePanel::dotBounds (2, 7, picker.getWidth(), picker.getHeight())
                             .translated ((float) picker.getX(), (float) picker.getY())
                             .getCentre()
                             .roundToInt();
        auto image = render (*page);
        EXPECT_TRUE (near (argbAt (image, dot.x, dot.y), 0xff3aa3ff, 3)) << QOR_ARGB (argbAt (image, dot.x, dot.y));

        setPlain (rows().bypass, Variant::main, 1.0f);
        image = render (*page);
        const auto inside = picker.getCentre();
        EXPECT_TRUE (near (argbAt (image, inside.x, inside.y), 0xff1f2229, 2))
            << QOR_ARGB (argbAt (image, inside.x, inside.y));
        setPlain (rows().bypass, Variant::main, 0.0f);
    }
}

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
    /** Every parameter of the processor by ID, as plain values. */
    std::map<juce::String, float> everyValue() const
    {
        std::map<juce::String, float> values;
        for (auto* p : rig->processor->getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                values[ranged->getParameterID()] = plain (*ranged);
        return values;
    }
};

INSTANTIATE_TEST_SUITE_P (Builds, TimePageVariants, ::testing::ValuesIn (allVariants()), variantName);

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
        EXPECT_EQ (knob.getMinimum(), 0.0);
        EXPECT_EQ (knob.getMaximum(), 11.0);
        EXPECT_EQ (knob.getInterval(), 1.0);
        const auto before = (double) choice.getIndex();
        EXPECT_EQ (before, 6.0);
        EXPECT_EQ (knob.getValue(), before);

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
        for (int round = 0; round < 100; ++round)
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
    QORBasePluginAudioProcessor restored;
    ASSERT_TRUE (session.restoreInto (restored));
    EXPECT_GE (restored.apvts.getParameter ("delayPingPongParam")->getValue(), 0.5f) << "Ping-Pong clicked on";
    EXPECT_GT (plain (*restored.apvts.getParameter ("delayStereoWidthParam")), 10.0f) << "Width dragged up";
    EXPECT_EQ (restored.apvts.getParameter ("extraTimeDelayPingPong")->getValue(), 0.0f);
}
