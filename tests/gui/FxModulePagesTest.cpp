// The FX pages as only the FX Module plug-in shows them, on its own processor: the module's
// IDs and box names, the voice interval's one write, events handed on to the editor, the
// held readouts in the module's units, the reset (all thirty-three) and closing with its
// question open; then the medium knob on its own and the module's editor. (What every
// build shares is the table in FxPagesTest.cpp.)
#include "FxPageTestSupport.h"
#include "GuiTestSupport.h"
#include "HostEditor.h"

#include "gui/editors/ModuleEditor.h"
#include "gui/laf/FirgmaSliderWhiteMediumLAF.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/pages/ModulePages.h"
#include "gui/pages/fx/AdvancedTab_5.h"
#include "gui/pages/fx/SimpleTab_5.h"
#include "modules/fx/PluginProcessor.h"
#include "processor/PluginProcessor.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <thread>

using namespace GuiTests;
using namespace FxPageTests;
using Gui::FxPage::Control;
using Gui::FxPage::Effect;
using Params::Variant;

namespace
{
// Both numbers match the area the module's editor gives a page, which the editor test below checks
// as (105, 40, 190, 574), so pages made alone lay out as they do in the window.
constexpr int pageWidth = 190;
constexpr int pageHeight = 574;
/** Away from where the other display tests open their windows. */
const juce::Point<int> windowPosition{1100, 200};

const auto& rows()
{
    return Params::sets.fx;
}

using R = juce::Rectangle<int>;

// Each test gets its own processor and a context made from it, with no editor open. Pages are made
// on demand and live in the test body, so they are gone before the context they are bound to.
class FxModulePages : public ::testing::Test
{
protected:
    FxModulePages()
        : processor (makeWhole<FXModule::AudioPluginAudioProcessor>())
        , context (std::make_unique<Gui::EditorContext> (processor->createEditorContext()))
    {
    }
    ~FxModulePages() override
    {
        // The context was created from the processor, so it has to go first. Swapping these two
        // lines would leave it alive on a destroyed processor.
        context.reset();
        processor.reset();
    }

    juce::RangedAudioParameter& param (const Params::ParameterRow& row) const
    {
        auto* p = context->parameter (row, Variant::module);
        // The function returns a reference and cannot report a missing row as null. Throwing fails
        // the test with a message instead of dereferencing a null pointer.
        if (p == nullptr)
            throw std::runtime_error (std::string ("no module parameter ") + row.id (Variant::main));
        return *p;
    }
    void choose (Effect effect) const
    {
        auto& choice = param (rows().model);
        // The host interface takes values from 0 to 1, so the effect's index is converted by the
        // parameter itself. Phaser, the last model, becomes 1.0.
        choice.setValueNotifyingHost (choice.convertTo0to1 ((float) static_cast<int> (effect)));
    }
    void setBypass (bool on) const { param (rows().bypass).setValueNotifyingHost (on ? 1.0f : 0.0f); }

    template <typename Page>
    std::unique_ptr<Page> make() const
    {
        // The page comes bound to the module's variant of every row, whatever the test does next.
        // It has no parent and no window, and the caller owns it.
        auto page = std::make_unique<Page> (*context, Variant::module);
        page->setSize (pageWidth, pageHeight);
        return page;
    }

    std::unique_ptr<FXModule::AudioPluginAudioProcessor> processor;
    std::unique_ptr<Gui::EditorContext> context;
};

// ---------------------------------------------------------------------------------------
// The module's own IDs and names

TEST_F (FxModulePages, TheModuleBuildBindsTheModulesParametersAndNamesItsBoxes)
{
    auto advanced = make<AdvancedTab_5>();
    auto simple = make<SimpleTab_5>();
    EXPECT_EQ (context->choiceParameter (rows().model, Variant::module)->getParameterID(), "paramFXChoices");
    EXPECT_EQ (advanced->ampComboBox.getTextWhenNothingSelected(), "Amp Mode");
    EXPECT_EQ (advanced->keyComboBox.getTextWhenNothingSelected(), "Key");
    EXPECT_EQ (simple->keyComboBox.getTextWhenNothingSelected(), "Key");
    auto* amp = context->choiceParameter (rows().ampModel, Variant::module);
    ASSERT_NE (amp, nullptr);
    // The box is compared with the parameter's own choices, so a model added to the parameter but
    // not to the box fails here.
    ASSERT_EQ (advanced->ampComboBox.getNumItems(), amp->choices.size());
    EXPECT_EQ (advanced->ampComboBox.getItemText (0), "amp1");

    // Every level knob, on both pages, moves the module's own parameter.
    const std::pair<Effect, const char*> levels[] = {
        {Effect::doubler, "paramDoubleLevel"}, {Effect::phone, "paramPhoneLevel"},
        {Effect::chorus, "paramChorusLevel"},  {Effect::amplifier, "paramAmplevel"},
        {Effect::harmony, "paramPitchLevel"},  {Effect::phaser, "paramPhaserLevel"}};
    for (auto [effect, id] : levels)
    {
        auto& knob = simple->levelSlider (effect);
        // A quarter of the knob's travel must arrive as 0.25 of the parameter's range, whatever
        // units the knob uses. The notification is synchronous because the value is read back
        // straight away, with no message loop running in between.
        knob.setValue (knob.getMinimum() + 0.25 * (knob.getMaximum() - knob.getMinimum()), juce::sendNotificationSync);
        // The parameter is looked up by its literal ID and not through the page's row, so a knob
        // bound to the wrong parameter cannot pass.
        auto* p = processor->apvts.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        EXPECT_NEAR (p->getValue(), 0.25f, 1.0e-3f) << id;
    }
    // The harmony's dry knob and the phone frequency's inner slider too.
    auto& dry = *advanced->slider (Control::dryLevel);
    // The ends of the travel are used here: the maximum must arrive as 1.0 and, for the phone
    // frequency below, the minimum as 0.0.
    dry.setValue (dry.getMaximum(), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor->apvts.getParameter ("paramDryVoiceLevel")->getValue(), 1.0f);
    auto& frequency = advanced->phoneFrequencySlider.slider;
    frequency.setValue (frequency.getMinimum(), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor->apvts.getParameter ("Phone Center Frequency")->getValue(), 0.0f);
}

TEST_F (FxModulePages, TheVoiceOneIntervalIsWrittenOnceByItsAttachment)
{
    auto page = make<AdvancedTab_5>();
    // The model is chosen before the watch starts, so that its own change stays out of the counts
    // below.
    choose (Effect::harmony);
    HostWatch watch (*processor);
    auto& knob = *page->slider (Control::voice1Interval);
    knob.setValue (4.0, juce::sendNotificationSync);
    EXPECT_EQ (watch.total(), 1);
    // The knob's value is the index of the choice: 4.0 selects entry 4, counting from 0. Two
    // writers would give the right index as well, which is why the count is checked separately.
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (param (rows().voice1Interval)).getIndex(), 4);
    // The host sees one change, and so does the undo history.
    auto& voice2 = *page->slider (Control::voice2Interval);
    // The total runs on from the first knob, so 2 means that this move added exactly one change. A
    // slider set to the value it already holds notifies nobody, so the check also depends on voice
    // two starting somewhere other than 0.
    voice2.setValue (0.0, juce::sendNotificationSync);
    EXPECT_EQ (watch.total(), 2);
}

// ---------------------------------------------------------------------------------------
// Real presses: what reaches the editor

/** A window of its own on the display: runs alone (ctest gui_fx_module_pages_live). */
class FxModulePagesLive : public LiveTable<FxModulePages>
{
};

// The module's editor hears a press on a slider as what it is: the press, the drag and the
// release. (The main plug-in's tab takes presses of its own kind; the shift swap, which
// hands on nothing, is the table's.)
TEST_F (FxModulePagesLive, PressDragAndReleaseReachTheEditorAsThemselves)
{
    // Declared before the page, so it outlives it. Adding the page as a child does not pass
    // ownership, and the test takes it out again at the end.
    HolderStandIn editor;
    editor.setSize (pageWidth, pageHeight);
    auto page = make<AdvancedTab_5>();
    editor.addAndMakeVisible (*page);
    choose (Effect::chorus);
    {
        // The window exists only inside this block. It is closed before the events are counted and
        // the page is removed.
        OnDesktop desktop (editor, windowPosition);
        const auto at = page->component (Control::chorusRate).getBounds().getCentre().toFloat();
        desktop.press (at);
        desktop.dragTo (at.translated (0.0f, -20.0f));
        desktop.release (at.translated (0.0f, -20.0f));
    }
    EXPECT_EQ (editor.count ("down"), 1);
    // One movement may be delivered as several drag events, so only a lower bound holds. The press
    // and the release must each arrive exactly once.
    EXPECT_GE (editor.count ("drag"), 1);
    EXPECT_EQ (editor.count ("up"), 1) << "the release is handed on as a release";
    editor.removeChildComponent (page.get());
}

// ---------------------------------------------------------------------------------------
// Readouts while held

/** What the knob's style shows while a button is held on it. */
juce::String heldText (juce::Slider& s)
{
    return captionOf (s, true);
}

TEST_F (FxModulePages, HeldKnobsReadInTheirOwnUnits)
{
    struct Case
    {
        Control control;
        double value;
        const char* text;
    };
    // A knob's value need not be the number shown: the chorus delay at 0 reads 15 ms and at 50
    // reads 27 ms. Fractions are cut towards zero, so -37.5 reads -37 and not -38. An interval
    // shows the name of its choice, here entry 2.
    const Case cases[] = {{Control::chorusDelay, 0.0, "15 ms"},    {Control::chorusDelay, 50.0, "27 ms"},
                          {Control::ampLows, -4.0, "-4dB"},        {Control::ampMids, 12.0, "12dB"},
                          {Control::ampHighs, -12.0, "-12dB"},     {Control::cents, 0.0, "0 Cent"},
                          {Control::cents, -37.5, "-37 Cent"},     {Control::voice1Interval, 2.0, "- 3rds"},
                          {Control::doublerLevel, 37.0, "37%"},    {Control::harmonyLevel, 100.0, "100%"},
                          {Control::doublerVariation, 50.0, "50%"}};
    auto page = make<AdvancedTab_5>();
    for (const auto& c : cases)
    {
        auto& s = *page->slider (c.control);
        // Without a notification the parameter stays as it was, so the caption has to come from
        // the slider's own value.
        s.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (heldText (s), c.text) << s.getName() << " at " << c.value;
        // Checked after each case: a knob that is not held shows its name, whatever the other
        // knobs have just displayed.
        EXPECT_EQ (page->levelKnobLAF.caption (*page->slider (Control::doublerLevel), false), "LEVEL");
    }

    // The main chain's page keeps its percentages for the same knobs.
    WholeProcessor<QORBasePluginAudioProcessor> mainProcessor;
    // The processor, the context and the page are declared in the order they depend on each other,
    // so they are destroyed in the reverse of it.
    auto mainContext = mainProcessor.createEditorContext();
    AdvancedTab_5 chain (mainContext, Variant::main);
    auto& lows = *chain.slider (Control::ampLows);
    // The same -4 that reads -4dB in the module reads as a share of the travel here. On a range
    // from -12 to 12 that is (-4 + 12) / 24, or 0.333, cut to 33%.
    lows.setValue (-4.0, juce::dontSendNotification);
    EXPECT_EQ (heldText (lows), "33%");
    EXPECT_EQ (chain.ampComboBox.getTextWhenNothingSelected(), "Amp Model");
}

// ---------------------------------------------------------------------------------------
// Reset

TEST_F (FxModulePages, ResetListsAllThirtyThreeParametersAndYesRestoresThem)
{
    const auto list = Gui::ModulePageFrame::resetListOf (Params::ModuleKind::fx, Variant::module, processor->apvts);
    // The two counts and the loop below belong together. With 33 entries on each side and every
    // parameter of the processor found in the list, the list can hold neither a duplicate nor a
    // stranger.
    ASSERT_EQ (list.size(), 33);
    ASSERT_EQ (processor->getParameters().size(), 33);
    for (auto* p : processor->getParameters())
        EXPECT_TRUE (list.contains (dynamic_cast<juce::RangedAudioParameter*> (p))) << p->getName (64);

    // "No" comes first and must leave everything moved; "Yes" must then restore everything. The
    // values are moved again at the start of each round, so neither answer relies on the other.
    for (const char* answer : {"No", "Yes"})
    {
        // Each parameter goes to the end farther from its default: 0.2 goes to 1, 0.5 goes to 0.
        // It ends up at least 0.5 away, so none can pass for restored after "No".
        for (auto* p : list)
            p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 1.0f : 0.0f);
        ASSERT_EQ (param (rows().model).getValue(), 1.0f); // Phaser, the last model
        auto simple = make<SimpleTab_5>();
        auto* window = openResetQuestion (*simple, [&] { simple->getResetButton().onClick(); });
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getName(), "Confirm Reset");
        answerResetQuestion (*simple, answer);
        EXPECT_EQ (simple->resetDialog(), nullptr);

        int atDefault = 0;
        // Counting gives one number for both answers: 33 after "Yes" and 0 after "No". A partial
        // reset fails either way. The small tolerance absorbs rounding in the normalised values.
        for (auto* p : list)
            atDefault += std::abs (p->getValue() - p->getDefaultValue()) < 1.0e-6f ? 1 : 0;
        const bool yes = juce::String (answer) == "Yes";
        EXPECT_EQ (atDefault, yes ? 33 : 0) << answer;
        // The page has to follow the parameters. Doubler is the default model, so its knob shows
        // after "Yes", while Phaser, chosen by the loop above, stays on show after "No".
        EXPECT_EQ (simple->levelSlider (Effect::doubler).isVisible(), yes) << answer;
        EXPECT_EQ (simple->levelSlider (Effect::phaser).isVisible(), ! yes) << answer;
    }
}

TEST_F (FxModulePages, ClosingWhileTheResetQuestionIsOpenChangesNothing)
{
    // Chorus is not the default model, so a reset carried out by mistake during closing would show
    // in the last check.
    choose (Effect::chorus);
    auto page = make<AdvancedTab_5>();
    // The safe pointer turns null when the window is deleted. A plain pointer would dangle after
    // the page has gone and could not be tested.
    juce::Component::SafePointer<juce::AlertWindow> window (
        openResetQuestion (*page, [&] { page->getResetButton().onClick(); }));
    ASSERT_NE (window.getComponent(), nullptr);
    // Destroying the page must also take down its open question. A modal window left behind would
    // keep blocking input to other components.
    page.reset();
    EXPECT_EQ (window.getComponent(), nullptr);
    EXPECT_TRUE (noModalWindowLeft());
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (param (rows().model)).getIndex(),
               static_cast<int> (Effect::chorus));
}

// ---------------------------------------------------------------------------------------
// The medium knob on its own

struct MediumKnob
{
    // The value is a share of the travel, not a slider value: 0.5 sets the slider to 50 on its
    // range of 0 to 100.
    explicit MediumKnob (int w = 193, int h = 193, double value = 0.5)
    {
        slider.setName ("LEVEL");
        slider.setRange (0.0, 100.0);
        slider.setValue (value * 100.0, juce::dontSendNotification);
        slider.setSize (w, h);
    }
    // The order of these three members matters. They are destroyed from last to first, so the
    // binding goes while slider and style both exist, and the style outlives the slider that draws
    // with it.
    Gui::FirgmaSliderWhiteMediumLAF style;
    juce::Slider slider{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox};
    Gui::LookAndFeelBinding binding{slider, style};
};

/** Pixels of the tick ring (outside the knob, above the caption) near a colour. */
int ringPixelsNear (const juce::Image& image, const Gui::WhiteKnob::Geometry& g, juce::uint32 argb)
{
    int n = 0;
    const auto centre = g.knob.getCentre();
    // Two pixels more than the knob's radius keep its blended edge out of the count.
    const float radius = g.knob.getWidth() * 0.5f + 2.0f;
    // Rows from the caption's top downwards are skipped, because letters in a similar colour would
    // count as ticks. A pixel counts when it matches the wanted colour within a tolerance of 10.
    for (int y = 0; y < (int) g.text.getY(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (centre.getDistanceFrom ({(float) x, (float) y}) > radius && near (argbAt (image, x, y), argb, 10))
                ++n;
    return n;
}

TEST (ModuleMediumKnob, IsTheMainMediumKnobBuiltLightWithTheDarkDrawing)
{
    // Both names must stand for one type. If they ever become two classes the test no longer
    // compiles, so the module's knob cannot drift from the main one unnoticed.
    static_assert (std::is_same_v<Gui::FirgmaSliderWhiteMediumLAF, Gui::FigmaSliderWhiteMediumLAF>);
    Gui::FirgmaSliderWhiteMediumLAF knob;
    EXPECT_EQ (knob.outerTopColour, juce::Colour (0xfff2f8ff));
    EXPECT_EQ (knob.outerBottomColour, juce::Colour (0xff949eac));
    EXPECT_EQ (knob.innerTopColour, juce::Colour (0xffe5ebf4));
    EXPECT_EQ (knob.innerBottomColour, juce::Colour (0xffced6e0));
    EXPECT_EQ (knob.pointerColour, juce::Colour (0xff555d6a));
    EXPECT_EQ (knob.textColour, juce::Colour (0xff49525f));
    EXPECT_EQ (knob.backgroundColour, juce::Colour (0xffffffff));
    // A newly built knob mixes the themes: light colours, but the dark flag set. Code that needs
    // one theme throughout has to call setDarkUI itself, as the drawing tests below do.
    EXPECT_TRUE (knob.darkUI);
    EXPECT_TRUE (knob.shadow.isValid());

    knob.setDarkUI (true);
    EXPECT_EQ (knob.backgroundColour, juce::Colour (0xff15181d));
    EXPECT_EQ (knob.outerTopColour, juce::Colour (0xff929aa5));
    EXPECT_EQ (knob.innerBottomColour, juce::Colour (0xff212429));
    EXPECT_EQ (knob.textColour, juce::Colour (0xff929aa5));
    knob.setDarkUI (false);
    EXPECT_FALSE (knob.darkUI);
    EXPECT_EQ (knob.backgroundColour, juce::Colour (0xffffffff));
    // Choosing the light theme does not bring back the built state: the text is now 0xff555d6a,
    // where the new knob had 0xff49525f.
    EXPECT_EQ (knob.textColour, juce::Colour (0xff555d6a));
}

TEST (ModuleMediumKnob, LitTicksFollowTheValueFromNoneToAll)
{
    const juce::uint32 lit = 0xffbfc8d4, unlit = 0xff5b6067;
    // Holds the count from the round before. It is only compared at 1.0, when it contains the
    // result for 0.5, so the values must stay in rising order.
    int previous = -1;
    for (double value : {0.0, 0.5, 1.0})
    {
        MediumKnob k (193, 193, value);
        k.style.setDarkUI (true);
        // An empty image takes the shadow out of the drawing, so that its soft pixels cannot blend
        // with the tick colours being counted.
        k.style.shadow = {};
        const auto image = render (k.slider);
        // The geometry is worked out from the same bounds the slider was painted in, so the ring
        // is searched where it was drawn.
        const auto g = k.style.geometry (k.slider.getLocalBounds().toFloat());
        const int litCount = ringPixelsNear (image, g, lit), unlitCount = ringPixelsNear (image, g, unlit);
        SCOPED_TRACE (value);
        if (value == 0.0)
        {
            // At the bottom of the travel not even the first tick may be lit. The unlit count
            // proves that the ring was drawn at all, since an empty picture would also have no lit
            // pixels.
            EXPECT_EQ (litCount, 0);
            EXPECT_GT (unlitCount, 100);
        }
        else if (value == 1.0)
        {
            EXPECT_GT (litCount, previous);
            EXPECT_EQ (unlitCount, 0) << "every tick of the travel is lit";
        }
        else
        {
            // Halfway, both colours must be present in quantity. The exact numbers depend on edge
            // smoothing, so only a floor is set.
            EXPECT_GT (litCount, 50);
            EXPECT_GT (unlitCount, 50);
        }
        previous = litCount;
    }
}

TEST (ModuleMediumKnob, HeldItShowsTheTruncatedPercentageAndReleasedItsName)
{
    // 0.379 makes the slider 37.9, which must read 37%: the percentage is cut, not rounded.
    MediumKnob k (100, 110, 0.379);
    EXPECT_EQ (k.style.caption (k.slider, true), "37%");
    EXPECT_EQ (k.style.caption (k.slider, false), "LEVEL");
    // The percentage is a share of the travel, not the value itself. On -24 to 24 a value of 0 is
    // (0 + 24) / 48, so it reads 50%.
    k.slider.setRange (-24.0, 24.0);
    k.slider.setValue (0.0);
    EXPECT_EQ (k.style.caption (k.slider, true), "50%");
}

TEST (ModuleMediumKnob, ANonSquareKnobStaysRoundAndCentred)
{
    Gui::FirgmaSliderWhiteMediumLAF style;
    for (auto bounds : {juce::Rectangle<float> (0, 0, 300, 150), juce::Rectangle<float> (0, 0, 120, 260)})
    {
        const auto g = style.geometry (bounds);
        EXPECT_FLOAT_EQ (g.knob.getWidth(), g.knob.getHeight());
        // The diameter scales with the shorter side only. 300 by 150 gives 116 * 150 / 192.73,
        // about 90.3, and 120 by 260 gives about 72.2.
        EXPECT_NEAR (g.knob.getWidth(), 116.0f * juce::jmin (bounds.getWidth(), bounds.getHeight()) / 192.73f, 1.0e-3f);
        // Only the horizontal centre is compared with the bounds.
        EXPECT_NEAR (g.knob.getCentreX(), bounds.getCentreX(), 1.0e-3f);
    }
    // In pixels: as wide as it is tall on a wide slider.
    MediumKnob k (300, 150, 0.5);
    // The checks below take any pixel that is not transparent as part of the knob, so the shadow
    // must not be drawn.
    k.style.shadow = {};
    k.style.setDarkUI (false);
    const auto image = render (k.slider);
    const auto g = k.style.geometry ({0, 0, 300, 150});
    const auto c = g.knob.getCentre().toInt();
    // About 45 here. The four points lie two pixels inside the edge, left, right, top and bottom,
    // and all must be painted.
    const int r = (int) (g.knob.getWidth() * 0.5f);
    EXPECT_NE (argbAt (image, c.x - r + 2, c.y) >> 24, 0u);
    EXPECT_NE (argbAt (image, c.x + r - 2, c.y) >> 24, 0u);
    EXPECT_NE (argbAt (image, c.x, c.y - r + 2) >> 24, 0u);
    EXPECT_NE (argbAt (image, c.x, c.y + r - 2) >> 24, 0u);
    // 40 pixels beyond the left edge, at about x = 65, nothing may be painted. A knob stretched to
    // the slider's width would cover this point.
    EXPECT_EQ (argbAt (image, c.x - r - 40, c.y) >> 24, 0u) << "the knob is not stretched to the width";
}

TEST (ModuleMediumKnob, TheFaceCentreIsTheMidpointOfItsGradient)
{
    for (bool dark : {true, false})
    {
        MediumKnob k (193, 193, 0.5);
        k.style.setDarkUI (dark);
        // Pixel (96, 76) is the middle of the face. In the light theme it lies halfway between the
        // inner colours 0xffe5ebf4 and 0xffced6e0: red is (229 + 206) / 2 = 217.5, which matches
        // the 0xd9 expected within the tolerance of 2.
        const auto image = render (k.slider);
        EXPECT_TRUE (near (argbAt (image, 96, 76), dark ? 0xff32363d : 0xffd9e0ea, 2))
            << (dark ? "dark " : "light ") << QOR_ARGB (argbAt (image, 96, 76));
    }
}
} // namespace

// ---------------------------------------------------------------------------------------
// The plug-in's editor

namespace
{
TEST_F (FxModulePages, EditorOpensAndClosesAHundredTimesWhileAudioRunsAndModelAndBypassAreAutomated)
{
    // The channel layout, rate and block size are set before preparing, and the audio thread
    // starts only after both calls, so no block meets an unprepared processor.
    processor->setPlayConfigDetails (2, 2, 48000.0, 256);
    processor->prepareToPlay (48000.0, 256);
    // Written by the test's thread and read by the audio thread, hence atomic.
    std::atomic<bool> running{true};
    std::thread audio (
        [this, &running]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            int block = 0;
            while (running.load())
            {
                // The host automates from its audio thread, between blocks.
                if (block % 3 == 0)
                    choose (static_cast<Effect> ((block / 3) % 6));
                // The model changes every 3 blocks and the bypass every 7. Six models take 18
                // blocks and an off-on cycle takes 14, so the two drift against each other and
                // each model meets both bypass states.
                if (block % 7 == 0)
                    setBypass ((block / 7) % 2 == 1);
                // The buffer is filled afresh for each block because processing works in place and
                // would otherwise be fed its own output.
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < buffer.getNumSamples(); ++i)
                        buffer.setSample (ch, i, 0.25f * std::sin (0.05f * (float) (i + block)));
                processor->processBlock (buffer, midi);
                ++block;
                std::this_thread::sleep_for (std::chrono::microseconds (200));
            }
        });

    for (int round = 0; round < 100; ++round)
    {
        HostEditor editor (processor->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        if (round % 10 == 0)
            render (*editor);
        // The argument cycles through 0 to 3, so editors are closed at different stages of
        // handling their pending updates.
        runMessageLoop (round % 4);
        editor.reset();
    }
    runMessageLoop (30); // updates left behind meet no page
    // The thread is stopped and joined before the resources are released, so no block can be
    // running while they go.
    running = false;
    audio.join();
    processor->releaseResources();
    EXPECT_EQ (processor->getActiveEditor(), nullptr);
}

// The last step of the Standalone session (tests/gui/e2e/standalone-session.sh with fx-module-standalone.steps): the
// state the FX Module's Standalone saved when its window closed.
TEST (FxModuleStandaloneSavedState, HoldsHarmonyOnTheAdvancedPage)
{
    const auto state = standaloneSavedState();
    // No state at all means that the test was started outside the session, and it is skipped. A
    // state that is there but empty means that saving failed, and that is an error.
    if (! state)
        GTEST_SKIP() << "run by the Standalone session with QOR_STANDALONE_SETTINGS set";
    ASSERT_FALSE (state->isEmpty()) << "the Standalone saved its state";

    // A new processor receives the saved bytes, so what is checked below comes through the same
    // restoring call a host uses.
    WholeProcessor<FXModule::AudioPluginAudioProcessor> processor;
    processor.setStateInformation (state->getData(), (int) state->getSize());
    auto* model = dynamic_cast<juce::AudioParameterChoice*> (processor.apvts.getParameter ("paramFXChoices"));
    ASSERT_NE (model, nullptr);
    EXPECT_EQ (model->getCurrentChoiceName(), "Harmony");
    EXPECT_FALSE (processor.distUIState.load()) << "the advanced page was shown";
}
} // namespace

namespace
{
/** Every tooltip window in the editor or on the desktop. */
int tooltipWindows (juce::Component& editor)
{
    int n = 0;
    // A tooltip window can stand on the desktop by itself or sit inside the editor, so both places
    // are searched.
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        n += dynamic_cast<juce::TooltipWindow*> (juce::Desktop::getInstance().getComponent (i)) != nullptr ? 1 : 0;
    // A std::function is used because the lambda has to call itself by name to go down through the
    // children.
    std::function<void (juce::Component&)> visit = [&] (juce::Component& c)
    {
        n += dynamic_cast<juce::TooltipWindow*> (&c) != nullptr ? 1 : 0;
        for (auto* child : c.getChildren())
            visit (*child);
    };
    visit (editor);
    return n;
}

TEST_F (FxModulePages, TheEditorShowsTheFxPagesWithHelpTextsButNoTooltips)
{
    HostEditor editor (processor->createEditorIfNeeded());
    auto* window = dynamic_cast<Gui::ModuleEditor*> (editor.get());
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getConfig().module, Params::ModuleKind::fx);
    auto* simple = dynamic_cast<SimpleTab_5*> (&window->simplePage());
    auto* advanced = dynamic_cast<AdvancedTab_5*> (&window->advancedPage());
    ASSERT_NE (simple, nullptr);
    ASSERT_NE (advanced, nullptr);
    EXPECT_EQ (simple->variant(), Variant::module);
    EXPECT_EQ (advanced->getBounds(), R (105, 40, 190, 574));
    EXPECT_EQ (advanced->ampComboBox.getTextWhenNothingSelected(), "Amp Mode");
    EXPECT_EQ (advanced->component (Control::cents).getHelpText(),
               "Fine-tunes the pitch shift and detection in case the song is not perfectly in tune.");
    EXPECT_EQ (tooltipWindows (*editor), 0);
    EXPECT_EQ (simple->levelSlider (Effect::doubler).getTooltip(), "");

    // The page's panel, in the window.
    for (bool dark : {true, false})
    {
        // The theme is set through the fixture's context and the page through the processor, not
        // on the window. Both changes must find their own way to the open editor.
        context->uiState().darkTheme = dark;
        processor->distUIState = false;
        // The window follows later, from the message loop, so the picture is taken only once page
        // and theme both match. If they never do, the test stops here.
        ASSERT_TRUE (runMessageLoopUntil ([&] { return ! window->showsSimplePage() && window->isDarkUI() == dark; }));
        const auto image = render (*editor);
        // The point is (8, 300) inside the page, moved by the page's position (105, 40) to (113,
        // 340) in the editor.
        EXPECT_TRUE (near (argbAt (image, 105 + 8, 40 + 300), dark ? 0xff2f343a : 0xffdce4ee, 3))
            << QOR_ARGB (argbAt (image, 105 + 8, 40 + 300));
    }
}

TEST_F (FxModulePages, ClosingTheEditorWhileTheResetQuestionIsOpenIsSafe)
{
    // Harmony is not the default model either, so an unwanted reset would be noticed in both
    // rounds.
    choose (Effect::harmony);
    for (bool simplePage : {true, false})
    {
        HostEditor editor (processor->createEditorIfNeeded());
        auto* window = dynamic_cast<Gui::ModuleEditor*> (editor.get());
        ASSERT_NE (window, nullptr);
        auto& page = simplePage ? window->simplePage() : window->advancedPage();
        juce::Component::SafePointer<juce::AlertWindow> dialog (
            openResetQuestion (page, [&] { page.getResetButton().onClick(); }));
        ASSERT_NE (dialog.getComponent(), nullptr);
        // Deleting the editor deletes its pages, and the question must go with them. The safe
        // pointer shows that it did, and the processor, which lives on, must still hold Harmony.
        editor.reset();
        EXPECT_EQ (dialog.getComponent(), nullptr);
        EXPECT_TRUE (noModalWindowLeft());
        EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (param (rows().model)).getIndex(),
                   static_cast<int> (Effect::harmony));
    }
}
} // namespace
