// The frame every module page shares: the reset lists (of both tabs and the module
// plug-in) and questions of each module, the theme contract, the background and grip, and
// how presses reach the tab underneath. (The confirmation flow is the distortion pages'
// table over the builds.)
#include "GuiTestSupport.h"
#include "MainEditorFixture.h"
#include "PageTestSupport.h"

#include "gui/laf/EmbeddedArt.h"
#include "gui/pages/ModulePages.h"

using namespace GuiTests;
using Params::ModuleKind;
using Params::Variant;

namespace
{
juce::Array<juce::RangedAudioParameter*>& processorList (QORBasePluginAudioProcessor& p, ModuleKind kind, bool extra)
{
    switch (kind)
    {
    case ModuleKind::dynamics:
        return extra ? internalsOf (p).extraCompressorParameterList : internalsOf (p).compressorParameterList;
    case ModuleKind::eq:
        return extra ? internalsOf (p).extraEqParameterList : internalsOf (p).eqParameterList;
    case ModuleKind::distortion:
        return extra ? internalsOf (p).extraDistortionParameterList : internalsOf (p).distortionParameterList;
    case ModuleKind::time:
        return extra ? internalsOf (p).extraTimeParameterList : internalsOf (p).timeParameterList;
    case ModuleKind::fx:
    default:
        return extra ? internalsOf (p).extraFxParameterList : internalsOf (p).fxParameterList;
    }
}

juce::StringArray idsOf (const juce::Array<juce::RangedAudioParameter*>& list)
{
    juce::StringArray ids;
    for (auto* p : list)
        ids.add (p->getParameterID());
    return ids;
}

} // namespace

//==============================================================================
struct ResetCase
{
    ModuleKind kind;
    int size;
    const char* firstMain;
    const char* lastExtra;
    const char* firstLine;  // the question up to its line break (all of it when there is none)
    bool moduleInHostOrder; // the module plug-in resets in its processor's order (the dynamics
                            // module in its wiring's: its own test)
};

class PageReset : public MainEditorFixture, public ::testing::WithParamInterface<ResetCase>
{
};

TEST_P (PageReset, ListsMatchTheProcessorsAndTheQuestionBreaksWhereItShould)
{
    const auto& c = GetParam();
    for (const bool extra : {false, true})
    {
        const auto list =
            Gui::ModulePageFrame::resetListOf (c.kind, extra ? Variant::extra : Variant::main, processor->apvts);
        EXPECT_EQ (list.size(), c.size);
        // The same parameters as the processor's list of the module and set (which
        // orders the extra dynamics set by its wiring; the page resets in page order).
        auto ours = idsOf (list), processors = idsOf (processorList (*processor, c.kind, extra));
        if (! extra)
        {
            EXPECT_EQ (ours, processors);
        }
        ours.sort (false);
        processors.sort (false);
        EXPECT_EQ (ours, processors) << (extra ? "extra" : "main");
    }
    // The module plug-in's own list: every parameter of its processor, each once.
    {
        PageRig module (c.kind, Variant::module);
        const auto list = module.parameters();
        EXPECT_EQ (list.size(), c.size);
        EXPECT_EQ (list.size(), module.processor->getParameters().size());
        auto ours = idsOf (list);
        juce::StringArray processors;
        for (auto* p : module.processor->getParameters())
            processors.add (dynamic_cast<juce::RangedAudioParameter&> (*p).getParameterID());
        if (c.moduleInHostOrder)
        {
            EXPECT_EQ (ours, processors) << "module, in the host's order";
        }
        ours.sort (false);
        processors.sort (false);
        EXPECT_EQ (ours, processors) << "module";
    }
    EXPECT_EQ (Gui::ModulePageFrame::resetListOf (c.kind, Variant::main, processor->apvts).getFirst()->getParameterID(),
               c.firstMain);
    EXPECT_EQ (Gui::ModulePageFrame::resetListOf (c.kind, Variant::extra, processor->apvts).getLast()->getParameterID(),
               c.lastExtra);

    const auto message = Gui::ModulePageFrame::resetMessageOf (c.kind);
    EXPECT_EQ (message.upToFirstOccurrenceOf ("\n", false, false), c.firstLine);
    EXPECT_LE (juce::StringArray::fromLines (message).size(), 2);
    EXPECT_TRUE (message.endsWith ("parameters to their default values?"));
}

INSTANTIATE_TEST_SUITE_P (
    Modules, PageReset,
    ::testing::Values (
        ResetCase{ModuleKind::dynamics, 13, "compressorBypass", "extraDeEssRange",
                  "Are you sure you want to reset all Compressor and De-Esser parameters to their default values?",
                  false},
        ResetCase{ModuleKind::eq, 12, "eqMaster", "extraEqChoices", "Are you sure you want to reset all EQ", true},
        ResetCase{ModuleKind::distortion, 8, "distModel", "ExtradistBias", "Are you sure you want to reset all", true},
        ResetCase{ModuleKind::time, 14, "timeBypass", "extraTimeDelaySyncChoice",
                  "Are you sure you want to reset all Reverb and", true},
        ResetCase{ModuleKind::fx, 33, "paramFXChoices", "extraFxPhaserDepth", "Are you sure you want to reset all FX",
                  true}),
    [] (const auto& testInfo) { return std::to_string (static_cast<int> (testInfo.param.kind)); });

//==============================================================================
TEST_F (MainEditorFixture, ThePageDrawsItsPanelAndGripInEitherThemeAndTakesNoPresses)
{
    auto page = Gui::makeModulePage (ModuleKind::eq, true, *context, Variant::main);
    page->setSize (188, 563);
    EXPECT_TRUE (page->isDarkUI()); // dark until its tab says otherwise
    bool self = true, children = false;
    page->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);
    EXPECT_EQ (page->getResetButton().getBounds(), juce::Rectangle<int> (156, 11, 20, 16));
    EXPECT_EQ (page->getResetButton().getButtonText(), "Reset");

    // A page whose drawings failed to load shows what the grip adds.
    std::unique_ptr<Gui::ModulePageFrame> bare;
    {
        Gui::EmbeddedArt::ScopedLookupFailure noArt;
        bare = Gui::makeModulePage (ModuleKind::eq, true, *context, Variant::main);
    }
    bare->setSize (188, 563);

    for (const bool dark : {true, false})
    {
        page->setDarkUI (dark);
        bare->setDarkUI (dark);
        const auto image = render (*page);
        // The panel's gradient runs from its top colour at y 0 to its bottom colour at
        // y = height - 25; the foot and the corners outside the rounding stay clear.
        const auto expected = juce::Colour (dark ? 0xff454a52 : 0xfff0f6ff)
                                  .interpolatedWith (juce::Colour (dark ? 0xff1d2126 : 0xffccd5e0), 300.0f / 538.0f);
        EXPECT_TRUE (near (argbAt (image, 20, 300), expected.getARGB(), 3)) << QOR_ARGB (argbAt (image, 20, 300));
        EXPECT_EQ (argbAt (image, 20, 550) >> 24, 0u);
        EXPECT_EQ (argbAt (image, 0, 0) >> 24, 0u);
        EXPECT_EQ (argbAt (image, 187, 300) >> 24, 0u);

        // The grip draws at (49, 0, 92, 31) and nowhere else at the top of the page.
        const auto without = render (*bare);
        EXPECT_FALSE (samePixels (image.getClippedImage ({49, 0, 92, 31}), without.getClippedImage ({49, 0, 92, 31})));
        EXPECT_TRUE (samePixels (image.getClippedImage ({4, 2, 40, 30}), without.getClippedImage ({4, 2, 40, 30})));
    }
}

TEST_F (MainEditorFixture, EventsAPageForwardsAreJudgedWhereTheyAreOnTheTab)
{
    auto bar = makeBar ({DSP_Options::compressorModule});
    auto& tabButton = tab (*bar, 0);
    auto* page = tabButton.simplePage();
    ASSERT_NE (page, nullptr);

    // A control low on the page: its own position (50, 15) would be in the grip zone,
    // but on the tab it is far below it.
    juce::Component lowControl, gripControl;
    lowControl.setBounds (0, 200, 120, 40);
    gripControl.setBounds (55, 2, 30, 20);
    page->addAndMakeVisible (lowControl);
    page->addAndMakeVisible (gripControl);

    const auto eventOn = [] (juce::Component& c, juce::Point<float> p)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p,
                                 juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, p,
                                 now, 1, false);
    };

    page->mouseDown (eventOn (lowControl, {50.0f, 15.0f}));
    EXPECT_FALSE (tabButton.isDraggingByGrip());
    tabButton.mouseUp (eventOn (tabButton, {50.0f, 300.0f}));

    page->mouseDown (eventOn (gripControl, {5.0f, 5.0f})); // (60, 18) on the tab
    EXPECT_TRUE (tabButton.isDraggingByGrip());
    tabButton.mouseUp (eventOn (tabButton, {60.0f, 18.0f}));
    EXPECT_FALSE (tabButton.isDraggingByGrip());

    page->removeChildComponent (&lowControl);
    page->removeChildComponent (&gripControl);
}
