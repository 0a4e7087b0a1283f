// The EQ pages as the EQ Module plug-in builds them: on the module's own processor, with
// its IDs and its EQ's readings, at the editor's 190 x 574. Layout, gain shadows, thumbs
// under real mouse events, the master macro by page, bypass, Reset, the picker's wrap,
// pixels, and pages that come and go while the audio and a host thread run.
#include "EqPageTestSupport.h"
#include "GuiTestSupport.h"
#include "RecordingGraphics.h"

#include "gui/editors/ModuleEditor.h"
#include "gui/pages/ModulePages.h"
#include "gui/pages/eq/AdvancedTab_2.h"
#include "gui/pages/eq/SimpleTab_2.h"
#include "params/EqStyleMacros.h"
#include "tests/modules/ModuleTestSupport.h"

#include <atomic>
#include <thread>

using namespace GuiTests;
using Params::Variant;

namespace
{
constexpr int pageWidth = 190;
constexpr int pageHeight = 574;
constexpr int blockSize = 512;

const auto& rows()
{
    return Params::sets.eq;
}

/** Holds a page and everything it was built on; the page goes first. */
class EqModulePages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<EqModule::AudioPluginAudioProcessor>();
        ASSERT_TRUE (moduletest::prepare (*processor, 48000.0, blockSize));
        context = std::make_unique<Gui::EditorContext> (processor->createEditorContext());
        // One quiet block: the EQ applies its settings, so the curves have a line.
        runBlocks (1, 0.0f);
    }

    void TearDown() override
    {
        context.reset();
        processor.reset();
        runMessageLoop (5);
    }

    juce::RangedAudioParameter& param (const Params::ParameterRow& row) const
    {
        auto* p = processor->apvts.getParameter (row.id (Variant::module));
        if (p == nullptr)
            throw std::runtime_error (std::string ("no parameter ") + row.id (Variant::module));
        return *p;
    }
    float plainOf (const Params::ParameterRow& row) const
    {
        auto& p = param (row);
        return p.convertFrom0to1 (p.getValue());
    }
    void setPlain (const Params::ParameterRow& row, float value)
    {
        auto& p = param (row);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    /** A page as the EQ module's editor builds it, at the editor's page size. */
    std::unique_ptr<Gui::EqPageBase> makePage (bool simple)
    {
        auto frame = Gui::makeModulePage (Params::ModuleKind::eq, simple, *context, Variant::module);
        if (dynamic_cast<Gui::EqPageBase*> (frame.get()) == nullptr)
            throw std::runtime_error ("makeModulePage built no EQ page");
        std::unique_ptr<Gui::EqPageBase> page (static_cast<Gui::EqPageBase*> (frame.release()));
        page->setSize (pageWidth, pageHeight);
        return page;
    }

    /** Blocks of noise (or silence) through the processor, on the calling thread. */
    void runBlocks (int blocks, float level = 0.3f)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int b = 0; b < blocks; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, level * (noise.nextFloat() * 2.0f - 1.0f));
            processor->processBlock (buffer, midi);
        }
    }

    /** The plain values of the twelve parameters, in host order. */
    std::vector<float> values() const
    {
        std::vector<float> list;
        for (auto* p : processor->getParameters())
            list.push_back (p->getValue());
        return list;
    }

    /** Every parameter away from its default; the bypass off so that the page takes clicks. */
    void moveAway()
    {
        for (auto* p : processor->getParameters())
            p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 0.8f : 0.2f);
        param (rows().bypass).setValueNotifyingHost (0.0f);
        runMessageLoop (5);
    }

    std::atomic<bool>& simplePageFlag()
    {
        return context->uiState().simplePage (Params::ModuleKind::eq, Variant::module);
    }

    std::unique_ptr<EqModule::AudioPluginAudioProcessor> processor;
    std::unique_ptr<Gui::EditorContext> context;
    juce::Random noise{11};
};

/** The controls each page greys out under bypass. */
std::vector<juce::Component*> bypassedControlsOf (Gui::EqPageBase& page)
{
    std::vector<juce::Component*> controls{&page.lowCutSlider, &page.getResetButton(), &page.stylePicker,
                                           &page.stylePicker.leftArrow, &page.stylePicker.rightArrow};
    if (auto* s = dynamic_cast<SimpleTab_2*> (&page))
        controls.push_back (&s->masterKnob);
    if (auto* a = dynamic_cast<AdvancedTab_2*> (&page))
        for (auto* gain : a->gainSliders())
            controls.push_back (gain);
    return controls;
}

juce::Component& curveOf (Gui::EqPageBase& page)
{
    if (auto* s = dynamic_cast<SimpleTab_2*> (&page))
        return s->responseCurve;
    return dynamic_cast<AdvancedTab_2&> (page).analyzer;
}

bool containsTooltipWindow (juce::Component& c)
{
    if (dynamic_cast<juce::TooltipWindow*> (&c) != nullptr)
        return true;
    for (auto* child : c.getChildren())
        if (containsTooltipWindow (*child))
            return true;
    return false;
}
} // namespace

//==============================================================================
// (The gain strip's table for every build is EqPageLayout.GainSlicesAndShadowsFollowTheWidth.)
TEST_F (EqModulePages, BothPagesPlaceTheirControlsAt190x574)
{
    using R = juce::Rectangle<int>;
    for (bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        auto page = makePage (simple);
        EXPECT_EQ (page->bypassButton.getBounds(), R (12, 10, 20, 20));
        EXPECT_EQ (page->getResetButton().getBounds(), R (158, 11, 20, 16));
        EXPECT_EQ (page->stylePicker.getBounds(), R (15, 45, 160, 110));
        EXPECT_EQ (curveOf (*page).getBounds(), R (15, 171, 159, 105));
        EXPECT_EQ (page->lowCutSlider.getBounds(), R (23, 427, 144, 64));

        if (auto* s = dynamic_cast<SimpleTab_2*> (page.get()))
        {
            EXPECT_EQ (s->masterKnob.getBounds(), R (53, 313, 82, 96));
        }

        if (auto* a = dynamic_cast<AdvancedTab_2*> (page.get()))
        {
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ (a->gainSliders()[(size_t) k]->getBounds(), R (27 + 34 * k, 298, 34, 119)) << k;
            for (auto* hidden : {&a->lowFreqSlider, &a->midFreqSlider, &a->highFreqSlider, &a->airFreqSlider})
                EXPECT_TRUE (hidden->getBounds().isEmpty());
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ (a->analyzer.thumb (k).isVisible(), k < 3) << "thumb " << k + 1;
        }
    }
}

//==============================================================================
// Each control writes its module ID (and only the macros add band values); thumb 4 drives
// nothing; the help texts are stored and no tooltip window exists.
TEST_F (EqModulePages, ControlsWriteTheModuleIdsAndThumbFourCarriesNoSliders)
{
    for (bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        auto page = makePage (simple);
        std::vector<std::pair<const Params::ParameterRow*, juce::Slider*>> sliders{
            {&rows().lowCut, &page->lowCutSlider.slider}};
        if (auto* s = dynamic_cast<SimpleTab_2*> (page.get()))
            sliders.push_back ({&rows().master, &s->masterKnob});
        auto* advanced = dynamic_cast<AdvancedTab_2*> (page.get());
        if (advanced != nullptr)
        {
            sliders.push_back ({&rows().lowPeakGain, &advanced->lowGainSlider.slider});
            sliders.push_back ({&rows().lowMidGain, &advanced->midGainSlider.slider});
            sliders.push_back ({&rows().midHighGain, &advanced->highGainSlider.slider});
            sliders.push_back ({&rows().highShelfGain, &advanced->airGainSlider.slider});
            sliders.push_back ({&rows().lowPeakFreq, &advanced->lowFreqSlider});
            sliders.push_back ({&rows().lowMidFreq, &advanced->midFreqSlider});
            sliders.push_back ({&rows().midHighFreq, &advanced->highFreqSlider});
            sliders.push_back ({&rows().highShelfFreq, &advanced->airFreqSlider});
        }

        for (auto& [row, slider] : sliders)
        {
            SCOPED_TRACE (row->id (Variant::module));
            HostWatch watch (*processor);
            const auto before = plainOf (*row);
            flipSlider (*slider);
            runMessageLoop (5);
            EXPECT_NE (plainOf (*row), before);
            for (auto& [id, n] : watch.snapshot())
            {
                const bool own = id == row->id (Variant::module);
                EXPECT_TRUE (own || (row == &rows().master && id.endsWith ("Gain"))) << id << " written";
            }
        }

        page->bypassButton.triggerClick();
        runMessageLoop (10);
        EXPECT_EQ (plainOf (rows().bypass), 1.0f);
        page->bypassButton.triggerClick();
        runMessageLoop (10);
        EXPECT_EQ (plainOf (rows().bypass), 0.0f);

        const auto styleBefore = plainOf (rows().style);
        page->stylePicker.rightArrow.triggerClick();
        runMessageLoop (5);
        EXPECT_EQ (plainOf (rows().style), styleBefore + 1.0f);

        EXPECT_EQ (page->bypassButton.getHelpText(), "Enables or disables all processing.");
        EXPECT_EQ (page->getResetButton().getHelpText(), "Returns all controls to their default values.");
        EXPECT_FALSE (containsTooltipWindow (*page));

        if (advanced != nullptr)
        {
            using Axis = Gui::SpectrumAnalyzer::Axis;
            for (int k = 0; k < 5; ++k)
                for (auto axis : {Axis::horizontal, Axis::vertical})
                    EXPECT_EQ (advanced->analyzer.numRegisteredSliders (k, axis), k == 3 ? 0 : 1) << "thumb " << k + 1;
            EXPECT_EQ (advanced->spareFreqSlider.getParentComponent(), nullptr);
            EXPECT_EQ (advanced->spareGainSlider.getParentComponent(), nullptr);
        }
    }
}

TEST_F (EqModulePages, ResetListIsEveryParameterOfThePlugInInHostOrder)
{
    const auto list = Gui::ModulePageFrame::resetListOf (Params::ModuleKind::eq, Variant::module, processor->apvts);
    const auto& all = processor->getParameters();
    ASSERT_EQ (list.size(), 12);
    ASSERT_EQ (all.size(), 12);
    for (int i = 0; i < list.size(); ++i)
        EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (list[i]), all[i]) << i;
    EXPECT_EQ (list.getFirst()->getParameterID(), "eqMaster");
    EXPECT_EQ (list.getLast()->getParameterID(), "eqChoices");
}

// The page passes its own mouseDown, mouseDrag and mouseUp to the same handlers of the
// editor holding it, and takes no clicks on its background.
TEST_F (EqModulePages, PageEventsGoToTheSameHandlersOfTheEditor)
{
    struct Editor : juce::Component
    {
        std::vector<std::pair<juce::String, juce::Point<float>>> heard;
        void mouseDown (const juce::MouseEvent& e) override { heard.push_back ({"down", e.position}); }
        void mouseDrag (const juce::MouseEvent& e) override { heard.push_back ({"drag", e.position}); }
        void mouseUp (const juce::MouseEvent& e) override { heard.push_back ({"up", e.position}); }
    };

    for (bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        Editor editor;
        editor.setSize (400, 650);
        auto page = makePage (simple);
        page->setTopLeftPosition (105, 40);
        editor.addAndMakeVisible (*page);

        bool self = true, children = false;
        page->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self);
        EXPECT_TRUE (children);

        const auto now = juce::Time::getCurrentTime();
        const auto eventAt = [&] (juce::Point<float> p)
        {
            return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p,
                                     juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, page.get(),
                                     page.get(), now, p, now, 1, false);
        };
        page->mouseDown (eventAt ({10.0f, 20.0f}));
        page->mouseDrag (eventAt ({30.0f, 25.0f}));
        page->mouseUp (eventAt ({31.0f, 26.0f}));

        ASSERT_EQ (editor.heard.size(), 3u);
        EXPECT_EQ (editor.heard[0], std::make_pair (juce::String ("down"), juce::Point<float> (115.0f, 60.0f)));
        EXPECT_EQ (editor.heard[1], std::make_pair (juce::String ("drag"), juce::Point<float> (135.0f, 65.0f)));
        EXPECT_EQ (editor.heard[2], std::make_pair (juce::String ("up"), juce::Point<float> (136.0f, 66.0f)));
        editor.removeAllChildren();
    }
}

//==============================================================================
// Opening writes nothing, on a state away from the defaults, bypassed or not.
TEST_F (EqModulePages, BuildingPagesWritesNothingAndRecordsNoUndo)
{
    for (bool bypassed : {false, true})
    {
        SCOPED_TRACE (bypassed ? "bypassed" : "running");
        moveAway();
        param (rows().bypass).setValueNotifyingHost (bypassed ? 1.0f : 0.0f);
        runMessageLoop (20);
        processor->apvts.copyState();
        context->undoManager().clearUndoHistory();
        const auto before = values();

        HostWatch watch (*processor);
        for (bool simple : {true, false})
            for (bool dark : {true, false})
            {
                auto page = makePage (simple);
                page->setDarkUI (dark);
                render (*page);
                runMessageLoop (25);
                EXPECT_EQ (page->lowCutSlider.isEnabled(), ! bypassed);
            }
        processor->apvts.copyState();

        EXPECT_EQ (watch.total(), 0);
        EXPECT_EQ (values(), before);
        EXPECT_FALSE (context->undoManager().canUndo());
    }
}

//==============================================================================
// The shadow of each gain band is the 49 x 46 picture fitted, centred, into the band's
// area with its top moved by the gain: y + 92 at the minimum, y + 9 at the maximum.
TEST_F (EqModulePages, GainShadowsFollowTheirSlidersAndVanishOnANarrowPage)
{
    auto page = makePage (false);
    auto& advanced = dynamic_cast<AdvancedTab_2&> (*page);
    const std::pair<const Params::ParameterRow*, float> gains[] = {{&rows().lowPeakGain, -24.0f},
                                                                   {&rows().lowMidGain, 0.0f},
                                                                   {&rows().midHighGain, 24.0f},
                                                                   {&rows().highShelfGain, 12.0f}};
    for (auto& [row, value] : gains)
        setPlain (*row, value);
    runMessageLoop (5);
    // Only the page's own painting: the knobs draw pictures of their own.
    for (auto* gain : advanced.gainSliders())
        gain->setVisible (false);

    const int shadowX[] = {27, 61, 95, 129}, shadowW[] = {34, 34, 34, 32};
    const auto shadows = imagesOfSize (recordPaint (*page), 49, 46);
    ASSERT_EQ (shadows.size(), 4u);
    for (size_t k = 0; k < 4; ++k)
    {
        SCOPED_TRACE (k);
        const auto proportion = (gains[k].second + 24.0f) / 48.0f;
        const auto top = (int) (345.0 + (262.0 - 345.0) * proportion);
        const auto area = juce::Rectangle<float> ((float) shadowX[k], (float) top, (float) shadowW[k], 119.0f);
        const auto expected = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                                  .appliedTo (juce::Rectangle<float> (49, 46), area);
        EXPECT_NEAR (shadows[k].bounds.getX(), expected.getX(), 0.01f);
        EXPECT_NEAR (shadows[k].bounds.getY(), expected.getY(), 0.01f);
        EXPECT_NEAR (shadows[k].bounds.getWidth(), expected.getWidth(), 0.01f);
        EXPECT_NEAR (shadows[k].bounds.getHeight(), expected.getHeight(), 0.01f);
    }

    // Narrower than 58 px the bands have no width: at 57 px only the last shadow keeps
    // a pixel (what is left less 2), at 56 px none is drawn.
    for (const auto& [width, drawn] : {std::make_pair (57, 1u), std::make_pair (56, 0u)})
    {
        SCOPED_TRACE (width);
        page->setSize (width, pageHeight);
        for (auto* gain : advanced.gainSliders())
            EXPECT_EQ (gain->getWidth(), 0);
        const auto narrow = imagesOfSize (recordPaint (*page), 49, 46);
        ASSERT_EQ (narrow.size(), drawn);
        for (auto& op : narrow)
            EXPECT_LE (op.bounds.getWidth(), 1.0f);
    }
}

//==============================================================================
// The thumbs under real mouse events through the window's peer.
namespace
{
class EqModuleThumbs : public EqModulePages
{
protected:
    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "real mouse events need a display";
        EqModulePages::SetUp();
    }

    static void doubleClick (ShownPage& shown, juce::Point<float> at)
    {
        shown.desktop->click (at);
        shown.desktop->click (at);
    }

    static void drag (ShownPage& shown, juce::Point<float> from, juce::Point<float> by)
    {
        shown.desktop->move (from);
        shown.desktop->press (from);
        for (int step = 1; step <= 5; ++step)
            shown.desktop->dragTo (from + by * ((float) step / 5.0f));
        shown.desktop->release (from + by);
        shown.desktop->leave();
        runMessageLoop (10);
    }
};
} // namespace

// Dragging thumb 1 writes the low band's frequency and gain and nothing else, also while
// the EQ is bypassed (its sliders are disabled, the thumbs are not).
TEST_F (EqModuleThumbs, DraggingThumbOneWritesOnlyTheLowBand)
{
    for (bool bypassed : {false, true})
    {
        SCOPED_TRACE (bypassed ? "bypassed" : "running");
        param (rows().bypass).setValueNotifyingHost (bypassed ? 1.0f : 0.0f);
        ShownPage shown (makePage (false));
        auto& page = dynamic_cast<AdvancedTab_2&> (*shown.page);
        runMessageLoop (20);
        EXPECT_EQ (page.lowGainSlider.isEnabled(), ! bypassed);

        const auto freqBefore = plainOf (rows().lowPeakFreq);
        const auto gainBefore = plainOf (rows().lowPeakGain);
        HostWatch watch (*processor);
        drag (shown, shown.centreOf (page.analyzer.thumb (0)), {30.0f, -20.0f});

        EXPECT_GT (plainOf (rows().lowPeakFreq), freqBefore * 1.5f);
        EXPECT_GT (plainOf (rows().lowPeakGain), gainBefore + 5.0f);
        const auto counts = watch.snapshot();
        EXPECT_EQ (counts.size(), 2u);
        for (auto& [id, n] : counts)
            EXPECT_TRUE (id == "lowPeakFreq" || id == "lowPeakGain") << id << " written";
    }
}

// A host automating "lowPeakGain" from its own thread moves the gain slider and thumb 1;
// "highShelfFreq" moves nothing visible.
TEST_F (EqModuleThumbs, AutomationMovesSliderAndThumbAndTheShelfFrequencyNothingVisible)
{
    ShownPage shown (makePage (false));
    auto& page = dynamic_cast<AdvancedTab_2&> (*shown.page);
    runMessageLoop (20);
    const auto restingX = page.analyzer.thumb (0).getX();
    ASSERT_GT (page.analyzer.thumb (0).getY(), 0);

    std::thread host ([&] { param (rows().lowPeakGain).setValueNotifyingHost (1.0f); });
    host.join();
    runMessageLoop (30);
    EXPECT_EQ (page.lowGainSlider.slider.getValue(), 24.0);
    EXPECT_EQ (page.analyzer.thumb (0).getY(), 0);
    EXPECT_EQ (page.analyzer.thumb (0).getX(), restingX);

    processor->apvts.copyState();
    std::vector<juce::Rectangle<int>> thumbs;
    for (int k = 0; k < 3; ++k)
        thumbs.push_back (page.analyzer.thumb (k).getBounds());
    const auto before = render (page);
    std::thread shelf ([&] { setPlain (rows().highShelfFreq, 3000.0f); });
    shelf.join();
    runMessageLoop (30);
    EXPECT_NEAR (page.airFreqSlider.getValue(), 3000.0, 0.01); // it carries the value, unseen
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (page.analyzer.thumb (k).getBounds(), thumbs[(size_t) k]) << "thumb " << k + 1;
    // Thumb 5 follows the shelf, out of sight.
    EXPECT_FALSE (page.analyzer.thumb (4).isVisible());
    EXPECT_TRUE (samePixels (render (page), before));
}

// In Modern, with band 2 moved, a double click on thumb 2 returns the band to Modern's
// 6000 Hz and to 0 dB; the point and the sliders agree with the parameters, and one undo
// takes the double click back.
TEST_F (EqModuleThumbs, DoubleClickOnThumbTwoInModernGivesTheStylesFrequencyAndDefaultGain)
{
    ShownPage shown (makePage (false));
    auto& page = dynamic_cast<AdvancedTab_2&> (*shown.page);
    runMessageLoop (20);

    page.stylePicker.rightArrow.triggerClick();
    page.stylePicker.rightArrow.triggerClick();
    runMessageLoop (10);
    ASSERT_EQ (plainOf (rows().style), 2.0f); // Modern
    EXPECT_NEAR (plainOf (rows().lowMidFreq), 6000.0f, 0.01f);

    drag (shown, shown.centreOf (page.analyzer.thumb (1)), {-40.0f, -15.0f});
    const auto movedFreq = plainOf (rows().lowMidFreq);
    const auto movedGain = plainOf (rows().lowMidGain);
    ASSERT_LT (movedFreq, 3000.0f);
    ASSERT_GT (movedGain, 3.0f);
    processor->apvts.copyState();

    doubleClick (shown, shown.centreOf (page.analyzer.thumb (1)));
    shown.desktop->leave();
    runMessageLoop (10);

    EXPECT_NEAR (plainOf (rows().lowMidFreq), 6000.0f, 0.01f);
    EXPECT_EQ (plainOf (rows().lowMidGain), 0.0f);
    EXPECT_NEAR (page.midFreqSlider.getValue(), 6000.0, 0.01);
    EXPECT_EQ (page.midGainSlider.slider.getValue(), 0.0);
    const auto travel = Gui::EqCurvePanel::analysisHeight (105) - Gui::SpectrumAnalyzer::thumbSize;
    EXPECT_EQ (page.analyzer.thumb (1).getPosition(),
               juce::Point<int> ((int) (159.0 * std::log10 (6000.0 / 20.0) / 3.0 - 7.0), travel / 2));

    processor->apvts.copyState();
    ASSERT_TRUE (context->undoManager().undo());
    EXPECT_NEAR (plainOf (rows().lowMidFreq), movedFreq, 0.01f);
    EXPECT_NEAR (plainOf (rows().lowMidGain), movedGain, 0.01f);
}

//==============================================================================
// "EQ Master" rewrites the four gains only while the simple page is the chosen one, and
// the choice counts from the moment the flag changes, whoever changes it.
TEST_F (EqModulePages, MasterMovesTheGainsOnlyWhileTheSimplePageIsChosen)
{
    const Params::ParameterRow* bandGains[] = {&rows().lowPeakGain, &rows().lowMidGain, &rows().midHighGain,
                                               &rows().highShelfGain};
    auto gainsNow = [&]
    {
        std::array<float, 4> g{};
        for (size_t i = 0; i < 4; ++i)
            g[i] = plainOf (*bandGains[i]);
        return g;
    };
    auto expectGains = [&] (std::array<float, 4> expected)
    {
        const auto now = gainsNow();
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (now[i], expected[i], 0.01f) << bandGains[i]->id (Variant::module);
    };
    auto automateMaster = [&] (float amount)
    {
        std::thread host ([&] { setPlain (rows().master, amount); });
        host.join();
        runMessageLoop (60); // the macro's own timer takes over off-thread changes
    };

    simplePageFlag() = true;
    {
        auto page = makePage (true);
        auto& simple = dynamic_cast<SimpleTab_2&> (*page);
        simple.masterKnob.setValue (50.0, juce::sendNotificationSync);
        runMessageLoop (10);
        EXPECT_EQ (plainOf (rows().master), 50.0f);
        expectGains (EqStyleMacros::masterGains (0, 50.0f));
        expectGains ({1.0f, -2.0f, 1.5f, 5.0f});
    }

    // The advanced page is chosen: an automated master only stores its amount.
    simplePageFlag() = false;
    {
        auto page = makePage (false);
        automateMaster (80.0f);
        setPlain (rows().master, 90.0f);
        runMessageLoop (10);
        EXPECT_EQ (plainOf (rows().master), 90.0f);
        expectGains ({1.0f, -2.0f, 1.5f, 5.0f});
    }

    // Back to the simple page by any means (a restored state, a preset): the next master
    // change acts at once, with no page built.
    simplePageFlag() = true;
    automateMaster (20.0f);
    expectGains (EqStyleMacros::masterGains (0, 20.0f));
}

//==============================================================================
// Bypass by a click or by the host, on either page: every control greys out but the power
// switch; the curve or analyzer stays enabled.
TEST_F (EqModulePages, BypassGreysOutAllButThePowerSwitchWhoeverSetsIt)
{
    for (bool simple : {true, false})
        for (bool byHost : {false, true})
        {
            SCOPED_TRACE (juce::String (simple ? "simple" : "advanced") + (byHost ? ", by the host" : ", by a click"));
            auto page = makePage (simple);
            const auto controls = bypassedControlsOf (*page);
            auto setBypass = [&] (bool on)
            {
                if (byHost)
                {
                    std::thread host ([&] { param (rows().bypass).setValueNotifyingHost (on ? 1.0f : 0.0f); });
                    host.join();
                }
                else
                {
                    page->bypassButton.triggerClick();
                }
                runMessageLoop (20);
            };

            setBypass (true);
            EXPECT_EQ (plainOf (rows().bypass), 1.0f);
            for (auto* c : controls)
                EXPECT_FALSE (c->isEnabled()) << c->getName();
            EXPECT_TRUE (page->bypassButton.isEnabled());
            EXPECT_TRUE (curveOf (*page).isEnabled());

            setBypass (false);
            EXPECT_EQ (plainOf (rows().bypass), 0.0f);
            for (auto* c : controls)
                EXPECT_TRUE (c->isEnabled()) << c->getName();
        }
}

// The analyzer is the one reader of the EQ's analyzer feed: it drains it while it shows,
// bypassed or not, and leaves it alone while hidden; the simple page never reads it.
TEST_F (EqModulePages, TheAnalyzerDrainsTheFeedOnlyWhileShownAndUnderBypassToo)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a window";
    auto& feed = context->telemetry().main.eq->analyzerFeed();
    param (rows().bypass).setValueNotifyingHost (1.0f);

    {
        ShownPage simple (makePage (true));
        runMessageLoop (30);
        runBlocks (6);
        runMessageLoop (80);
        EXPECT_GE (feed.numCompleteBlocks(), 6);
    }

    ShownPage shown (makePage (false));
    auto& page = dynamic_cast<AdvancedTab_2&> (*shown.page);
    runMessageLoop (80);
    EXPECT_EQ (feed.numCompleteBlocks(), 0);
    runBlocks (6);
    EXPECT_GE (feed.numCompleteBlocks(), 6);
    runMessageLoop (80);
    EXPECT_EQ (feed.numCompleteBlocks(), 0);
    EXPECT_TRUE (page.analyzer.isEnabled());

    // Bypass off again: the filtered signal shows as a spectrum.
    param (rows().bypass).setValueNotifyingHost (0.0f);
    runBlocks (8);
    runMessageLoop (80);
    EXPECT_FALSE (page.analyzer.spectrum()->path().isEmpty());

    page.setVisible (false);
    runMessageLoop (30);
    runBlocks (6);
    runMessageLoop (80);
    EXPECT_GE (feed.numCompleteBlocks(), 6);
}

//==============================================================================
namespace
{
juce::TextButton* dialogButton (juce::AlertWindow& window, const juce::String& text)
{
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child);
            button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}
} // namespace

// "No" changes nothing; "Yes" returns all twelve parameters to their defaults (master 0,
// low cut 80 Hz, Classic), and the simple page's curve follows within a tick of the
// audio that applies them.
TEST_F (EqModulePages, ResetYesGivesTheTwelveDefaultsAndNoChangesNothing)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the confirmation is a window: needs a display";

    for (bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        moveAway();
        runBlocks (1, 0.0f);
        ShownPage shown (makePage (simple));
        runMessageLoop (40);
        const auto before = values();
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
            {
                EXPECT_EQ (values(), before);
            }
        }

        for (auto* p : processor->getParameters())
            EXPECT_EQ (p->getValue(), p->getDefaultValue()) << p->getName (30);
        EXPECT_EQ (plainOf (rows().master), 0.0f);
        EXPECT_NEAR (plainOf (rows().lowCut), 80.0f, 0.01f);
        EXPECT_EQ (plainOf (rows().style), 0.0f);
        EXPECT_EQ (shown.page->stylePicker.getCurrentIndex(), 0);

        if (simple)
        {
            auto& curve = dynamic_cast<SimpleTab_2&> (*shown.page).responseCurve;
            runBlocks (1, 0.0f);
            runMessageLoop (Gui::EqPage::Layout::repaintIntervalMs + 15);
            Gui::ResponseCurve fresh (*context, Variant::module);
            fresh.setSize (curve.getWidth(), curve.getHeight());
            EXPECT_TRUE (curve.curve() == fresh.curve());
            EXPECT_FALSE (curve.curve() == curveBefore);
            EXPECT_EQ (context->telemetry().main.eq->appliedSettings().lowCutFrequency, 80.0f);
        }
    }
}

// Right at "Vintage" wraps to "Classic": one write of the style and one undo step.
TEST_F (EqModulePages, PickerWrapsFromVintageToClassicInOneUndoStep)
{
    for (bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        setPlain (rows().style, 3.0f);
        auto page = makePage (simple);
        runMessageLoop (10);
        ASSERT_EQ (page->stylePicker.getCurrentIndex(), 3);
        auto& undo = context->undoManager();
        processor->apvts.copyState();
        undo.clearUndoHistory();

        // An earlier edit of its own, flushed as the tree's timer would.
        undo.beginNewTransaction();
        flipSlider (page->lowCutSlider.slider);
        const auto lowCut = plainOf (rows().lowCut);
        processor->apvts.copyState();

        HostWatch watch (*processor);
        page->stylePicker.rightArrow.triggerClick();
        runMessageLoop (10);
        processor->apvts.copyState();
        EXPECT_EQ (plainOf (rows().style), 0.0f);
        EXPECT_EQ (page->stylePicker.getCurrentIndex(), 0);
        EXPECT_EQ (watch.snapshot()["eqChoices"], 1);

        ASSERT_TRUE (undo.undo());
        processor->apvts.copyState();
        runMessageLoop (10);
        EXPECT_EQ (plainOf (rows().style), 3.0f);
        EXPECT_EQ (page->stylePicker.getCurrentIndex(), 3);
        EXPECT_EQ (plainOf (rows().lowCut), lowCut);
    }
}

//==============================================================================
// Pixels of both themes at 1x and 2x: the panel at (8, 300), the current dot, and the
// simple page's default curve at (90, 43) of the curve (1 kHz, 0 dB).
TEST_F (EqModulePages, PixelsOfBothThemesAtBothScales)
{
    struct Theme
    {
        bool dark;
        juce::uint32 panel, curve;
    };
    const Theme themes[] = {{true, 0xff2f343a, 0xffc0cbda}, {false, 0xffdce4ee, 0xff4c596a}};
    const auto dot =
        (juce::Point<float> (15.0f, 45.0f) + SlidingImagePanel::dotBounds (0, 4, 160, 110).getCentre()).roundToInt();
    const auto curvePoint = juce::Point<int> (15 + 90, 171 + 43);

    for (const auto& theme : themes)
        for (bool simple : {true, false})
            for (float scale : {1.0f, 2.0f})
            {
                SCOPED_TRACE (juce::String (theme.dark ? "dark " : "light ") + (simple ? "simple " : "advanced ") +
                              juce::String (scale) + "x");
                auto page = makePage (simple);
                page->setDarkUI (theme.dark);
                runMessageLoop (5);
                EXPECT_TRUE (near (pixelOf (*page, {8, 300}, scale), theme.panel, 2))
                    << QOR_ARGB (pixelOf (*page, {8, 300}, scale));
                EXPECT_TRUE (near (pixelOf (*page, dot, scale), 0xfff18701, 2))
                    << QOR_ARGB (pixelOf (*page, dot, scale));
                // The simple page's curve (thumb 2 rests on that point of the analyzer).
                if (simple)
                {
                    EXPECT_TRUE (near (pixelOf (*page, curvePoint, scale), theme.curve, 2))
                        << QOR_ARGB (pixelOf (*page, curvePoint, scale));
                }
            }
}

//==============================================================================
// Pages built, shown and destroyed while the audio thread runs and a host thread
// automates all twelve parameters: no race (the sanitizer builds), no crash, and
// afterwards a page shows what the host left.
TEST_F (EqModulePages, PagesComeAndGoWhileAudioAndHostThreadsRun)
{
    std::atomic<bool> stop{false};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            juce::Random random (5);
            while (! stop.load())
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                        buffer.setSample (ch, i, 0.3f * (random.nextFloat() * 2.0f - 1.0f));
                processor->processBlock (buffer, midi);
            }
        });
    std::thread host (
        [&]
        {
            juce::Random random (7);
            while (! stop.load())
            {
                for (auto* p : processor->getParameters())
                    p->setValueNotifyingHost (random.nextFloat());
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        });

    for (int i = 0; i < 100; ++i)
    {
        simplePageFlag() = i % 3 != 0;
        auto page = makePage (i % 2 == 0);
        page->setDarkUI (i % 4 < 2);
        render (*page);
        runMessageLoop (2);
    }
    stop = true;
    audio.join();
    host.join();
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
        EXPECT_NEAR (slider->getValue(), plainOf (*row), 1.0e-3 * (slider->getMaximum() - slider->getMinimum()))
            << row->id (Variant::module);
}

//==============================================================================
// The EQ module's window.

namespace
{
std::unique_ptr<Gui::ModuleEditor> openEditor (EqModule::AudioPluginAudioProcessor& processor)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    if (dynamic_cast<Gui::ModuleEditor*> (editor.get()) == nullptr)
        throw std::runtime_error ("the EQ module opens no module window");
    return std::unique_ptr<Gui::ModuleEditor> (static_cast<Gui::ModuleEditor*> (editor.release()));
}
} // namespace

// Whatever chooses the page (the switch, a restored state), "EQ Master" moves the four
// gains from that moment exactly while the simple page is the chosen one.
TEST_F (EqModulePages, TheWindowsPageChoiceDecidesWhetherMasterMovesTheGains)
{
    auto editor = openEditor (*processor);
    ASSERT_TRUE (editor->showsSimplePage());
    juce::MemoryBlock simpleState;
    processor->getStateInformation (simpleState);

    auto automateMaster = [&] (float amount)
    {
        std::thread host ([&] { setPlain (rows().master, amount); });
        host.join();
        runMessageLoop (60);
    };
    auto lowMidGain = [&] { return plainOf (rows().lowMidGain); };

    editor->simpleAdvancedButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (simplePageFlag().load());
    EXPECT_TRUE (editor->advancedPage().isVisible());
    automateMaster (60.0f);
    EXPECT_EQ (lowMidGain(), 0.0f);

    processor->setStateInformation (simpleState.getData(), (int) simpleState.getSize());
    EXPECT_TRUE (simplePageFlag().load());
    automateMaster (50.0f);
    EXPECT_NEAR (lowMidGain(), EqStyleMacros::masterGains (0, 50.0f)[1], 0.01f);
    runMessageLoop (Gui::ModuleEditor::tickMilliseconds * 2);
    EXPECT_TRUE (editor->simplePage().isVisible());
}

// A hundred windows opened and closed while the audio thread runs and a host thread
// automates all twelve parameters (the sanitizer builds look for races and leaks).
TEST_F (EqModulePages, HundredWindowsComeAndGoWhileAudioAndAHostThreadRun)
{
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            juce::Random random (3);
            while (! stop.load())
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                        buffer.setSample (ch, i, 0.3f * (random.nextFloat() * 2.0f - 1.0f));
                processor->processBlock (buffer, midi);
                ++blocks;
            }
        });
    std::thread host (
        [&]
        {
            juce::Random random (9);
            while (! stop.load())
            {
                for (auto* p : processor->getParameters())
                    p->setValueNotifyingHost (random.nextFloat());
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        });

    for (int i = 0; i < 100; ++i)
    {
        simplePageFlag() = i % 2 == 0;
        auto editor = openEditor (*processor);
        runMessageLoop (i % 5 == 0 ? 25 : 3);
        if (i % 10 == 0)
            render (*editor);
    }
    stop = true;
    audio.join();
    host.join();
    EXPECT_GT (blocks.load(), 0);
}

//==============================================================================
// Read by tests/gui/e2e/standalone-session.sh with eq-module-standalone.steps: the state the EQ Module's Standalone
// saved after xdotool dragged thumb 2 to the right on the advanced page.
TEST (EqModuleStandaloneSavedState, HoldsTheDraggedLowMidFrequencyAndTheAdvancedPage)
{
    const auto state = standaloneSavedState();
    if (! state)
        GTEST_SKIP() << "run by the Standalone session with QOR_STANDALONE_SETTINGS set";
    ASSERT_FALSE (state->isEmpty()) << "the Standalone saved its state";

    EqModule::AudioPluginAudioProcessor processor;
    const auto defaultFrequency = moduletest::plain (processor.apvts, "lowMidFreq");
    processor.setStateInformation (state->getData(), (int) state->getSize());
    // 40 px of a 159-px, three-decade axis: about a decade and a half higher.
    EXPECT_GT (moduletest::plain (processor.apvts, "lowMidFreq"), defaultFrequency * 3.0f);
    EXPECT_EQ (moduletest::plain (processor.apvts, "lowPeakFreq"), 210.0f);
    EXPECT_FALSE (processor.eqUIState.load());
}
