#include "MainEditorFixture.h"

#include <cstdlib>

namespace
{
/** The processor makes its preset folders when built: keep them in a scratch folder. */
class ScratchDataHome : public ::testing::Environment
{
public:
    void SetUp() override
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getNonexistentChildFile (
                         "qor-gui-tests-" + juce::String (juce::Random::getSystemRandom().nextInt64()), {}, false);
        folder.createDirectory();
        setenv ("XDG_DATA_HOME", folder.getFullPathName().toRawUTF8(), 1);
    }
    void TearDown() override { folder.deleteRecursively (false); }

private:
    juce::File folder;
};

[[maybe_unused]] ::testing::Environment* const dataHome = ::testing::AddGlobalTestEnvironment (new ScratchDataHome());
} // namespace

MainEditorFixture::MainEditorFixture()
    : processor (std::make_unique<QORBasePluginAudioProcessor>())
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
