// The EQ pages on a real processor of each build (the main tab, the extra tab, the EQ
// Module plug-in): bindings, no writes when opening, the bypass, the picker's undo step,
// thumbs under a real mouse, automation, Reset, and pages that come and go while the audio
// and a host thread run; then what only the main plug-in's tabs show: help texts, undo
// steps of clicks, layout, pixels and the curves' timers.
#include "EqPageTestSupport.h"
#include "GuiTestSupport.h"
#include "MainEditorFixture.h"
#include "RecordingGraphics.h"

#include "gui/editors/TabLayout.h"
#include "gui/pages/ModulePages.h"
#include "tests/modules/ModuleTestSupport.h"

#include <cstdlib>
#include <map>
#include <thread>

using namespace GuiTests;
using namespace GuiTests::EqPageTests;
using Params::Variant;

//==============================================================================
// One table over the three builds.
class EqPageVariants : public PageVariants<Params::ModuleKind::eq>
{
protected:
    void SetUp() override
    {
        PageVariants::SetUp();
        ASSERT_TRUE (rig->prepare (512));
        // One quiet block: the EQ applies its settings, so the curves have a line.
        rig->runBlocks (1, 0.0f);
    }

    std::unique_ptr<Gui::EqPageBase> makePage (bool simple) const { return rig->makePage<Gui::EqPageBase> (simple); }

    juce::AudioProcessor& processor() const { return *rig->processor; }

    /** The normalised value of every parameter of the processor, both tabs of the main
        plug-in included. */
    std::vector<float> everyValue() const
    {
        std::vector<float> list;
        for (auto* p : processor().getParameters())
            list.push_back (p->getValue());
        return list;
    }

    /** This build's parameters away from their defaults, and the other tab's too on the
        main plug-in. */
    void moveEverythingAway()
    {
        rig->moveAway();
        if (variant() != Variant::module)
            for (auto* p :
                 Gui::ModulePageFrame::resetListOf (Params::ModuleKind::eq, otherTabOf (variant()), *rig->tree))
                p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 0.8f : 0.2f);
    }

    int atDefault (Variant v) const
    {
        int n = 0;
        for (auto* p : Gui::ModulePageFrame::resetListOf (Params::ModuleKind::eq, v, *rig->tree))
            n += std::abs (p->getValue() - p->getDefaultValue()) < 1.0e-6f ? 1 : 0;
        return n;
    }
};

INSTANTIATE_TEST_SUITE_P (Builds, EqPageVariants, ::testing::ValuesIn (allVariants()), variantName);

// Binding table: on both pages each control writes only its own ID of the page's build
// (the style and master macros add band values of the same build; the master only gains),
// a host change of an ID moves only that control, and the other tab's IDs reach nothing.
TEST_P (EqPageVariants, EachControlWritesOnlyItsIdAndFollowsOnlyIt)
{
    const auto v = variant();
    for (bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        // A bypassed page takes no clicks: the other page's round may have set it.
        param (rows().bypass).setValueNotifyingHost (0.0f);
        auto page = makePage (simple);
        const auto controls = controlsOf (*page);
        EXPECT_EQ (controls.size(), simple ? 4u : 11u);

        for (auto& [row, control] : controls)
        {
            SCOPED_TRACE (row->id (v));
            if (row == &rows().bypass)
                continue; // a bypassed page greys out; the bypass has its own tests

            const bool macro = row == &rows().style || row == &rows().master;
            {
                HostWatch watch (processor());
                const auto before = rig->plainOf (*row);
                operate (*control);
                EXPECT_NE (rig->plainOf (*row), before);
                const auto counts = watch.snapshot();
                ASSERT_EQ (counts.count (row->id (v)), 1u);
                if (row == &rows().style)
                    EXPECT_EQ (counts.at (row->id (v)), 1);
                for (auto& [id, n] : counts)
                    if (id != row->id (v))
                        EXPECT_TRUE (macro && isBand (id, v) && (row != &rows().master || isBandGain (id, v)))
                            << id << ": " << n << " writes";
            }

            // A host change of the ID moves this control and no other.
            std::map<juce::Component*, double> before;
            for (auto& [r, c] : controls)
                before[c] = reading (*c);
            auto& p = param (*row);
            p.setValueNotifyingHost (p.getValue() > 0.5f ? 0.1f : 0.9f);
            runMessageLoop (10);
            for (auto& [r, c] : controls)
            {
                if (c == control)
                    EXPECT_NE (reading (*c), before[c]);
                else if (! (macro && isBand (r->id (v), v)))
                    EXPECT_EQ (reading (*c), before[c]) << "moved by " << row->id (v) << ": " << r->id (v);
            }
        }

        // The power switch and the picker's arrow write their own rows.
        page->bypassButton.triggerClick();
        runMessageLoop (10);
        EXPECT_EQ (rig->plainOf (rows().bypass), 1.0f);
        page->bypassButton.triggerClick();
        runMessageLoop (10);
        EXPECT_EQ (rig->plainOf (rows().bypass), 0.0f);
        const auto style = rig->plainOf (rows().style);
        page->stylePicker.rightArrow.triggerClick();
        runMessageLoop (5);
        EXPECT_EQ (rig->plainOf (rows().style), style < 3.0f ? style + 1.0f : 0.0f);

        // The other tab's IDs reach nothing on this page.
        if (v != Variant::module)
        {
            std::map<juce::Component*, double> before;
            for (auto& [r, c] : controls)
                before[c] = reading (*c);
            for (auto* p : Gui::ModulePageFrame::resetListOf (Params::ModuleKind::eq, otherTabOf (v), *rig->tree))
                p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 0.8f : 0.2f);
            runMessageLoop (10);
            for (auto& [r, c] : controls)
                EXPECT_EQ (reading (*c), before[c]) << r->id (v);
        }
    }
}

// The power switch and Reset carry their help texts, and no page makes a tooltip window of
// its own. Thumb 4 drives the spare band's sliders on the main plug-in's tabs; on the
// module it drives nothing and the spare sliders sit on no page.
TEST_P (EqPageVariants, HelpTextsOnTheButtonsNoTooltipWindowAndWhatThumbFourCarries)
{
    for (bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        auto page = makePage (simple);
        EXPECT_EQ (page->bypassButton.getHelpText(), "Enables or disables all processing.");
        EXPECT_EQ (page->getResetButton().getHelpText(), "Returns all controls to their default values.");
        EXPECT_FALSE (containsTooltipWindow (*page));

        if (auto* advanced = dynamic_cast<AdvancedTab_2*> (page.get()))
        {
            using Axis = Gui::SpectrumAnalyzer::Axis;
            const bool spareBand = variant() != Variant::module;
            for (int k = 0; k < 5; ++k)
                for (auto axis : {Axis::horizontal, Axis::vertical})
                    EXPECT_EQ (advanced->analyzer.numRegisteredSliders (k, axis), k == 3 && ! spareBand ? 0 : 1)
                        << "thumb " << k + 1;
            EXPECT_EQ (advanced->spareFreqSlider.getParentComponent() != nullptr, spareBand);
            EXPECT_EQ (advanced->spareGainSlider.getParentComponent() != nullptr, spareBand);
        }
    }
}

// Opening writes nothing: both pages in both themes, on a state away from the defaults,
// bypassed or not; a bypassed page opens greyed out.
TEST_P (EqPageVariants, BuildingPagesWritesNothingAndRecordsNoUndo)
{
    for (bool bypassed : {false, true})
    {
        SCOPED_TRACE (bypassed ? "bypassed" : "running");
        moveEverythingAway();
        param (rows().bypass).setValueNotifyingHost (bypassed ? 1.0f : 0.0f);
        runMessageLoop (20);
        rig->tree->copyState();
        rig->context->undoManager().clearUndoHistory();
        const auto before = everyValue();

        HostWatch watch (processor());
        for (bool simple : {true, false})
            for (bool dark : {true, false})
            {
                auto page = makePage (simple);
                page->setDarkUI (dark);
                render (*page);
                runMessageLoop (25);
                EXPECT_EQ (page->lowCutSlider.isEnabled(), ! bypassed);
                EXPECT_EQ (page->getResetButton().isEnabled(), ! bypassed);
            }
        rig->tree->copyState();

        EXPECT_EQ (watch.total(), 0) << watch.written();
        EXPECT_EQ (everyValue(), before);
        EXPECT_FALSE (rig->context->undoManager().canUndo());
    }
}

// Bypass table: by a click, by the host on the message thread or from a thread of its own,
// on either page: everything but the power switch greys out; the curve or analyzer never.
TEST_P (EqPageVariants, BypassGreysOutAllButThePowerSwitchWhoeverSetsIt)
{
    enum class By
    {
        click,
        host,
        hostThread
    };
    for (bool simple : {true, false})
        for (auto by : {By::click, By::host, By::hostThread})
        {
            SCOPED_TRACE (juce::String (simple ? "simple, by " : "advanced, by ") + (by == By::click ? "a click"
                                                                                     : by == By::host
                                                                                         ? "the host"
                                                                                         : "a host thread"));
            auto page = makePage (simple);
            const auto controls = bypassedControlsOf (*page);
            auto setBypass = [&] (bool on)
            {
                if (by == By::click)
                    page->bypassButton.triggerClick();
                else if (by == By::host)
                    param (rows().bypass).setValueNotifyingHost (on ? 1.0f : 0.0f);
                else
                    std::thread ([&] { param (rows().bypass).setValueNotifyingHost (on ? 1.0f : 0.0f); }).join();
                runMessageLoop (20);
            };

            setBypass (true);
            EXPECT_EQ (rig->plainOf (rows().bypass), 1.0f);
            if (variant() != Variant::module)
                EXPECT_LT (rig->param (rows().bypass, otherTabOf (variant())).getValue(), 0.5f);
            for (auto* c : controls)
                EXPECT_FALSE (c->isEnabled()) << c->getName();
            EXPECT_TRUE (page->bypassButton.isEnabled());
            EXPECT_TRUE (curveOf (*page).isEnabled());

            setBypass (false);
            EXPECT_EQ (rig->plainOf (rows().bypass), 0.0f);
            for (auto* c : controls)
                EXPECT_TRUE (c->isEnabled()) << c->getName();
        }
}

// A picker click, also the one that wraps from "Vintage" to "Classic": one write of the
// style (the macro adds band values only), one undo step that leaves an earlier edit.
TEST_P (EqPageVariants, APickerClickIsOneWriteAndOneUndoStepAlsoWhenItWraps)
{
    const auto v = variant();
    for (bool simple : {true, false})
        for (float start : {0.0f, 3.0f})
        {
            SCOPED_TRACE (juce::String (simple ? "simple from " : "advanced from ") + juce::String (start));
            rig->setPlain (rows().style, start);
            auto page = makePage (simple);
            runMessageLoop (10);
            ASSERT_EQ (page->stylePicker.getCurrentIndex(), (int) start);
            auto& undo = rig->context->undoManager();
            rig->tree->copyState();
            undo.clearUndoHistory();
            const auto lowCutBefore = rig->plainOf (rows().lowCut);

            // An earlier edit of its own, flushed as the tree's timer would.
            undo.beginNewTransaction();
            flipSlider (page->lowCutSlider.slider);
            const auto lowCut = rig->plainOf (rows().lowCut);
            rig->tree->copyState();

            HostWatch watch (processor());
            page->stylePicker.rightArrow.triggerClick();
            runMessageLoop (10);
            rig->tree->copyState();
            const auto next = start < 3.0f ? start + 1.0f : 0.0f;
            EXPECT_EQ (rig->plainOf (rows().style), next);
            EXPECT_EQ (page->stylePicker.getCurrentIndex(), (int) next);
            const auto counts = watch.snapshot();
            ASSERT_EQ (counts.count (rows().style.id (v)), 1u);
            EXPECT_EQ (counts.at (rows().style.id (v)), 1);
            for (auto& [id, n] : counts)
                EXPECT_TRUE (id == rows().style.id (v) || isBand (id, v)) << id;

            ASSERT_TRUE (undo.undo());
            rig->tree->copyState();
            runMessageLoop (10);
            EXPECT_EQ (rig->plainOf (rows().style), start);
            EXPECT_EQ (page->stylePicker.getCurrentIndex(), (int) start);
            EXPECT_EQ (rig->plainOf (rows().lowCut), lowCut);
            EXPECT_NE (rig->plainOf (rows().lowCut), lowCutBefore);
        }
}

// Thumbs under a real mouse: a drag writes its band's frequency and gain of the page's
// build and nothing else, also while bypassed (the sliders are disabled, the thumbs not).
TEST_P (EqPageVariants, ADraggedThumbWritesOnlyItsBandOfThePagesBuild)
{
    if (! hasDisplay())
        GTEST_SKIP() << "real mouse events need a display";

    const auto v = variant();
    struct Band
    {
        int thumb;
        const Params::ParameterRow *frequency, *gain;
    };
    const Band bands[] = {{0, &rows().lowPeakFreq, &rows().lowPeakGain},
                          {1, &rows().lowMidFreq, &rows().lowMidGain},
                          {2, &rows().midHighFreq, &rows().midHighGain}};

    for (bool bypassed : {false, true})
    {
        // Each round drags from the defaults.
        for (auto& band : bands)
            for (auto* row : {band.frequency, band.gain})
                param (*row).setValueNotifyingHost (param (*row).getDefaultValue());
        param (rows().bypass).setValueNotifyingHost (bypassed ? 1.0f : 0.0f);
        ShownPage shown (makePage (false));
        auto& page = dynamic_cast<AdvancedTab_2&> (*shown.page);
        runMessageLoop (20);
        EXPECT_EQ (page.lowGainSlider.isEnabled(), ! bypassed);
        EXPECT_FALSE (page.analyzer.thumb (3).isVisible());
        EXPECT_FALSE (page.analyzer.thumb (4).isVisible());

        for (auto& band : bands)
        {
            SCOPED_TRACE (juce::String ("thumb ") + juce::String (band.thumb + 1) + (bypassed ? " bypassed" : ""));
            auto& thumb = page.analyzer.thumb (band.thumb);
            const auto start = shown.centreOf (thumb);
            HostWatch watch (processor());
            const auto freqBefore = rig->plainOf (*band.frequency);
            const auto gainBefore = rig->plainOf (*band.gain);

            shown.desktop->move (start);
            shown.desktop->press (start);
            for (int step = 1; step <= 5; ++step)
                shown.desktop->dragTo (start + juce::Point<float> (6.0f * (float) step, -4.0f * (float) step));
            shown.desktop->release (start + juce::Point<float> (30.0f, -20.0f));
            shown.desktop->leave();
            runMessageLoop (10);

            EXPECT_GT (rig->plainOf (*band.frequency), freqBefore * 1.5f);
            EXPECT_GT (rig->plainOf (*band.gain), gainBefore + 5.0f);
            const auto counts = watch.snapshot();
            EXPECT_EQ (counts.size(), 2u);
            for (auto& [id, n] : counts)
                EXPECT_TRUE (id == band.frequency->id (v) || id == band.gain->id (v)) << id << " written";
        }
    }
}

// A host automating a band gain from its own thread moves the gain slider and its thumb
// (to the top at the maximum, at the same frequency); the high-shelf frequency moves nothing
// visible: its slider carries the value, thumb 5 is not shown.
TEST_P (EqPageVariants, AutomationMovesSliderAndThumbAndTheHighShelfFrequencyNothingVisible)
{
    auto page = makePage (false);
    auto& advanced = dynamic_cast<AdvancedTab_2&> (*page);
    runMessageLoop (20);

    const std::tuple<int, const Params::ParameterRow*, juce::Slider*> gains[] = {
        {0, &rows().lowPeakGain, &advanced.lowGainSlider.slider},
        {1, &rows().lowMidGain, &advanced.midGainSlider.slider}};
    for (auto& [thumb, row, slider] : gains)
    {
        SCOPED_TRACE (row->id (variant()));
        const auto restingX = advanced.analyzer.thumb (thumb).getX();
        ASSERT_GT (advanced.analyzer.thumb (thumb).getY(), 0);
        std::thread ([&, r = row] { param (*r).setValueNotifyingHost (1.0f); }).join();
        runMessageLoop (30);
        EXPECT_EQ (slider->getValue(), 24.0);
        EXPECT_EQ (advanced.analyzer.thumb (thumb).getY(), 0);
        EXPECT_EQ (advanced.analyzer.thumb (thumb).getX(), restingX);
    }

    rig->tree->copyState();
    std::vector<juce::Rectangle<int>> thumbs;
    for (int k = 0; k < 3; ++k)
        thumbs.push_back (advanced.analyzer.thumb (k).getBounds());
    const auto before = render (*page);
    std::thread ([&] { rig->setPlain (rows().highShelfFreq, 3000.0f); }).join();
    runMessageLoop (30);
    EXPECT_NEAR (advanced.airFreqSlider.getValue(), 3000.0, 0.01); // it carries the value, unseen
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (advanced.analyzer.thumb (k).getBounds(), thumbs[(size_t) k]) << "thumb " << k + 1;
    EXPECT_FALSE (advanced.analyzer.thumb (4).isVisible());
    EXPECT_TRUE (samePixels (render (*page), before));
}

// "No" changes nothing; "Yes" returns exactly the twelve parameters of the page's build to
// their defaults (master 0, low cut 80 Hz, Classic) and leaves the other tab's; the module's
// simple curve follows within a tick of the audio that applies them.
TEST_P (EqPageVariants, ResetYesGivesTheTwelveDefaultsOfTheBuildAndNoChangesNothing)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the confirmation is a window: needs a display";

    for (bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        moveEverythingAway();
        param (rows().bypass).setValueNotifyingHost (0.0f); // Reset is usable
        rig->runBlocks (1, 0.0f);
        ShownPage shown (makePage (simple));
        runMessageLoop (40);
        const auto before = everyValue();
        const auto curveBefore = simple ? dynamic_cast<SimpleTab_2&> (*shown.page).responseCurve.curve() : juce::Path();

        for (const char* answer : {"No", "Yes"})
        {
            SCOPED_TRACE (answer);
            shown.page->getResetButton().triggerClick();
            runMessageLoop (20);
            auto* window = shown.page->resetDialog();
            ASSERT_NE (window, nullptr);
            EXPECT_EQ (window->getName(), "Confirm Reset");
            auto* button = dialogButton (*window, answer);
            ASSERT_NE (button, nullptr);
            button->triggerClick();
            runMessageLoop (30);
            EXPECT_EQ (shown.page->resetDialog(), nullptr);
            if (juce::String (answer) == "No")
                EXPECT_EQ (everyValue(), before);
        }

        EXPECT_EQ (rig->parameters().size(), 12);
        EXPECT_EQ (atDefault (variant()), 12);
        if (variant() != Variant::module)
            EXPECT_EQ (atDefault (otherTabOf (variant())), 0);
        EXPECT_EQ (rig->plainOf (rows().master), 0.0f);
        EXPECT_NEAR (rig->plainOf (rows().lowCut), 80.0f, 0.01f);
        EXPECT_EQ (rig->plainOf (rows().style), 0.0f);
        EXPECT_EQ (shown.page->stylePicker.getCurrentIndex(), 0);

        if (simple && variant() == Variant::module)
        {
            auto& curve = dynamic_cast<SimpleTab_2&> (*shown.page).responseCurve;
            rig->runBlocks (1, 0.0f);
            Gui::ResponseCurve fresh (*rig->context, variant());
            fresh.setSize (curve.getWidth(), curve.getHeight());
            EXPECT_TRUE (runMessageLoopUntil ([&] { return curve.curve() == fresh.curve(); }));
            EXPECT_FALSE (curve.curve() == curveBefore);
            EXPECT_EQ (rig->context->telemetry().main.eq->appliedSettings().lowCutFrequency, 80.0f);
        }
    }
}

// Pages built, shown and destroyed while the audio thread runs and a host thread automates
// the build's twelve parameters (and the other tab's): no race (the sanitizer builds), no
// crash, and afterwards a new page shows exactly what the host left.
TEST_P (EqPageVariants, PagesComeAndGoWhileAudioAndHostThreadsRun)
{
    std::vector<juce::AudioProcessorParameter*> automated;
    for (auto* p : rig->parameters())
        automated.push_back (p);
    if (variant() != Variant::module)
        for (auto* p : Gui::ModulePageFrame::resetListOf (Params::ModuleKind::eq, otherTabOf (variant()), *rig->tree))
            automated.push_back (p);
    auto& simplePage = rig->context->uiState().simplePage (Params::ModuleKind::eq, variant());
    {
        AudioAndAutomation threads (processor(), fixture::randomly (automated));
        for (int i = 0; i < 100; ++i)
        {
            simplePage = i % 3 != 0;
            auto page = makePage (i % 2 == 0);
            page->setDarkUI (i % 4 < 2);
            render (*page);
            runMessageLoop (2);
        }
        threads.finish();
        EXPECT_GT (threads.blocks.load(), 0);
        EXPECT_GT (threads.rounds.load(), 0);
    }
    runMessageLoop (40);

    auto page = makePage (false);
    auto& advanced = dynamic_cast<AdvancedTab_2&> (*page);
    runMessageLoop (10);
    const std::pair<juce::Slider*, const Params::ParameterRow*> shown[] = {
        {&advanced.lowGainSlider.slider, &rows().lowPeakGain},
        {&advanced.midFreqSlider, &rows().lowMidFreq},
        {&advanced.airFreqSlider, &rows().highShelfFreq},
        {&advanced.lowCutSlider.slider, &rows().lowCut}};
    for (auto& [slider, row] : shown)
        EXPECT_NEAR (slider->getValue(), rig->plainOf (*row), 1.0e-3 * (slider->getMaximum() - slider->getMinimum()))
            << row->id (variant());
}

// Both pages place their controls from the layout at the build's width and at any height;
// the frequency sliders (and the spare band's) take no room, thumbs 4 and 5 do not show.
TEST_P (EqPageVariants, BothPagesPlaceTheirControlsFromTheLayoutAtAnyHeight)
{
    using L = Gui::EqPage::Layout;
    for (bool simple : {true, false})
        for (int height : {rig->pageBounds().getHeight(), 200})
        {
            SCOPED_TRACE (juce::String (simple ? "simple at " : "advanced at ") + juce::String (height));
            auto page = makePage (simple);
            const auto width = page->getWidth();
            page->setSize (width, height);
            EXPECT_EQ (page->bypassButton.getBounds(), L::bypassButton());
            EXPECT_EQ (page->getResetButton().getBounds(), L::resetButton (width));
            EXPECT_EQ (page->stylePicker.getBounds(), L::stylePicker());
            EXPECT_EQ (curveOf (*page).getBounds(), L::curve());
            EXPECT_EQ (page->lowCutSlider.getBounds(), L::lowCutSlider());

            if (auto* s = dynamic_cast<SimpleTab_2*> (page.get()))
            {
                EXPECT_EQ (s->masterKnob.getBounds(), L::masterKnob());
            }
            if (auto* a = dynamic_cast<AdvancedTab_2*> (page.get()))
            {
                for (const int w : {width, 60})
                {
                    a->setSize (w, height);
                    for (int k = 0; k < 4; ++k)
                        EXPECT_EQ (a->gainSliders()[(size_t) k]->getBounds(), L::gainSlider (k, w, variant()))
                            << "band " << k << " at width " << w;
                }
                for (auto* hidden : {&a->lowFreqSlider, &a->midFreqSlider, &a->highFreqSlider, &a->airFreqSlider,
                                     &a->spareFreqSlider, &a->spareGainSlider})
                    EXPECT_TRUE (hidden->getBounds().isEmpty());
                for (int k = 0; k < 5; ++k)
                    EXPECT_EQ (a->analyzer.thumb (k).isVisible(), k < 3) << "thumb " << k + 1;
            }
        }
}

// The shadow of each gain band is the 49 x 46 picture fitted, centred, into the band's area
// with its top moved by the gain: y + 92 at the minimum, y + 9 at the maximum. Narrower than
// the strip the bands have no width: at 57 px only the last shadow keeps a pixel (what is
// left less 2), from 56 px down none is drawn and the page paints nothing there beyond its
// frame.
TEST_P (EqPageVariants, GainShadowsFollowTheirSlidersAndVanishOnANarrowPage)
{
    using L = Gui::EqPage::Layout;
    auto page = makePage (false);
    auto& advanced = dynamic_cast<AdvancedTab_2&> (*page);
    const auto width = page->getWidth(), height = page->getHeight();
    const std::pair<const Params::ParameterRow*, float> gains[] = {{&rows().lowPeakGain, -24.0f},
                                                                   {&rows().lowMidGain, 0.0f},
                                                                   {&rows().midHighGain, 24.0f},
                                                                   {&rows().highShelfGain, 12.0f}};
    for (auto& [row, value] : gains)
        rig->setPlain (*row, value);
    handlePostedMessages();
    // Only the page's own painting: the knobs draw pictures of their own.
    for (auto* gain : advanced.gainSliders())
        gain->setVisible (false);

    const auto shadows = imagesOfSize (recordPaint (*page), 49, 46);
    ASSERT_EQ (shadows.size(), 4u);
    for (size_t k = 0; k < 4; ++k)
    {
        SCOPED_TRACE (k);
        const auto proportion = (gains[k].second + 24.0f) / 48.0f;
        const auto top = (int) (345.0 + (262.0 - 345.0) * proportion);
        const auto area = L::gainShadow ((int) k, width).withY (top).toFloat();
        const auto expected = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                                  .appliedTo (juce::Rectangle<float> (49, 46), area);
        EXPECT_NEAR (shadows[k].bounds.getX(), expected.getX(), 0.01f);
        EXPECT_NEAR (shadows[k].bounds.getY(), expected.getY(), 0.01f);
        EXPECT_NEAR (shadows[k].bounds.getWidth(), expected.getWidth(), 0.01f);
        EXPECT_NEAR (shadows[k].bounds.getHeight(), expected.getHeight(), 0.01f);
    }

    // In pixels, against the bare frame: the shadows' band differs at full width, and not a
    // pixel of it once none is drawn.
    advanced.lowCutSlider.setVisible (false);
    advanced.analyzer.setVisible (false);
    page->getResetButton().setVisible (false);
    const auto framePixels = [&] (int w)
    {
        page->setSize (w, height);
        Gui::ModulePageFrame bare (*rig->context, variant(), Params::ModuleKind::eq);
        bare.setSize (w, height);
        bare.getResetButton().setVisible (false);
        return std::make_pair (render (*page), render (bare));
    };
    {
        const auto [wide, wideFrame] = framePixels (width);
        bool anyDiffers = false;
        for (int y = 253; y < 372 && ! anyDiffers; ++y)
            for (int x = 27; x < 161 && ! anyDiffers; ++x)
                anyDiffers = argbAt (wide, x, y) != argbAt (wideFrame, x, y);
        EXPECT_TRUE (anyDiffers);
    }
    for (const auto& [w, drawn] : {std::make_pair (57, 1u), std::make_pair (56, 0u), std::make_pair (54, 0u)})
    {
        SCOPED_TRACE (w);
        page->setSize (w, height);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (advanced.gainSliders()[(size_t) k]->getWidth(), L::gainSlider (k, w, variant()).getWidth());
        const auto narrow = imagesOfSize (recordPaint (*page), 49, 46);
        ASSERT_EQ (narrow.size(), drawn);
        for (auto& op : narrow)
            EXPECT_LE (op.bounds.getWidth(), 1.0f);
        if (drawn == 0)
        {
            const auto [image, frame] = framePixels (w);
            for (int y = 253; y < 372; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ (argbAt (image, x, y), argbAt (frame, x, y)) << x << "," << y;
        }
    }
}

// Pixels of both themes at 1x and 2x: the panel's gradient at two free points, the current
// dot, the simple page's default curve at (90, 43) of the curve (1 kHz, 0 dB), and the
// picker's panel flat grey while bypassed.
TEST_P (EqPageVariants, PixelsOfBothThemesAtBothScales)
{
    struct Theme
    {
        bool dark;
        juce::uint32 curve;
    };
    const Theme themes[] = {{true, 0xffc0cbda}, {false, 0xff4c596a}};
    const auto dot = (Gui::EqPage::Layout::stylePicker().getPosition().toFloat() +
                      SlidingImagePanel::dotBounds (0, 4, 160, 110).getCentre())
                         .roundToInt();
    const auto curvePoint = Gui::EqPage::Layout::curve().getPosition() + juce::Point<int> (90, 43);
    const auto inPicker = Gui::EqPage::Layout::stylePicker().getPosition() + juce::Point<int> (80, 100);

    for (const auto& theme : themes)
        for (bool simple : {true, false})
            for (float scale : {1.0f, 2.0f})
            {
                SCOPED_TRACE (juce::String (theme.dark ? "dark " : "light ") + (simple ? "simple " : "advanced ") +
                              juce::String (scale) + "x");
                auto page = makePage (simple);
                page->setDarkUI (theme.dark);
                handlePostedMessages();
                // Free points of the panel: between the picker and the curve, and beside the strip.
                for (const auto at : {juce::Point<int> (94, 163), juce::Point<int> (8, 300)})
                {
                    const auto expected = panelColourAt (at.y, page->getHeight(), theme.dark);
                    EXPECT_TRUE (near (pixelOf (*page, at, scale), expected, 2))
                        << at.toString() << " " << QOR_ARGB (pixelOf (*page, at, scale)) << " vs "
                        << QOR_ARGB (expected);
                }
                EXPECT_TRUE (near (pixelOf (*page, dot, scale), 0xfff18701, 2))
                    << QOR_ARGB (pixelOf (*page, dot, scale));
                // The simple page's curve (thumb 2 rests on that point of the analyzer).
                if (simple)
                {
                    EXPECT_TRUE (near (pixelOf (*page, curvePoint, scale), theme.curve, 2))
                        << QOR_ARGB (pixelOf (*page, curvePoint, scale));
                }

                param (rows().bypass).setValueNotifyingHost (1.0f);
                handlePostedMessages();
                EXPECT_EQ (pixelOf (*page, inPicker, scale), SlidingImagePanel::disabledFillArgb)
                    << QOR_ARGB (pixelOf (*page, inPicker, scale));
                param (rows().bypass).setValueNotifyingHost (0.0f);
                handlePostedMessages();
            }
}

//==============================================================================
// What only the main plug-in's tabs show.
class EqPages : public MainTabPages<Gui::EqPageBase, SimpleTab_2, AdvancedTab_2>
{
protected:
    using Shown = ShownPage;
};

TEST_F (EqPages, HelpTextsSitOnTheWidgets)
{
    auto simplePage = makePage (true, Variant::main);
    auto& simple = dynamic_cast<SimpleTab_2&> (*simplePage);
    EXPECT_EQ (simple.masterKnob.getHelpText(),
               "Automatically adjusts all EQ bands based on the current preset's character");
    EXPECT_EQ (simple.lowCutSlider.getHelpText(), "Sets the frequency where the bass will be rolled off");
    EXPECT_TRUE (simple.lowCutSlider.slider.getHelpText().isEmpty());
    EXPECT_EQ (simple.bypassButton.getHelpText(), "Enables or disables all processing.");
    EXPECT_EQ (simple.getResetButton().getHelpText(), "Returns all controls to their default values.");

    auto advancedPage = makePage (false, Variant::extra);
    auto& advanced = dynamic_cast<AdvancedTab_2&> (*advancedPage);
    const std::pair<EQVerticalSliders*, const char*> gains[] = {
        {&advanced.lowGainSlider, "Adjusts the level of low frequencies (bass)"},
        {&advanced.midGainSlider, "Controls the level of mid frequencies (warmth)"},
        {&advanced.highGainSlider, "Adjusts the level of high frequencies (presence)"},
        {&advanced.airGainSlider, "Controls the level of high frequencies (brightness/air)"}};
    for (auto& [widget, text] : gains)
    {
        EXPECT_EQ (widget->getHelpText(), text);
        EXPECT_TRUE (widget->slider.getHelpText().isEmpty());
    }
}

// Each click is a step of its own: the power switch, Reset (even when it changes
// nothing) and the bypass arriving from the host each open a new undo step.
TEST_F (EqPages, EveryClickOpensANewUndoStep)
{
    auto page = makePage (false, Variant::main);
    auto& advanced = dynamic_cast<AdvancedTab_2&> (*page);
    auto& undo = context->undoManager();
    auto& low = param (rows().lowPeakGain, Variant::main);
    auto& mid = param (rows().lowMidGain, Variant::main);

    const std::pair<const char*, std::function<void()>> clicks[] = {
        {"Reset", [&] { page->getResetButton().triggerClick(); }},
        {"power twice",
         [&]
         {
             page->bypassButton.triggerClick();
             runMessageLoop (10);
             page->bypassButton.triggerClick();
         }},
        {"host bypass", [&] { param (rows().bypass, Variant::main).setValueNotifyingHost (1.0f); }},
    };
    for (auto& [name, click] : clicks)
    {
        SCOPED_TRACE (name);
        if (juce::String (name) == "Reset" && ! hasDisplay())
            continue; // its confirmation is a window
        param (rows().bypass, Variant::main).setValueNotifyingHost (0.0f);
        runMessageLoop (10);
        processor->apvts.copyState();
        undo.clearUndoHistory();
        const auto lowBefore = low.getValue();
        const auto midBefore = mid.getValue();

        undo.beginNewTransaction();
        flipSlider (advanced.lowGainSlider.slider);
        processor->apvts.copyState();
        click();
        runMessageLoop (20);
        if (auto* window = page->resetDialog())
            if (auto* no = dialogButton (*window, "No"))
            {
                no->triggerClick();
                runMessageLoop (40);
            }
        ASSERT_EQ (page->resetDialog(), nullptr);
        processor->apvts.copyState();
        flipSlider (advanced.midGainSlider.slider);
        processor->apvts.copyState();

        // Undo takes back the mid gain alone: the click started a new step.
        ASSERT_TRUE (undo.undo());
        processor->apvts.copyState();
        runMessageLoop (10);
        EXPECT_EQ (mid.getValue(), midBefore);
        EXPECT_NE (low.getValue(), lowBefore);
    }
}

//==============================================================================
TEST (EqPageLayout, ControlsAtWidth188And190)
{
    using L = Gui::EqPage::Layout;
    EXPECT_EQ (L::bypassButton(), juce::Rectangle<int> (12, 10, 20, 20));
    EXPECT_EQ (L::resetButton (188), juce::Rectangle<int> (156, 11, 20, 16));
    EXPECT_EQ (L::resetButton (190), juce::Rectangle<int> (158, 11, 20, 16));
    EXPECT_EQ (L::resetButton (20), juce::Rectangle<int> (-12, 11, 20, 16));
    EXPECT_EQ (L::resetButton (2), juce::Rectangle<int> (-28, 11, 20, 16));
    EXPECT_EQ (L::stylePicker(), juce::Rectangle<int> (15, 45, 160, 110));
    EXPECT_EQ (L::curve(), juce::Rectangle<int> (15, 171, 159, 105));
    EXPECT_EQ (L::masterKnob(), juce::Rectangle<int> (53, 313, 82, 96));
    EXPECT_EQ (L::lowCutSlider(), juce::Rectangle<int> (23, 427, 144, 64));
}

// The main plug-in's tabs cut their strip from x 26 (the page less 52 px), the EQ module
// from x 27 (the page less 54 px: four 34-px bands at 27, 61, 95 and 129 at 190 px, lined
// up with their shadows); the shadows are the same in every build.
TEST (EqPageLayout, GainSlicesAndShadowsFollowTheWidth)
{
    using L = Gui::EqPage::Layout;
    struct Case
    {
        Variant variant;
        int width;
        int gainX[4], gainWidth;
        int shadowX[4], shadowWidth[4];
    };
    const Case cases[] = {
        {Variant::main, 188, {26, 60, 94, 128}, 34, {27, 60, 93, 126}, {33, 33, 33, 33}},
        {Variant::extra, 189, {26, 60, 94, 128}, 34, {27, 60, 93, 126}, {33, 33, 33, 34}},
        {Variant::main, 60, {26, 28, 30, 32}, 2, {27, 28, 29, 30}, {1, 1, 1, 1}},
        {Variant::main, 52, {26, 26, 26, 26}, 0, {27, 27, 27, 27}, {0, 0, 0, 0}},
        {Variant::main, 54, {26, 26, 26, 26}, 0, {27, 27, 27, 27}, {0, 0, 0, 0}},
        {Variant::main, 0, {26, 26, 26, 26}, 0, {27, 27, 27, 27}, {0, 0, 0, 0}},
        {Variant::module, 190, {27, 61, 95, 129}, 34, {27, 61, 95, 129}, {34, 34, 34, 32}},
        {Variant::module, 191, {27, 61, 95, 129}, 34, {27, 61, 95, 129}, {34, 34, 34, 33}},
        {Variant::module, 58, {27, 28, 29, 30}, 1, {27, 28, 29, 30}, {1, 1, 1, 0}},
        // Narrower than 58 px the module's bands have no width.
        {Variant::module, 57, {27, 27, 27, 27}, 0, {27, 27, 27, 27}, {0, 0, 0, 1}},
        {Variant::module, 56, {27, 27, 27, 27}, 0, {27, 27, 27, 27}, {0, 0, 0, 0}},
        {Variant::module, 0, {27, 27, 27, 27}, 0, {27, 27, 27, 27}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        for (int k = 0; k < 4; ++k)
        {
            SCOPED_TRACE ("variant " + std::to_string ((int) c.variant) + " width " + std::to_string (c.width) +
                          " slice " + std::to_string (k));
            EXPECT_EQ (L::gainSlider (k, c.width, c.variant), juce::Rectangle<int> (c.gainX[k], 298, c.gainWidth, 119));
            EXPECT_EQ (L::gainShadow (k, c.width), juce::Rectangle<int> (c.shadowX[k], 253, c.shadowWidth[k], 119));
        }
}

TEST_F (EqPages, PaintsDarkBeforeTheFirstThemeAndThumbFourKeepsItsColours)
{
    auto page = makePage (false, Variant::main);
    auto& advanced = dynamic_cast<AdvancedTab_2&> (*page);
    const auto spare = advanced.analyzer.thumb (3).outerTopColour;
    const auto expected = juce::Colour (0xff454a52).interpolatedWith (juce::Colour (0xff1d2126), 163.0f / 538.0f);
    EXPECT_TRUE (near (pixelOf (*page, {94, 163}), expected.getARGB(), 3));

    for (bool dark : {false, true})
    {
        page->setDarkUI (dark);
        EXPECT_EQ (advanced.analyzer.thumb (3).outerTopColour, spare);
        for (int k : {0, 1, 2, 4})
            EXPECT_EQ (advanced.analyzer.thumb (k).outerTopColour, juce::Colour (dark ? 0xffbfc8d4 : 0xff4c596a));
        EXPECT_EQ (advanced.lowGainSlider.laf.trackColour, juce::Colour (dark ? 0xff555d6a : 0xffbfc8d4));
        EXPECT_EQ (advanced.lowCutSlider.laf.valueColour, juce::Colour (dark ? 0xffbfc8d4 : 0xff555d6a));
        EXPECT_EQ (advanced.powerButtonLAF.offColour, juce::Colour (dark ? 0xff929aa5 : 0xff4c596a));
    }
}

//==============================================================================
// The timers repaint only while the page shows; the simple page repaints its curve only
// when the EQ's settings changed.
TEST_F (EqPages, CurvesRepaintWhileShownAndOnlyOnChange)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a window";

    struct PaintCounter : juce::Component
    {
        int paints = 0;
        void paint (juce::Graphics&) override { ++paints; }
    };

    for (bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        auto built = makePage (simple, Variant::main);
        // Bypassed pages keep their curve live.
        param (rows().bypass, Variant::main).setValueNotifyingHost (1.0f);
        Shown shown (std::move (built));
        juce::Component* curve =
            simple ? static_cast<juce::Component*> (&dynamic_cast<SimpleTab_2&> (*shown.page).responseCurve)
                   : &dynamic_cast<AdvancedTab_2&> (*shown.page).analyzer;
        PaintCounter counter;
        counter.setBounds (curve->getLocalBounds());
        counter.setInterceptsMouseClicks (false, false);
        curve->addAndMakeVisible (counter);
        runMessageLoop (100);

        // No audio and nothing moved: neither the curve nor the analyzer repaints.
        counter.paints = 0;
        runMessageLoop (200);
        EXPECT_EQ (counter.paints, 0) << "nothing changed";
        // A band moved: the shown curve follows at the next tick.
        param (rows().midHighGain, Variant::main).setValueNotifyingHost (simple ? 0.9f : 0.2f);
        EXPECT_TRUE (runMessageLoopUntil ([&] { return counter.paints > 0; })) << "the curve moved";

        shown.page->setVisible (false);
        runMessageLoop (20);
        counter.paints = 0;
        runMessageLoop (100);
        EXPECT_EQ (counter.paints, 0);
        curve->removeChildComponent (&counter);
        param (rows().bypass, Variant::main).setValueNotifyingHost (0.0f);
    }
}

//==============================================================================
// End to end: in a real window on a private display, xdotool drags thumb 2 to the right;
// the state saved when the window goes holds a higher low-mid frequency of the main EQ
// and the extra tab's untouched.
TEST (EqEndToEnd, ThumbTwoDraggedRightIsSavedInTheMainSetOnly)
{
    if (const auto why = LiveWindowSession::whyNot(); why.isNotEmpty())
        GTEST_SKIP() << why;

    // Where thumb 2 sits on the live page: the same page on the same values, offscreen.
    juce::Point<int> thumbCentre;
    float lowMidBefore = 0.0f, extraLowMidBefore = 0.0f;
    {
        WholeProcessor<QORBasePluginAudioProcessor> processor;
        auto context = processor.createEditorContext();
        auto* gain = processor.apvts.getParameter ("lowMidGain");
        gain->setValueNotifyingHost (gain->convertTo0to1 (6.0f));
        AdvancedTab_2 page (context, Variant::main);
        page.setSize (Gui::TabLayout::tabWidth, 574 - Gui::TabLayout::pageTop);
        runMessageLoop (10);
        thumbCentre = page.getLocalArea (&page.analyzer, page.analyzer.thumb (1).getBounds()).getCentre();
        lowMidBefore = processor.apvts.getParameter ("lowMidFreq")->getValue();
        extraLowMidBefore = processor.apvts.getParameter ("extraEqLowMidFreq")->getValue();
    }
    // The preview window's content sits below its 26-px title bar, inside a 1-px border.
    const auto start = thumbCentre + juce::Point<int> (1, 27);
    const auto end = start + juce::Point<int> (40, 0);

    LiveWindowSession session ("eq-thumb-drag");
    ASSERT_TRUE (session.run ("wait 1\nshot before\nmove " + juce::String (start.x) + " " + juce::String (start.y) +
                                  "\nwait 0.3\ndrag " + juce::String (start.x) + " " + juce::String (start.y) + " " +
                                  juce::String (end.x) + " " + juce::String (end.y) +
                                  " 4\nwait 0.5\nshot dragged\nwait 8\n",
                              "page-eq-advanced-live", 5))
        << session.command;
    EXPECT_TRUE (session.folder.getChildFile ("dragged.png").existsAsFile());
    WholeProcessor<QORBasePluginAudioProcessor> restored;
    ASSERT_TRUE (session.restoreInto (restored));
    EXPECT_GT (restored.apvts.getParameter ("lowMidFreq")->getValue(), lowMidBefore + 0.01f);
    EXPECT_EQ (restored.apvts.getParameter ("extraEqLowMidFreq")->getValue(), extraLowMidBefore);
}
