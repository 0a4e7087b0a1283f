// The distortion pages of every build (the main tab, the extra tab, the Distortion
// Module): the Link rule (drive and Link changes from the host, another thread and real
// drags, hidden pages, no writes that change nothing), bindings, the picker's one-step
// undo, the bypass, layout, help texts, pixels and pages that come and go while audio
// runs; then what only the main plug-in's two tabs show.
#include "GuiTestSupport.h"
#include "MainEditorFixture.h"
#include "DistortionPageTestSupport.h"
#include "ParameterWatch.h"

#include "gui/laf/AlertWindowLAF.h"
#include "gui/laf/FigmaSliderWhiteMediumLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallLAF.h"
#include "gui/laf/FirgmaSliderWhiteLargeLAF.h"
#include "gui/pages/ModulePages.h"
#include "gui/pages/distortion/AdvancedTab_3.h"
#include "gui/pages/distortion/SimpleTab_3.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <optional>
#include <thread>

using namespace GuiTests;
using Params::Variant;

namespace
{
/** Away from where the other display tests open theirs, which run alongside. */
const juce::Point<int> windowPosition{1300, 300};

const auto& rows()
{
    return Params::sets.distortion;
}

/** A page that counts its paints. */
template <typename Page>
struct Counted : Page
{
    Counted (Gui::EditorContext& c, Variant v)
        : Page (c, v)
    {
    }
    void paint (juce::Graphics& g) override
    {
        ++paints;
        Page::paint (g);
    }
    int paints = 0;
};

juce::Slider& driveOf (Gui::DistortionPageBase& page)
{
    if (auto* s = dynamic_cast<SimpleTab_3*> (&page))
        return s->driveSlider;
    return dynamic_cast<AdvancedTab_3&> (page).driveSlider;
}
} // namespace

//==============================================================================
// One table over the three builds: the main tab, the extra tab, the Distortion Module.
template <typename Row = Variant>
class DistortionTable : public PageVariants<Params::ModuleKind::distortion, Row>
{
protected:
    using PageVariants<Params::ModuleKind::distortion, Row>::rig;
    using PageVariants<Params::ModuleKind::distortion, Row>::variant;
    using PageVariants<Params::ModuleKind::distortion, Row>::param;

    std::unique_ptr<Gui::DistortionPageBase> makePage (bool simple) const
    {
        return rig->template makePage<Gui::DistortionPageBase> (simple);
    }
    float valueOf (const Params::ParameterRow& row) const { return rig->plainOf (row); }
    void setPlain (const Params::ParameterRow& row, float value) { rig->setPlain (row, value); }
    /** The other tab's parameter of a row on the main plug-in; null on the module. */
    juce::RangedAudioParameter* otherTab (const Params::ParameterRow& row) const
    {
        return variant() == Variant::module ? nullptr : &rig->param (row, otherTabOf (variant()));
    }

    /** A page in a real window of its own, optionally behind a curtain. */
    struct Shown : DistortionPageTests::ShownPage
    {
        Shown (std::unique_ptr<Gui::DistortionPageBase> p, bool curtained = false, bool visible = true)
            : DistortionPageTests::ShownPage (std::move (p), windowPosition, visible, curtained)
        {
        }
    };

    /** A page of this build, and (through the window) the window it shows in. */
    struct Placed
    {
        Placed (std::unique_ptr<Gui::DistortionPageBase> p, bool inAWindow)
        {
            if (inAWindow)
                shown = std::make_unique<Shown> (std::move (p));
            else
                owned = std::move (p);
        }
        Gui::DistortionPageBase& page() const { return shown != nullptr ? *shown->page : *owned; }
        /** A click on a control: through the window's peer, or by the control's own click path. */
        void click (juce::Button& b) const
        {
            if (shown != nullptr)
                shown->desktop->click (shown->centreOf (b));
            else
                b.triggerClick();
        }
        std::unique_ptr<Shown> shown;
        std::unique_ptr<Gui::DistortionPageBase> owned;
    };

    void bypassGreysOutEverythingButThePowerSwitch (bool simple, bool byHost, bool inAWindow)
    {
        SCOPED_TRACE (juce::String (simple ? "simple, by " : "advanced, by ") + (byHost ? "the host" : "a click"));
        Placed placed (makePage (simple), inAWindow);
        auto& page = placed.page();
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
                std::thread ([&] { setPlain (rows().bypass, on ? 1.0f : 0.0f); }).join();
                waitFor ([&] { return page.stylePicker.isEnabled() == ! on; });
            }
            else
            {
                placed.click (page.bypassButton);
                waitFor ([&] { return page.bypassButton.getToggleState() == on; });
            }
        };
        setBypass (true);
        EXPECT_GE (param (rows().bypass).getValue(), 0.5f);
        if (auto* other = otherTab (rows().bypass))
        {
            EXPECT_LT (other->getValue(), 0.5f);
        }
        expectEnabled (false);

        // A click on a greyed control does nothing.
        const auto modelBefore = param (rows().model).getValue();
        placed.click (page.stylePicker.rightArrow);
        handlePostedMessages();
        EXPECT_EQ (param (rows().model).getValue(), modelBefore);
        {
            auto built = makePage (simple);
            for (auto* c : DistortionPageTests::bypassedControlsOf (*built))
                EXPECT_FALSE (c->isEnabled()) << "built bypassed: " << c->getName();
            EXPECT_TRUE (built->bypassButton.isEnabled());
        }

        setBypass (false);
        EXPECT_LT (param (rows().bypass).getValue(), 0.5f);
        expectEnabled (true);
    }

    void theRightArrowAtFuzzWrapsToTapeAsOneUndoStep (bool inAWindow)
    {
        auto& model = dynamic_cast<juce::AudioParameterChoice&> (param (rows().model));
        auto& undo = rig->context->undoManager();
        for (const bool simple : {true, false})
        {
            SCOPED_TRACE (simple ? "simple" : "advanced");
            model.setValueNotifyingHost (model.convertTo0to1 (3.0f));
            ASSERT_EQ (model.getCurrentChoiceName(), "Fuzz");
            Placed placed (makePage (simple), inAWindow);
            auto& page = placed.page();
            ASSERT_EQ (page.stylePicker.getCurrentIndex(), 3);
            rig->tree->copyState();
            undo.clearUndoHistory();

            HostWatch host (*rig->processor);
            placed.click (page.stylePicker.rightArrow);
            ASSERT_TRUE (waitFor ([&] { return model.getIndex() == 0; }));
            EXPECT_EQ (page.stylePicker.getCurrentIndex(), 0);
            EXPECT_EQ (model.getCurrentChoiceName(), "Tape");
            EXPECT_EQ (host.of (model), 1) << "one click, one write";
            EXPECT_EQ (host.total(), 1) << host.written();

            rig->tree->copyState();
            ASSERT_TRUE (undo.canUndo());
            undo.undo();
            EXPECT_EQ (model.getIndex(), 3);
            handlePostedMessages();
            EXPECT_EQ (page.stylePicker.getCurrentIndex(), 3);
            EXPECT_FALSE (undo.canUndo()) << "the click was one step";
        }
    }

    /** Away from every default but the bypass (so that Reset takes a real click): model Fuzz,
        Link off and the rest moved; the other tab's list on the main plug-in away from all
        of its defaults. */
    void moveAwayForAReset()
    {
        setPlain (rows().model, 3.0f);
        setPlain (rows().bypass, 0.0f);
        setPlain (rows().link, 0.0f);
        setPlain (rows().drive, 15.0f);
        setPlain (rows().tone, 1.5f);
        setPlain (rows().output, 6.0f);
        setPlain (rows().mix, 0.3f);
        setPlain (rows().bias, 0.7f);
        for (auto* p : otherTabList())
            p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 1.0f : 0.0f);
        handlePostedMessages();
    }
    juce::Array<juce::RangedAudioParameter*> otherTabList() const
    {
        if (variant() == Variant::module)
            return {};
        return Gui::ModulePageFrame::resetListOf (Params::ModuleKind::distortion, otherTabOf (variant()), *rig->tree);
    }
    static int atDefault (const juce::Array<juce::RangedAudioParameter*>& list)
    {
        int n = 0;
        for (auto* p : list)
            n += std::abs (p->getValue() - p->getDefaultValue()) < 1.0e-6f ? 1 : 0;
        return n;
    }
    std::vector<float> everyValue() const
    {
        std::vector<float> values;
        for (auto* p : rig->processor->getParameters())
            values.push_back (p->getValue());
        return values;
    }
    /** Opens the question: by a real click through the window, or by Reset's own click path. */
    static juce::AlertWindow* openQuestion (const Placed& placed)
    {
        auto& page = placed.page();
        return openResetQuestion (page,
                                  [&]
                                  {
                                      if (placed.shown != nullptr)
                                          placed.click (page.getResetButton());
                                      else
                                          page.getResetButton().onClick();
                                  });
    }

    // "Yes" returns exactly the page's eight to their defaults (the other tab's stay) and tells
    // the host of each, the ones already at their default too.
    void resetYesReturnsEveryParameterToItsDefault (bool inAWindow)
    {
        moveAwayForAReset();
        Placed placed (makePage (false), inAWindow);
        auto& page = placed.page();
        const auto list = rig->parameters();
        ASSERT_EQ (list.size(), 8);
        EXPECT_EQ (atDefault (list), 1) << "only the bypass starts at its default";
        auto* window = openQuestion (placed);
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getName(), "Confirm Reset");
        EXPECT_EQ (window->getDescription(),
                   "Confirm Reset. Are you sure you want to reset all\nDistortion parameters to their default values?");
        EXPECT_EQ (window->getNumButtons(), 2);
        EXPECT_TRUE (window->isCurrentlyModal());
        EXPECT_NE (dynamic_cast<Gui::AlertWindowLAF*> (&window->getLookAndFeel()), nullptr);

        HostWatch host (*rig->processor);
        answerResetQuestion (page, "Yes");
        EXPECT_EQ (page.resetDialog(), nullptr);
        EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (param (rows().model)).getCurrentChoiceName(), "Tape");
        EXPECT_FLOAT_EQ (valueOf (rows().drive), 0.0f);
        EXPECT_FLOAT_EQ (valueOf (rows().output), 0.0f);
        EXPECT_FLOAT_EQ (valueOf (rows().mix), 1.0f);
        EXPECT_GE (param (rows().link).getValue(), 0.5f);
        EXPECT_EQ (atDefault (list), 8);
        for (auto* p : list)
            EXPECT_FLOAT_EQ (p->getValue(), p->getDefaultValue()) << p->getParameterID();
        for (auto* p : list)
            EXPECT_GE (host.of (*p), 1) << p->getParameterID();
        EXPECT_EQ (atDefault (otherTabList()), 0) << "the other tab's list";
    }

    void resetNoChangesNothing (bool inAWindow)
    {
        moveAwayForAReset();
        Placed placed (makePage (true), inAWindow);
        const auto before = everyValue();
        ASSERT_NE (openQuestion (placed), nullptr);
        answerResetQuestion (placed.page(), "No");
        EXPECT_EQ (placed.page().resetDialog(), nullptr);
        EXPECT_EQ (everyValue(), before);
        EXPECT_EQ (atDefault (rig->parameters()), 1);
    }

    // A page (the editor, the tab) that goes with its question open leaves no window and
    // changes nothing.
    void closingWithTheQuestionOpenChangesNothing (bool inAWindow)
    {
        moveAwayForAReset();
        const auto before = everyValue();
        for (const bool simple : {true, false})
        {
            SCOPED_TRACE (simple ? "simple" : "advanced");
            auto placed = std::make_unique<Placed> (makePage (simple), inAWindow);
            juce::Component::SafePointer<juce::AlertWindow> window (openQuestion (*placed));
            ASSERT_NE (window.getComponent(), nullptr);
            placed.reset();
            EXPECT_EQ (window.getComponent(), nullptr);
            EXPECT_TRUE (noModalWindowLeft());
            EXPECT_EQ (everyValue(), before);
        }
    }
};

class DistortionPageVariants : public DistortionTable<>
{
};

INSTANTIATE_TEST_SUITE_P (Builds, DistortionPageVariants, ::testing::ValuesIn (allVariants()), variantName);

/** The cases that press through a window's peer: alone on the display (CTest
    gui_distortion_pages_live). */
class DistortionPagesLive : public LiveTable<DistortionPageVariants>
{
};

INSTANTIATE_TEST_SUITE_P (Builds, DistortionPagesLive, ::testing::ValuesIn (allVariants()), variantName);

//==============================================================================
// The Link rule. Each case: Link, drive and output before, the new drive, the output
// after; the new drive comes from the host, from another thread, or from a real drag of
// the page's DRIVE knob, on either page of every build. The page shows behind a curtain,
// so the rule runs without it ever being painted.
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

using LinkRow = std::tuple<Variant, LinkCase, bool, Source>;

class DistortionLink : public DistortionTable<LinkRow>
{
protected:
    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "needs a display";
        DistortionTable::SetUp();
    }

    std::unique_ptr<Gui::DistortionPageBase> makeCounted (bool simple)
    {
        std::unique_ptr<Gui::DistortionPageBase> page;
        if (simple)
            page = std::make_unique<Counted<SimpleTab_3>> (*rig->context, variant());
        else
            page = std::make_unique<Counted<AdvancedTab_3>> (*rig->context, variant());
        page->setBounds (rig->pageBounds());
        return page;
    }

    static int paintsOf (Gui::DistortionPageBase& page)
    {
        if (auto* s = dynamic_cast<Counted<SimpleTab_3>*> (&page))
            return s->paints;
        return dynamic_cast<Counted<AdvancedTab_3>&> (page).paints;
    }

    void theOutputFollowsTheDrive()
    {
        const auto [v, c, simple, source] = GetParam();
        setPlain (rows().link, c.link ? 1.0f : 0.0f);
        setPlain (rows().drive, c.driveBefore);
        setPlain (rows().output, c.outputBefore);

        Shown shown (makeCounted (simple), true);
        ASSERT_TRUE (shown.page->isShowing());
        handlePostedMessages();
        EXPECT_FLOAT_EQ (valueOf (rows().output), c.outputBefore) << "showing an output already in line moves nothing";

        HostWatch host (*rig->processor);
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
        // The output's one change is written once, and the host is told of it again once the
        // call that brought the drive has returned (a wrapper passes on nothing written inside
        // it); a drag may move it in steps.
        const auto outputId = rows().output.id (v);
        if (c.outputAfter == c.outputBefore)
        {
            handlePostedMessages();
            EXPECT_EQ (host.of (outputId), 0) << "an output left alone sends nothing";
        }
        else
        {
            const bool dragged = source == Source::mouseDrag;
            EXPECT_TRUE (waitFor ([&] { return dragged ? host.of (outputId) >= 2 : host.of (outputId) == 2; }))
                << host.of (outputId);
        }
        if (auto* advanced = dynamic_cast<AdvancedTab_3*> (shown.page.get()))
        {
            EXPECT_NEAR (advanced->outputSlider.getValue(), c.outputAfter, 1.0e-3);
        }
        // The other tab's output is not this page's business.
        if (auto* other = otherTab (rows().output))
        {
            EXPECT_FLOAT_EQ (plain (*other), 0.0f);
        }

        // The window paints now, all of it: the curtain, never the page behind it.
        shown.holder.repaint();
        shown.desktop->peer()->performAnyPendingRepaintsNow();
        EXPECT_EQ (paintsOf (*shown.page), 0) << "the rule runs without a paint";
    }
};

TEST_P (DistortionLink, TheOutputFollowsTheDriveWithoutAnyPaint)
{
    theOutputFollowsTheDrive();
}

/** The drags through the window's peer: alone on the display. */
class DistortionLinkLive : public LiveTable<DistortionLink>
{
};

TEST_P (DistortionLinkLive, TheOutputFollowsADraggedDriveWithoutAnyPaint)
{
    theOutputFollowsTheDrive();
}

namespace
{
const LinkCase linkCases[] = {{true, 0.0f, 0.0f, 12.0f, -12.0f},
                              {true, 12.0f, -12.0f, 9.0f, -9.0f},
                              {true, 3.0f, -3.0f, 24.0f, -24.0f},
                              {false, 0.0f, 5.0f, 12.0f, 5.0f}};

std::string linkRowName (const ::testing::TestParamInfo<LinkRow>& info)
{
    const auto [v, c, simple, source] = info.param;
    const char* sources[] = {"Host", "OtherThread", "Drag"};
    return std::string (nameOf (v)) + (simple ? "Simple" : "Advanced") + sources[(int) source] +
           (c.link ? "LinkOn" : "LinkOff") + std::to_string ((int) c.driveBefore) + "To" +
           std::to_string ((int) c.driveAfter);
}
} // namespace

INSTANTIATE_TEST_SUITE_P (Builds, DistortionLink,
                          ::testing::Combine (::testing::ValuesIn (allVariants()), ::testing::ValuesIn (linkCases),
                                              ::testing::Bool(), ::testing::Values (Source::host, Source::otherThread)),
                          linkRowName);
INSTANTIATE_TEST_SUITE_P (Drags, DistortionLinkLive,
                          ::testing::Combine (::testing::ValuesIn (allVariants()), ::testing::ValuesIn (linkCases),
                                              ::testing::Bool(), ::testing::Values (Source::mouseDrag)),
                          linkRowName);

// Out of line before any page exists (as after automation with the editor closed):
// building and painting writes nothing, a hidden page writes nothing, and showing brings
// the output in line once; a hidden holder hides the page as well.
TEST_P (DistortionPageVariants, BuildingWritesNothingAHiddenPageWritesNothingAndShowingCatchesUp)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";
    setPlain (rows().link, 1.0f);
    setPlain (rows().drive, 12.0f);
    setPlain (rows().output, 3.0f);
    handlePostedMessages();

    const auto outputId = rows().output.id (variant());
    HostWatch host (*rig->processor);
    for (const bool simple : {true, false})
    {
        auto built = makePage (simple);
        render (*built);
        handlePostedMessages();
    }
    EXPECT_EQ (host.total(), 0) << "building (and painting) a page writes no parameter";

    Shown shown (makePage (false), false, false);
    EXPECT_FALSE (shown.page->isShowing());
    setPlain (rows().drive, 15.0f);
    setPlain (rows().link, 0.0f);
    setPlain (rows().link, 1.0f);
    handlePostedMessages();
    EXPECT_FLOAT_EQ (valueOf (rows().output), 3.0f);
    EXPECT_EQ (host.of (outputId), 0);

    shown.page->setVisible (true);
    EXPECT_FLOAT_EQ (valueOf (rows().output), -15.0f);
    EXPECT_EQ (host.of (outputId), 1);

    // Hiding the tab button (the parent) hides the page as well.
    shown.holder.setVisible (false);
    setPlain (rows().drive, 7.0f);
    EXPECT_FLOAT_EQ (valueOf (rows().output), -15.0f);
    shown.holder.setVisible (true);
    EXPECT_FLOAT_EQ (valueOf (rows().output), -7.0f);
}

TEST_P (DistortionPageVariants, AChangeThatLeavesTheOutputInLineSendsNothing)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";
    setPlain (rows().link, 0.0f);
    setPlain (rows().drive, 12.0f);
    setPlain (rows().output, -12.0f);
    Shown shown (makePage (false));

    HostWatch host (*rig->processor);
    setPlain (rows().link, 1.0f); // already −drive
    shown.page->setVisible (false);
    shown.page->setVisible (true);
    handlePostedMessages();
    EXPECT_EQ (host.of (rows().output.id (variant())), 0);
    EXPECT_EQ (host.total(), 1) << host.written(); // the Link switch itself
}

// No page: the host moves the drive with Link on and nothing follows; pages built (an
// editor being opened) write nothing until they show; shown, the output comes in line once;
// the same values again send nothing more.
TEST_P (DistortionPageVariants, EqualValuesSendNothingAndAClosedEditorWritesNothing)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";
    const auto outputId = rows().output.id (variant());

    setPlain (rows().link, 1.0f);
    handlePostedMessages();
    HostWatch host (*rig->processor);
    setPlain (rows().drive, 12.0f);
    std::thread automation ([&] { setPlain (rows().drive, 10.0f); });
    automation.join();
    handlePostedMessages();
    EXPECT_FLOAT_EQ (valueOf (rows().output), 0.0f);
    EXPECT_EQ (host.of (outputId), 0);

    auto simple = makePage (true);
    auto advanced = makePage (false);
    handlePostedMessages();
    EXPECT_EQ (host.of (outputId), 0) << "building a page writes nothing";
    simple.reset();
    advanced.reset();

    // Shown: brought in line once (written, and the host told of it once more afterwards).
    Shown shown (makePage (false));
    EXPECT_FLOAT_EQ (valueOf (rows().output), -10.0f);
    EXPECT_TRUE (waitFor ([&] { return host.of (outputId) == 2; })) << host.of (outputId);

    // The same drive again, Link on again, the page shown again: nothing more is sent.
    setPlain (rows().drive, 10.0f);
    setPlain (rows().link, 1.0f);
    shown.page->setVisible (false);
    shown.page->setVisible (true);
    handlePostedMessages();
    EXPECT_EQ (host.of (outputId), 2);
}

TEST_P (DistortionPageVariants, TwentyOffscreenRendersOfBothPagesWriteNoParameter)
{
    setPlain (rows().link, 1.0f);
    setPlain (rows().drive, 12.0f);
    setPlain (rows().output, 3.0f); // out of line, as after automation with the editor closed
    handlePostedMessages();

    HostWatch host (*rig->processor);
    auto simple = makePage (true);
    auto advanced = makePage (false);
    int driveMoves = 0;
    for (int round = 0; round < 20; ++round)
    {
        render (*simple);
        render (*advanced, round % 2 == 0 ? 1.0f : 2.0f);
        setPlain (rows().drive, (float) (round % 25));
        ++driveMoves;
        handlePostedMessages();
    }
    EXPECT_EQ (host.of (rows().drive.id (variant())), driveMoves);
    EXPECT_EQ (host.total(), driveMoves) << "the renders wrote a parameter: " << host.written();
    EXPECT_FLOAT_EQ (valueOf (rows().output), 3.0f);
}

// A DRIVE drag with Link on carries the output, and the drag with the output it carried is
// one undo step.
TEST_P (DistortionPagesLive, ADriveDragWithLinkOnCarriesTheOutputAsOneUndoStep)
{
    Shown shown (makePage (false));
    auto& page = dynamic_cast<AdvancedTab_3&> (*shown.page);
    ASSERT_TRUE (page.autoGainButton.getToggleState()) << "Link is on by default";

    // 500 px over the whole 0..24 dB: 375 px (right and up together) is 18 dB.
    const auto start = shown.centreOf (page.driveSlider);
    shown.desktop->press (start);
    for (int step = 1; step <= 15; ++step)
        shown.desktop->dragTo (start + juce::Point<float> (12.5f * (float) step, -12.5f * (float) step));
    shown.desktop->release (start + juce::Point<float> (187.5f, -187.5f));

    const auto drive = valueOf (rows().drive);
    EXPECT_NEAR (drive, 18.0f, 0.05f);
    EXPECT_NEAR (valueOf (rows().output), -drive, 1.0e-3f);
    EXPECT_NEAR (page.outputSlider.getValue(), -drive, 1.0e-3);

    rig->tree->copyState();
    rig->context->undoManager().undo();
    rig->tree->copyState();
    EXPECT_NEAR (valueOf (rows().drive), 0.0f, 1.0e-3f);
    EXPECT_NEAR (valueOf (rows().output), 0.0f, 1.0e-3f);
    rig->context->undoManager().redo();
    EXPECT_NEAR (valueOf (rows().output), -drive, 1.0e-3f);
}

// Link switched off by a click keeps the output it linked, and later drives leave it.
TEST_P (DistortionPagesLive, SwitchingLinkOffByAClickKeepsTheLinkedOutput)
{
    Shown shown (makePage (false));
    auto& page = dynamic_cast<AdvancedTab_3&> (*shown.page);
    ASSERT_TRUE (page.autoGainButton.getToggleState()) << "Link is on in a new processor";

    setPlain (rows().drive, 24.0f);
    ASSERT_FLOAT_EQ (valueOf (rows().output), -24.0f);
    handlePostedMessages(); // the host is told of that output before the watch starts

    HostWatch host (*rig->processor);
    shown.desktop->click (shown.centreOf (page.autoGainButton));
    ASSERT_TRUE (waitFor ([&] { return ! page.autoGainButton.getToggleState(); }));
    EXPECT_LT (param (rows().link).getValue(), 0.5f);
    EXPECT_FLOAT_EQ (valueOf (rows().output), -24.0f);
    setPlain (rows().drive, 6.0f);
    handlePostedMessages();
    EXPECT_FLOAT_EQ (valueOf (rows().output), -24.0f) << "Link off leaves the output alone";
    EXPECT_EQ (host.of (rows().output.id (variant())), 0);
}

// With Link on, OUTPUT follows the drag while it lasts and snaps back to minus the drive
// when it ends.
TEST_P (DistortionPagesLive, AnOutputDragWithLinkOnSnapsBackWhenTheDragEnds)
{
    setPlain (rows().drive, 12.0f);
    setPlain (rows().output, -12.0f);
    Shown shown (makePage (false));
    auto& page = dynamic_cast<AdvancedTab_3&> (*shown.page);

    // 48 dB over 500 px: 62.5 px to the right is +6 dB.
    const auto start = shown.centreOf (page.outputSlider);
    shown.desktop->press (start);
    for (int step = 1; step <= 5; ++step)
        shown.desktop->dragTo (start + juce::Point<float> (12.5f * (float) step, 0.0f));
    EXPECT_NEAR (valueOf (rows().output), -6.0f, 0.05f) << "not fought on every move";
    shown.desktop->release (start + juce::Point<float> (62.5f, 0.0f));

    EXPECT_NEAR (valueOf (rows().output), -12.0f, 1.0e-3f);
    EXPECT_NEAR (page.outputSlider.getValue(), -12.0, 1.0e-3);
}

//==============================================================================
// Bindings: each control follows only its own parameter (not the other tab's) and writes
// only its own.
namespace
{
/** The control bound to a row on this page, or null. */
juce::Component* controlOf (Gui::DistortionPageBase& page, const Params::ParameterRow& row)
{
    const auto& r = rows();
    if (&row == &r.model)
        return &page.stylePicker;
    if (&row == &r.bypass)
        return &page.bypassButton;
    if (auto* simple = dynamic_cast<SimpleTab_3*> (&page))
        return &row == &r.drive ? &simple->driveSlider : nullptr;
    auto& a = dynamic_cast<AdvancedTab_3&> (page);
    if (&row == &r.drive)
        return &a.driveSlider;
    if (&row == &r.output)
        return &a.outputSlider;
    if (&row == &r.link)
        return &a.autoGainButton;
    if (&row == &r.bias)
        return &a.biasSlider;
    if (&row == &r.tone)
        return &a.toneSlider;
    if (&row == &r.mix)
        return &a.mixSlider;
    return nullptr;
}

double controlValue (juce::Component& c)
{
    if (auto* s = dynamic_cast<juce::Slider*> (&c))
        return s->getValue();
    if (auto* b = dynamic_cast<juce::Button*> (&c))
        return b->getToggleState() ? 1.0 : 0.0;
    return dynamic_cast<SlidingImagePanel&> (c).getCurrentIndex();
}

std::vector<const Params::ParameterRow*> allRows()
{
    const auto& r = rows();
    return {&r.model, &r.bypass, &r.link, &r.drive, &r.tone, &r.output, &r.mix, &r.bias};
}
} // namespace

TEST_P (DistortionPageVariants, AHostChangeMovesOnlyItsControlAndEachControlWritesOnlyItsID)
{
    const auto v = variant();
    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        // Link off, so that no write of the rule mixes in (the rule has its own tests).
        setPlain (rows().link, 0.0f);
        auto page = makePage (simple);

        for (const auto* row : allRows())
        {
            auto* control = controlOf (*page, *row);
            if (control == nullptr)
                continue;
            // Host: a value away from the current one, on the other tab's parameter of the
            // row first (the main plug-in holds both), then on this build's: only this
            // build's moves this control, and no other control moves.
            std::map<juce::Component*, double> before;
            for (const auto* other : allRows())
                if (auto* c = controlOf (*page, *other))
                    before[c] = controlValue (*c);

            auto& own = param (*row);
            const float target = own.getValue() < 0.5f ? 1.0f : 0.0f;
            auto* twin = otherTab (*row);
            if (twin != nullptr)
            {
                twin->setValueNotifyingHost (target);
                handlePostedMessages();
                EXPECT_EQ (controlValue (*control), before[control]) << row->id (v) << ": the other tab's change";
            }
            own.setValueNotifyingHost (target);
            handlePostedMessages();
            EXPECT_NE (controlValue (*control), before[control]) << row->id (v);
            for (auto& [c, value] : before)
            {
                if (c != control)
                {
                    EXPECT_EQ (controlValue (*c), value) << row->id (v) << " moved " << c->getName();
                }
            }
            own.setValueNotifyingHost (own.getDefaultValue());
            if (twin != nullptr)
                twin->setValueNotifyingHost (twin->getDefaultValue());
            setPlain (rows().link, 0.0f);
            handlePostedMessages();

            // The control: only its own ID reaches the host.
            HostWatch host (*rig->processor);
            if (auto* slider = dynamic_cast<juce::Slider*> (control))
                slider->setValue (slider->getValue() == slider->getMaximum() ? slider->getMinimum()
                                                                             : slider->getMaximum(),
                                  juce::sendNotificationSync);
            else if (auto* button = dynamic_cast<juce::Button*> (control))
                button->setToggleState (! button->getToggleState(), juce::sendNotificationSync);
            else
                page->stylePicker.buttonClicked (&page->stylePicker.rightArrow);
            EXPECT_GE (host.of (row->id (v)), 1) << row->id (v);
            EXPECT_EQ (host.total(), host.of (row->id (v))) << row->id (v) << " wrote another parameter";

            own.setValueNotifyingHost (own.getDefaultValue());
            setPlain (rows().link, 0.0f);
            handlePostedMessages();
        }
    }
}

//==============================================================================
// Bypass: every control but the power switch greys out, by a click or from a host thread,
// on either page; a click on a greyed control does nothing, and a page built bypassed
// starts greyed out. Through the window, the clicks are real ones.
TEST_P (DistortionPageVariants, BypassGreysOutEverythingButThePowerSwitch)
{
    for (const bool simple : {true, false})
        for (const bool byHost : {false, true})
            bypassGreysOutEverythingButThePowerSwitch (simple, byHost, false);
}

TEST_P (DistortionPagesLive, BypassByRealClicksGreysOutEverythingButThePowerSwitch)
{
    for (const bool simple : {true, false})
        for (const bool byHost : {false, true})
            bypassGreysOutEverythingButThePowerSwitch (simple, byHost, true);
}

//==============================================================================
// The right arrow at "Fuzz" wraps to "Tape": one write, no other, and one undo step.
TEST_P (DistortionPageVariants, TheRightArrowAtFuzzWrapsToTapeAsOneUndoStep)
{
    theRightArrowAtFuzzWrapsToTapeAsOneUndoStep (false);
}

TEST_P (DistortionPagesLive, TheRightArrowClickedAtFuzzWrapsToTapeAsOneUndoStep)
{
    theRightArrowAtFuzzWrapsToTapeAsOneUndoStep (true);
}

//==============================================================================
// Reset: the question, its answers, a second click, and a page that goes with it open.
// Through the window Reset takes a real click.
TEST_P (DistortionPageVariants, ResetYesReturnsEveryParameterToItsDefault)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the confirmation is a window: needs a display";
    resetYesReturnsEveryParameterToItsDefault (false);
}

TEST_P (DistortionPagesLive, ResetClickedYesReturnsEveryParameterToItsDefault)
{
    resetYesReturnsEveryParameterToItsDefault (true);
}

TEST_P (DistortionPageVariants, ResetNoChangesNothing)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the confirmation is a window: needs a display";
    resetNoChangesNothing (false);
}

TEST_P (DistortionPagesLive, ResetClickedNoChangesNothing)
{
    resetNoChangesNothing (true);
}

TEST_P (DistortionPageVariants, ClosingWithTheResetQuestionOpenChangesNothing)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the confirmation is a window: needs a display";
    closingWithTheQuestionOpenChangesNothing (false);
}

TEST_P (DistortionPagesLive, ClosingWithTheClickedResetQuestionOpenChangesNothing)
{
    closingWithTheQuestionOpenChangesNothing (true);
}

// A second click on Reset replaces the open question, whose late answer then does nothing.
TEST_P (DistortionPageVariants, ASecondResetClickReplacesTheOpenQuestionWhoseLateCompletionDoesNothing)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the confirmation is a window: needs a display";
    moveAwayForAReset();
    auto page = makePage (false);
    const auto list = rig->parameters();
    auto* first = openResetQuestion (*page, [&] { page->getResetButton().onClick(); });
    ASSERT_NE (first, nullptr);
    juce::Component::SafePointer<juce::AlertWindow> firstWindow (first);
    page->getResetButton().onClick();
    ASSERT_TRUE (waitFor ([&] { return firstWindow.getComponent() == nullptr && page->resetDialog() != nullptr; }));
    auto* second = page->resetDialog();
    EXPECT_NE (second, firstWindow.getComponent());
    EXPECT_EQ (firstWindow.getComponent(), nullptr);

    // The replaced window's completion has run by now: the new one is still open.
    handlePostedMessages();
    ASSERT_EQ (page->resetDialog(), second);
    EXPECT_EQ (atDefault (list), 1);

    answerResetQuestion (*page, "Yes");
    EXPECT_EQ (atDefault (list), 8);
}

//==============================================================================
// Layout: the simple page follows the width (DRIVE a square of the width less 58, Reset
// at the right edge), never the height; the advanced page is fixed but for Reset.
TEST_P (DistortionPageVariants, SimpleLayoutFollowsTheWidth)
{
    struct Case
    {
        int width;
        juce::Rectangle<int> drive;
        std::optional<juce::Rectangle<int>> reset;
    };
    const Case cases[] = {{190, {29, 257, 132, 132}, juce::Rectangle<int> (158, 11, 20, 16)},
                          {188, {29, 257, 130, 130}, juce::Rectangle<int> (156, 11, 20, 16)},
                          {100, {29, 257, 42, 42}, juce::Rectangle<int> (68, 11, 20, 16)},
                          {59, {29, 257, 1, 1}, std::nullopt},
                          {58, {29, 257, 0, 0}, juce::Rectangle<int> (26, 11, 20, 16)},
                          {57, {29, 257, 0, 0}, juce::Rectangle<int> (25, 11, 20, 16)},
                          {20, {29, 257, 0, 0}, std::nullopt},
                          {3, {29, 257, 0, 0}, juce::Rectangle<int> (-28, 11, 20, 16)},
                          {0, {29, 257, 0, 0}, std::nullopt}};
    auto built = makePage (true);
    auto& page = dynamic_cast<SimpleTab_3&> (*built);
    const auto full = page.getWidth();
    EXPECT_EQ (page.driveSlider.getBounds(), juce::Rectangle<int> (29, 257, full - 58, full - 58));
    for (const auto& c : cases)
    {
        page.setSize (c.width, page.getHeight());
        EXPECT_EQ (page.driveSlider.getBounds(), c.drive) << c.width;
        if (c.reset)
        {
            EXPECT_EQ (page.getResetButton().getBounds(), *c.reset) << c.width;
        }
        EXPECT_EQ (page.stylePicker.getBounds(), juce::Rectangle<int> (15, 45, 160, 110));
        EXPECT_EQ (page.bypassButton.getBounds(), juce::Rectangle<int> (12, 10, 20, 20));
    }
    page.setSize (188, 900); // nothing follows the height
    EXPECT_EQ (page.driveSlider.getBounds(), juce::Rectangle<int> (29, 257, 130, 130));
    // The large knob style on the simple page.
    EXPECT_NE (dynamic_cast<Gui::FirgmaSliderWhiteLargeLAF*> (&page.driveSlider.getLookAndFeel()), nullptr);
}

TEST_P (DistortionPageVariants, AdvancedLayoutIsFixed)
{
    auto built = makePage (false);
    auto& page = dynamic_cast<AdvancedTab_3&> (*built);
    const auto width = page.getWidth();
    const std::pair<juce::Component*, juce::Rectangle<int>> cases[] = {
        {&page.stylePicker, {15, 45, 160, 110}},
        {&page.driveSlider, {11, 180, 80, 113}},
        {&page.outputSlider, {97, 180, 80, 113}},
        {&page.autoGainButton, {88, 297, 14, 14}},
        {&page.biasSlider, {23, 327, 63, 74}},
        {&page.toneSlider, {101, 327, 63, 74}},
        {&page.mixSlider, {63, 392, 63, 74}},
        {&page.bypassButton, {12, 10, 20, 20}},
        {&page.getResetButton(), {width - 32, 11, 20, 16}}};
    for (const int height : {page.getHeight(), 300})
    {
        page.setSize (width, height);
        for (const auto& [control, bounds] : cases)
            EXPECT_EQ (control->getBounds(), bounds) << control->getName() << " at height " << height;
    }
    ASSERT_NE (page.makeupLineLeft, nullptr);
    ASSERT_NE (page.makeupLineRight, nullptr);
    // The drawings fill their rectangles (their pixels are checked below).
    const auto placed = [] (juce::Drawable& d) { return d.getDrawableBounds().transformedBy (d.getTransform()); };
    EXPECT_EQ (placed (*page.makeupLineLeft).toNearestInt(), juce::Rectangle<int> (56, 295, 26, 10));
    EXPECT_EQ (placed (*page.makeupLineRight).toNearestInt(), juce::Rectangle<int> (105, 295, 26, 10));

    // Names the knob styles draw under the knobs, and the styles: medium for DRIVE and
    // OUTPUT, small below.
    EXPECT_EQ (page.driveSlider.getName(), "DRIVE");
    EXPECT_EQ (page.outputSlider.getName(), "OUTPUT");
    EXPECT_EQ (page.biasSlider.getName(), "BIAS");
    EXPECT_EQ (page.toneSlider.getName(), "TONE");
    EXPECT_EQ (page.mixSlider.getName(), "MIX");
    for (auto* knob : {&page.driveSlider, &page.outputSlider, &page.biasSlider, &page.toneSlider, &page.mixSlider})
    {
        EXPECT_EQ (knob->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob->getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (knob->getMouseDragSensitivity(), 500);
    }
    for (auto* knob : {&page.driveSlider, &page.outputSlider})
        EXPECT_NE (dynamic_cast<Gui::FigmaSliderWhiteMediumLAF*> (&knob->getLookAndFeel()), nullptr);
    for (auto* knob : {&page.biasSlider, &page.toneSlider, &page.mixSlider})
        EXPECT_NE (dynamic_cast<Gui::FigmaSliderWhiteSmallLAF*> (&knob->getLookAndFeel()), nullptr);
}

// Every control with a help text carries its own (found by the knob's name), and none of
// them a tooltip.
TEST_P (DistortionPageVariants, HelpTextsAndNoTooltips)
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
        SCOPED_TRACE (simple ? "simple" : "advanced");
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

        EXPECT_EQ (driveOf (*page).getHelpText(), drive);
        EXPECT_EQ (page->bypassButton.getHelpText(), bypass);
        EXPECT_EQ (page->getResetButton().getHelpText(), reset);
        if (auto* a = dynamic_cast<AdvancedTab_3*> (page.get()))
        {
            const std::pair<juce::Component*, const char*> advancedCases[] = {
                {&a->outputSlider, "Adjusts the final output level after distortion."},
                {&a->autoGainButton, link},
                {&a->biasSlider,
                 "Changes the DC offset of the distortion, adjusting the symmetry of the distortion curve."},
                {&a->toneSlider, "Adjusts the tone of the signal making it brighter or darker."},
                {&a->mixSlider, "Blends between the distorted and clean signal."}};
            for (const auto& [control, text] : advancedCases)
                EXPECT_EQ (control->getHelpText(), text) << control->getName();
        }
    }
    EXPECT_FALSE (juce::String (link).endsWithChar ('.'));
}

//==============================================================================
// Pixels of the page's own drawing: the panel's gradient in both themes, the current
// model's dot, and the picker greyed out without dots while bypassed.
TEST_P (DistortionPageVariants, PanelDotAndDisabledPickerPixels)
{
    auto& model = dynamic_cast<juce::AudioParameterChoice&> (param (rows().model));
    for (const int index : {1, 2})
    {
        model.setValueNotifyingHost (model.convertTo0to1 ((float) index));
        for (const bool simple : {true, false})
            for (const bool dark : {true, false})
            {
                SCOPED_TRACE (juce::String ("model ") + juce::String (index) + (simple ? " simple " : " advanced ") +
                              (dark ? "dark" : "light"));
                setPlain (rows().bypass, 0.0f);
                auto page = makePage (simple);
                page->setDarkUI (dark);
                auto image = render (*page);
                for (const int y : {20, 170, 300, 520})
                {
                    const auto expected = panelColourAt (y, page->getHeight(), dark);
                    EXPECT_TRUE (near (argbAt (image, 8, y), expected, 2))
                        << "y " << y << " " << QOR_ARGB (argbAt (image, 8, y)) << " vs " << QOR_ARGB (expected);
                }

                const auto dot = dotCentreOf (page->stylePicker, index, 4);
                EXPECT_TRUE (near (argbAt (image, dot.x, dot.y), 0xff88c565, 2))
                    << QOR_ARGB (argbAt (image, dot.x, dot.y));

                setPlain (rows().bypass, 1.0f);
                image = render (*page);
                const auto inside = page->stylePicker.getBounds().getCentre();
                EXPECT_TRUE (near (argbAt (image, inside.x, inside.y), SlidingImagePanel::disabledFillArgb, 2))
                    << QOR_ARGB (argbAt (image, inside.x, inside.y));
                EXPECT_TRUE (near (argbAt (image, dot.x, dot.y), SlidingImagePanel::disabledFillArgb, 2))
                    << "no dots on a disabled picker";
            }
    }
}

TEST_P (DistortionPageVariants, MakeUpLinesDrawInsideTheirRectangles)
{
    for (const bool dark : {true, false})
    {
        auto built = makePage (false);
        auto& page = dynamic_cast<AdvancedTab_3&> (*built);
        page.setDarkUI (dark);
        const auto with = render (page);
        page.makeupLineLeft->setVisible (false);
        page.makeupLineRight->setVisible (false);
        const auto without = render (page);

        const juce::Rectangle<int> left (56, 295, 26, 10), right (105, 295, 26, 10);
        int insideLeft = 0, insideRight = 0, outside = 0;
        for (int y = 0; y < page.getHeight(); ++y)
            for (int x = 0; x < page.getWidth(); ++x)
                if (argbAt (with, x, y) != argbAt (without, x, y))
                {
                    const juce::Point<int> p (x, y);
                    insideLeft += left.contains (p) ? 1 : 0;
                    insideRight += right.contains (p) ? 1 : 0;
                    outside += left.contains (p) || right.contains (p) ? 0 : 1;
                }
        EXPECT_GT (insideLeft, 20) << (dark ? "dark" : "light");
        EXPECT_GT (insideRight, 20);
        EXPECT_EQ (outside, 0);
    }
}

//==============================================================================
// Threads: the audio thread processes while a host thread automates drive, Link and model
// (of both tabs on the main plug-in); pages come and go on the message thread, now and
// then one shows (its Link rule and bypass follower run) or paints. Run under ASan and
// TSan as well (a quarter of the rounds there). The module's latency still follows the
// model afterwards.
TEST_P (DistortionPageVariants, PagesComeAndGoWhileAnotherThreadAutomatesAndAudioRuns)
{
    auto automateThis = DistortionPageTests::driveLinkAndModel (*rig->tree, variant());
    std::function<void (juce::Random&)> automateOther;
    if (variant() != Variant::module)
        automateOther = DistortionPageTests::driveLinkAndModel (*rig->tree, otherTabOf (variant()));
    DistortionPageTests::AudioAndAutomation running (*rig->processor,
                                                     [automateThis, automateOther] (juce::Random& random)
                                                     {
                                                         automateThis (random);
                                                         if (automateOther)
                                                             automateOther (random);
                                                     });

    // Each window holds the display while it is up.
    const bool display = fixture::churnShowsWindows && displayAvailable();
    for (int round = 0; round < fixture::churnRounds; ++round)
    {
        auto simple = makePage (true);
        auto advanced = makePage (false);
        std::unique_ptr<OnDesktop> shown;
        if (display && round % 10 < 3)
            shown = std::make_unique<OnDesktop> (round % 2 == 0 ? *advanced : *simple, windowPosition);
        if (round % 10 == 5)
            render (round % 20 < 10 ? *advanced : *simple);
        runMessageLoop (1);
        shown.reset();
    }
    running.finish();
    handlePostedMessages();
    EXPECT_TRUE (std::isfinite (rig->plainOf (rows().output)));
    if (auto* other = otherTab (rows().output))
    {
        EXPECT_TRUE (std::isfinite (plain (*other)));
    }

    if (auto* module = dynamic_cast<DistortionModule::AudioPluginAudioProcessor*> (rig->processor.get()))
    {
        const auto [latency, freshLatency] = DistortionPageTests::tubeLatencyAgainstAFreshOne (*module);
        EXPECT_EQ (latency, freshLatency);
    }
}

//==============================================================================
// What only the main plug-in shows: its two tabs side by side on one processor.
class DistortionPages : public MainTabPages<Gui::DistortionPageBase, SimpleTab_3, AdvancedTab_3>
{
protected:
    /** A stand-in for the tab button: the page inside a window of its own. */
    struct Shown : DistortionPageTests::ShownPage
    {
        Shown (std::unique_ptr<Gui::DistortionPageBase> p, bool visible = true)
            : DistortionPageTests::ShownPage (std::move (p), windowPosition, visible)
        {
        }
    };
};

TEST_F (DistortionPages, TheExtraPageFollowsOnlyTheExtraLink)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";
    setPlain (rows().link, Variant::main, 0.0f);
    setPlain (rows().link, Variant::extra, 0.0f);
    Shown shown (makePage (false, Variant::extra));
    auto& page = dynamic_cast<AdvancedTab_3&> (*shown.page);

    setPlain (rows().link, Variant::main, 1.0f);
    EXPECT_FALSE (page.autoGainButton.getToggleState());
    setPlain (rows().drive, Variant::extra, 10.0f);
    EXPECT_FLOAT_EQ (valueOf (rows().output, Variant::extra), 0.0f);

    setPlain (rows().link, Variant::extra, 1.0f);
    EXPECT_TRUE (page.autoGainButton.getToggleState());
    EXPECT_FLOAT_EQ (valueOf (rows().output, Variant::extra), -10.0f);
    EXPECT_FLOAT_EQ (valueOf (rows().output, Variant::main), 0.0f);
}

//==============================================================================
// End to end: the live advanced page in a real window on a private display; xdotool
// drags DRIVE with Link on, and the state the processor saves when the window goes has
// the output at minus the drive. Registered to run alone (see area.cmake).
TEST (DistortionEndToEnd, ADriveDraggedWithLinkOnIsSavedWithItsOutput)
{
    if (const auto why = LiveWindowSession::whyNot(); why.isNotEmpty())
        GTEST_SKIP() << why;

    LiveWindowSession session ("distortion-drag");
    // DRIVE spans page y 180..293 and x 11..91, whatever the title bar above it: a press
    // at (51, 225) lands on it; 125 px right and 125 px up is 250 px, half the range.
    ASSERT_TRUE (session.run ("wait 1\nshot before\ndrag 51 225 176 100 5\nwait 0.5\nshot dragged\nwait 8\n",
                              "page-distortion-advanced-live", 5))
        << session.command;
    EXPECT_TRUE (session.folder.getChildFile ("dragged.png").existsAsFile());
    WholeProcessor<QORBasePluginAudioProcessor> restored;
    ASSERT_TRUE (session.restoreInto (restored));
    const auto* drive = restored.apvts.getParameter ("distDrive");
    const auto* output = restored.apvts.getParameter ("paramDistOutput");
    const auto driveDb = plain (*drive);
    EXPECT_GT (driveDb, 6.0f) << "the drag moved DRIVE";
    EXPECT_NEAR (plain (*output), -driveDb, 1.0e-3f);
    EXPECT_GE (restored.apvts.getParameter ("autoGain")->getValue(), 0.5f);
}
