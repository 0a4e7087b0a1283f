// The FX pages in the catalogue: over a main processor, every effect on the simple and
// the advanced page, the harmony's dry level, a mono processor's doubler, the extra tab
// and a bypassed page; over the FX Module's processor, the same pages as the module
// plug-in shows them (190 x 574); and the module's medium knob on its own. A live
// advanced page (window only) writes what it shows when its window closes, for the
// end-to-end session.
#include "CatalogueSections.h"
#include "gui/editors/TabLayout.h"
#include "gui/laf/FirgmaSliderWhiteMediumLAF.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/pages/fx/AdvancedTab_5.h"
#include "gui/pages/fx/SimpleTab_5.h"
#include "modules/fx/PluginProcessor.h"
#include "processor/PluginProcessor.h"

#include <cstdlib>

namespace Snapshot
{
namespace
{
/** The main processor, or the FX Module's for the module build, with its context. */
struct FxProcessor
{
    // Builds one processor and leaves the other pointer null. The members are initialised in the
    // order they are declared, so the processor exists before the reference and the context are
    // taken from it.
    explicit FxProcessor (bool moduleBuild)
        : mainProcessor (moduleBuild ? nullptr : makeWhole<QORBasePluginAudioProcessor>())
        , moduleProcessor (moduleBuild ? makeWhole<FXModule::AudioPluginAudioProcessor>() : nullptr)
        , processor (moduleBuild ? static_cast<juce::AudioProcessor&> (*moduleProcessor) : *mainProcessor)
        , context (moduleBuild ? moduleProcessor->createEditorContext() : mainProcessor->createEditorContext())
    {
    }
    // Takes the value in the parameter's own units and converts it to the 0 to 1 that
    // setValueNotifyingHost expects. A row that has no parameter for this variant is skipped
    // without a message.
    void set (const Params::ParameterRow& row, Params::Variant variant, float plainValue)
    {
        if (auto* p = context.parameter (row, variant))
            p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    }
    // Both pointers stand above the reference and the context, so on destruction the context goes
    // first and the processor after it.
    std::unique_ptr<QORBasePluginAudioProcessor> mainProcessor;
    std::unique_ptr<FXModule::AudioPluginAudioProcessor> moduleProcessor;
    juce::AudioProcessor& processor;
    Gui::EditorContext context;
};

/** Holds the live page and, when it goes, writes the chosen effect, the shared harmony
    flag and the names of the shown effect controls to $QOR_FX_REPORT. */
class ReportingPage : public juce::Component
{
public:
    // Takes over the page but only refers to the context, so the context's owner must outlive this
    // component. The page must not be null and must have its size already, because the wrapper
    // copies that size.
    ReportingPage (std::unique_ptr<AdvancedTab_5> shownPage, Gui::EditorContext& c)
        : page (std::move (shownPage))
        , context (c)
    {
        addAndMakeVisible (*page);
        setSize (page->getWidth(), page->getHeight());
    }
    ~ReportingPage() override
    {
        // With the variable unset nothing is written and the page just closes.
        if (const auto* path = std::getenv ("QOR_FX_REPORT"))
        {
            juce::StringArray lines;
            lines.add ("choice " + page->currentChoiceText());
            lines.add (juce::String ("dryLevelVisible ") + (context.uiState().dryLevelVisible.load() ? "1" : "0"));
            // Casts each number from 0 up to count back to a Control, so the enumerators must run
            // without gaps and count must stay last. isVisible() reads the control's own flag, not
            // whether the window is on screen, so it still answers while the window closes. A
            // control without a name is reported as "shown box".
            for (int i = 0; i < static_cast<int> (Gui::FxPage::Control::count); ++i)
                if (auto& c = page->component (static_cast<Gui::FxPage::Control> (i)); c.isVisible())
                    lines.add ("shown " + (c.getName().isNotEmpty() ? c.getName() : juce::String ("box")));
            // The two false flags give plain UTF-8 without a byte order mark, and the last
            // argument keeps "\n" as the line ending on every platform. The report replaces
            // whatever the file held before.
            juce::File (juce::String (path)).replaceWithText (lines.joinIntoString ("\n") + "\n", false, false, "\n");
        }
        // The page goes only after the report has read its controls.
        page.reset();
    }
    void resized() override { page->setBounds (getLocalBounds()); }

private:
    std::unique_ptr<AdvancedTab_5> page;
    Gui::EditorContext& context;
};

// The entries fill this by position, so the order of the fields matters: {false, Effect::phone,
// Params::Variant::main, true} is an advanced phone page on the main chain, bypassed. A field
// inserted in the middle would shift those values. The flags after bypassed are set by name
// instead.
struct Setup
{
    bool simple = true;
    Gui::FxPage::Effect effect = Gui::FxPage::Effect::doubler;
    Params::Variant variant = Params::Variant::main;
    bool bypassed = false;
    bool dryLevel = false;
    bool mono = false;
    // Goes with simple = false only, since makePage hands the page on as an AdvancedTab_5.
    bool report = false;
};

// Sets up processor, parameters and shared UI state first and builds the page last, so the page's
// constructor already meets the values it is to show.
std::unique_ptr<juce::Component> makePage (bool dark, Setup s)
{
    // Comes before the processor is made, because building one creates its preset folders.
    useScratchDataHome();
    // The variant decides more than the parameters: module also selects the FX Module's processor
    // and the 190 x 574 page size.
    const bool moduleBuild = s.variant == Params::Variant::module;
    auto owner = std::make_shared<FxProcessor> (moduleBuild);
    const auto& rows = Params::sets.fx;
    // One input and one output channel at 48 kHz with blocks of 512, set while no page exists yet.
    if (s.mono)
        owner->processor.setPlayConfigDetails (1, 1, 48000.0, 512);
    // The effect's number goes in as the plain value of the model parameter, so the order of the
    // Effect enumerators has to match that parameter's choices.
    owner->set (rows.model, s.variant, (float) static_cast<int> (s.effect));
    owner->set (rows.bypass, s.variant, s.bypassed ? 1.0f : 0.0f);
    // Takes 70 % of the top of the range: a range ending at 100 would give 70. The start of the
    // range does not enter into it.
    owner->set (rows.doublerLevel, s.variant,
                0.7f * owner->context.parameter (rows.doublerLevel, s.variant)->getNormalisableRange().end);
    owner->set (rows.key, s.variant, 3.0f);
    owner->context.uiState().darkTheme = dark;
    owner->context.uiState().dryLevelVisible = s.dryLevel;

    std::unique_ptr<Gui::FxPageBase> page;
    if (s.simple)
        page = std::make_unique<SimpleTab_5> (owner->context, s.variant);
    else
        page = std::make_unique<AdvancedTab_5> (owner->context, s.variant);
    page->setDarkUI (dark);
    // A main or extra page gets the tab's width and the part of the 574 pixel height that lies
    // below pageTop.
    if (moduleBuild)
        page->setSize (190, 574);
    else
        page->setSize (Gui::TabLayout::tabWidth, 574 - Gui::TabLayout::pageTop);
    page->setVisible (true);

    // The list copies the shared pointer, so owner stays usable below even after kept is moved.
    // Stored as shared_ptr<void>, it still destroys the FxProcessor properly. The page refers to
    // the context inside it, so it must live as long as the page.
    std::vector<std::shared_ptr<void>> kept{owner};
    if (s.report)
        return std::make_unique<HolderComponent> (
            std::move (kept),
            std::make_unique<ReportingPage> (
                std::unique_ptr<AdvancedTab_5> (dynamic_cast<AdvancedTab_5*> (page.release())), owner->context));
    return std::make_unique<HolderComponent> (std::move (kept), std::move (page));
}
/** The module's medium knob at its minimum, middle and maximum, as the advanced page
    sizes its level knobs, on the page's panel colours. */
class MediumKnobBoard : public juce::Component
{
public:
    explicit MediumKnobBoard (bool darkTheme)
        : dark (darkTheme)
    {
        style.setDarkUI (dark);
        const double values[] = {0.0, 50.0, 100.0};
        for (int i = 0; i < 3; ++i)
        {
            auto& knob = knobs[(size_t) i];
            knob.setName ("LEVEL");
            knob.setRange (0.0, 100.0);
            knob.setValue (values[i], juce::dontSendNotification);
            // The knobs are 82 wide and 92 apart, so they start at x = 10, 102 and 194. The last
            // ends at 276 inside the 296 wide board, and 10 + 113 + 10 gives the height of 133.
            knob.setBounds (10 + i * 92, 10, 82, 113);
            bindings[(size_t) i] = std::make_unique<Gui::LookAndFeelBinding> (knob, style);
            addAndMakeVisible (knob);
        }
        setSize (296, 133);
    }
    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (dark ? 0xff454a52 : 0xfff0f6ff), 0.0f,
                                                           juce::Colour (dark ? 0xff1d2126 : 0xffccd5e0),
                                                           (float) getHeight()));
        g.fillAll();
    }

private:
    const bool dark;
    Gui::FirgmaSliderWhiteMediumLAF style;
    // A juce::Slider can be neither copied nor moved, so the three are constructed in place in the
    // array.
    std::array<juce::Slider, 3> knobs{
        juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox),
        juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox),
        juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox)};
    // Declared last and so destroyed first, while the knobs and the style that the bindings were
    // given still exist.
    std::array<std::unique_ptr<Gui::LookAndFeelBinding>, 3> bindings;
};
} // namespace

void addFxPageEntries (Catalogue& c)
{
    using Effect = Gui::FxPage::Effect;
    const std::pair<Effect, const char*> effects[] = {{Effect::doubler, "doubler"}, {Effect::phone, "phone"},
                                                      {Effect::chorus, "chorus"},   {Effect::amplifier, "amplifier"},
                                                      {Effect::harmony, "harmony"}, {Effect::phaser, "phaser"}};
    // Two pages for each of six effects, with names such as page-fx-simple-doubler. The capture
    // copies effect into e because C++17 does not let a lambda capture a structured binding
    // directly; the copy also outlives the loop.
    for (const bool simple : {true, false})
        for (auto [effect, name] : effects)
            c.add (juce::String (simple ? "page-fx-simple-" : "page-fx-advanced-") + name,
                   [simple, e = effect] (bool dark) {
                       return makePage (dark, {simple, e});
                   });

    c.add ("page-fx-advanced-harmony-dry",
           [] (bool dark)
           {
               Setup s{false, Effect::harmony};
               s.dryLevel = true;
               return makePage (dark, s);
           });
    c.add ("page-fx-advanced-doubler-mono",
           [] (bool dark)
           {
               Setup s{false, Effect::doubler};
               s.mono = true;
               return makePage (dark, s);
           });
    c.add ("page-fx-simple-extra",
           [] (bool dark) {
               return makePage (dark, {true, Effect::harmony, Params::Variant::extra});
           });
    c.add ("page-fx-advanced-bypassed",
           [] (bool dark) {
               return makePage (dark, {false, Effect::phone, Params::Variant::main, true});
           });
    // The FX Module plug-in's pages.
    for (const bool simple : {true, false})
        for (auto [effect, name] : effects)
            c.add (juce::String (simple ? "fx-page-" : "advanced-fx-page-") + name,
                   [simple, e = effect] (bool dark) {
                       return makePage (dark, {simple, e, Params::Variant::module});
                   });
    c.add ("advanced-fx-page-harmony-dry",
           [] (bool dark)
           {
               Setup s{false, Effect::harmony, Params::Variant::module};
               s.dryLevel = true;
               return makePage (dark, s);
           });
    c.add ("advanced-fx-page-doubler-mono",
           [] (bool dark)
           {
               Setup s{false, Effect::doubler, Params::Variant::module};
               s.mono = true;
               return makePage (dark, s);
           });
    c.add ("medium-knob", [] (bool dark) { return std::make_unique<MediumKnobBoard> (dark); });

    c.addWindowOnly ("page-fx-advanced-live",
                     [] (bool dark)
                     {
                         Setup s{false, Effect::doubler};
                         // Wraps the page in a ReportingPage, whose destructor writes the report
                         // when the window closes.
                         s.report = true;
                         return makePage (dark, s);
                     });
}

} // namespace Snapshot
