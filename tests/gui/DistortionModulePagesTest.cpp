// The distortion pages as the Distortion Module plug-in builds them: on the module's own
// processor and IDs, at the module editor's page size. The Link rule from the host, from
// another thread and from a real drag, with the page never painted; renders that write
// nothing; layout; readouts while a knob is held; bypass; the picker's undo step; Reset;
// help texts and no tooltips; pixels; pages coming and going while audio runs.
#include "GuiTestSupport.h"
#include "DistortionPageTestSupport.h"
#include "ParameterWatch.h"

#include "gui/laf/FigmaSliderWhiteMediumLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallLAF.h"
#include "gui/laf/FirgmaSliderWhiteLargeLAF.h"
#include "gui/laf/PointerState.h"
#include "gui/pages/ModulePages.h"
#include "gui/pages/distortion/AdvancedTab_3.h"
#include "gui/pages/distortion/SimpleTab_3.h"
#include "modules/distortion/PluginProcessor.h"
#include "tools/snapshot/Snapshot.h"

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace GuiTests;
using Params::Variant;

namespace
{
/** The page area the module editor gives its pages. */
constexpr int pageWidth = 190;
constexpr int pageHeight = 574;
constexpr auto module = Variant::module;
/** Away from where the other display tests open theirs, which run alongside. */
const juce::Point<int> windowPosition{1000, 150};

const auto& rows()
{
    return Params::sets.distortion;
}

/** A page that counts its paints. */
template <typename Page>
struct Counted : Page
{
    Counted (Gui::EditorContext& c)
        : Page (c, module)
    {
    }
    void paint (juce::Graphics& g) override
    {
        ++paints;
        Page::paint (g);
    }
    int paints = 0;
};

/** What the knob's style writes under it now, held or not (the text its paint draws). */
juce::String captionOf (juce::Slider& knob)
{
    const bool held = Gui::PointerState::of (knob).buttonDown;
    auto& style = knob.getLookAndFeel();
    if (auto* large = dynamic_cast<Gui::FirgmaSliderWhiteLargeLAF*> (&style))
        return large->caption (knob, held);
    if (auto* medium = dynamic_cast<Gui::FigmaSliderWhiteMediumLAF*> (&style))
        return medium->caption (knob, held);
    if (auto* small = dynamic_cast<Gui::FigmaSliderWhiteSmallLAF*> (&style))
        return small->caption (knob, held);
    return "<unknown style>";
}
} // namespace

//==============================================================================
class DistortionModulePages : public ::testing::Test
{
protected:
    juce::RangedAudioParameter& param (const Params::ParameterRow& row) const
    {
        auto* p = context.parameter (row, module);
        jassert (p != nullptr);
        return *p;
    }
    void setPlain (const Params::ParameterRow& row, float value)
    {
        auto& p = param (row);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }
    float valueOf (const Params::ParameterRow& row) const { return plain (param (row)); }

    std::unique_ptr<Gui::DistortionPageBase> makePage (bool simple)
    {
        auto built = Gui::makeModulePage (Params::ModuleKind::distortion, simple, context, module);
        std::unique_ptr<Gui::DistortionPageBase> page (dynamic_cast<Gui::DistortionPageBase*> (built.release()));
        page->setSize (pageWidth, pageHeight);
        return page;
    }

    /** A page in a real window of its own, optionally behind a curtain. */
    struct Shown : DistortionPageTests::ShownPage
    {
        Shown (std::unique_ptr<Gui::DistortionPageBase> p, bool curtained = false)
            : DistortionPageTests::ShownPage (std::move (p), windowPosition, true, curtained)
        {
        }
    };

    DistortionModule::AudioPluginAudioProcessor processor;
    Gui::EditorContext context{processor.createEditorContext()};
};

/** Tests that put a page in a window and press it through the peer run alone on the
    display (ctest gui_distortion_module_pages_live). */
class DistortionModulePagesLive : public DistortionModulePages
{
protected:
    void SetUp() override
    {
        if (const auto why = whyNoSerialDisplay(); ! why.empty())
            GTEST_SKIP() << why;
    }
};

//==============================================================================
// The Link rule. Each case: Link, drive and output before, the new drive, the output
// after; the new drive comes from the host, from another thread, or from a real drag of
// the page's DRIVE knob. The page shows behind a curtain, so it is never painted.
struct LinkCase
{
    bool link;
    float driveBefore, outputBefore, driveAfter, outputAfter;
};

enum class Source
{
    host,
    otherThread,
    mouseDrag
};

class DistortionModuleLinkLive : public DistortionModulePagesLive,
                                 public ::testing::WithParamInterface<std::tuple<LinkCase, bool, Source>>
{
protected:
    std::unique_ptr<Gui::DistortionPageBase> makeCounted (bool simple)
    {
        std::unique_ptr<Gui::DistortionPageBase> page;
        if (simple)
            page = std::make_unique<Counted<SimpleTab_3>> (context);
        else
            page = std::make_unique<Counted<AdvancedTab_3>> (context);
        page->setSize (pageWidth, pageHeight);
        return page;
    }

    static int paintsOf (Gui::DistortionPageBase& page)
    {
        if (auto* s = dynamic_cast<Counted<SimpleTab_3>*> (&page))
            return s->paints;
        return dynamic_cast<Counted<AdvancedTab_3>&> (page).paints;
    }

    static juce::Slider& driveOf (Gui::DistortionPageBase& page)
    {
        if (auto* s = dynamic_cast<SimpleTab_3*> (&page))
            return s->driveSlider;
        return dynamic_cast<AdvancedTab_3&> (page).driveSlider;
    }
};

TEST_P (DistortionModuleLinkLive, TheOutputFollowsTheDriveWithoutAnyPaint)
{
    const auto [c, simple, source] = GetParam();

    setPlain (rows().link, c.link ? 1.0f : 0.0f);
    setPlain (rows().drive, c.driveBefore);
    setPlain (rows().output, c.outputBefore);

    Shown shown (makeCounted (simple), true);
    ASSERT_TRUE (shown.page->isShowing());
    runMessageLoop (20);
    EXPECT_FLOAT_EQ (valueOf (rows().output), c.outputBefore) << "showing an output already in line moves nothing";

    HostWatch host (processor);
    switch (source)
    {
    case Source::host:
        setPlain (rows().drive, c.driveAfter);
        break;
    case Source::otherThread:
    {
        std::thread automation ([&] { setPlain (rows().drive, c.driveAfter); });
        automation.join();
        waitFor ([&] { return std::abs (valueOf (rows().output) - c.outputAfter) < 1.0e-3f; });
        break;
    }
    case Source::mouseDrag:
    {
        // 500 px over the whole 0..24 dB; right and up both turn it up.
        const float pixels = (c.driveAfter - c.driveBefore) / 24.0f * 500.0f;
        const auto start = shown.centreOf (driveOf (*shown.page));
        shown.desktop->press (start);
        for (int step = 1; step <= 10; ++step)
        {
            const float d = pixels * (float) step / 20.0f;
            shown.desktop->dragTo (start + juce::Point<float> (d, -d));
        }
        shown.desktop->release (start + juce::Point<float> (pixels / 2.0f, -pixels / 2.0f));
        break;
    }
    }

    EXPECT_NEAR (valueOf (rows().drive), c.driveAfter, 1.0e-3f);
    EXPECT_NEAR (valueOf (rows().output), c.outputAfter, 1.0e-3f);
    const auto outputId = rows().output.id (module);
    // The output's one change is written once, and the host is told of it again once the
    // call that brought the drive has returned (a wrapper passes on nothing written inside
    // it); a drag may move it in steps.
    handlePostedMessages();
    const int notifications = host.of (outputId);
    if (c.outputAfter == c.outputBefore)
        EXPECT_EQ (notifications, 0) << "an output left alone sends nothing";
    else
        EXPECT_TRUE (source == Source::mouseDrag ? notifications >= 2 : notifications == 2) << notifications;
    if (auto* advanced = dynamic_cast<AdvancedTab_3*> (shown.page.get()))
    {
        EXPECT_NEAR (advanced->outputSlider.getValue(), c.outputAfter, 1.0e-3);
    }

    runMessageLoop (20);
    EXPECT_EQ (paintsOf (*shown.page), 0) << "the rule runs without a paint";
}

INSTANTIATE_TEST_SUITE_P (
    Table, DistortionModuleLinkLive,
    ::testing::Combine (::testing::Values (LinkCase{true, 0.0f, 0.0f, 12.0f, -12.0f},
                                           LinkCase{true, 12.0f, -12.0f, 9.0f, -9.0f},
                                           LinkCase{true, 3.0f, -3.0f, 24.0f, -24.0f},
                                           LinkCase{false, 0.0f, 5.0f, 12.0f, 5.0f}),
                        ::testing::Bool(), ::testing::Values (Source::host, Source::otherThread, Source::mouseDrag)));

TEST_F (DistortionModulePagesLive, SwitchingLinkOffByAClickKeepsTheLinkedOutput)
{
    Shown shown (makePage (false));
    auto& page = dynamic_cast<AdvancedTab_3&> (*shown.page);
    ASSERT_TRUE (page.autoGainButton.getToggleState()) << "Link is on in a new module";

    setPlain (rows().drive, 24.0f);
    ASSERT_FLOAT_EQ (valueOf (rows().output), -24.0f);
    handlePostedMessages(); // the host is told of that output before the watch starts

    HostWatch host (processor);
    shown.desktop->click (shown.centreOf (page.autoGainButton));
    ASSERT_TRUE (waitFor ([&] { return ! page.autoGainButton.getToggleState(); }));
    EXPECT_LT (param (rows().link).getValue(), 0.5f);
    EXPECT_FLOAT_EQ (valueOf (rows().output), -24.0f);
    setPlain (rows().drive, 6.0f);
    runMessageLoop (20);
    EXPECT_FLOAT_EQ (valueOf (rows().output), -24.0f) << "Link off leaves the output alone";
    EXPECT_EQ (host.of (rows().output.id (module)), 0);
}

TEST_F (DistortionModulePagesLive, EqualValuesSendNothingAndAClosedEditorWritesNothing)
{
    const auto outputId = rows().output.id (module);

    // No editor: the host moves the drive with Link on; nothing follows.
    setPlain (rows().link, 1.0f);
    HostWatch host (processor);
    setPlain (rows().drive, 12.0f);
    std::thread automation ([&] { setPlain (rows().drive, 10.0f); });
    automation.join();
    runMessageLoop (30);
    EXPECT_FLOAT_EQ (valueOf (rows().output), 0.0f);
    EXPECT_EQ (host.of (outputId), 0);

    // Pages built (an editor being opened) write nothing until they show.
    auto simple = makePage (true);
    auto advanced = makePage (false);
    runMessageLoop (20);
    EXPECT_EQ (host.of (outputId), 0) << "building a page writes nothing";
    simple.reset();
    advanced.reset();

    // Shown: brought in line once (written, and the host told of it once more afterwards).
    Shown shown (makePage (false));
    EXPECT_FLOAT_EQ (valueOf (rows().output), -10.0f);
    handlePostedMessages();
    EXPECT_EQ (host.of (outputId), 2);

    // The same drive again, Link on again, the page shown again: nothing more is sent.
    setPlain (rows().drive, 10.0f);
    setPlain (rows().link, 1.0f);
    shown.page->setVisible (false);
    shown.page->setVisible (true);
    runMessageLoop (30);
    handlePostedMessages();
    EXPECT_EQ (host.of (outputId), 2);
}

TEST_F (DistortionModulePages, TwentyOffscreenRendersOfBothPagesWriteNoParameter)
{
    setPlain (rows().link, 1.0f);
    setPlain (rows().drive, 12.0f);
    setPlain (rows().output, 3.0f); // out of line, as after automation with the editor closed

    HostWatch host (processor);
    auto simple = makePage (true);
    auto advanced = makePage (false);
    int driveMoves = 0;
    for (int round = 0; round < 20; ++round)
    {
        render (*simple);
        render (*advanced, round % 2 == 0 ? 1.0f : 2.0f);
        setPlain (rows().drive, (float) (round % 25));
        ++driveMoves;
        runMessageLoop (2);
    }
    EXPECT_EQ (host.of (rows().drive.id (module)), driveMoves);
    EXPECT_EQ (host.total(), driveMoves) << "the renders wrote a parameter";
    EXPECT_FLOAT_EQ (valueOf (rows().output), 3.0f);
}

//==============================================================================
TEST_F (DistortionModulePages, LayoutAtTheModulePageSize)
{
    auto simpleBuilt = makePage (true);
    auto& simple = dynamic_cast<SimpleTab_3&> (*simpleBuilt);
    EXPECT_EQ (simple.driveSlider.getBounds(), juce::Rectangle<int> (29, 257, 132, 132));
    EXPECT_EQ (simple.getResetButton().getBounds(), juce::Rectangle<int> (158, 11, 20, 16));
    EXPECT_EQ (simple.stylePicker.getBounds(), juce::Rectangle<int> (15, 45, 160, 110));
    EXPECT_EQ (simple.bypassButton.getBounds(), juce::Rectangle<int> (12, 10, 20, 20));
    for (const int width : {57, 20, 0})
    {
        simple.setSize (width, pageHeight);
        EXPECT_EQ (simple.driveSlider.getBounds(), juce::Rectangle<int> (29, 257, 0, 0)) << width;
    }
    simple.setSize (58, pageHeight);
    EXPECT_EQ (simple.driveSlider.getBounds(), juce::Rectangle<int> (29, 257, 0, 0));
    simple.setSize (59, pageHeight);
    EXPECT_EQ (simple.driveSlider.getBounds(), juce::Rectangle<int> (29, 257, 1, 1));

    auto advancedBuilt = makePage (false);
    auto& advanced = dynamic_cast<AdvancedTab_3&> (*advancedBuilt);
    const std::pair<juce::Component*, juce::Rectangle<int>> cases[] = {
        {&advanced.driveSlider, {11, 180, 80, 113}}, {&advanced.outputSlider, {97, 180, 80, 113}},
        {&advanced.biasSlider, {23, 327, 63, 74}},   {&advanced.toneSlider, {101, 327, 63, 74}},
        {&advanced.mixSlider, {63, 392, 63, 74}},    {&advanced.autoGainButton, {88, 297, 14, 14}},
        {&advanced.bypassButton, {12, 10, 20, 20}},  {&advanced.getResetButton(), {158, 11, 20, 16}},
        {&advanced.stylePicker, {15, 45, 160, 110}}};
    for (const auto& [control, bounds] : cases)
        EXPECT_EQ (control->getBounds(), bounds) << control->getName();
    ASSERT_NE (advanced.makeupLineLeft, nullptr);
    ASSERT_NE (advanced.makeupLineRight, nullptr);
    const auto placed = [] (juce::Drawable& d) { return d.getDrawableBounds().transformedBy (d.getTransform()); };
    EXPECT_EQ (placed (*advanced.makeupLineLeft).toNearestInt(), juce::Rectangle<int> (56, 295, 26, 10));
    EXPECT_EQ (placed (*advanced.makeupLineRight).toNearestInt(), juce::Rectangle<int> (105, 295, 26, 10));

    // The knob styles: large on the simple page, medium for DRIVE and OUTPUT, small below.
    EXPECT_NE (dynamic_cast<Gui::FirgmaSliderWhiteLargeLAF*> (&simple.driveSlider.getLookAndFeel()), nullptr);
    for (auto* knob : {&advanced.driveSlider, &advanced.outputSlider})
        EXPECT_NE (dynamic_cast<Gui::FigmaSliderWhiteMediumLAF*> (&knob->getLookAndFeel()), nullptr);
    for (auto* knob : {&advanced.biasSlider, &advanced.toneSlider, &advanced.mixSlider})
        EXPECT_NE (dynamic_cast<Gui::FigmaSliderWhiteSmallLAF*> (&knob->getLookAndFeel()), nullptr);
}

//==============================================================================
// What a knob reads while the button is held on it, pressed through the window's peer.
struct ReadoutCase
{
    bool simple;
    const char* knob;
    const Params::ParameterRow* row;
    float value;
    const char* held;
};

TEST_F (DistortionModulePagesLive, KnobsReadTheirValueWhileHeld)
{
    const ReadoutCase cases[] = {
        {true, "DRIVE", &rows().drive, 12.0f, "50%"}, {false, "DRIVE", &rows().drive, 12.0f, "50%"},
        {false, "TONE", &rows().tone, 0.0f, "0dB"},   {false, "TONE", &rows().tone, 1.7f, "1dB"},
        {false, "MIX", &rows().mix, 1.0f, "100%"},    {false, "BIAS", &rows().bias, 0.5f, "50%"},
    };
    setPlain (rows().link, 0.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.knob) + (c.simple ? " simple" : " advanced") + " at " + juce::String (c.value));
        setPlain (*c.row, c.value);
        Shown shown (makePage (c.simple));
        juce::Slider* knob = nullptr;
        for (auto* child : shown.page->getChildren())
            if (auto* s = dynamic_cast<juce::Slider*> (child); s != nullptr && s->getName() == c.knob)
                knob = s;
        ASSERT_NE (knob, nullptr);

        EXPECT_EQ (captionOf (*knob), c.knob) << "at rest the knob shows its name";
        const auto centre = shown.centreOf (*knob);
        shown.desktop->press (centre);
        EXPECT_TRUE (knob->isMouseButtonDown());
        EXPECT_EQ (captionOf (*knob), c.held);
        shown.desktop->release (centre);
        EXPECT_EQ (captionOf (*knob), c.knob);
        EXPECT_NEAR (valueOf (*c.row), c.value, 1.0e-4f) << "a press without a move changes nothing";
    }
}

//==============================================================================
TEST_F (DistortionModulePagesLive, PressesOnThePageBackgroundReachTheEditorBehindIt)
{
    /** Stands in for the module's editor: records the presses that reach it. */
    struct Editor : juce::Component
    {
        void mouseDown (const juce::MouseEvent& e) override { downs.add (e.getPosition()); }
        juce::Array<juce::Point<int>> downs;
    };
    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        Editor editor;
        editor.setSize (400, 650);
        auto page = makePage (simple);
        editor.addAndMakeVisible (*page);
        page->setTopLeftPosition (105, 40);
        OnDesktop desktop (editor, windowPosition);

        desktop.click ({105.0f + 8.0f, 40.0f + 300.0f}); // the panel, beside every control
        ASSERT_EQ (editor.downs.size(), 1);
        EXPECT_EQ (editor.downs[0], juce::Point<int> (113, 340));

        desktop.click (page->bypassButton.getBounds().getCentre().translated (105, 40).toFloat());
        EXPECT_EQ (editor.downs.size(), 1) << "a control keeps its own presses";
        desktop.leave();
        page.reset();
    }
}

//==============================================================================
// Bypass greys out every control but the power switch, whether clicked or automated.
class DistortionModuleBypassLive : public DistortionModulePagesLive,
                                   public ::testing::WithParamInterface<std::tuple<bool, bool>>
{
};

TEST_P (DistortionModuleBypassLive, GreysOutEverythingButThePowerSwitch)
{
    const auto [simple, byHost] = GetParam();
    Shown shown (makePage (simple));
    auto& page = *shown.page;

    const auto governed = DistortionPageTests::bypassedControlsOf (page);
    auto expectEnabled = [&] (bool enabled)
    {
        for (auto* c : governed)
            EXPECT_EQ (c->isEnabled(), enabled) << c->getName() << " / " << c->getTitle();
        EXPECT_TRUE (page.bypassButton.isEnabled());
    };
    expectEnabled (true);

    auto setBypass = [&] (bool on)
    {
        if (byHost)
        {
            std::thread host ([&] { setPlain (rows().bypass, on ? 1.0f : 0.0f); });
            host.join();
            waitFor ([&] { return page.stylePicker.isEnabled() == ! on; });
        }
        else
        {
            shown.desktop->click (shown.centreOf (page.bypassButton));
            waitFor ([&] { return page.bypassButton.getToggleState() == on; });
        }
    };
    setBypass (true);
    EXPECT_GE (param (rows().bypass).getValue(), 0.5f);
    expectEnabled (false);

    // A click on a greyed control does nothing.
    const auto modelBefore = param (rows().model).getValue();
    shown.desktop->click (shown.centreOf (page.stylePicker.rightArrow));
    EXPECT_EQ (param (rows().model).getValue(), modelBefore);

    setBypass (false);
    EXPECT_LT (param (rows().bypass).getValue(), 0.5f);
    expectEnabled (true);
}

INSTANTIATE_TEST_SUITE_P (ClickAndHost, DistortionModuleBypassLive,
                          ::testing::Combine (::testing::Bool(), ::testing::Bool()));

//==============================================================================
TEST_F (DistortionModulePagesLive, TheRightArrowAtFuzzGivesTapeAsOneUndoStep)
{
    auto& model = dynamic_cast<juce::AudioParameterChoice&> (param (rows().model));
    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        model.setValueNotifyingHost (model.convertTo0to1 (3.0f));
        ASSERT_EQ (model.getCurrentChoiceName(), "Fuzz");
        Shown shown (makePage (simple));
        ASSERT_EQ (shown.page->stylePicker.getCurrentIndex(), 3);
        processor.apvts.copyState();
        context.undoManager().clearUndoHistory();

        HostWatch host (processor);
        shown.desktop->click (shown.centreOf (shown.page->stylePicker.rightArrow));
        ASSERT_TRUE (waitFor ([&] { return model.getIndex() == 0; }));
        EXPECT_EQ (model.getCurrentChoiceName(), "Tape");
        EXPECT_EQ (shown.page->stylePicker.getCurrentIndex(), 0);
        EXPECT_EQ (host.of ("distModel"), 1) << "one click, one write";
        EXPECT_EQ (host.total(), 1);

        processor.apvts.copyState();
        ASSERT_TRUE (context.undoManager().canUndo());
        context.undoManager().undo();
        EXPECT_EQ (model.getIndex(), 3);
        runMessageLoop (5);
        EXPECT_EQ (shown.page->stylePicker.getCurrentIndex(), 3);
        EXPECT_FALSE (context.undoManager().canUndo()) << "the click was one step";
    }
}

//==============================================================================
// Reset: the module's whole parameter list, the question, and its three endings.
class DistortionModuleResetLive : public DistortionModulePagesLive
{
protected:
    void SetUp() override
    {
        DistortionModulePagesLive::SetUp();
        if (IsSkipped())
            return;
        // Away from every default: model Fuzz, bypass on, Link off, and the rest moved.
        setPlain (rows().model, 3.0f);
        setPlain (rows().bypass, 0.0f);
        setPlain (rows().link, 0.0f);
        setPlain (rows().drive, 15.0f);
        setPlain (rows().tone, 1.5f);
        setPlain (rows().output, 6.0f);
        setPlain (rows().mix, 0.3f);
        setPlain (rows().bias, 0.7f);
        before = valuesNow();
    }

    std::vector<float> valuesNow() const
    {
        std::vector<float> values;
        for (auto* p : processor.getParameters())
            values.push_back (p->getValue());
        return values;
    }

    juce::AlertWindow* open (Shown& shown)
    {
        shown.desktop->click (shown.centreOf (shown.page->getResetButton()));
        waitFor ([&] { return shown.page->resetDialog() != nullptr; });
        return shown.page->resetDialog();
    }

    void answer (juce::AlertWindow& window, const char* text)
    {
        auto* button = dialogButton (window, text);
        ASSERT_NE (button, nullptr) << text;
        button->triggerClick();
        runMessageLoop (40);
    }

    std::vector<float> before;
};

TEST_F (DistortionModulePages, TheResetListIsTheModulesWholeParameterList)
{
    const auto list = Gui::ModulePageFrame::resetListOf (Params::ModuleKind::distortion, module, processor.apvts);
    ASSERT_EQ (list.size(), 8);
    ASSERT_EQ (processor.getParameters().size(), 8);
    for (auto* p : processor.getParameters())
        EXPECT_TRUE (list.contains (dynamic_cast<juce::RangedAudioParameter*> (p))) << p->getName (64);
}

TEST_F (DistortionModuleResetLive, YesReturnsEveryParameterToItsDefault)
{
    Shown shown (makePage (false));
    auto* window = open (shown);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getName(), "Confirm Reset");
    EXPECT_EQ (window->getDescription(),
               "Confirm Reset. Are you sure you want to reset all\nDistortion parameters to their default values?");

    HostWatch host (processor);
    answer (*window, "Yes");
    EXPECT_EQ (shown.page->resetDialog(), nullptr);
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (param (rows().model)).getCurrentChoiceName(), "Tape");
    EXPECT_FLOAT_EQ (valueOf (rows().drive), 0.0f);
    EXPECT_FLOAT_EQ (valueOf (rows().output), 0.0f);
    EXPECT_FLOAT_EQ (valueOf (rows().mix), 1.0f);
    EXPECT_GE (param (rows().link).getValue(), 0.5f);
    for (auto* p : processor.getParameters())
        EXPECT_FLOAT_EQ (p->getValue(), p->getDefaultValue()) << p->getName (64);
    // Every parameter of the list is told to the host, the ones already at default too.
    for (auto* p : processor.getParameters())
        EXPECT_GE (host.of (dynamic_cast<juce::RangedAudioParameter*> (p)->getParameterID()), 1) << p->getName (64);
}

TEST_F (DistortionModuleResetLive, NoChangesNothing)
{
    Shown shown (makePage (true));
    auto* window = open (shown);
    ASSERT_NE (window, nullptr);
    answer (*window, "No");
    EXPECT_EQ (shown.page->resetDialog(), nullptr);
    EXPECT_EQ (valuesNow(), before);
}

TEST_F (DistortionModuleResetLive, ClosingTheEditorWithTheQuestionOpenChangesNothing)
{
    for (const bool simple : {true, false})
    {
        auto shown = std::make_unique<Shown> (makePage (simple));
        juce::Component::SafePointer<juce::AlertWindow> window (open (*shown));
        ASSERT_NE (window.getComponent(), nullptr);
        shown.reset();
        EXPECT_EQ (window.getComponent(), nullptr);
        for (int i = 0; i < 50 && juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; ++i)
            runMessageLoop (20);
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
        EXPECT_EQ (valuesNow(), before);
    }
}

//==============================================================================
TEST_F (DistortionModulePages, HelpTextsAndNoTooltips)
{
    const char* const drive = "Controls the amount of distortion/saturation.";
    const char* const bypass = "Enables or disables all processing.";
    const char* const reset = "Returns all controls to their default values.";
    const char* const link = "Automatically adjusts output level to match input level changes";
    const std::map<juce::String, juce::String> expected[] = {
        {{"DRIVE", drive}, {"bypassButton", bypass}, {"Reset", reset}},
        {{"DRIVE", drive},
         {"OUTPUT", "Adjusts the final output level after distortion."},
         {"BIAS", "Changes the DC offset of the distortion, adjusting the symmetry of the distortion curve."},
         {"TONE", "Adjusts the tone of the signal making it brighter or darker."},
         {"MIX", "Blends between the distorted and clean signal."},
         {"bypassButton", bypass},
         {"Reset", reset},
         {"link", link}}};

    for (const bool simple : {true, false})
    {
        auto page = makePage (simple);
        std::map<juce::String, juce::String> found;
        std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
        {
            for (auto* child : c.getChildren())
            {
                if (child->getHelpText().isNotEmpty())
                {
                    auto name = child->getName();
                    if (auto* a = dynamic_cast<AdvancedTab_3*> (page.get());
                        a != nullptr && child == &a->autoGainButton)
                        name = "link";
                    found[name] = child->getHelpText();
                }
                if (auto* tip = dynamic_cast<juce::SettableTooltipClient*> (child))
                {
                    EXPECT_TRUE (tip->getTooltip().isEmpty()) << child->getName() << " has a tooltip";
                }
                visit (*child);
            }
        };
        visit (*page);
        EXPECT_EQ (found, expected[simple ? 0 : 1]);
    }
    EXPECT_FALSE (juce::String (link).endsWithChar ('.'));
}

//==============================================================================
TEST_F (DistortionModulePages, PanelDotAndDisabledPickerPixels)
{
    auto& model = dynamic_cast<juce::AudioParameterChoice&> (param (rows().model));
    model.setValueNotifyingHost (model.convertTo0to1 (1.0f));
    for (const bool simple : {true, false})
        for (const bool dark : {true, false})
        {
            SCOPED_TRACE (juce::String (simple ? "simple " : "advanced ") + (dark ? "dark" : "light"));
            setPlain (rows().bypass, 0.0f);
            auto page = makePage (simple);
            page->setDarkUI (dark);
            auto image = render (*page);
            EXPECT_TRUE (near (argbAt (image, 8, 300), dark ? 0xff2f343a : 0xffdce4ee, 2))
                << QOR_ARGB (argbAt (image, 8, 300));

            const auto picker = page->stylePicker.getBounds();
            const auto dot = SlidingImagePanel::dotBounds (1, 4, picker.getWidth(), picker.getHeight())
                                 .translated ((float) picker.getX(), (float) picker.getY())
                                 .getCentre()
                                 .roundToInt();
            EXPECT_TRUE (near (argbAt (image, dot.x, dot.y), 0xff88c565, 2)) << QOR_ARGB (argbAt (image, dot.x, dot.y));

            setPlain (rows().bypass, 1.0f);
            image = render (*page);
            const auto inside = picker.getCentre();
            EXPECT_TRUE (near (argbAt (image, inside.x, inside.y), 0xff1f2229, 2))
                << QOR_ARGB (argbAt (image, inside.x, inside.y));
        }
}

// The catalogue's module pages, both themes at 1x and 2x: the panel and the current
// model's dot.
TEST (DistortionModuleSnapshots, ThePagesRenderInBothThemesAndScales)
{
    struct Probe
    {
        const char* entry;
        int model;
    };
    for (const auto& probe : {Probe{"distortion-page", 0}, Probe{"advanced-distortion-page", 2},
                              Probe{"advanced-distortion-page-linked", 3}})
    {
        const auto* entry = Snapshot::Catalogue::standard().find (probe.entry);
        ASSERT_NE (entry, nullptr) << probe.entry;
        for (const bool dark : {true, false})
        {
            auto component = entry->create (dark);
            ASSERT_EQ (component->getBounds().withZeroOrigin(), juce::Rectangle<int> (0, 0, pageWidth, pageHeight));
            for (const float scale : {1.0f, 2.0f})
            {
                SCOPED_TRACE (juce::String (probe.entry) + (dark ? " dark @" : " light @") + juce::String (scale));
                const auto image = render (*component, scale);
                ASSERT_EQ (image.getWidth(), (int) (pageWidth * scale));
                const auto at = [&] (juce::Point<int> p)
                { return argbAt (image, (int) (p.x * scale), (int) (p.y * scale)); };
                EXPECT_TRUE (near (at ({8, 300}), dark ? 0xff2f343a : 0xffdce4ee, 2)) << QOR_ARGB (at ({8, 300}));
                const auto dot = SlidingImagePanel::dotBounds (probe.model, 4, 160, 110).translated (15.0f, 45.0f);
                EXPECT_TRUE (near (at (dot.getCentre().roundToInt()), 0xff88c565, 2))
                    << QOR_ARGB (at (dot.getCentre().roundToInt()));
            }
        }
    }
}
