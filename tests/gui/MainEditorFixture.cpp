/*
 * Builds a main processor with an editor context made from it, and hands out tab bars and checked
 * lookups on top of them. The context comes from the processor, so it is created second and
 * released first. A bar reports to the fixture's recorder and must be destroyed before the
 * fixture.
 */
#include "MainEditorFixture.h"

#include "tests/support/ScratchDataHome.h"

#include <cstdlib>

// The processor makes its preset folders when built: keep them in a scratch folder.
QOR_SCRATCH_DATA_HOME();

MainEditorFixture::MainEditorFixture()
    : processor (makeWhole<QORBasePluginAudioProcessor>())
    , context (std::make_unique<Gui::EditorContext> (processor->createEditorContext()))
{
}

MainEditorFixture::~MainEditorFixture()
{
    context.reset();
    processor.reset();
}

std::unique_ptr<TabbedBar> MainEditorFixture::makeBar (const Order& order)
{
    auto bar = std::make_unique<TabbedBar> (*context);
    bar->setBounds (0, 0, Gui::TabLayout::fiveTabBarWidth, 574);
    bar->addListener (&recorder);
    // The recorder is already listening here, so whatever the bar reports while it is filled is
    // recorded too.
    fill (*bar, order);
    return bar;
}

void MainEditorFixture::fill (TabbedBar& bar, const Order& order)
{
    bar.clearTabs();
    for (auto entry : order)
        bar.addTab (TabbedBar::tabNameFor (entry), juce::Colours::transparentBlack, -1);
}

ExtendedTabBarButton& MainEditorFixture::tab (TabbedBar& bar, int index)
{
    auto* button = dynamic_cast<ExtendedTabBarButton*> (bar.getTabButton (index));
    // An index without a tab ends the test with an exception instead of a null dereference.
    if (button == nullptr)
        throw std::runtime_error ("no tab at that index");
    return *button;
}

juce::RangedAudioParameter& MainEditorFixture::parameter (const juce::String& id) const
{
    auto* p = processor->apvts.getParameter (id);
    if (p == nullptr)
        throw std::runtime_error (("no parameter " + id).toStdString());
    return *p;
}
