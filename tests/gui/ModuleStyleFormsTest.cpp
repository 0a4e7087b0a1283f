// The module plug-ins' own forms of two page styles, probed in all five module windows
// against the main plug-in's pages: the bypassed power symbol's alpha, and the fonts of
// the reset confirmation (title and message heights as the window draws them).
#include "GuiTestSupport.h"
#include "Snapshot.h"
#include "MainEditorFixture.h"

#include "gui/editors/ModuleEditor.h"
#include "gui/laf/AlertWindowLAF.h"
#include "gui/laf/PowerButtonLAF.h"
#include "gui/pages/ModulePages.h"
#include "modules/ModuleProcessors.h"
#include "tests/support/ScratchDataHome.h"

#include <optional>
#include <stdexcept>

using namespace GuiTests;
using Params::ModuleKind;
using Params::Variant;

namespace
{
const ModuleKind allModules[] = {ModuleKind::dynamics, ModuleKind::eq, ModuleKind::distortion, ModuleKind::time,
                                 ModuleKind::fx};

/** The most opaque pixel of the switch painted alone on a see-through image, at a
    scale where the stroke covers whole pixels: the symbol's own colour and alpha. */
juce::Colour symbolColourOf (juce::ToggleButton& toggle)
{
    const auto image = render (toggle, 4.0f);
    juce::Colour best;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto c = image.getPixelAt (x, y); c.getAlpha() > best.getAlpha())
                best = c;
    return best;
}

struct PowerCase
{
    const char* what;
    bool module, dark, bypassed;
    juce::uint32 symbol;
};

const PowerCase powerCases[] = {
    {"module, dark, bypassed", true, true, true, 0x995b6067},
    {"module, light, bypassed", true, false, true, 0x99bbc5d4},
    {"module, dark, processing", true, true, false, 0xff929aa5},
    {"module, light, processing", true, false, false, 0xff4c596a},
    {"main, dark, bypassed", false, true, true, 0xff5b6067},
    {"main, light, bypassed", false, false, true, 0x99bbc5d4},
    {"main, dark, processing", false, true, false, 0xff929aa5},
};

/** Checks the power switch of one page against the case. */
void checkPowerSwitch (Gui::ModulePageFrame& page, const PowerCase& c)
{
    EXPECT_EQ (page.powerButtonForm(),
               c.module ? Gui::PowerButtonLAF::Form::modulePlugin : Gui::PowerButtonLAF::Form::mainPlugin);
    auto* power = Snapshot::powerSwitchOf (page);
    ASSERT_NE (power, nullptr) << "no power switch";
    // As a click leaves it: the parameter follows, and the page with it.
    power->setToggleState (c.bypassed, juce::sendNotificationSync);
    ASSERT_EQ (power->getToggleState(), c.bypassed);
    const auto drawn = symbolColourOf (*power);
    EXPECT_TRUE (near (drawn.getARGB(), c.symbol, 3)) << "drawn 0x" << juce::String::toHexString (drawn.getARGB())
                                                      << ", wanted 0x" << juce::String::toHexString (c.symbol);
}

//==============================================================================
// Rows of the dialog that hold text: runs of rows with a pixel clearly brighter than
// the box, between the frame's sides.
struct Band
{
    int top, height;
};

std::vector<Band> textBands (const juce::Image& image, juce::Rectangle<int> area)
{
    const auto box = juce::Colour (Gui::AlertWindowLAF::boxArgb).getPerceivedBrightness();
    std::vector<Band> bands;
    bool inBand = false;
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        bool ink = false;
        for (int x = area.getX(); x < area.getRight() && ! ink; ++x)
            ink = image.getPixelAt (x, y).getPerceivedBrightness() > box + 0.3f;
        if (ink && ! inBand)
            bands.push_back ({y, 0});
        if (ink)
            ++bands.back().height;
        inBand = ink;
    }
    return bands;
}

/** The band one line of text takes when drawn alone in that font on the dialog's box. */
int bandOfLine (const juce::String& line, const juce::Font& font)
{
    juce::Image image (juce::Image::ARGB, 800, 120, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (Gui::AlertWindowLAF::boxArgb));
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawSingleLineText (line, 10, 80);
    }
    const auto bands = textBands (image, image.getBounds());
    return bands.size() == 1 ? bands.front().height : -1;
}

struct DialogHeights
{
    int title = -1, message = -1;
};

/** Opens the page's reset confirmation and measures its first two lines of text. */
DialogHeights measureResetDialog (Gui::ModulePageFrame& page, bool module)
{
    DialogHeights measured;
    page.getResetButton().onClick();
    runMessageLoop (20);
    auto* window = page.resetDialog();
    EXPECT_NE (window, nullptr) << "no confirmation opened";
    if (window == nullptr)
        return measured;

    auto* style = dynamic_cast<Gui::AlertWindowLAF*> (&window->getLookAndFeel());
    EXPECT_NE (style, nullptr);
    if (style == nullptr)
        return measured;
    EXPECT_EQ (&page.resetDialogStyle(), style);
    EXPECT_FLOAT_EQ (style->titleFont.getHeight(), module ? 24.0f : Gui::AlertWindowLAF().titleFont.getHeight());
    EXPECT_FLOAT_EQ (style->messageFont.getHeight(), module ? 16.0f : Gui::AlertWindowLAF().messageFont.getHeight());

    const auto image = render (*window);
    // Inside the frame and above the buttons.
    int buttonsTop = window->getHeight();
    for (auto* child : window->getChildren())
        if (dynamic_cast<juce::TextButton*> (child) != nullptr)
            buttonsTop = juce::jmin (buttonsTop, child->getY());
    const auto bands = textBands (image, {8, 8, window->getWidth() - 16, buttonsTop - 12});
    EXPECT_GE (bands.size(), 2u);
    if (bands.size() >= 2)
    {
        measured.title = bands[0].height;
        measured.message = bands[1].height;
    }

    // The text as the style's fonts draw it.
    const auto firstLine = juce::StringArray::fromLines (page.resetMessageOf (page.module()))[0];
    EXPECT_NEAR (measured.title, bandOfLine (Gui::ModulePageFrame::resetTitle, style->titleFont), 1);
    if (firstLine.length() < 40) // a line the window does not wrap
    {
        EXPECT_NEAR (measured.message, bandOfLine (firstLine, style->messageFont), 1);
    }

    auto* no = [&]() -> juce::Button*
    {
        for (auto* child : window->getChildren())
            if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getButtonText() == "No")
                return b;
        return nullptr;
    }();
    EXPECT_NE (no, nullptr);
    if (no != nullptr)
        no->triggerClick();
    runMessageLoop (30);
    EXPECT_EQ (page.resetDialog(), nullptr);
    return measured;
}

class ModuleStyleForms : public MainEditorFixture
{
protected:
    void SetUp() override { home.emplace ("qor-module-style-forms"); }
    void TearDown() override
    {
        editor.reset();
        runMessageLoop (10);
        module.reset();
        home.reset();
    }

    Gui::ModuleEditor& openModule (ModuleKind kind, bool dark)
    {
        editor.reset();
        module = Modules::makeModuleProcessor (kind);
        module->uiState.darkTheme = dark;
        editor.reset (dynamic_cast<Gui::ModuleEditor*> (module->createEditor()));
        if (editor == nullptr)
            throw std::runtime_error ("no module window");
        return *editor;
    }

    std::optional<testsupport::ScopedDataHome> home;
    std::unique_ptr<Modules::ModuleProcessor> module;
    std::unique_ptr<Gui::ModuleEditor> editor;
};
} // namespace

TEST_F (ModuleStyleForms, BypassedModulePagesDrawTheSymbolSeeThroughInTheModulePlugInsOnly)
{
    for (const auto& c : powerCases)
        for (const auto kind : allModules)
            for (const bool simple : {true, false})
            {
                SCOPED_TRACE (juce::String (c.what) + ", module " + juce::String ((int) kind) +
                              (simple ? ", simple page" : ", advanced page"));
                if (c.module)
                {
                    auto& window = openModule (kind, c.dark);
                    ASSERT_EQ (window.isDarkUI(), c.dark);
                    checkPowerSwitch (simple ? window.simplePage() : window.advancedPage(), c);
                }
                else
                {
                    auto page = Gui::makeModulePage (kind, simple, *context, Variant::main);
                    page->setSize (188, 563);
                    page->setDarkUI (c.dark);
                    checkPowerSwitch (*page, c);
                }
            }
}

TEST_F (ModuleStyleForms, ResetConfirmationsOfTheModulePlugInsUseTheModuleFonts)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the confirmation is a window: needs a display";

    for (const bool dark : {true, false})
    {
        std::optional<DialogHeights> mainHeights;
        for (const auto kind : allModules)
        {
            SCOPED_TRACE (juce::String (dark ? "dark, module " : "light, module ") + juce::String ((int) kind));
            auto mainPage = Gui::makeModulePage (kind, true, *context, Variant::main);
            mainPage->setSize (188, 563);
            mainPage->setDarkUI (dark);
            const auto main = measureResetDialog (*mainPage, false);

            auto& window = openModule (kind, dark);
            for (auto* page : {&window.simplePage(), &window.advancedPage()})
            {
                const auto inModule = measureResetDialog (*page, true);
                // Inter Bold at 24 px over 16 pt, Inter Medium at 16 px over Inter Bold at 12 pt.
                EXPECT_GE (inModule.title, main.title + 2);
                EXPECT_GE (inModule.message, main.message);
            }
            if (mainHeights.has_value())
            {
                EXPECT_EQ (main.title, mainHeights->title) << "the main form changed with the module";
            }
            mainHeights = main;
        }
    }
}
