// The time meter strips over a real main processor: the readings of the right time
// module reach the right bars through the editor context, bypasses silence them, the
// extra tab's strip binds the extra tab's knobs, the refresh runs only while shown, and a
// strip keeps ticking while the module processes on another thread.
#include "GuiTestSupport.h"
#include "LafCatalogue.h"

#include "gui/laf/FontOptions.h"
#include "gui/laf/UtilityFonts.h"
#include "gui/laf/WholeRowLabelLAF.h"
#include "gui/widgets/ReleaseCoefficient.h"
#include "gui/widgets/TimeMeterSections.h"
#include "processor/MainProcessorInternals.h"
#include "processor/PluginProcessor.h"

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace GuiTests;

namespace
{

/** A heading as the strips make it: centred Bai Jamjuree Bold at the point height. */
std::unique_ptr<juce::Label> heading (float pointHeight)
{
    // The 67 by 25 size equals the advanced strip's heading bounds in LayoutTables, so
    // HeadingStyle can compare pixels over exactly that area without building a strip.
    auto label = std::make_unique<juce::Label> ("REVERB", "REVERB");
    label->setJustificationType (juce::Justification::centred);
    label->setFont (
        Gui::FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (pointHeight).withKerningFactor (0.07f));
    label->setColour (juce::Label::textColourId, juce::Colour (0xff929aa5));
    label->setSize (67, 25);
    return label;
}

/** Paints the component into an image one row taller, `top` rows down. */
juce::Image paintedAt (juce::Component& c, int top)
{
    // The image starts cleared to transparent, so a pixel with alpha above 0 was drawn by the
    // component. The spare row leaves room for `top` = 1: a 25 px heading then fills rows 1 to 25
    // of 26. With `top` = 0 the last row stays empty.
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight() + 1, true);
    juce::Graphics g (image);
    g.setOrigin ({0, top});
    c.paintEntireComponent (g, false);
    return image;
}

// Runs during static initialisation, before any test body. The row is built by a lambda called on
// the spot because `createControl` has to be replaced after `makeLafRow` returns: the control for
// this style is the label from `heading()`, at 8 pt.
const LafRegistration headingRow{[]
                                 {
                                     auto row = makeLafRow<Gui::WholeRowLabelLAF> (
                                         "WholeRowLabelLAF", LafKind::button, {0, 0, 67, 25}, LafTheme::none, nullptr);
                                     row.createControl = [] { return heading (8.0f); };
                                     return row;
                                 }()};

using Half = Gui::Detail::TimeMeterStrip::Half;
using Strip = Gui::Detail::TimeMeterStrip;

// Compares the ten children of one half with a table row; `reverb` picks the half. The tables in
// LayoutTables list them in this order: heading, two input bars, duck bar, two output bars, the
// IN, DUCK and OUT captions, knob. A child added to the strip needs a check in both branches.
void expectHalf (const Strip& strip, bool reverb, const Half& e)
{
    // Streams the actual bounds as text after the child's name, so a failure tells which child
    // moved and where it went.
    const auto check = [] (const juce::Component& c, juce::Rectangle<int> r, const char* what)
    { EXPECT_EQ (c.getBounds(), r) << what << " " << c.getBounds().toString(); };
    if (reverb)
    {
        check (strip.reverbLabel, e.heading, "reverb heading");
        check (strip.reverbInLeftMeter, e.inLeft, "reverb in left");
        check (strip.reverbInRightMeter, e.inRight, "reverb in right");
        check (strip.reverbDuckMeter, e.duck, "reverb duck");
        check (strip.reverbOutLeftMeter, e.outLeft, "reverb out left");
        check (strip.reverbOutRightMeter, e.outRight, "reverb out right");
        check (strip.reverbInLabel, e.inCaption, "reverb IN");
        check (strip.reverbDuckLabel, e.duckCaption, "reverb DUCK");
        check (strip.reverbOutLabel, e.outCaption, "reverb OUT");
        check (strip.reverbDuckSlider, e.knob, "reverb knob");
    }
    else
    {
        check (strip.delayLabel, e.heading, "delay heading");
        check (strip.delayInLeftMeter, e.inLeft, "delay in left");
        check (strip.delayInRightMeter, e.inRight, "delay in right");
        check (strip.delayDuckMeter, e.duck, "delay duck");
        check (strip.delayOutLeftMeter, e.outLeft, "delay out left");
        check (strip.delayOutRightMeter, e.outRight, "delay out right");
        check (strip.delayInLabel, e.inCaption, "delay IN");
        check (strip.delayDuckLabel, e.duckCaption, "delay DUCK");
        check (strip.delayOutLabel, e.outCaption, "delay OUT");
        check (strip.delayDuckSlider, e.knob, "delay knob");
    }
}

// Gives each test a freshly prepared stereo processor and an editor context on it. The strips are
// locals of the test bodies, so they are gone before the context and the processor are destroyed.
class TimeStrips : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The layout is set before prepareToPlay so that the processor is prepared with two
        // channels in and out. The 48 kHz rate given below is also the one that the release
        // coefficients expected in the tests rest on.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::stereo());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        ASSERT_TRUE (processor.setBusesLayout (layout));
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
    }

    // Writes one set of readings straight into the module's DSP object in place of a processed
    // block. Each right channel gets 1 dB less than its left, so a reverbIn of -6 gives -6 and -7
    // and a strip that swaps the channels fails in expectShown.
    static void publish (TimeProcessor& time, float reverbIn, float reverbOut, float delayIn, float delayOut,
                         float reverbDuck, float delayDuck)
    {
        time.reverb.inputLevelLeft = reverbIn;
        time.reverb.inputLevelRight = reverbIn - 1.0f;
        time.reverb.outputLevelLeft = reverbOut;
        time.reverb.outputLevelRight = reverbOut - 1.0f;
        time.delay.inputLevelLeft = delayIn;
        time.delay.inputLevelRight = delayIn - 1.0f;
        // The delay's output bars are fed from its wet level, while the reverb's are fed from its
        // output level.
        time.delay.wetLevelLeft = delayOut;
        time.delay.wetLevelRight = delayOut - 1.0f;
        // The duckers publish their deepest reduction per block; stand in for a block here.
        const_cast<std::atomic<float>&> (time.reverb.getDucker().getGainReductionComputer().maxGainReduction)
            .store (reverbDuck);
        const_cast<std::atomic<float>&> (time.delay.getDucker().getGainReductionComputer().maxGainReduction)
            .store (delayDuck);
    }

    /** Runs the message loop until the strip's tick has shown the readings (the last of
        them, the delay's ducking), within a generous bound, then checks all of them. */
    static void expectShown (const Strip& s, float reverbIn, float reverbOut, float delayIn, float delayOut,
                             float reverbDuck, float delayDuck)
    {
        // Running out of time is not reported here; the checks below then fail on the readings
        // that did not arrive. Exact comparison works because the readings are whole numbers that
        // a float holds exactly and they should reach the bars unchanged.
        runMessageLoopUntil (
            [&] { return s.reverbInLeftMeter.level == reverbIn && s.delayDuckMeter.gainReduction == delayDuck; });
        EXPECT_EQ (s.reverbInLeftMeter.level, reverbIn);
        EXPECT_EQ (s.reverbInRightMeter.level, reverbIn - 1.0f);
        EXPECT_EQ (s.reverbOutLeftMeter.level, reverbOut);
        EXPECT_EQ (s.reverbOutRightMeter.level, reverbOut - 1.0f);
        EXPECT_EQ (s.delayInLeftMeter.level, delayIn);
        EXPECT_EQ (s.delayInRightMeter.level, delayIn - 1.0f);
        EXPECT_EQ (s.delayOutLeftMeter.level, delayOut);
        EXPECT_EQ (s.delayOutRightMeter.level, delayOut - 1.0f);
        EXPECT_EQ (s.reverbDuckMeter.gainReduction, reverbDuck);
        EXPECT_EQ (s.delayDuckMeter.gainReduction, delayDuck);
    }

    // Checks the values the bars are heading for, not what they show: after a bypass `level` is at
    // the -60 floor at once, while `displayLevel` is still falling. The duck bars are not in
    // `meters`, and rest at 0, so they are checked separately.
    static void expectSilent (const Strip& s)
    {
        for (auto* meter : s.meters)
            EXPECT_EQ (meter->level, -60.0f);
        EXPECT_EQ (s.reverbDuckMeter.gainReduction, 0.0f);
        EXPECT_EQ (s.delayDuckMeter.gainReduction, 0.0f);
    }

    // Takes a value in the parameter's own range and converts it, since setValueNotifyingHost
    // expects 0 to 1. A failed ASSERT in here marks the test as failed but only leaves this
    // helper; the calling test carries on.
    static void setPlain (juce::AudioProcessorValueTreeState& tree, const char* id, float value)
    {
        auto* p = tree.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    // Must stay declared before `context`, which is created from it: members are initialised in
    // declaration order and destroyed in reverse.
    WholeProcessor<QORBasePluginAudioProcessor> processor;
    Gui::EditorContext context = processor.createEditorContext();
};
} // namespace

TEST_F (TimeStrips, LayoutTables)
{
    SimpleTimeMeterSection simple (context, Params::Variant::main);
    simple.setSize (160, 145);
    expectHalf (simple, true,
                {{0, 0, 78, 25},
                 {11, 31, 4, 66},
                 {17, 31, 4, 66},
                 {36, 31, 6, 66},
                 {57, 31, 4, 66},
                 {63, 31, 4, 66},
                 {7, 91, 30, 25},
                 {24, 91, 30, 25},
                 {45, 91, 30, 25},
                 {8, 114, 68, 25}});
    // Each delay rectangle is its reverb counterpart moved 82 px right, except the OUT caption,
    // which moves 87: its x goes from 45 to 132.
    expectHalf (simple, false,
                {{82, 0, 78, 25},
                 {93, 31, 4, 66},
                 {99, 31, 4, 66},
                 {118, 31, 6, 66},
                 {139, 31, 4, 66},
                 {145, 31, 4, 66},
                 {89, 91, 30, 25},
                 {106, 91, 30, 25},
                 {132, 91, 30, 25},
                 {90, 114, 68, 25}});
    // Two pictures of 78 px with a 4 px gap fill the width: 78 + 4 + 78 = 160. They end at row
    // 114, where the knobs begin.
    auto areas = SimpleTimeMeterSection::imageAreasFor (160, 145);
    EXPECT_EQ (areas.left, juce::Rectangle<int> (0, 0, 78, 114));
    EXPECT_EQ (areas.right, juce::Rectangle<int> (82, 0, 78, 114));

    TimeMeterSection advanced (context, Params::Variant::main);
    advanced.setSize (144, 125);
    expectHalf (advanced, true,
                {{5, 0, 67, 25},
                 {13, 25, 4, 56},
                 {20, 25, 4, 56},
                 {36, 25, 6, 56},
                 {52, 25, 4, 56},
                 {59, 25, 4, 56},
                 {9, 75, 30, 25},
                 {5, 75, 67, 25},
                 {42, 75, 30, 25},
                 {0, 98, 68, 25}});
    // No single offset links the two halves here: the bars move 68 or 69 px, the OUT caption 74
    // and the DUCK caption 87 (5 to 92). A change to one half therefore cannot be carried over by
    // adding a constant.
    expectHalf (advanced, false,
                {{73, 0, 67, 25},
                 {82, 25, 4, 56},
                 {89, 25, 4, 56},
                 {104, 25, 6, 56},
                 {121, 25, 4, 56},
                 {128, 25, 4, 56},
                 {78, 75, 30, 25},
                 {92, 75, 67, 25},
                 {116, 75, 30, 25},
                 {72, 98, 68, 25}});
    // The advanced strip keeps a 5 px margin on both sides: 5 + 65 + 4 + 65 + 5 = 144. The
    // pictures end at row 98, the top of its knobs.
    areas = TimeMeterSection::imageAreasFor (144, 125);
    EXPECT_EQ (areas.left, juce::Rectangle<int> (5, 0, 65, 98));
    EXPECT_EQ (areas.right, juce::Rectangle<int> (74, 0, 65, 98));

    // Narrower than 4 px: both picture areas are empty, the children keep their places.
    for (const auto& a : {SimpleTimeMeterSection::imageAreasFor (3, 145), TimeMeterSection::imageAreasFor (3, 125)})
    {
        EXPECT_EQ (a.left.getWidth(), 0);
        EXPECT_EQ (a.right.getWidth(), 0);
    }
    // Resizes a strip that was already laid out, so both the layout and the painting have to cope
    // with the empty picture areas.
    simple.setSize (3, 145);
    EXPECT_EQ (simple.reverbDuckMeter.getBounds(), juce::Rectangle<int> (36, 31, 6, 66));
    EXPECT_TRUE (render (simple).isValid());

    // Construction: captions, bars and knobs as the strip sets them up.
    EXPECT_EQ (simple.reverbLabel.getText(), "REVERB");
    EXPECT_EQ (simple.delayDuckLabel.getText(), "DUCK");
    EXPECT_EQ (simple.reverbDuckSlider.getName(), "Duck");
    EXPECT_EQ (simple.reverbDuckSlider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    // The knobs use a style object that is a member of the strip itself, so its lifetime ends with
    // the strip. DestroyedWhileShownWithTheirStyleSet exercises that teardown.
    EXPECT_EQ (&simple.delayDuckSlider.getLookAndFeel(), static_cast<juce::LookAndFeel*> (&simple.laf));
    EXPECT_EQ (simple.reverbInLeftMeter.meterWidth, 4.0f);
    EXPECT_EQ (simple.reverbInLeftMeter.barX, 1.0f);
    EXPECT_EQ (simple.reverbDuckMeter.meterWidth, 6.0f);
    EXPECT_EQ (simple.reverbDuckMeter.fullScaleReduction, -20.0f);
    EXPECT_TRUE (simple.backgroundImage.isValid());
    EXPECT_TRUE (simple.backgroundImageDark.isValid());
    // Both widths are three times the picture area's: 3 x 78 = 234 for the simple strip and 3 x 65
    // = 195 for the advanced one.
    EXPECT_EQ (simple.backgroundImage.getWidth(), 234);
    EXPECT_EQ (advanced.backgroundImageDark.getWidth(), 195);
}

TEST_F (TimeStrips, EachStripReadsItsOwnTimeModule)
{
    SimpleTimeMeterSection mainStrip (context, Params::Variant::main);
    TimeMeterSection extraStrip (context, Params::Variant::extra);
    // The twelve values differ between the two modules and among themselves, so a bar wired to the
    // wrong module or the wrong reading cannot pass by chance.
    publish (internalsOf (processor).mainTime.dsp, -6.0f, -12.0f, -18.0f, -24.0f, -3.0f, -5.0f);
    publish (internalsOf (processor).extraTime.dsp, -30.0f, -33.0f, -36.0f, -39.0f, -7.0f, -9.0f);
    // The strips are never put on screen in this test, so the refresh does not run and the tick
    // has to be called by hand.
    mainStrip.tick();
    extraStrip.tick();
    expectShown (mainStrip, -6.0f, -12.0f, -18.0f, -24.0f, -3.0f, -5.0f);
    expectShown (extraStrip, -30.0f, -33.0f, -36.0f, -39.0f, -7.0f, -9.0f);

    // The level bars release at the processor's rate: 48 kHz.
    EXPECT_NEAR (mainStrip.reverbOutLeftMeter.releaseCoefficient, 0.95823f, 1.0e-5f);
    EXPECT_NEAR (extraStrip.delayInRightMeter.releaseCoefficient, 0.95823f, 1.0e-5f);
    // The duck bar has its own factor and does not take the one worked out for the level bars.
    EXPECT_EQ (mainStrip.reverbDuckMeter.releaseCoefficient, 0.8f);
}

TEST_F (TimeStrips, BypassesLetTheLevelsFallAndEmptyTheDucks)
{
    SimpleTimeMeterSection strip (context, Params::Variant::main);
    strip.setSize (160, 145);
    // The share of the old value that a level bar keeps per paint while falling. After one paint
    // it shows old * c + target * (1 - c).
    const auto c = Gui::Meters::releaseCoefficient (0.5f, 48000.0);

    for (int bypass = 0; bypass < 2; ++bypass)
    {
        publish (internalsOf (processor).mainTime.dsp, -6.0f, -12.0f, -18.0f, -24.0f, -3.0f, -5.0f);
        strip.tick();
        render (strip); // the bars paint once at the published levels
        // A rise shows in full at the first paint and only a fall is smoothed. The second round
        // depends on this: its bars start from the partly fallen values the first round left and
        // must be back at -6 exactly.
        ASSERT_EQ (strip.reverbInLeftMeter.displayLevel, -6.0f);

        // Round 0 sets the plug-in's bypass parameter, round 1 the flag on the time module; either
        // one alone must silence the strip. No block is processed in between, so the bypass has to
        // reach the strip without the audio side running.
        if (bypass == 0)
            setPlain (processor.apvts, "mainBypass", 1.0f);
        else
            internalsOf (processor).mainTime.dsp.bypassed = true;
        strip.tick();
        render (strip);
        expectSilent (strip);
        // With c near 0.95823 the reverb input goes from -6 to about -5.749 - 2.506 = -8.26 in one
        // paint, and the delay output from -24 to about -25.50.
        EXPECT_NEAR (strip.reverbInLeftMeter.displayLevel, -6.0f * c - 60.0f * (1.0f - c), 1.0e-3f);
        EXPECT_NEAR (strip.delayOutLeftMeter.displayLevel, -24.0f * c - 60.0f * (1.0f - c), 1.0e-3f);
        // The duck bar recovers with its own factor, 0.8 per paint.
        EXPECT_NEAR (strip.reverbDuckMeter.displayGainReduction, -3.0f * 0.8f, 1.0e-4f);

        // Both switches are cleared whichever one was set, so the second round tests the module's
        // flag alone and the part after the loop starts with nothing bypassed.
        setPlain (processor.apvts, "mainBypass", 0.0f);
        internalsOf (processor).mainTime.dsp.bypassed = false;
    }

    // The extra tab's bypass silences only the extra strip.
    TimeMeterSection extraStrip (context, Params::Variant::extra);
    publish (internalsOf (processor).mainTime.dsp, -6.0f, -12.0f, -18.0f, -24.0f, -3.0f, -5.0f);
    publish (internalsOf (processor).extraTime.dsp, -30.0f, -33.0f, -36.0f, -39.0f, -7.0f, -9.0f);
    internalsOf (processor).extraTime.dsp.bypassed = true;
    strip.tick();
    extraStrip.tick();
    expectShown (strip, -6.0f, -12.0f, -18.0f, -24.0f, -3.0f, -5.0f);
    expectSilent (extraStrip);
}

TEST_F (TimeStrips, KnobsBindTheDuckParametersOfTheirBuild)
{
    TimeMeterSection extraStrip (context, Params::Variant::extra);
    SimpleTimeMeterSection mainStrip (context, Params::Variant::main);
    // Reads the parameter's value in its own range rather than 0 to 1, so it can be compared with
    // a knob's value directly.
    const auto raw = [this] (const char* id) { return processor.apvts.getRawParameterValue (id)->load(); };
    const auto mainReverb = raw ("reverbDuck"), mainDelay = raw ("delayDuckParam");

    // Turns a knob to 70 % of its range. The synchronous notification makes the parameter follow
    // before the call returns. The value is read back from the knob because a slider may snap it
    // to its interval, and the parameter is expected to match the snapped value.
    const auto turn = [] (juce::Slider& knob)
    {
        const auto target = knob.getMinimum() + 0.7 * (knob.getMaximum() - knob.getMinimum());
        knob.setValue (target, juce::sendNotificationSync);
        return static_cast<float> (knob.getValue());
    };
    const auto reverbTarget = turn (extraStrip.reverbDuckSlider);
    const auto delayTarget = turn (extraStrip.delayDuckSlider);
    EXPECT_NEAR (raw ("extraTimeReverbDuck"), reverbTarget, 1.0e-3f);
    EXPECT_NEAR (raw ("extraTimeDelayDuck"), delayTarget, 1.0e-3f);
    EXPECT_EQ (raw ("reverbDuck"), mainReverb);
    EXPECT_EQ (raw ("delayDuckParam"), mainDelay);
    EXPECT_NE (mainStrip.reverbDuckSlider.getValue(), extraStrip.reverbDuckSlider.getValue());

    // Now the other direction, from parameter to knob. The change is made on the message thread,
    // where the attachment updates the slider straight away, so no message loop is needed before
    // the checks.
    setPlain (processor.apvts, "reverbDuck", static_cast<float> (mainStrip.reverbDuckSlider.getMaximum()));
    EXPECT_EQ (mainStrip.reverbDuckSlider.getValue(), mainStrip.reverbDuckSlider.getMaximum());
    EXPECT_NEAR (extraStrip.reverbDuckSlider.getValue(), reverbTarget, 1.0e-3);
}

TEST_F (TimeStrips, ThemeReachesBackgroundCaptionsBarsAndKnobStyle)
{
    TimeMeterSection strip (context, Params::Variant::main);
    EXPECT_TRUE (strip.isDarkUI);
    // The heading colour set at construction is not the one setDarkUI (true) gives: after that
    // call the captions are 0xff929aa5. Strips are dark from the start, but the two states are not
    // identical.
    EXPECT_EQ (strip.reverbLabel.findColour (juce::Label::textColourId).getARGB(), 0xff55606au);
    strip.setSize (144, 125);
    const auto darkPicture = render (strip);

    strip.setDarkUI (false);
    EXPECT_FALSE (strip.isDarkUI);
    EXPECT_FALSE (strip.laf.darkUI);
    EXPECT_EQ (strip.laf.textColour.getARGB(), 0xff555d6au);
    for (auto* label : strip.labels)
        EXPECT_EQ (label->findColour (juce::Label::textColourId).getARGB(), 0xff555d6au);
    // The two themes swap one pair of colours: light draws 0xff555d6a bars on 0xffbfc8d4, dark
    // draws 0xffbfc8d4 bars on 0xff555d6a. The duck bars are outside `meters` and get their own
    // checks.
    for (auto* meter : strip.meters)
    {
        EXPECT_EQ (meter->barColour.getARGB(), 0xff555d6au);
        EXPECT_EQ (meter->backgroundColour.getARGB(), 0xffbfc8d4u);
    }
    EXPECT_EQ (strip.delayDuckMeter.barColour.getARGB(), 0xff555d6au);
    EXPECT_FALSE (samePixels (darkPicture, render (strip)));

    strip.setDarkUI (true);
    EXPECT_EQ (strip.laf.textColour.getARGB(), 0xff929aa5u);
    EXPECT_EQ (strip.reverbOutLabel.findColour (juce::Label::textColourId).getARGB(), 0xff929aa5u);
    EXPECT_EQ (strip.reverbInLeftMeter.barColour.getARGB(), 0xffbfc8d4u);
    EXPECT_EQ (strip.reverbInLeftMeter.backgroundColour.getARGB(), 0xff555d6au);
    EXPECT_EQ (strip.reverbDuckMeter.backgroundColour.getARGB(), 0xff555d6au);
}

TEST_F (TimeStrips, HeadingsKeepTheirRowWhereverARepaintStarts)
{
    // A repaint paints into an image that starts where the repainted area starts, and the
    // renderer puts text on the row nearest its baseline (a half pixel going to the even
    // row): a heading must look the same painted one row lower, moved down by that row.
    SimpleTimeMeterSection simple (context, Params::Variant::main);
    simple.setSize (160, 145);
    TimeMeterSection advanced (context, Params::Variant::main);
    advanced.setSize (144, 125);
    // The element type is spelled out because the two pointers have different types and a braced
    // list could not deduce the common base.
    for (auto* strip : std::initializer_list<Strip*>{&simple, &advanced})
        for (const bool dark : {true, false})
        {
            SCOPED_TRACE (juce::String (strip == &simple ? "simple" : "advanced") + (dark ? " dark" : " light"));
            strip->setDarkUI (dark);
            for (auto* heading : {&strip->reverbLabel, &strip->delayLabel})
            {
                const auto even = paintedAt (*heading, 0), odd = paintedAt (*heading, 1);
                int differing = 0, drawn = 0;
                for (int y = 0; y < heading->getHeight(); ++y)
                    for (int x = 0; x < heading->getWidth(); ++x)
                    {
                        // Row y of the picture painted from row 0 corresponds to row y + 1 of the
                        // one painted a row lower. The images are one row taller than the heading,
                        // so y + 1 stays inside.
                        differing += even.getPixelAt (x, y) != odd.getPixelAt (x, y + 1) ? 1 : 0;
                        drawn += even.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
                    }
                // Two blank pictures would also be equal, so the heading must really have drawn
                // something for the comparison to count.
                EXPECT_GT (drawn, 40) << heading->getText();
                EXPECT_EQ (differing, 0) << heading->getText();
            }
        }
}

TEST (HeadingStyle, DrawsAsTheBaseStyleWithAHalfPixelBaselineOnTheRowBelow)
{
    // 8.5 pt puts the baseline at 15.69 px: the base style's picture wherever it starts.
    // 8 pt puts it at 15.5: the base style's picture painted from an even row, from any row.
    Gui::WholeRowLabelLAF style;
    juce::LookAndFeel_V4 base;
    for (const float points : {8.5f, 8.0f})
        for (const int top : {0, 1})
        {
            SCOPED_TRACE (juce::String (points) + " pt from row " + juce::String (top));
            auto styled = heading (points), plain = heading (points);
            styled->setLookAndFeel (&style);
            plain->setLookAndFeel (&base);
            // At 8 pt the reference is always painted from row 0, at 8.5 pt from the same row as
            // the styled label. The comparison below shifts each picture by its own start: at 8 pt
            // with `top` = 1, row y + 1 of the styled picture is held against row y of the
            // reference.
            const auto expected = paintedAt (*plain, points == 8.0f ? 0 : top);
            const auto drawn = paintedAt (*styled, top);
            int differing = 0;
            for (int y = 0; y < 25; ++y)
                for (int x = 0; x < 67; ++x)
                    differing +=
                        drawn.getPixelAt (x, y + top) != expected.getPixelAt (x, y + (points == 8.0f ? 0 : top));
            EXPECT_EQ (differing, 0);
            styled->setLookAndFeel (nullptr);
            plain->setLookAndFeel (nullptr);
        }
}

TEST_F (TimeStrips, RefreshRunsOnlyWhileShowing)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";

    juce::Component page;
    page.setSize (200, 160);
    SimpleTimeMeterSection strip (context, Params::Variant::main);
    strip.setBounds (0, 0, 160, 145);
    EXPECT_FALSE (strip.isRefreshing());
    // Being visible inside a parent is not enough: the page has no window yet, so the strip is not
    // showing and must not refresh.
    page.addAndMakeVisible (strip);
    EXPECT_FALSE (strip.isRefreshing()) << "not on screen yet";

    // Readings come with a block (one that came with none would be a stopped host's last):
    // a block runs, and the readings stand in for what it published.
    const auto publishInABlock =
        [this] (float reverbIn, float reverbOut, float delayIn, float delayOut, float reverbDuck, float delayDuck)
    {
        juce::AudioBuffer<float> silence (2, 512);
        silence.clear();
        juce::MidiBuffer midi;
        processor.processBlock (silence, midi);
        publish (internalsOf (processor).mainTime.dsp, reverbIn, reverbOut, delayIn, delayOut, reverbDuck, delayDuck);
    };

    OnDesktop desktop (page);
    runMessageLoop (30);
    EXPECT_TRUE (strip.isRefreshing());
    publishInABlock (-6.0f, -12.0f, -18.0f, -24.0f, -3.0f, -5.0f);
    // Nothing in this test calls tick() by hand; the readings can only arrive through the strip's
    // own refresh while messages are dispatched.
    runMessageLoop (100);
    expectShown (strip, -6.0f, -12.0f, -18.0f, -24.0f, -3.0f, -5.0f);

    // Hidden itself, or with its page: no ticks, the new readings do not arrive.
    for (int how = 0; how < 2; ++how)
    {
        (how == 0 ? (juce::Component&) strip : page).setVisible (false);
        runMessageLoop (30);
        EXPECT_FALSE (strip.isRefreshing()) << how;
        // Changes the readings while the strip is hidden. The bar must still hold -6 after 100 ms,
        // and -40 must arrive only once the strip is visible again.
        publishInABlock (-40.0f, -40.0f, -40.0f, -40.0f, -1.0f, -1.0f);
        runMessageLoop (100);
        EXPECT_EQ (strip.reverbInLeftMeter.level, -6.0f) << how;

        (how == 0 ? (juce::Component&) strip : page).setVisible (true);
        runMessageLoop (100);
        EXPECT_TRUE (strip.isRefreshing()) << how;
        expectShown (strip, -40.0f, -40.0f, -40.0f, -40.0f, -1.0f, -1.0f);
        // Puts the first readings back so that the second round, which hides the page instead, can
        // again expect -6 to be held.
        publishInABlock (-6.0f, -12.0f, -18.0f, -24.0f, -3.0f, -5.0f);
        runMessageLoop (100);
    }

    // Taking the strip out of a page that stays on screen must stop the refresh as well.
    page.removeChildComponent (&strip);
    runMessageLoop (30);
    EXPECT_FALSE (strip.isRefreshing());
}

TEST_F (TimeStrips, TicksWhileTheModuleProcessesOnAnotherThread)
{
    SimpleTimeMeterSection mainStrip (context, Params::Variant::main);
    TimeMeterSection extraStrip (context, Params::Variant::extra);
    mainStrip.setSize (160, 145);
    extraStrip.setSize (144, 125);

    std::atomic<bool> stop{false};
    // Plays the host's audio thread: it processes blocks back to back while the test thread ticks
    // and paints both strips. The buffers are local to it, so the processor and the stop flag are
    // what the two threads share.
    std::thread audio (
        [this, &stop]
        {
            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            // The fixed seed gives the same noise in every run. nextFloat lies in 0 to 1 with 1
            // excluded, so the samples lie between -0.5 and 0.5.
            juce::Random random (7);
            while (! stop.load())
            {
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        buffer.setSample (ch, i, random.nextFloat() - 0.5f);
                processor.processBlock (buffer, midi);
            }
        });

    bool sawInput = false;
    // At least 400 ms of ticks, and on until the input has shown (a sanitizer build on a
    // loaded machine may take its time over the first blocks), within a generous bound.
    const auto until = juce::Time::getMillisecondCounter() + 400;
    const auto giveUp = until + 60000;
    // Goes on for 400 ms even if the input shows at once, then only until it has shown, and ends
    // after 60.4 s at the latest.
    for (auto now = juce::Time::getMillisecondCounter(); (now < until || ! sawInput) && now < giveUp;
         now = juce::Time::getMillisecondCounter())
    {
        mainStrip.tick();
        extraStrip.tick();
        render (mainStrip);
        render (extraStrip);
        // Latches, since a later tick may read a lower level. The -20 threshold lies well above
        // the -60 floor and well below the noise's peak near -6.
        sawInput = sawInput || mainStrip.reverbInLeftMeter.level > -20.0f;
        juce::Thread::sleep (2);
    }
    // The thread must be joined on every path, because destroying a joinable std::thread ends the
    // program. Hence the loop above has no ASSERT that could return early, and the checks come
    // after the join.
    stop = true;
    audio.join();

    // Noise of +-0.5 peaks near -6 dB at the reverb's input.
    EXPECT_TRUE (sawInput);
    for (auto* meter : mainStrip.meters)
        EXPECT_TRUE (std::isfinite (meter->displayLevel));
}

TEST_F (TimeStrips, DestroyedWhileShownWithTheirStyleSet)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";
    juce::Component page;
    page.setSize (200, 160);
    OnDesktop desktop (page);
    for (int kind = 0; kind < 2; ++kind)
    {
        // Held by the common base so that one body covers both kinds: the simple strip on the
        // extra tab's module, then the advanced strip on the main one.
        std::unique_ptr<Strip> strip;
        if (kind == 0)
            strip = std::make_unique<SimpleTimeMeterSection> (context, Params::Variant::extra);
        else
            strip = std::make_unique<TimeMeterSection> (context, Params::Variant::main);
        page.addAndMakeVisible (*strip);
        strip->setBounds (0, 0, 160, 145);
        runMessageLoop (50);
        // The strip sits at the page's origin, so in the simple strip this point falls on the
        // reverb knob, which covers x 8 to 76 and y 114 to 139.
        desktop.move ({40.0f, 125.0f});
        desktop.press ({40.0f, 125.0f});
        // Destroys the strip while the mouse button is still down. The release that follows, and
        // whatever is still queued for the message loop, must not reach the deleted components or
        // their style.
        strip.reset();
        desktop.release ({40.0f, 125.0f});
        runMessageLoop (50);
    }
    // A component leaves its parent when it is destroyed, so the page must end up empty without an
    // explicit removal.
    EXPECT_EQ (page.getNumChildComponents(), 0);
}
