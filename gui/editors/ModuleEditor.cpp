#include "gui/editors/ModuleEditor.h"

#include "gui/laf/EmbeddedArt.h"
#include "gui/laf/SharedPictures.h"
#include "gui/pages/ModulePages.h"
#include "gui/widgets/Backdrop.h"

namespace Gui
{
namespace
{
using Frame = ModuleEditorConfig;

std::unique_ptr<ModulePageFrame> buildPage (const ModuleEditorConfig& config, bool simple, EditorContext& context)
{
    auto page = makeModulePage (config.module, simple, context, Params::Variant::module);
    jassert (page != nullptr);
    return page;
}
} // namespace

ModuleEditor::ModuleEditor (juce::AudioProcessor& owner, EditorContext c, ModuleEditorConfig cfg)
    : juce::AudioProcessorEditor (owner)
    , context (c)
    , config (cfg)
    , pageFlag (context.uiState().simplePage (config.module, Params::Variant::module))
    , presetPanel (context.presetManager())
    , simple (buildPage (config, true, context))
    , advanced (buildPage (config, false, context))
{
    tabShadow = loadSharedPicture ("tabshadow2x_png");
    tabShadowDark = loadSharedPicture ("tab_shadow_dark_png");

    logo = EmbeddedArt::loadDrawable ("qorLogoSVG_svg");
    EmbeddedArt::replaceColour (logo.get(), juce::Colours::black, juce::Colour (Frame::logoLetteringArgb));
    if (logo != nullptr)
        addAndMakeVisible (*logo);

    darkThemeLAF.accentColour = config.accent;

    // Back to front; nothing overlaps but the switch, which lies over the pages.
    addChildComponent (*simple);
    addChildComponent (*advanced);
    addAndMakeVisible (simpleAdvancedButton);
    addAndMakeVisible (presetPanel);
    addAndMakeVisible (darkThemeButton);

    simpleAdvancedButton.onClick = [this]
    {
        pageFlag.store (simpleAdvancedButton.getToggleState());
        showPageFromFlag();
    };
    darkThemeButton.onClick = [this]
    {
        context.uiState().darkTheme.store (darkThemeButton.getToggleState());
        applyThemeFromFlag();
        showPageFromFlag();
    };
    // A preset stepped to with "<" or ">" (or loaded any other way through the bar) brings
    // its page at once; the bar calls this after its own load.
    presetPanel.onPresetChanged = [this] { showPageFromFlag(); };

    auto& undo = context.undoManager();
    presetPanel.undoButton.onClick = [&undo] { undo.undo(); };
    presetPanel.redoButton.onClick = [&undo] { undo.redo(); };

    showPageFromFlag();
    applyThemeFromFlag();

    setSize (Frame::width, Frame::height);
    ticker.start();
}

ModuleEditor::~ModuleEditor()
{
    // The tick goes first: nothing may run on a half-destroyed window.
    ticker.stop();
    presetPanel.onPresetChanged = nullptr;
}

void ModuleEditor::showPageFromFlag()
{
    const bool showSimple = pageFlag.load();
    shownSimple = showSimple;
    simple->setVisible (showSimple);
    advanced->setVisible (! showSimple);
    simpleAdvancedButton.setToggleState (showSimple, juce::dontSendNotification);
}

void ModuleEditor::applyThemeFromFlag()
{
    const bool dark = context.uiState().darkTheme.load();
    darkUI = dark;
    simple->setDarkUI (dark);
    advanced->setDarkUI (dark);
    simpleAdvancedLAF.setDarkUI (dark);
    darkThemeButton.setToggleState (dark, juce::dontSendNotification);
    Gui::Backdrop::dropAllWithin (*this);
    repaint();
}

bool ModuleEditor::tick()
{
    bool changed = false;
    if (pageFlag.load() != shownSimple)
    {
        showPageFromFlag();
        changed = true;
    }
    if (context.uiState().darkTheme.load() != darkUI)
    {
        applyThemeFromFlag();
        changed = true;
    }
    return changed;
}

void ModuleEditor::paint (juce::Graphics& g)
{
    // The meters, histories and analyzers paint copies of what lies under them; whatever
    // repainted the window here may have changed that.
    Gui::Backdrop::dropUnder (*this, g);
    // The frame only changes with the theme: painted once per theme and pixel scale, then
    // copied, so a meter repainting a few pixels of a page does not resample the shadow.
    const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    if (! frameCache.isValid() || ! juce::approximatelyEqual (cachedScale, scale) || cachedDark != darkUI)
    {
        frameCache = juce::Image (juce::Image::RGB, juce::roundToInt ((float) getWidth() * scale),
                                  juce::roundToInt ((float) getHeight() * scale), false);
        juce::Graphics cacheGraphics (frameCache);
        cacheGraphics.addTransform (juce::AffineTransform::scale (scale));
        paintFrame (cacheGraphics);
        cachedScale = scale;
        cachedDark = darkUI;
    }
    g.drawImageTransformed (frameCache, juce::AffineTransform::scale (1.0f / scale));
}

void ModuleEditor::paintFrame (juce::Graphics& g) const
{
    g.fillAll (juce::Colour (Frame::backgroundArgb));

    const auto top = juce::Colour (darkUI ? Frame::panelTopDarkArgb : Frame::panelTopLightArgb);
    const auto bottom = juce::Colour (darkUI ? Frame::panelBottomDarkArgb : Frame::panelBottomLightArgb);
    g.setGradientFill (juce::ColourGradient (top, Frame::gradientTop(), bottom, Frame::gradientBottom(), false));
    g.fillRoundedRectangle (Frame::panel(), Frame::panelCorner);

    const auto& shadow = darkUI ? tabShadowDark : tabShadow;
    if (shadow.isValid())
        g.drawImage (shadow, Frame::shadow(), juce::RectanglePlacement::stretchToFit);
}

void ModuleEditor::resized()
{
    presetPanel.setBounds (Frame::presetPanel());
    darkThemeButton.setBounds (Frame::themeButton());
    simple->setBounds (config.pageArea);
    advanced->setBounds (config.pageArea);
    simpleAdvancedButton.setBounds (config.switchArea);

    const auto logoArea = Frame::logoArea();
    if (logo != nullptr && ! logoArea.isEmpty() && ! logo->getDrawableBounds().isEmpty())
        logo->setTransformToFit (logoArea, juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid);
}
} // namespace Gui
