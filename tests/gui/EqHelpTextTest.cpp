// The EQ advanced page's "Low", "Mid", "High", "Air" and LOW-CUT sliders carry their help
// text where the pointer is: real pointer moves through the window's peer, SHOW TOOLTIPS
// on. In the main plug-in (main tab and extra tab) the editor's help line shows the text;
// the EQ Module has no help line, so there the slider under the pointer carries it.
#include "GuiTestSupport.h"

#include "gui/editors/ExtendedTabBarButton.h"
#include "gui/editors/ModuleEditor.h"
#include "gui/editors/QORBasePluginAudioProcessorEditor.h"
#include "gui/pages/eq/AdvancedTab_2.h"
#include "gui/pages/eq/EqPageLayout.h"
#include "processor/MainProcessorInternals.h"
#include "processor/PluginProcessor.h"
#include "tests/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

QOR_SCRATCH_DATA_HOME();

using namespace GuiTests;
using Params::Variant;

namespace
{
/** Each slider of the page whose help text must show, with that text. */
std::vector<std::pair<juce::Slider*, juce::String>> slidersOf (AdvancedTab_2& page)
{
    namespace Help = Gui::EqPage::HelpText;
    return {{&page.lowGainSlider.slider, Help::low},
            {&page.midGainSlider.slider, Help::mid},
            {&page.highGainSlider.slider, Help::high},
            {&page.airGainSlider.slider, Help::air},
            {&page.lowCutSlider.slider, Help::lowCut}};
}

juce::Component* componentUnderPointer()
{
    return juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
}

/** Real pointer moves take the display: these run alone (QOR_SERIAL_DISPLAY). */
class EqHelpTextLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv ("QOR_SERIAL_DISPLAY") == nullptr || ! hasDisplay())
            GTEST_SKIP() << "needs a display of its own (QOR_SERIAL_DISPLAY=1)";
    }
};

TEST_F (EqHelpTextLive, TheMainEditorsHelpLineShowsEachSlidersTextInTheMainAndTheExtraTab)
{
    for (const auto variant : {Variant::main, Variant::extra})
    {
        SCOPED_TRACE (variant == Variant::main ? "main tab" : "extra tab");
        WholeProcessor<QORBasePluginAudioProcessor> processor;
        auto& ui = processor.getUiState();
        ui.showToolTips = true;
        ui.simplePage (Params::ModuleKind::eq, variant) = false;

        std::unique_ptr<QORBasePluginAudioProcessorEditor> editor (
            dynamic_cast<QORBasePluginAudioProcessorEditor*> (processor.createEditor()));
        ASSERT_NE (editor, nullptr);
        auto& e = *editor;
        if (variant == Variant::extra)
            e.addTabMenuResult (2); // "EQ" in the Add Tab menu
        OnDesktop desktop (e, {20, 20});
        runMessageLoop (60);

        // The tab whose pages are this variant's EQ pages.
        const auto wanted = variant == Variant::main ? DSP_Options::Option (1) : DSP_Options::Option (5);
        ExtendedTabBarButton* tab = nullptr;
        for (int i = 0; i < e.tabbedBar.getNumTabs(); ++i)
            if (auto* t = dynamic_cast<ExtendedTabBarButton*> (e.tabbedBar.getTabButton (i)))
                if (t->getOption() == wanted)
                    tab = t;
        ASSERT_NE (tab, nullptr);
        ASSERT_EQ (tab->pairModule(), 1);
        auto* page = dynamic_cast<AdvancedTab_2*> (tab->advancedPage());
        ASSERT_NE (page, nullptr);
        ASSERT_EQ (page->variant(), variant);
        e.viewport.setViewPosition (juce::jmax (0, tab->getX() - 20), 0);
        runMessageLoop (30);
        ASSERT_TRUE (page->isShowing());

        for (const auto& [slider, text] : slidersOf (*page))
        {
            SCOPED_TRACE (text);
            const auto at = e.getLocalPoint (slider, slider->getLocalBounds().getCentre());
            ASSERT_EQ (e.getComponentAt (at), slider) << "the slider is not under " << at.toString();

            desktop.move ({600.0f, 640.0f}); // the bottom strip: no control, no text
            ASSERT_EQ (e.getTooltipText(), "");
            desktop.move (at.toFloat());
            EXPECT_EQ (componentUnderPointer(), slider);
            EXPECT_EQ (e.getTooltipText(), text);
        }

        // With SHOW TOOLTIPS off nothing shows, as before.
        ui.showToolTips = false;
        desktop.move ({600.0f, 640.0f});
        const auto before = e.getTooltipText();
        desktop.move (
            e.getLocalPoint (&page->midGainSlider.slider, page->midGainSlider.slider.getLocalBounds().getCentre())
                .toFloat());
        EXPECT_EQ (e.getTooltipText(), before);
    }
}

TEST_F (EqHelpTextLive, TheEqModulesSliderUnderThePointerCarriesTheText)
{
    WholeProcessor<EqModule::AudioPluginAudioProcessor> processor;
    processor.uiState.showToolTips = true;
    processor.uiState.simplePage (Params::ModuleKind::eq, Variant::module) = false;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto* moduleEditor = dynamic_cast<Gui::ModuleEditor*> (editor.get());
    ASSERT_NE (moduleEditor, nullptr);
    OnDesktop desktop (*editor, {20, 20});
    runMessageLoop (60);

    auto* page = dynamic_cast<AdvancedTab_2*> (&moduleEditor->advancedPage());
    ASSERT_NE (page, nullptr);
    ASSERT_TRUE (page->isShowing());

    for (const auto& [slider, text] : slidersOf (*page))
    {
        SCOPED_TRACE (text);
        const auto at = editor->getLocalPoint (slider, slider->getLocalBounds().getCentre());
        ASSERT_EQ (editor->getComponentAt (at), slider);
        desktop.leave();
        desktop.move (at.toFloat());
        EXPECT_EQ (componentUnderPointer(), slider);
        EXPECT_EQ (slider->getHelpText(), text);
        // The widget keeps its own, as owners set it.
        EXPECT_EQ (slider->getParentComponent()->getHelpText(), text);
    }
}
} // namespace
