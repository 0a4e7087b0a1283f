// The distortion pages as only the Distortion Module plug-in shows them: on the module's
// own processor, at the module editor's page size: readouts while a knob is held, presses
// handed to the editor behind the page, and the catalogue's pages. (What every build
// shares is the table in DistortionPagesTest.cpp; the reset list is PageReset's.)
#include "GuiTestSupport.h"
#include "DistortionPageTestSupport.h"
#include "ParameterWatch.h"

#include "gui/laf/PointerState.h"
#include "gui/pages/ModulePages.h"
#include "gui/pages/distortion/AdvancedTab_3.h"
#include "gui/pages/distortion/SimpleTab_3.h"
#include "modules/distortion/PluginProcessor.h"
#include "tools/snapshot/Snapshot.h"

#include <cstdlib>

using namespace GuiTests;
using Params::Variant;

namespace
{
constexpr auto module = Variant::module;
/** The page area the module editor gives its pages. */
constexpr int pageWidth = 190;
constexpr int pageHeight = 574;
/** Away from where the other display tests open theirs, which run alongside. */
const juce::Point<int> windowPosition{1000, 150};

const auto& rows()
{
    return Params::sets.distortion;
}

/** What the knob's style writes under it now, held or not (the text its paint draws). */
juce::String captionNow (juce::Slider& knob)
{
    return captionOf (knob, Gui::PointerState::of (knob).buttonDown);
}
} // namespace

//==============================================================================
/** The module's build of the pages on its own processor (the shared rig). */
class DistortionModulePages : public ::testing::Test
{
protected:
    juce::RangedAudioParameter& param (const Params::ParameterRow& row) const { return rig.param (row); }
    void setPlain (const Params::ParameterRow& row, float value) { rig.setPlain (row, value); }
    float valueOf (const Params::ParameterRow& row) const { return rig.plainOf (row); }
    std::unique_ptr<Gui::DistortionPageBase> makePage (bool simple) const
    {
        return rig.makePage<Gui::DistortionPageBase> (simple);
    }

    /** A page in a real window of its own. */
    struct Shown : DistortionPageTests::ShownPage
    {
        explicit Shown (std::unique_ptr<Gui::DistortionPageBase> p)
            : DistortionPageTests::ShownPage (std::move (p), windowPosition)
        {
        }
    };

    PageRig rig{Params::ModuleKind::distortion, module};
    juce::AudioProcessor& processor = *rig.processor;
};

/** Tests that put a page in a window and press it through the peer run alone on the
    display (ctest gui_distortion_module_pages_live). */
class DistortionModulePagesLive : public LiveTable<DistortionModulePages>
{
};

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

        EXPECT_EQ (captionNow (*knob), c.knob) << "at rest the knob shows its name";
        const auto centre = shown.centreOf (*knob);
        shown.desktop->press (centre);
        EXPECT_TRUE (knob->isMouseButtonDown());
        EXPECT_EQ (captionNow (*knob), c.held);
        shown.desktop->release (centre);
        EXPECT_EQ (captionNow (*knob), c.knob);
        EXPECT_NEAR (valueOf (*c.row), c.value, 1.0e-4f) << "a press without a move changes nothing";
    }
}

//==============================================================================
TEST_F (DistortionModulePagesLive, PressesOnThePageBackgroundReachTheEditorBehindIt)
{
    for (const bool simple : {true, false})
    {
        SCOPED_TRACE (simple ? "simple" : "advanced");
        auto page = makePage (simple);
        expectBackgroundPressesReachTheHolder (*page, page->bypassButton, windowPosition);
    }
}

//==============================================================================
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
