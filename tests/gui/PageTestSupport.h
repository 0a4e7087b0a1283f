#pragma once

// What the page tests of every module and every build share: one processor of the build's
// plug-in with its editor context (the variant rig), the names of the builds for the
// tables over them, and the small lookups the page tests all make.
#include "GuiTestSupport.h"
#include "MainEditorFixture.h"
#include "ParameterWatch.h"

#include "gui/context/EditorContext.h"
#include "gui/laf/FigmaSliderWhiteSmallLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallWithSmallTextLAF.h"
#include "gui/laf/FigmaVoiceIntervalSliderLAF.h"
#include "gui/laf/WhiteKnobLAF.h"
#include "gui/pages/ModulePageFrame.h"
#include "gui/pages/ModulePages.h"
#include "gui/widgets/SlidingImagePanel.h"
#include "modules/distortion/PluginProcessor.h"
#include "modules/dynamics/PluginProcessor.h"
#include "modules/eq/PluginProcessor.h"
#include "modules/fx/PluginProcessor.h"
#include "modules/time/PluginProcessor.h"
#include "processor/PluginProcessor.h"
#include "tests/support/AudioAndAutomation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace GuiTests
{
using fixture::AudioAndAutomation;

/** The button of an open confirmation window with this text; null when there is none. */
inline juce::TextButton* dialogButton (juce::AlertWindow& window, const juce::String& text)
{
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child);
            button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

/** Presses a page's Reset (by its own click path unless told how) and waits for the
    question it opens; null when none opened. */
inline juce::AlertWindow* openResetQuestion (Gui::ModulePageFrame& page, const std::function<void()>& press = {})
{
    if (press)
        press();
    else
        page.getResetButton().triggerClick();
    waitFor ([&] { return page.resetDialog() != nullptr; });
    return page.resetDialog();
}

/** Clicks the answer of a page's open question and waits for the question to close; false
    (with a failure) when the question has no such answer or stays open. */
inline bool answerResetQuestion (Gui::ModulePageFrame& page, const juce::String& text)
{
    auto* window = page.resetDialog();
    auto* button = window != nullptr ? dialogButton (*window, text) : nullptr;
    if (button == nullptr)
    {
        ADD_FAILURE() << "no open question with the answer " << text;
        return false;
    }
    button->triggerClick();
    const bool closed = waitFor ([&] { return page.resetDialog() == nullptr; });
    EXPECT_TRUE (closed) << "the question stayed open after " << text;
    handlePostedMessages();
    return closed;
}

/** Waits until no modal window is left (a question that went with its page or editor). */
inline bool noModalWindowLeft()
{
    return waitFor ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
}

/** Stands in for what holds a page (the tab, the module's editor): records the mouse events
    the page hands on, in the holder's coordinates. */
struct HolderStandIn : juce::Component
{
    struct Event
    {
        std::string kind;
        juce::Point<float> position;
    };
    void mouseDown (const juce::MouseEvent& e) override { events.push_back ({"down", e.position}); }
    void mouseDrag (const juce::MouseEvent& e) override { events.push_back ({"drag", e.position}); }
    void mouseUp (const juce::MouseEvent& e) override { events.push_back ({"up", e.position}); }

    int count (const std::string& kind) const
    {
        int n = 0;
        for (auto& e : events)
            n += e.kind == kind ? 1 : 0;
        return n;
    }
    /** What reached the holder, in order, with repeated drags as one. */
    std::vector<std::string> kinds() const
    {
        std::vector<std::string> list;
        for (auto& e : events)
            if (list.empty() || e.kind != "drag" || list.back() != "drag")
                list.push_back (e.kind);
        return list;
    }

    std::vector<Event> events;
};

/** A press on the page's bare panel (beside every control) reaches the holder behind it,
    at its own place; a press on `control` stays with the control. The page sits in a
    holder of its own in a real window, at (105, 40) as the module editor places it. */
inline void expectBackgroundPressesReachTheHolder (juce::Component& page, juce::Component& control,
                                                   juce::Point<int> screenPosition)
{
    HolderStandIn holder;
    holder.setSize (400, 650);
    holder.addAndMakeVisible (page);
    page.setTopLeftPosition (105, 40);
    {
        OnDesktop desktop (holder, screenPosition);
        desktop.click ({105.0f + 8.0f, 40.0f + 300.0f});
        ASSERT_EQ (holder.count ("down"), 1);
        EXPECT_EQ (holder.events.front().position.roundToInt(), juce::Point<int> (113, 340));

        desktop.click (holder.getLocalArea (&page, control.getBounds()).getCentre().toFloat());
        EXPECT_EQ (holder.count ("down"), 1) << "a control keeps its own presses";
        desktop.leave();
    }
    holder.removeChildComponent (&page);
}

/** What a knob's style writes under it (the text its paint draws), held or not. */
inline juce::String captionOf (const juce::Slider& knob, bool held)
{
    auto& style = knob.getLookAndFeel();
    if (auto* white = dynamic_cast<Gui::WhiteKnobLAF*> (&style))
        return white->caption (knob, held);
    if (auto* small = dynamic_cast<Gui::FigmaSliderWhiteSmallLAF*> (&style))
        return small->caption (knob, held);
    if (auto* smallText = dynamic_cast<Gui::FigmaSliderWhiteSmallWithSmallTextLAF*> (&style))
        return smallText->caption (knob, held);
    if (auto* voice = dynamic_cast<Gui::FigmaVoiceIntervalSliderLAF*> (&style))
        return voice->caption (knob, held);
    return "<no knob style>";
}

/** The colour of a page's panel at a height: its gradient runs from the top to 25 px above
    the foot, in either theme. */
inline juce::uint32 panelColourAt (int y, int pageHeight, bool dark)
{
    const auto top = juce::Colour (dark ? 0xff454a52 : 0xfff0f6ff);
    const auto bottom = juce::Colour (dark ? 0xff1d2126 : 0xffccd5e0);
    return top.interpolatedWith (bottom, (float) y / (float) (pageHeight - 25)).getARGB();
}

/** The centre of a picker's dot for a choice, in its parent's coordinates. */
inline juce::Point<int> dotCentreOf (const juce::Component& picker, int index, int count)
{
    return SlidingImagePanel::dotBounds (index, count, picker.getWidth(), picker.getHeight())
        .translated ((float) picker.getX(), (float) picker.getY())
        .getCentre()
        .roundToInt();
}

/** Moves a slider to the far end of its range from where it is. */
inline void flipSlider (juce::Slider& s)
{
    s.setValue (s.getValue() > 0.5 * (s.getMinimum() + s.getMaximum()) ? s.getMinimum() : s.getMaximum(),
                juce::sendNotificationSync);
}

/** The pixel of a component's own rendering at a point of its coordinates, at a scale. */
inline juce::uint32 pixelOf (juce::Component& c, juce::Point<int> at, float scale = 1.0f)
{
    const auto image = render (c, scale);
    return argbAt (image, (int) ((float) at.x * scale), (int) ((float) at.y * scale));
}

/** Why a test that presses through a real window's peer cannot run here: those run alone
    on a display (their CTest entries set QOR_SERIAL_DISPLAY=1); empty when they can. */
inline std::string whyNoSerialDisplay()
{
    if (std::getenv ("QOR_SERIAL_DISPLAY") == nullptr)
        return "runs serially on a display (QOR_SERIAL_DISPLAY=1)";
    if (! hasDisplay())
        return "needs a display for real mouse events";
    return {};
}

/** Whether a tooltip window lives anywhere in a component's tree. */
inline bool containsTooltipWindow (juce::Component& c)
{
    if (dynamic_cast<juce::TooltipWindow*> (&c) != nullptr)
        return true;
    for (auto* child : c.getChildren())
        if (containsTooltipWindow (*child))
            return true;
    return false;
}

/** An opaque sheet over a page that lets every press through: the page is showing and
    takes real mouse events, but no paint of the window ever reaches it. */
struct Curtain : juce::Component
{
    Curtain()
    {
        setOpaque (true);
        setInterceptsMouseClicks (false, false);
    }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

/** A page, at the size it was given, inside a real window of its own (a stand-in for the
    tab or the module editor), shown or hidden, optionally behind a curtain: mouse events
    go through the window's peer. */
template <typename PageBase>
struct ShownPageOf
{
    /** Away from where the other display tests put their windows. */
    static constexpr juce::Point<int> defaultPosition{1300, 300};

    explicit ShownPageOf (std::unique_ptr<PageBase> p, juce::Point<int> screenPosition = defaultPosition,
                          bool visible = true, bool curtained = false)
        : page (std::move (p))
    {
        holder.setSize (page->getWidth(), page->getHeight());
        holder.addChildComponent (*page);
        page->setVisible (visible);
        if (curtained)
        {
            curtain.setBounds (holder.getLocalBounds());
            holder.addAndMakeVisible (curtain);
        }
        desktop = std::make_unique<OnDesktop> (holder, screenPosition);
    }
    ~ShownPageOf()
    {
        desktop.reset();
        holder.removeAllChildren();
    }
    /** The centre of a component of the page, in the window's coordinates. */
    juce::Point<float> centreOf (juce::Component& c) const
    {
        return holder.getLocalArea (c.getParentComponent(), c.getBounds()).getCentre().toFloat();
    }

    juce::Component holder;
    Curtain curtain;
    std::unique_ptr<PageBase> page;
    std::unique_ptr<OnDesktop> desktop;
};

//==============================================================================
/** The three builds of a page: the main tab, the extra tab, the module plug-in. */
inline const std::vector<Params::Variant>& allVariants()
{
    static const std::vector<Params::Variant> variants{Params::Variant::main, Params::Variant::extra,
                                                       Params::Variant::module};
    return variants;
}

inline const char* nameOf (Params::Variant v)
{
    switch (v)
    {
    case Params::Variant::main:
        return "Main";
    case Params::Variant::extra:
        return "Extra";
    case Params::Variant::module:
    default:
        return "Module";
    }
}

/** Names the cases of a table over the builds after the build. */
inline std::string variantName (const ::testing::TestParamInfo<Params::Variant>& info)
{
    return nameOf (info.param);
}

/** The other build of the main plug-in, whose IDs must reach nothing on a page. */
inline Params::Variant otherTabOf (Params::Variant v)
{
    return v == Params::Variant::main ? Params::Variant::extra : Params::Variant::main;
}

//==============================================================================
/** One build of a module's pages on a real processor: the main plug-in for the main and
    the extra tab, the module's own plug-in for the module, with the editor context the
    pages are built on. The context goes before the processor. */
class PageRig
{
public:
    PageRig (Params::ModuleKind k, Params::Variant v)
        : kind (k)
        , variant (v)
    {
        if (v != Params::Variant::module)
            adopt (makeWhole<QORBasePluginAudioProcessor>());
        else
            switch (k)
            {
            case Params::ModuleKind::dynamics:
                adopt (makeWhole<DynamicsModule::AudioPluginAudioProcessor>());
                break;
            case Params::ModuleKind::eq:
                adopt (makeWhole<EqModule::AudioPluginAudioProcessor>());
                break;
            case Params::ModuleKind::distortion:
                adopt (makeWhole<DistortionModule::AudioPluginAudioProcessor>());
                break;
            case Params::ModuleKind::time:
                adopt (makeWhole<TimeModule::AudioPluginAudioProcessor>());
                break;
            case Params::ModuleKind::fx:
            default:
                adopt (makeWhole<FXModule::AudioPluginAudioProcessor>());
                break;
            }
    }
    ~PageRig()
    {
        context.reset();
        processor.reset();
        runMessageLoop (5);
    }

    juce::RangedAudioParameter& param (const Params::ParameterRow& row) const { return param (row, variant); }
    /** A row of another build on the same processor (the main plug-in holds both tabs). */
    juce::RangedAudioParameter& param (const Params::ParameterRow& row, Params::Variant v) const
    {
        if (auto* p = context->parameter (row, v))
            return *p;
        throw std::runtime_error (std::string ("no parameter ") + row.id (v));
    }
    float plainOf (const Params::ParameterRow& row) const { return plain (param (row)); }
    void setPlain (const Params::ParameterRow& row, float value)
    {
        auto& p = param (row);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    /** The parameters of this build's module, in the order its Reset lists them. */
    juce::Array<juce::RangedAudioParameter*> parameters() const
    {
        return Gui::ModulePageFrame::resetListOf (kind, variant, *tree);
    }
    /** Each parameter of this build away from its default. */
    void moveAway()
    {
        for (auto* p : parameters())
            p->setValueNotifyingHost (p->getDefaultValue() < 0.5f ? 0.8f : 0.2f);
    }
    /** The normalised values of this build's parameters, in order. */
    std::vector<float> values() const
    {
        std::vector<float> list;
        for (auto* p : parameters())
            list.push_back (p->getValue());
        return list;
    }

    /** Prepares the processor for blocks at 48 kHz on a stereo (or mono) track. */
    bool prepare (int block = 512, int channels = 2)
    {
        blockSize = block;
        const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        if (! processor->setBusesLayout (layout))
            return false;
        processor->setRateAndBufferSizeDetails (48000.0, block);
        processor->prepareToPlay (48000.0, block);
        return true;
    }
    /** Blocks of noise (or silence) through the prepared processor, on the calling thread. */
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

    /** The area its holder gives a page: the main editor's tab or the module editor. */
    juce::Rectangle<int> pageBounds() const
    {
        if (variant != Params::Variant::module)
            return {188, 563};
        return {190, kind == Params::ModuleKind::dynamics ? 573 : 574};
    }

    /** A page of this build as its holder builds it, at the holder's page size. */
    template <typename PageBase>
    std::unique_ptr<PageBase> makePage (bool simple) const
    {
        auto built = Gui::makeModulePage (kind, simple, *context, variant);
        auto* page = dynamic_cast<PageBase*> (built.get());
        if (page == nullptr)
            throw std::runtime_error ("makeModulePage built no page of the expected kind");
        built.release();
        page->setBounds (pageBounds());
        return std::unique_ptr<PageBase> (page);
    }

    const Params::ModuleKind kind;
    const Params::Variant variant;
    std::unique_ptr<juce::AudioProcessor> processor;
    juce::AudioProcessorValueTreeState* tree = nullptr;
    std::unique_ptr<Gui::EditorContext> context;

private:
    int blockSize = 512;
    juce::Random noise{11};

    template <typename Processor>
    void adopt (std::unique_ptr<Processor> p)
    {
        tree = &p->apvts;
        context = std::make_unique<Gui::EditorContext> (p->createEditorContext());
        processor = std::move (p);
    }
};

/** The build a case of a table runs on: the case itself, or its first column. */
inline Params::Variant buildOf (Params::Variant v)
{
    return v;
}
template <typename... Columns>
Params::Variant buildOf (const std::tuple<Params::Variant, Columns...>& row)
{
    return std::get<0> (row);
}

/** A table over the three builds of one module's pages (a case is a build, or a row whose
    first column is the build): each case gets a fresh rig. */
template <Params::ModuleKind Kind, typename Row = Params::Variant>
class PageVariants : public ::testing::TestWithParam<Row>
{
protected:
    void SetUp() override { rig = std::make_unique<PageRig> (Kind, variant()); }
    void TearDown() override { rig.reset(); }

    Params::Variant variant() const { return buildOf (this->GetParam()); }
    juce::RangedAudioParameter& param (const Params::ParameterRow& row) const { return rig->param (row); }

    std::unique_ptr<PageRig> rig;
};

/** A table whose cases press through a real window's peer: they run alone on a display
    (their CTest entries set QOR_SERIAL_DISPLAY=1) and skip elsewhere. */
template <typename Table>
class LiveTable : public Table
{
protected:
    void SetUp() override
    {
        if (const auto why = whyNoSerialDisplay(); ! why.empty())
            GTEST_SKIP() << why;
        Table::SetUp();
    }
};

/** The cases only the main plug-in's tabs show: its processor and editor context, with a
    module's pages built as the tab builds them (188 x 563) on either tab's IDs. */
template <typename PageBase, typename Simple, typename Advanced>
class MainTabPages : public MainEditorFixture
{
protected:
    static constexpr int pageWidth = 188;
    static constexpr int pageHeight = 563;

    juce::RangedAudioParameter& param (const Params::ParameterRow& row, Params::Variant v) const
    {
        return parameter (row.id (v));
    }
    void setPlain (const Params::ParameterRow& row, Params::Variant v, float value)
    {
        auto& p = param (row, v);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }
    float valueOf (const Params::ParameterRow& row, Params::Variant v) const { return plain (param (row, v)); }

    std::unique_ptr<PageBase> makePage (bool simple, Params::Variant v)
    {
        std::unique_ptr<PageBase> page;
        if (simple)
            page = std::make_unique<Simple> (*context, v);
        else
            page = std::make_unique<Advanced> (*context, v);
        page->setSize (pageWidth, pageHeight);
        return page;
    }
};
} // namespace GuiTests
