// The distortion pages on a real main processor: the Link rule (drive and Link changes
// from any thread, real drags, hidden pages, no writes that change nothing), bindings of
// both builds, the picker's one-step undo, the bypass, layout, help texts and pixels.
#include "GuiTestSupport.h"
#include "MainEditorFixture.h"
#include "DistortionPageTestSupport.h"
#include "ParameterWatch.h"

#include "gui/pages/ModulePages.h"
#include "gui/pages/distortion/AdvancedTab_3.h"
#include "gui/pages/distortion/SimpleTab_3.h"

#include <atomic>
#include <cstdlib>
#include <map>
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

} // namespace

//==============================================================================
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

//==============================================================================
// Link table: Link, drive before and output before, then the new drive, and the output
// expected after; for both pages, both builds and changes made on either thread.
struct LinkCase
{
    bool link;
    float driveBefore, outputBefore, driveAfter, outputAfter;
};

class DistortionLink : public DistortionPages,
                       public ::testing::WithParamInterface<std::tuple<LinkCase, bool, Variant, bool>>
{
};

TEST_P (DistortionLink, TheOutputFollowsTheDriveWhileLinkIsOnWithoutAnyPaint)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";
    const auto [c, simple, v, fromHostThread] = GetParam();

    setPlain (rows().link, v, c.link ? 1.0f : 0.0f);
    setPlain (rows().drive, v, c.driveBefore);
    setPlain (rows().output, v, c.outputBefore);

    Shown shown (makePage (simple, v));
    ASSERT_TRUE (shown.page->isShowing());
    EXPECT_FLOAT_EQ (valueOf (rows().output, v), c.outputBefore) << "showing an output already in line moves nothing";

    HostWatch host (*processor);
    if (fromHostThread)
    {
        std::thread automation ([&] { setPlain (rows().drive, v, c.driveAfter); });
        automation.join();
        waitFor ([&] { return std::abs (valueOf (rows().output, v) - c.outputAfter) < 1.0e-3f; });
    }
    else
    {
        setPlain (rows().drive, v, c.driveAfter);
    }

    EXPECT_NEAR (valueOf (rows().output, v), c.outputAfter, 1.0e-3f);
    // Written once; the host is told again once the call that brought the drive has
    // returned (a wrapper passes on nothing written inside it).
    if (c.outputAfter != c.outputBefore)
    {
        EXPECT_TRUE (waitFor ([&] { return host.of (rows().output.id (v)) == 2; }));
    }
    else
    {
        EXPECT_EQ (host.of (rows().output.id (v)), 0);
    }
    if (auto* advanced = dynamic_cast<AdvancedTab_3*> (shown.page.get()))
    {
        EXPECT_NEAR (advanced->outputSlider.getValue(), c.outputAfter, 1.0e-3);
    }

    // The other build's output is not this page's business.
    const auto other = v == Variant::main ? Variant::extra : Variant::main;
    EXPECT_FLOAT_EQ (valueOf (rows().output, other), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (Table, DistortionLink,
                          ::testing::Combine (::testing::Values (LinkCase{true, 0.0f, 0.0f, 12.0f, -12.0f},
                                                                 LinkCase{true, 12.0f, -12.0f, 9.0f, -9.0f},
                                                                 LinkCase{false, 0.0f, 5.0f, 12.0f, 5.0f},
                                                                 LinkCase{true, 3.0f, -3.0f, 24.0f, -24.0f}),
                                              ::testing::Bool(), ::testing::Values (Variant::main, Variant::extra),
                                              ::testing::Bool()));

TEST_F (DistortionPages, BuildingWritesNothingAHiddenPageWritesNothingAndShowingCatchesUp)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";
    // Out of line before any page exists (as after automation with the editor closed).
    setPlain (rows().link, Variant::main, 1.0f);
    setPlain (rows().drive, Variant::main, 12.0f);
    setPlain (rows().output, Variant::main, 3.0f);

    HostWatch host (*processor);
    for (const bool simple : {true, false})
    {
        auto built = makePage (simple, Variant::main);
        render (*built);
        runMessageLoop (20);
    }
    EXPECT_EQ (host.total(), 0) << "building (and painting) a page writes no parameter";

    Shown shown (makePage (false, Variant::main), false);
    EXPECT_FALSE (shown.page->isShowing());
    setPlain (rows().drive, Variant::main, 15.0f);
    setPlain (rows().link, Variant::main, 0.0f);
    setPlain (rows().link, Variant::main, 1.0f);
    runMessageLoop (30);
    EXPECT_FLOAT_EQ (valueOf (rows().output, Variant::main), 3.0f);
    EXPECT_EQ (host.of (rows().output.id (Variant::main)), 0);

    shown.page->setVisible (true);
    EXPECT_FLOAT_EQ (valueOf (rows().output, Variant::main), -15.0f);
    EXPECT_EQ (host.of (rows().output.id (Variant::main)), 1);

    // Hiding the tab button (the parent) hides the page as well.
    shown.holder.setVisible (false);
    setPlain (rows().drive, Variant::main, 7.0f);
    EXPECT_FLOAT_EQ (valueOf (rows().output, Variant::main), -15.0f);
    shown.holder.setVisible (true);
    EXPECT_FLOAT_EQ (valueOf (rows().output, Variant::main), -7.0f);
}

TEST_F (DistortionPages, AChangeThatLeavesTheOutputInLineSendsNothing)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";
    setPlain (rows().link, Variant::main, 0.0f);
    setPlain (rows().drive, Variant::main, 12.0f);
    setPlain (rows().output, Variant::main, -12.0f);
    Shown shown (makePage (false, Variant::main));

    HostWatch host (*processor);
    setPlain (rows().link, Variant::main, 1.0f); // already −drive
    shown.page->setVisible (false);
    shown.page->setVisible (true);
    runMessageLoop (30);
    EXPECT_EQ (host.of (rows().output.id (Variant::main)), 0);
    EXPECT_EQ (host.total(), 1); // the Link switch itself
}

TEST_F (DistortionPages, ADriveDragWithLinkOnCarriesTheOutputAndSwitchingLinkOffKeepsIt)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";
    Shown shown (makePage (false, Variant::main));
    auto& page = dynamic_cast<AdvancedTab_3&> (*shown.page);
    ASSERT_TRUE (page.autoGainButton.getToggleState()) << "Link is on by default";

    // 500 px over the whole 0..24 dB: 375 px (right and up together) is 18 dB.
    const auto start = shown.centreOf (page.driveSlider);
    shown.desktop->press (start);
    for (int step = 1; step <= 15; ++step)
        shown.desktop->dragTo (start + juce::Point<float> (12.5f * (float) step, -12.5f * (float) step));
    shown.desktop->release (start + juce::Point<float> (187.5f, -187.5f));

    const auto drive = valueOf (rows().drive, Variant::main);
    EXPECT_NEAR (drive, 18.0f, 0.05f);
    EXPECT_NEAR (valueOf (rows().output, Variant::main), -drive, 1.0e-3f);
    EXPECT_NEAR (page.outputSlider.getValue(), -drive, 1.0e-3);

    // The drag and the output it carried are one undo step.
    processor->apvts.copyState();
    context->undoManager().undo();
    processor->apvts.copyState();
    EXPECT_NEAR (valueOf (rows().drive, Variant::main), 0.0f, 1.0e-3f);
    EXPECT_NEAR (valueOf (rows().output, Variant::main), 0.0f, 1.0e-3f);
    context->undoManager().redo();
    EXPECT_NEAR (valueOf (rows().output, Variant::main), -drive, 1.0e-3f);

    // Link off through the switch's own click path (the drag above is the real-mouse part).
    page.autoGainButton.triggerClick();
    EXPECT_TRUE (waitFor ([&] { return ! page.autoGainButton.getToggleState(); }));
    EXPECT_LT (param (rows().link, Variant::main).getValue(), 0.5f);
    EXPECT_NEAR (valueOf (rows().output, Variant::main), -drive, 1.0e-3f);
    setPlain (rows().drive, Variant::main, 4.0f);
    EXPECT_NEAR (valueOf (rows().output, Variant::main), -drive, 1.0e-3f) << "Link off leaves the output alone";
}

TEST_F (DistortionPages, AnOutputDragWithLinkOnSnapsBackWhenTheDragEnds)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";
    setPlain (rows().drive, Variant::main, 12.0f);
    setPlain (rows().output, Variant::main, -12.0f);
    Shown shown (makePage (false, Variant::main));
    auto& page = dynamic_cast<AdvancedTab_3&> (*shown.page);

    // 48 dB over 500 px: 62.5 px to the right is +6 dB.
    const auto start = shown.centreOf (page.outputSlider);
    shown.desktop->press (start);
    for (int step = 1; step <= 5; ++step)
        shown.desktop->dragTo (start + juce::Point<float> (12.5f * (float) step, 0.0f));
    EXPECT_NEAR (valueOf (rows().output, Variant::main), -6.0f, 0.05f) << "not fought on every move";
    shown.desktop->release (start + juce::Point<float> (62.5f, 0.0f));

    EXPECT_NEAR (valueOf (rows().output, Variant::main), -12.0f, 1.0e-3f);
    EXPECT_NEAR (page.outputSlider.getValue(), -12.0, 1.0e-3);
}

//==============================================================================
// Bindings: each control follows only its own parameter and writes only its own.
class DistortionBindings : public DistortionPages, public ::testing::WithParamInterface<std::tuple<bool, Variant>>
{
protected:
    /** The control bound to a row on this page, or null. */
    static juce::Component* controlOf (Gui::DistortionPageBase& page, const Params::ParameterRow& row)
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

    static double controlValue (juce::Component& c)
    {
        if (auto* s = dynamic_cast<juce::Slider*> (&c))
            return s->getValue();
        if (auto* b = dynamic_cast<juce::Button*> (&c))
            return b->getToggleState() ? 1.0 : 0.0;
        return dynamic_cast<SlidingImagePanel&> (c).getCurrentIndex();
    }

    std::vector<const Params::ParameterRow*> allRows() const
    {
        const auto& r = rows();
        return {&r.model, &r.bypass, &r.link, &r.drive, &r.tone, &r.output, &r.mix, &r.bias};
    }
};

TEST_P (DistortionBindings, AHostChangeMovesOnlyItsControlAndEachControlWritesOnlyItsID)
{
    const auto [simple, v] = GetParam();
    // Link off, so that no write of the rule mixes in (the rule has its own tests).
    setPlain (rows().link, v, 0.0f);
    auto page = makePage (simple, v);

    for (const auto* row : allRows())
    {
        auto* control = controlOf (*page, *row);
        if (control == nullptr)
            continue;
        // Host: a value away from the current one, on both builds' parameter of the row;
        // only this build's moves this control, and no other control moves.
        std::map<juce::Component*, double> before;
        for (const auto* other : allRows())
            if (auto* c = controlOf (*page, *other))
                before[c] = controlValue (*c);

        auto& own = param (*row, v);
        auto& twin = param (*row, v == Variant::main ? Variant::extra : Variant::main);
        const float target = own.getValue() < 0.5f ? 1.0f : 0.0f;
        twin.setValueNotifyingHost (target);
        runMessageLoop (5);
        EXPECT_EQ (controlValue (*control), before[control]) << row->id (v) << ": the other build's change";
        own.setValueNotifyingHost (target);
        runMessageLoop (5);
        EXPECT_NE (controlValue (*control), before[control]) << row->id (v);
        for (auto& [c, value] : before)
        {
            if (c != control)
            {
                EXPECT_EQ (controlValue (*c), value) << row->id (v) << " moved " << c->getName();
            }
        }
        own.setValueNotifyingHost (own.getDefaultValue());
        twin.setValueNotifyingHost (twin.getDefaultValue());
        setPlain (rows().link, v, 0.0f);
        runMessageLoop (5);

        // The control: only its own ID reaches the host.
        HostWatch host (*processor);
        if (auto* slider = dynamic_cast<juce::Slider*> (control))
            slider->setValue (slider->getValue() == slider->getMaximum() ? slider->getMinimum() : slider->getMaximum(),
                              juce::sendNotificationSync);
        else if (auto* button = dynamic_cast<juce::Button*> (control))
            button->setToggleState (! button->getToggleState(), juce::sendNotificationSync);
        else
            page->stylePicker.buttonClicked (&page->stylePicker.rightArrow);
        EXPECT_GE (host.of (row->id (v)), 1) << row->id (v);
        EXPECT_EQ (host.total(), host.of (row->id (v))) << row->id (v) << " wrote another parameter";

        own.setValueNotifyingHost (own.getDefaultValue());
        setPlain (rows().link, v, 0.0f);
        runMessageLoop (5);
    }
}

INSTANTIATE_TEST_SUITE_P (Pages, DistortionBindings,
                          ::testing::Combine (::testing::Bool(), ::testing::Values (Variant::main, Variant::extra)));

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
// Layout and help texts.
struct SimpleLayoutCase
{
    int width;
    juce::Rectangle<int> drive, reset;
};

TEST_F (DistortionPages, SimpleLayoutFollowsTheWidth)
{
    const SimpleLayoutCase cases[] = {{188, {29, 257, 130, 130}, {156, 11, 20, 16}},
                                      {100, {29, 257, 42, 42}, {68, 11, 20, 16}},
                                      {58, {29, 257, 0, 0}, {26, 11, 20, 16}},
                                      {57, {29, 257, 0, 0}, {25, 11, 20, 16}},
                                      {3, {29, 257, 0, 0}, {-28, 11, 20, 16}}};
    auto built = makePage (true, Variant::main);
    auto& page = dynamic_cast<SimpleTab_3&> (*built);
    for (const auto& c : cases)
    {
        page.setSize (c.width, pageHeight);
        EXPECT_EQ (page.driveSlider.getBounds(), c.drive) << c.width;
        EXPECT_EQ (page.getResetButton().getBounds(), c.reset) << c.width;
        EXPECT_EQ (page.stylePicker.getBounds(), juce::Rectangle<int> (15, 45, 160, 110));
        EXPECT_EQ (page.bypassButton.getBounds(), juce::Rectangle<int> (12, 10, 20, 20));
    }
    page.setSize (188, 900); // nothing follows the height
    EXPECT_EQ (page.driveSlider.getBounds(), juce::Rectangle<int> (29, 257, 130, 130));
}

TEST_F (DistortionPages, AdvancedLayoutIsFixed)
{
    auto built = makePage (false, Variant::main);
    auto& page = dynamic_cast<AdvancedTab_3&> (*built);
    const std::pair<juce::Component*, juce::Rectangle<int>> cases[] = {
        {&page.stylePicker, {15, 45, 160, 110}},    {&page.driveSlider, {11, 180, 80, 113}},
        {&page.outputSlider, {97, 180, 80, 113}},   {&page.autoGainButton, {88, 297, 14, 14}},
        {&page.biasSlider, {23, 327, 63, 74}},      {&page.toneSlider, {101, 327, 63, 74}},
        {&page.mixSlider, {63, 392, 63, 74}},       {&page.bypassButton, {12, 10, 20, 20}},
        {&page.getResetButton(), {156, 11, 20, 16}}};
    for (const int height : {pageHeight, 300})
    {
        page.setSize (pageWidth, height);
        for (const auto& [control, bounds] : cases)
            EXPECT_EQ (control->getBounds(), bounds) << control->getName() << " at height " << height;
    }
    ASSERT_NE (page.makeupLineLeft, nullptr);
    ASSERT_NE (page.makeupLineRight, nullptr);
    // The drawings fill their rectangles (their pixels are checked below).
    const auto placed = [] (juce::Drawable& d) { return d.getDrawableBounds().transformedBy (d.getTransform()); };
    EXPECT_EQ (placed (*page.makeupLineLeft).toNearestInt(), juce::Rectangle<int> (56, 295, 26, 10));
    EXPECT_EQ (placed (*page.makeupLineRight).toNearestInt(), juce::Rectangle<int> (105, 295, 26, 10));

    // Names the knob styles draw under the knobs.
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
}

TEST_F (DistortionPages, HelpTexts)
{
    const char* const reset = "Returns all controls to their default values.";
    const char* const bypass = "Enables or disables all processing.";
    const char* const drive = "Controls the amount of distortion/saturation.";

    auto simpleBuilt = makePage (true, Variant::main);
    auto& simple = dynamic_cast<SimpleTab_3&> (*simpleBuilt);
    const std::pair<juce::Component*, const char*> simpleCases[] = {
        {&simple.driveSlider, drive}, {&simple.bypassButton, bypass}, {&simple.getResetButton(), reset}};
    for (const auto& [control, text] : simpleCases)
        EXPECT_EQ (control->getHelpText(), text) << control->getName();

    auto advancedBuilt = makePage (false, Variant::extra);
    auto& advanced = dynamic_cast<AdvancedTab_3&> (*advancedBuilt);
    const std::pair<juce::Component*, const char*> advancedCases[] = {
        {&advanced.driveSlider, drive},
        {&advanced.outputSlider, "Adjusts the final output level after distortion."},
        {&advanced.autoGainButton, "Automatically adjusts output level to match input level changes"},
        {&advanced.biasSlider,
         "Changes the DC offset of the distortion, adjusting the symmetry of the distortion curve."},
        {&advanced.toneSlider, "Adjusts the tone of the signal making it brighter or darker."},
        {&advanced.mixSlider, "Blends between the distorted and clean signal."},
        {&advanced.bypassButton, bypass},
        {&advanced.getResetButton(), reset}};
    for (const auto& [control, text] : advancedCases)
        EXPECT_EQ (control->getHelpText(), text) << control->getName();
}

//==============================================================================
// Pixels of the page's own drawing.
TEST_F (DistortionPages, PanelGradientInBothThemes)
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
            for (const int y : {20, 170, 520})
            {
                const auto expected = top.interpolatedWith (bottom, (float) y / d).getARGB();
                EXPECT_TRUE (near (argbAt (image, 8, y), expected, 3))
                    << (dark ? "dark" : "light") << " y " << y << " " << QOR_ARGB (argbAt (image, 8, y));
            }
        }
}

TEST_F (DistortionPages, PickerDotAndDisabledPicker)
{
    auto& model = dynamic_cast<juce::AudioParameterChoice&> (param (rows().model, Variant::main));
    model.setValueNotifyingHost (model.convertTo0to1 (2.0f));
    for (const bool simple : {true, false})
    {
        auto page = makePage (simple, Variant::main);
        page->setDarkUI (false);
        const auto picker = page->stylePicker.getBounds();
        const auto dot = SlidingImagePanel::dotBounds (2, 4, picker.getWidth(), picker.getHeight())
                             .translated ((float) picker.getX(), (float) picker.getY())
                             .getCentre()
                             .roundToInt();
        auto image = render (*page);
        EXPECT_TRUE (near (argbAt (image, dot.x, dot.y), 0xff88c565, 3)) << QOR_ARGB (argbAt (image, dot.x, dot.y));

        setPlain (rows().bypass, Variant::main, 1.0f);
        image = render (*page);
        const auto inside = picker.getCentre();
        EXPECT_TRUE (near (argbAt (image, inside.x, inside.y), 0xff1f2229, 2))
            << QOR_ARGB (argbAt (image, inside.x, inside.y));
        EXPECT_TRUE (near (argbAt (image, dot.x, dot.y), 0xff1f2229, 2)) << "no dots on a disabled picker";
        setPlain (rows().bypass, Variant::main, 0.0f);
    }
}

TEST_F (DistortionPages, MakeUpLinesDrawInsideTheirRectangles)
{
    for (const bool dark : {true, false})
    {
        auto built = makePage (false, Variant::main);
        auto& page = dynamic_cast<AdvancedTab_3&> (*built);
        page.setDarkUI (dark);
        const auto with = render (page);
        page.makeupLineLeft->setVisible (false);
        page.makeupLineRight->setVisible (false);
        const auto without = render (page);

        const juce::Rectangle<int> left (56, 295, 26, 10), right (105, 295, 26, 10);
        int insideLeft = 0, insideRight = 0, outside = 0;
        for (int y = 0; y < pageHeight; ++y)
            for (int x = 0; x < pageWidth; ++x)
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
// One table over the three builds: the main tab, the extra tab, the Distortion Module.
class DistortionPageVariants : public PageVariants<Params::ModuleKind::distortion>
{
protected:
    std::unique_ptr<Gui::DistortionPageBase> makePage (bool simple) const
    {
        return rig->makePage<Gui::DistortionPageBase> (simple);
    }
};

INSTANTIATE_TEST_SUITE_P (Builds, DistortionPageVariants, ::testing::ValuesIn (allVariants()), variantName);

// Bypass: every control but the power switch greys out, by a click or by a host thread,
// on either page, and a page built bypassed starts greyed out.
TEST_P (DistortionPageVariants, BypassGreysOutEverythingButThePowerSwitch)
{
    for (const bool simple : {true, false})
        for (const bool byHost : {false, true})
        {
            SCOPED_TRACE (juce::String (simple ? "simple, by " : "advanced, by ") + (byHost ? "the host" : "a click"));
            auto page = makePage (simple);
            const auto governed = DistortionPageTests::bypassedControlsOf (*page);
            auto expectEnabled = [&] (bool enabled)
            {
                for (auto* c : governed)
                    EXPECT_EQ (c->isEnabled(), enabled) << c->getName() << " / " << c->getTitle();
                EXPECT_TRUE (page->bypassButton.isEnabled());
            };
            expectEnabled (true);

            auto setBypass = [&] (bool on)
            {
                if (byHost)
                {
                    std::thread ([&] { rig->setPlain (rows().bypass, on ? 1.0f : 0.0f); }).join();
                    waitFor ([&] { return page->stylePicker.isEnabled() == ! on; });
                }
                else
                {
                    page->bypassButton.triggerClick();
                    waitFor ([&] { return page->bypassButton.getToggleState() == on; });
                }
            };
            setBypass (true);
            EXPECT_GE (param (rows().bypass).getValue(), 0.5f);
            if (variant() != Variant::module)
                EXPECT_LT (rig->param (rows().bypass, otherTabOf (variant())).getValue(), 0.5f);
            expectEnabled (false);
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
}

// The right arrow at "Fuzz" wraps to "Tape": one write, no other, and one undo step.
TEST_P (DistortionPageVariants, TheRightArrowAtFuzzWrapsToTapeAsOneUndoStep)
{
    auto& model = dynamic_cast<juce::AudioParameterChoice&> (param (rows().model));
    auto& undo = rig->context->undoManager();
    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        model.setValueNotifyingHost (model.convertTo0to1 (3.0f));
        auto page = makePage (simple);
        ASSERT_EQ (page->stylePicker.getCurrentIndex(), 3);
        ASSERT_EQ (model.getCurrentChoiceName(), "Fuzz");
        rig->tree->copyState();
        undo.clearUndoHistory();

        HostWatch host (*rig->processor);
        page->stylePicker.rightArrow.triggerClick();
        ASSERT_TRUE (waitFor ([&] { return model.getIndex() == 0; }));
        EXPECT_EQ (page->stylePicker.getCurrentIndex(), 0);
        EXPECT_EQ (model.getCurrentChoiceName(), "Tape");
        EXPECT_EQ (host.of (model), 1) << "one click, one write";
        EXPECT_EQ (host.total(), 1) << host.written();

        rig->tree->copyState();
        ASSERT_TRUE (undo.canUndo());
        undo.undo();
        EXPECT_EQ (model.getIndex(), 3);
        runMessageLoop (5);
        EXPECT_EQ (page->stylePicker.getCurrentIndex(), 3);
        EXPECT_FALSE (undo.canUndo()) << "the click was one step";
    }
}

// Threads: the audio thread processes while a host thread automates drive, Link and model
// (of both tabs on the main plug-in); pages come and go on the message thread, now and
// then one shows (its Link rule and bypass follower run) or paints. Run under ASan and
// TSan as well. The module's latency still follows the model afterwards.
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

    const bool display = hasDisplay();
    for (int round = 0; round < 100; ++round)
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
    runMessageLoop (20);
    EXPECT_TRUE (std::isfinite (rig->plainOf (rows().output)));
    if (variant() != Variant::module)
        EXPECT_TRUE (std::isfinite (plain (rig->param (rows().output, otherTabOf (variant())))));

    if (auto* module = dynamic_cast<DistortionModule::AudioPluginAudioProcessor*> (rig->processor.get()))
    {
        const auto [latency, freshLatency] = DistortionPageTests::tubeLatencyAgainstAFreshOne (*module);
        EXPECT_EQ (latency, freshLatency);
    }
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
    QORBasePluginAudioProcessor restored;
    ASSERT_TRUE (session.restoreInto (restored));
    const auto* drive = restored.apvts.getParameter ("distDrive");
    const auto* output = restored.apvts.getParameter ("paramDistOutput");
    const auto driveDb = plain (*drive);
    EXPECT_GT (driveDb, 6.0f) << "the drag moved DRIVE";
    EXPECT_NEAR (plain (*output), -driveDb, 1.0e-3f);
    EXPECT_GE (restored.apvts.getParameter ("autoGain")->getValue(), 0.5f);
}
