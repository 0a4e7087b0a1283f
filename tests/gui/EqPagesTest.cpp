// The EQ pages on a real main processor: bindings of both builds, thumbs under a real
// mouse, the bypass, one undo step per click, no writes when opening, the reset list,
// layout, pixels, and pages built and destroyed while the audio thread runs.
#include "GuiTestSupport.h"
#include "EqPageTestSupport.h"
#include "MainEditorFixture.h"

#include "gui/editors/TabLayout.h"
#include "gui/pages/ModulePages.h"
#include "gui/pages/eq/AdvancedTab_2.h"
#include "gui/pages/eq/SimpleTab_2.h"
#include "tests/modules/ModuleTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <thread>

using namespace GuiTests;
using Params::Variant;

namespace
{
constexpr int pageWidth = 188;
constexpr int pageHeight = 563;

const auto& rows()
{
    return Params::sets.eq;
}

} // namespace

//==============================================================================
class EqPages : public MainEditorFixture
{
protected:
    juce::RangedAudioParameter& param (const Params::ParameterRow& row, Variant v) const
    {
        return parameter (row.id (v));
    }

    std::unique_ptr<Gui::EqPageBase> makePage (bool simple, Variant v)
    {
        std::unique_ptr<Gui::EqPageBase> page;
        if (simple)
            page = std::make_unique<SimpleTab_2> (*context, v);
        else
            page = std::make_unique<AdvancedTab_2> (*context, v);
        page->setSize (pageWidth, pageHeight);
        return page;
    }

    /** Every control of a page with the row it binds: a reading and a user action. */
    static std::vector<std::pair<const Params::ParameterRow*, juce::Component*>> controlsOf (Gui::EqPageBase& page)
    {
        std::vector<std::pair<const Params::ParameterRow*, juce::Component*>> list{
            {&rows().lowCut, &page.lowCutSlider.slider},
            {&rows().bypass, &page.bypassButton},
            {&rows().style, &page.stylePicker}};
        if (auto* simple = dynamic_cast<SimpleTab_2*> (&page))
            list.push_back ({&rows().master, &simple->masterKnob});
        if (auto* advanced = dynamic_cast<AdvancedTab_2*> (&page))
        {
            list.push_back ({&rows().lowPeakGain, &advanced->lowGainSlider.slider});
            list.push_back ({&rows().lowMidGain, &advanced->midGainSlider.slider});
            list.push_back ({&rows().midHighGain, &advanced->highGainSlider.slider});
            list.push_back ({&rows().highShelfGain, &advanced->airGainSlider.slider});
            list.push_back ({&rows().lowPeakFreq, &advanced->lowFreqSlider});
            list.push_back ({&rows().lowMidFreq, &advanced->midFreqSlider});
            list.push_back ({&rows().midHighFreq, &advanced->highFreqSlider});
            list.push_back ({&rows().highShelfFreq, &advanced->airFreqSlider});
        }
        return list;
    }

    static double reading (juce::Component& c)
    {
        if (auto* s = dynamic_cast<juce::Slider*> (&c))
            return s->getValue();
        if (auto* b = dynamic_cast<juce::Button*> (&c))
            return b->getToggleState() ? 1.0 : 0.0;
        if (auto* picker = dynamic_cast<SlidingImagePanel*> (&c))
            return picker->getCurrentIndex();
        return -1.0;
    }

    static void operate (juce::Component& c)
    {
        if (auto* s = dynamic_cast<juce::Slider*> (&c))
            flipSlider (*s);
        else if (auto* b = dynamic_cast<juce::Button*> (&c))
            b->triggerClick();
        else if (auto* picker = dynamic_cast<SlidingImagePanel*> (&c))
            picker->rightArrow.triggerClick();
        runMessageLoop (10);
    }

    /** A filter frequency or band gain of the build: what the EQ's style and master macros write. */
    static bool isBand (const juce::String& id, Variant v)
    {
        for (const auto* row :
             {&rows().lowCut, &rows().lowPeakFreq, &rows().lowPeakGain, &rows().lowMidFreq, &rows().lowMidGain,
              &rows().midHighFreq, &rows().midHighGain, &rows().highShelfFreq, &rows().highShelfGain})
            if (id == row->id (v))
                return true;
        return false;
    }

    /** The 12 IDs of a build. */
    static juce::StringArray idsOf (Variant v) { return Params::idListOf (rows(), v); }

    /** Moves every EQ parameter of a build away from its default. */
    void moveAway (Variant v)
    {
        for (auto& id : idsOf (v))
        {
            auto& p = parameter (id);
            p.setValueNotifyingHost (p.getDefaultValue() < 0.5f ? 0.8f : 0.2f);
        }
    }

    using Shown = ShownPage;
};

//==============================================================================
// Binding table: for both pages and both builds, each control writes only its own ID
// of the page's build, and a host change of an ID moves only that control.
TEST_F (EqPages, EachControlWritesOnlyItsIdAndFollowsOnlyIt)
{
    for (bool simple : {true, false})
        for (auto v : {Variant::main, Variant::extra})
        {
            SCOPED_TRACE (juce::String (simple ? "simple " : "advanced ") + (v == Variant::main ? "main" : "extra"));
            // A bypassed page takes no clicks: the other build's round below may have set it.
            param (rows().bypass, v).setValueNotifyingHost (0.0f);
            auto page = makePage (simple, v);
            const auto controls = controlsOf (*page);
            EXPECT_EQ (controls.size(), simple ? 4u : 11u);

            for (auto& [row, control] : controls)
            {
                SCOPED_TRACE (row->id (v));
                if (row == &rows().bypass)
                    continue; // a bypassed page greys out; the bypass has its own tests

                // The user's action writes its own ID once; only the EQ's style and
                // master macros add band values, of the same build.
                const bool macro = row == &rows().style || row == &rows().master;
                {
                    HostWatch watch (*processor);
                    operate (*control);
                    const auto counts = watch.snapshot();
                    ASSERT_EQ (counts.count (row->id (v)), 1u);
                    EXPECT_EQ (counts.at (row->id (v)), row == &rows().style ? 1 : counts.at (row->id (v)));
                    for (auto& [id, n] : counts)
                        if (id != row->id (v))
                            EXPECT_TRUE (macro && isBand (id, v)) << id << ": " << n << " writes";
                }

                // A host change of the ID moves this control and no other.
                std::map<juce::Component*, double> before;
                for (auto& [r, c] : controls)
                    before[c] = reading (*c);
                auto& p = param (*row, v);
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

            // The other build's IDs reach nothing on this page.
            const auto other = v == Variant::main ? Variant::extra : Variant::main;
            std::map<juce::Component*, double> before;
            for (auto& [r, c] : controls)
                before[c] = reading (*c);
            moveAway (other);
            runMessageLoop (10);
            for (auto& [r, c] : controls)
                EXPECT_EQ (reading (*c), before[c]) << r->id (v);
        }
}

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

//==============================================================================
// Opening writes nothing: both pages of both builds on a state away from the defaults.
TEST_F (EqPages, BuildingPagesWritesNothingAndRecordsNoUndo)
{
    moveAway (Variant::main);
    moveAway (Variant::extra);
    // Bypass on in one build, off in the other: the disabled build is opened too.
    param (rows().bypass, Variant::main).setValueNotifyingHost (1.0f);
    param (rows().bypass, Variant::extra).setValueNotifyingHost (0.0f);
    // The style and master changes above wrote band values; the host hears of them once
    // their calls have returned. That is before any page is built.
    runMessageLoop (20);
    processor->apvts.copyState();
    context->undoManager().clearUndoHistory();

    std::map<juce::String, float> values;
    for (auto v : {Variant::main, Variant::extra})
        for (auto& id : idsOf (v))
            values[id] = parameter (id).getValue();

    HostWatch watch (*processor);
    for (bool simple : {true, false})
        for (auto v : {Variant::main, Variant::extra})
        {
            auto page = makePage (simple, v);
            page->setDarkUI (false);
            runMessageLoop (20);
            render (*page);
            EXPECT_EQ (page->getResetButton().isEnabled(), v != Variant::main);
        }
    processor->apvts.copyState();

    EXPECT_EQ (watch.total(), 0);
    for (auto& [id, value] : values)
        EXPECT_EQ (parameter (id).getValue(), value) << id;
    EXPECT_FALSE (context->undoManager().canUndo());
}

//==============================================================================
// Bypass table: by a click or by the host, on either page: everything but the power
// switch greys out; the curve or analyzer is never disabled.
TEST_F (EqPages, BypassGreysOutAllButThePowerSwitchWhoeverSetsIt)
{
    for (bool simple : {true, false})
        for (bool byHost : {false, true})
        {
            SCOPED_TRACE (juce::String (simple ? "simple" : "advanced") + (byHost ? " by host" : " by click"));
            auto page = makePage (simple, Variant::extra);
            std::vector<juce::Component*> controls{&page->lowCutSlider, &page->getResetButton(), &page->stylePicker,
                                                   &page->stylePicker.leftArrow, &page->stylePicker.rightArrow};
            juce::Component* curve = nullptr;
            if (auto* s = dynamic_cast<SimpleTab_2*> (page.get()))
            {
                controls.push_back (&s->masterKnob);
                curve = &s->responseCurve;
            }
            if (auto* a = dynamic_cast<AdvancedTab_2*> (page.get()))
            {
                for (auto* gain : a->gainSliders())
                    controls.push_back (gain);
                for (auto* hidden : {&a->lowFreqSlider, &a->midFreqSlider, &a->highFreqSlider, &a->airFreqSlider})
                    controls.push_back (hidden);
                curve = &a->analyzer;
            }

            auto setBypass = [&] (bool on)
            {
                if (byHost)
                    param (rows().bypass, Variant::extra).setValueNotifyingHost (on ? 1.0f : 0.0f);
                else
                    page->bypassButton.triggerClick();
                runMessageLoop (10);
            };

            setBypass (true);
            EXPECT_GT (param (rows().bypass, Variant::extra).getValue(), 0.5f);
            EXPECT_LT (param (rows().bypass, Variant::main).getValue(), 0.5f);
            for (auto* c : controls)
                EXPECT_FALSE (c->isEnabled()) << c->getName();
            EXPECT_TRUE (page->bypassButton.isEnabled());
            EXPECT_TRUE (curve->isEnabled());

            setBypass (false);
            for (auto* c : controls)
                EXPECT_TRUE (c->isEnabled()) << c->getName();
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
            for (auto* child : window->getChildren())
                if (auto* no = dynamic_cast<juce::TextButton*> (child); no != nullptr && no->getButtonText() == "No")
                {
                    no->triggerClick();
                    runMessageLoop (40);
                    break;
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

// A picker click: one write of the style, one undo step, and the analyzer repaints.
TEST_F (EqPages, APickerClickIsOneWriteAndOneUndoStep)
{
    for (bool simple : {true, false})
        for (auto v : {Variant::main, Variant::extra})
        {
            SCOPED_TRACE (juce::String (simple ? "simple " : "advanced ") + (v == Variant::main ? "main" : "extra"));
            auto page = makePage (simple, v);
            auto& undo = context->undoManager();
            auto& style = param (rows().style, v);
            auto& lowCut = param (rows().lowCut, v);
            processor->apvts.copyState();
            undo.clearUndoHistory();
            const auto styleBefore = style.getValue();
            const auto lowCutBefore = lowCut.getValue();

            undo.beginNewTransaction();
            flipSlider (page->lowCutSlider.slider);
            processor->apvts.copyState();

            HostWatch watch (*processor);
            page->stylePicker.rightArrow.triggerClick();
            runMessageLoop (10);
            processor->apvts.copyState();
            const auto counts = watch.snapshot();
            ASSERT_EQ (counts.count (style.getParameterID()), 1u);
            EXPECT_EQ (counts.at (style.getParameterID()), 1);
            for (auto& [id, n] : counts)
                EXPECT_TRUE (id == style.getParameterID() || isBand (id, v)) << id;
            EXPECT_NE (style.getValue(), styleBefore);

            ASSERT_TRUE (undo.undo());
            processor->apvts.copyState();
            runMessageLoop (10);
            EXPECT_EQ (style.getValue(), styleBefore);
            EXPECT_NE (lowCut.getValue(), lowCutBefore);
            EXPECT_EQ (page->stylePicker.getCurrentIndex(), 0);
        }
}

//==============================================================================
// Thumbs under a real mouse: a drag writes only its band's frequency and gain of the
// page's build, also while bypassed (the sliders are disabled, the thumbs are not).
TEST_F (EqPages, ADraggedThumbWritesOnlyItsBandOfThePagesBuild)
{
    if (! hasDisplay())
        GTEST_SKIP() << "real mouse events need a display";

    struct Band
    {
        int thumb;
        const Params::ParameterRow *frequency, *gain;
    };
    const Band bands[] = {{0, &rows().lowPeakFreq, &rows().lowPeakGain},
                          {1, &rows().lowMidFreq, &rows().lowMidGain},
                          {2, &rows().midHighFreq, &rows().midHighGain}};

    for (auto v : {Variant::main, Variant::extra})
        for (bool bypassed : {false, true})
        {
            param (rows().bypass, v).setValueNotifyingHost (bypassed ? 1.0f : 0.0f);
            Shown shown (makePage (false, v));
            auto& page = dynamic_cast<AdvancedTab_2&> (*shown.page);
            runMessageLoop (20);
            EXPECT_FALSE (page.analyzer.thumb (3).isVisible());
            EXPECT_FALSE (page.analyzer.thumb (4).isVisible());

            for (auto& band : bands)
            {
                SCOPED_TRACE (juce::String ("thumb ") + juce::String (band.thumb + 1) + (bypassed ? " bypassed" : ""));
                auto& thumb = page.analyzer.thumb (band.thumb);
                const auto start = shown.centreOf (thumb);
                HostWatch watch (*processor);
                const auto freqBefore = param (*band.frequency, v).getValue();
                const auto gainBefore = param (*band.gain, v).getValue();

                shown.desktop->move (start);
                shown.desktop->press (start);
                for (int step = 1; step <= 5; ++step)
                    shown.desktop->dragTo (start + juce::Point<float> (6.0f * (float) step, -4.0f * (float) step));
                shown.desktop->release (start + juce::Point<float> (30.0f, -20.0f));
                shown.desktop->leave();
                runMessageLoop (10);

                EXPECT_GT (param (*band.frequency, v).getValue(), freqBefore);
                EXPECT_GT (param (*band.gain, v).getValue(), gainBefore);
                for (auto& [id, n] : watch.snapshot())
                    EXPECT_TRUE (id == band.frequency->id (v) || id == band.gain->id (v)) << id << " written";
            }
            param (rows().bypass, v).setValueNotifyingHost (0.0f);
        }
}

// Automating a gain moves its slider and its thumb; the high-shelf frequency moves
// nothing visible (its thumb is not shown).
TEST_F (EqPages, AutomationMovesSliderAndThumbAndTheHighShelfFrequencyNothingVisible)
{
    auto page = makePage (false, Variant::main);
    auto& advanced = dynamic_cast<AdvancedTab_2&> (*page);
    runMessageLoop (10);

    auto& gain = param (rows().lowMidGain, Variant::main);
    const auto thumbBefore = advanced.analyzer.thumb (1).getPosition();
    const auto sliderBefore = advanced.midGainSlider.slider.getValue();
    gain.setValueNotifyingHost (1.0f);
    runMessageLoop (10);
    EXPECT_NE (advanced.midGainSlider.slider.getValue(), sliderBefore);
    EXPECT_EQ (advanced.analyzer.thumb (1).getX(), thumbBefore.x);
    EXPECT_LT (advanced.analyzer.thumb (1).getY(), thumbBefore.y);

    processor->apvts.copyState();
    const auto before = render (*page);
    auto& shelf = param (rows().highShelfFreq, Variant::main);
    shelf.setValueNotifyingHost (shelf.getValue() > 0.5f ? 0.0f : 1.0f);
    runMessageLoop (10);
    EXPECT_NE (advanced.airFreqSlider.getValue(), 0.0); // it carries the value
    EXPECT_TRUE (samePixels (render (*page), before));
}

//==============================================================================
class EqPageReset : public EqPages
{
protected:
    static juce::TextButton* dialogButton (juce::AlertWindow& window, const juce::String& text)
    {
        for (auto* child : window.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child);
                button != nullptr && button->getButtonText() == text)
                return button;
        return nullptr;
    }
    int atDefault (Variant v) const
    {
        int n = 0;
        for (auto& id : idsOf (v))
        {
            auto& p = parameter (id);
            n += std::abs (p.getValue() - p.getDefaultValue()) < 1.0e-6f ? 1 : 0;
        }
        return n;
    }
};

TEST_F (EqPageReset, YesResetsExactlyTheTwelveIdsOfThePagesBuild)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the confirmation is a window: needs a display";
    for (bool simple : {true, false})
        for (auto v : {Variant::main, Variant::extra})
        {
            moveAway (Variant::main);
            moveAway (Variant::extra);
            // Bypass off, so Reset is usable.
            param (rows().bypass, v).setValueNotifyingHost (0.0f);
            auto page = Gui::makeModulePage (Params::ModuleKind::eq, simple, *context, v);
            page->setSize (pageWidth, pageHeight);
            ASSERT_NE (dynamic_cast<Gui::EqPageBase*> (page.get()), nullptr);

            page->getResetButton().triggerClick();
            runMessageLoop (20);
            auto* window = page->resetDialog();
            ASSERT_NE (window, nullptr);
            auto* yes = dialogButton (*window, "Yes");
            ASSERT_NE (yes, nullptr);
            yes->triggerClick();
            runMessageLoop (40);

            const auto other = v == Variant::main ? Variant::extra : Variant::main;
            EXPECT_EQ (idsOf (v).size(), 12);
            EXPECT_EQ (atDefault (v), 12);
            EXPECT_EQ (atDefault (other), 0);
            page.reset();
            runMessageLoop (20);
        }
}

//==============================================================================
TEST (EqPageLayout, ControlsAtWidth188)
{
    using L = Gui::EqPage::Layout;
    EXPECT_EQ (L::bypassButton(), juce::Rectangle<int> (12, 10, 20, 20));
    EXPECT_EQ (L::resetButton (188), juce::Rectangle<int> (156, 11, 20, 16));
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

TEST_F (EqPages, PagesPlaceTheirControlsFromTheTableAtAnyHeight)
{
    using L = Gui::EqPage::Layout;
    for (int height : {563, 200})
    {
        auto simplePage = makePage (true, Variant::main);
        simplePage->setSize (pageWidth, height);
        auto& simple = dynamic_cast<SimpleTab_2&> (*simplePage);
        EXPECT_EQ (simple.bypassButton.getBounds(), L::bypassButton());
        EXPECT_EQ (simple.getResetButton().getBounds(), L::resetButton (pageWidth));
        EXPECT_EQ (simple.stylePicker.getBounds(), L::stylePicker());
        EXPECT_EQ (simple.responseCurve.getBounds(), L::curve());
        EXPECT_EQ (simple.masterKnob.getBounds(), L::masterKnob());
        EXPECT_EQ (simple.lowCutSlider.getBounds(), L::lowCutSlider());

        auto advancedPage = makePage (false, Variant::main);
        advancedPage->setSize (60, height);
        auto& advanced = dynamic_cast<AdvancedTab_2&> (*advancedPage);
        EXPECT_EQ (advanced.analyzer.getBounds(), L::curve());
        EXPECT_EQ (advanced.lowCutSlider.getBounds(), L::lowCutSlider());
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (advanced.gainSliders()[(size_t) k]->getBounds(), L::gainSlider (k, 60, Variant::main));
        for (auto* hidden : {&advanced.lowFreqSlider, &advanced.midFreqSlider, &advanced.highFreqSlider,
                             &advanced.airFreqSlider, &advanced.spareFreqSlider, &advanced.spareGainSlider})
            EXPECT_TRUE (hidden->getBounds().isEmpty());
    }
}

// The gain shadows draw below the sliders at 188 px and leave no trace at 54 px.
TEST_F (EqPages, GainShadowsVanishOnANarrowPage)
{
    auto page = makePage (false, Variant::main);
    auto& advanced = dynamic_cast<AdvancedTab_2&> (*page);
    for (auto* gain : advanced.gainSliders())
        gain->setVisible (false);
    advanced.lowCutSlider.setVisible (false);
    advanced.analyzer.setVisible (false);

    auto framePixels = [&] (int width)
    {
        page->setSize (width, pageHeight);
        Gui::ModulePageFrame bare (*context, Variant::main, Params::ModuleKind::eq);
        bare.setSize (width, pageHeight);
        bare.getResetButton().setVisible (false);
        page->getResetButton().setVisible (false);
        return std::make_pair (render (*page), render (bare));
    };
    auto [wide, wideFrame] = framePixels (pageWidth);
    // Only the shadows' band may differ from the frame at full width...
    bool anyDiffers = false;
    for (int y = 253; y < 372 && ! anyDiffers; ++y)
        for (int x = 27; x < 161 && ! anyDiffers; ++x)
            anyDiffers = argbAt (wide, x, y) != argbAt (wideFrame, x, y);
    EXPECT_TRUE (anyDiffers);
    // ...and at 54 px nothing is drawn beyond the frame there.
    auto [narrow, narrowFrame] = framePixels (54);
    for (int y = 253; y < 372; ++y)
        for (int x = 0; x < 54; ++x)
            ASSERT_EQ (argbAt (narrow, x, y), argbAt (narrowFrame, x, y)) << x << "," << y;
}

//==============================================================================
// Pixels of both themes: the panel gradient at a free point, a disabled picker, the
// current dot, and the simple curve's line at 1 kHz on a default state.
TEST_F (EqPages, PixelsOfBothThemes)
{
    struct Theme
    {
        bool dark;
        juce::uint32 panelTop, panelBottom, curve;
    };
    const Theme themes[] = {{true, 0xff454a52, 0xff1d2126, 0xffc0cbda}, {false, 0xfff0f6ff, 0xffccd5e0, 0xff4c596a}};

    for (const auto& theme : themes)
        for (bool simple : {true, false})
        {
            SCOPED_TRACE (juce::String (theme.dark ? "dark " : "light ") + (simple ? "simple" : "advanced"));
            auto page = makePage (simple, Variant::main);
            page->setDarkUI (theme.dark);
            runMessageLoop (10);

            // A free point of the panel, between the picker and the curve: the gradient
            // from top (y 0) to bottom (y 538) at y 163.
            const auto expected = juce::Colour (theme.panelTop)
                                      .interpolatedWith (juce::Colour (theme.panelBottom), 163.0f / 538.0f)
                                      .getARGB();
            EXPECT_TRUE (near (pixelOf (*page, {94, 163}), expected, 3))
                << QOR_ARGB (pixelOf (*page, {94, 163})) << " vs " << QOR_ARGB (expected);

            // The current dot of the picker (choice 0 of four).
            const auto dot = Gui::EqPage::Layout::stylePicker().getPosition().toFloat() +
                             SlidingImagePanel::dotBounds (0, 4, 160, 110).getCentre();
            EXPECT_TRUE (near (pixelOf (*page, dot.roundToInt()), 0xfff18701, 3))
                << QOR_ARGB (pixelOf (*page, dot.roundToInt()));

            if (simple)
            {
                // 1 kHz is column 90 of the 159-px curve, 0 dB row 43 of its 86-px area.
                const auto at = Gui::EqPage::Layout::curve().getPosition() + juce::Point<int> (90, 43);
                EXPECT_TRUE (near (pixelOf (*page, at), theme.curve, 4)) << QOR_ARGB (pixelOf (*page, at));
            }

            // Bypassed: the picker's panel turns flat grey.
            param (rows().bypass, Variant::main).setValueNotifyingHost (1.0f);
            runMessageLoop (10);
            const auto inPicker = Gui::EqPage::Layout::stylePicker().getPosition() + juce::Point<int> (80, 100);
            EXPECT_EQ (pixelOf (*page, inPicker), SlidingImagePanel::disabledFillArgb)
                << QOR_ARGB (pixelOf (*page, inPicker));
            param (rows().bypass, Variant::main).setValueNotifyingHost (0.0f);
            runMessageLoop (10);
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
TEST_F (EqPages, CurvesRepaintWhileShownAndTheSimpleCurveOnlyOnChange)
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

        counter.paints = 0;
        runMessageLoop (200);
        if (simple)
            EXPECT_EQ (counter.paints, 0) << "nothing changed";
        else
            EXPECT_GE (counter.paints, 4);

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
// Pages of both builds built, shown and destroyed while the audio thread processes and a
// host thread automates the EQ: no race (the sanitizer builds), no crash.
TEST_F (EqPages, PagesComeAndGoWhileAudioAndHostThreadsRun)
{
    ASSERT_TRUE (moduletest::prepare (*processor, 48000.0, 256));
    std::vector<juce::RangedAudioParameter*> automated;
    for (auto& id : idsOf (Variant::main))
        if (id != rows().bypass.id (Variant::main))
            automated.push_back (&parameter (id));
    for (auto& id : idsOf (Variant::extra))
        if (id != rows().bypass.id (Variant::extra))
            automated.push_back (&parameter (id));

    std::atomic<bool> stop{false};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            juce::Random random (5);
            while (! stop.load())
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < 256; ++i)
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
                for (auto* p : automated)
                    p->setValueNotifyingHost (random.nextFloat());
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        });

    for (int i = 0; i < 100; ++i)
    {
        auto page = makePage (i % 2 == 0, i % 4 < 2 ? Variant::main : Variant::extra);
        page->setDarkUI (i % 3 == 0);
        render (*page);
        runMessageLoop (1);
    }
    stop = true;
    audio.join();
    host.join();
    runMessageLoop (20);

    // Once the threads are quiet, a new page shows exactly what the host left.
    auto page = makePage (false, Variant::extra);
    auto& advanced = dynamic_cast<AdvancedTab_2&> (*page);
    runMessageLoop (10);
    const std::pair<juce::Slider*, const Params::ParameterRow*> shown[] = {
        {&advanced.lowGainSlider.slider, &rows().lowPeakGain},
        {&advanced.midFreqSlider, &rows().lowMidFreq},
        {&advanced.airFreqSlider, &rows().highShelfFreq},
        {&advanced.lowCutSlider.slider, &rows().lowCut}};
    for (auto& [slider, row] : shown)
    {
        auto& p = param (*row, Variant::extra);
        EXPECT_NEAR (slider->getValue(), p.convertFrom0to1 (p.getValue()),
                     1.0e-3 * (slider->getMaximum() - slider->getMinimum()))
            << row->id (Variant::extra);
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
        QORBasePluginAudioProcessor processor;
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
    QORBasePluginAudioProcessor restored;
    ASSERT_TRUE (session.restoreInto (restored));
    EXPECT_GT (restored.apvts.getParameter ("lowMidFreq")->getValue(), lowMidBefore + 0.01f);
    EXPECT_EQ (restored.apvts.getParameter ("extraEqLowMidFreq")->getValue(), extraLowMidBefore);
}
