#include "gui/pages/ModulePageFrame.h"

#include "gui/laf/EmbeddedArt.h"
#include "gui/widgets/AlertBox.h"
#include "gui/widgets/Backdrop.h"

namespace Gui
{
namespace
{
/** The dynamics reset of the main plug-in follows the page's controls: compressor
    first, then de-esser, in an order of its own rather than the group's. The module
    plug-in resets in the order its processor connects its parameters: de-esser, then
    compressor. */
std::vector<const Params::ParameterRow*> dynamicsResetRows (Params::Variant variant)
{
    const auto& c = Params::sets.compressor;
    const auto& d = Params::sets.deEsser;
    if (variant == Params::Variant::module)
        return {&d.bypass, &d.threshold,     &d.crossover, &d.range, &c.bypass, &c.style,     &c.threshold,
                &c.makeup, &c.timeConstants, &c.mix,       &c.range, &c.tone,   &c.autoMakeup};
    return {&c.bypass, &c.style,      &c.threshold, &c.makeup,    &c.timeConstants, &c.mix,  &c.range,
            &c.tone,   &c.autoMakeup, &d.bypass,    &d.threshold, &d.crossover,     &d.range};
}

juce::StringArray resetIds (Params::ModuleKind module, Params::Variant variant)
{
    switch (module)
    {
    case Params::ModuleKind::dynamics:
    {
        juce::StringArray ids;
        for (const auto* row : dynamicsResetRows (variant))
            if (row->has (variant))
                ids.add (row->id (variant));
        return ids;
    }
    case Params::ModuleKind::eq:
        return Params::idListOf (Params::sets.eq, variant);
    case Params::ModuleKind::distortion:
        return Params::idListOf (Params::sets.distortion, variant);
    case Params::ModuleKind::time:
        return Params::idListOf (Params::sets.time, variant);
    case Params::ModuleKind::fx:
        return Params::idListOf (Params::sets.fx, variant);
    }
    return {};
}
} // namespace

ModulePageFrame::ModulePageFrame (EditorContext& c, Params::Variant variant, Params::ModuleKind module)
    : context (c)
    , pageVariant (variant)
    , pageModule (module)
    , dragBoundsBackground (EmbeddedArt::loadDrawable ("dragBoundsBG_svg"))
    , dragBoundsBackgroundDark (EmbeddedArt::loadDrawable ("dragBoundsBG_dark_svg"))
    , dragBoundsPoints (EmbeddedArt::loadDrawable ("dragBoundsPoints_svg"))
    , alertLAF (inModulePlugin() ? AlertWindowLAF::Fonts::modulePlugin : AlertWindowLAF::Fonts::mainPlugin)
{
    // Presses on the background fall through to the tab button underneath.
    setInterceptsMouseClicks (false, true);

    for (auto* drawing : {dragBoundsBackground.get(), dragBoundsBackgroundDark.get(), dragBoundsPoints.get()})
        if (drawing != nullptr)
            addAndMakeVisible (drawing);
    // The page is dark until its tab says otherwise.
    if (dragBoundsBackground != nullptr)
        dragBoundsBackground->setVisible (false);

    addAndMakeVisible (resetButton);
    resetButton.setHelpText ("Returns all controls to their default values.");
    resetAllParameters();
}

ModulePageFrame::~ModulePageFrame()
{
    // The window goes before the style that draws it; its late completion finds the
    // page gone and does nothing.
    resetAlert.reset();
}

juce::Array<juce::RangedAudioParameter*> ModulePageFrame::resetListOf (Params::ModuleKind module,
                                                                       Params::Variant variant,
                                                                       juce::AudioProcessorValueTreeState& parameters)
{
    juce::Array<juce::RangedAudioParameter*> list;
    for (const auto& id : resetIds (module, variant))
        if (auto* parameter = parameters.getParameter (id))
            list.add (parameter);
    return list;
}

juce::String ModulePageFrame::resetMessageOf (Params::ModuleKind module)
{
    switch (module)
    {
    case Params::ModuleKind::dynamics:
        return "Are you sure you want to reset all Compressor and De-Esser parameters to their default values?";
    case Params::ModuleKind::eq:
        return "Are you sure you want to reset all EQ\nparameters to their default values?";
    case Params::ModuleKind::distortion:
        return "Are you sure you want to reset all\nDistortion parameters to their default values?";
    case Params::ModuleKind::time:
        return "Are you sure you want to reset all Reverb and\nDelay parameters to their default values?";
    case Params::ModuleKind::fx:
        return "Are you sure you want to reset all FX\nparameters to their default values?";
    }
    return {};
}

void ModulePageFrame::setDarkUI (bool dark)
{
    darkUI = dark;

    resetButtonLAF.darkUI = dark;
    resetButtonLAF.disabledColour = juce::Colour (dark ? 0xff555d6a : 0xffbbc5d4);
    resetButtonLAF.enabledColour = juce::Colour (dark ? 0xff929aa5 : 0xff4c596a);

    if (dragBoundsBackgroundDark != nullptr)
        dragBoundsBackgroundDark->setVisible (dark);
    if (dragBoundsBackground != nullptr)
        dragBoundsBackground->setVisible (! dark);

    applyTheme (dark);
    Backdrop::dropAllWithin (*this);
    repaint();
}

void ModulePageFrame::paint (juce::Graphics& g)
{
    // The meters, histories and analyzers over the panel paint copies of what lies under
    // them; whatever repainted the page here may have changed that.
    Backdrop::dropUnder (*this, g);
    // The panel's gradients are drawn once per size, theme and pixel scale and then copied.
    const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    if (! frameCache.isValid() || ! juce::approximatelyEqual (frameCacheScale, scale) || frameCacheDark != darkUI ||
        frameCacheSize != getLocalBounds())
    {
        frameCache = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) getWidth() * scale)),
                                  juce::jmax (1, juce::roundToInt ((float) getHeight() * scale)), true);
        juce::Graphics cacheGraphics (frameCache);
        cacheGraphics.addTransform (juce::AffineTransform::scale (scale));
        paintFrame (cacheGraphics);
        frameCacheScale = scale;
        frameCacheDark = darkUI;
        frameCacheSize = getLocalBounds();
    }
    g.drawImageTransformed (frameCache, juce::AffineTransform::scale (1.0f / scale));
    paintOutline (g);
}

void ModulePageFrame::paintFrame (juce::Graphics& g) const
{
    const auto panel = PageFrameLayout::panel (getLocalBounds()).toFloat();
    const float centreX = 2.0f + (float) (panel.getWidth() > 0 ? (int) panel.getWidth() / 2 : 0);
    g.setGradientFill (juce::ColourGradient (juce::Colour (darkUI ? 0xff454a52 : 0xfff0f6ff), centreX, 0.0f,
                                             juce::Colour (darkUI ? 0xff1d2126 : 0xffccd5e0), centreX,
                                             panel.getHeight(), false));
    g.fillRoundedRectangle (panel, PageFrameLayout::cornerSize);
}

void ModulePageFrame::paintOutline (juce::Graphics& g) const
{
    // Drawn over the copy, not into it: its antialiased edge then blends exactly as before.
    const auto panel = PageFrameLayout::panel (getLocalBounds()).toFloat();
    const float centreX = 2.0f + (float) (panel.getWidth() > 0 ? (int) panel.getWidth() / 2 : 0);
    g.setGradientFill (juce::ColourGradient (juce::Colour (darkUI ? 0xff616161 : 0xffffffff), centreX, 0.0f,
                                             juce::Colour (darkUI ? 0xff0e1013 : 0xffbbc5d4), centreX,
                                             panel.getHeight(), false));
    const auto outline =
        juce::Rectangle<float> (2.0f, 0.5f, panel.getWidth(), juce::jmax (panel.getHeight() - 0.5f, 0.0f));
    g.drawRoundedRectangle (outline, PageFrameLayout::cornerSize, 1.0f);
}

void ModulePageFrame::visibilityChanged()
{
    Backdrop::dropAllWithin (*this);
}

void ModulePageFrame::parentHierarchyChanged()
{
    Backdrop::dropAllWithin (*this);
}

void ModulePageFrame::resized()
{
    resetButton.setBounds (PageFrameLayout::resetButton (getLocalBounds()));

    const auto grip = PageFrameLayout::grip().toFloat();
    for (auto* background : {dragBoundsBackground.get(), dragBoundsBackgroundDark.get()})
        if (background != nullptr)
            background->setTransformToFit (grip, juce::RectanglePlacement::stretchToFit);
    if (dragBoundsPoints != nullptr)
        dragBoundsPoints->setTransformToFit (grip, juce::RectanglePlacement::centred |
                                                       juce::RectanglePlacement::onlyReduceInSize);
}

void ModulePageFrame::mouseDown (const juce::MouseEvent& e)
{
    forwardToTab (e, &juce::Component::mouseDown);
}

void ModulePageFrame::mouseDrag (const juce::MouseEvent& e)
{
    forwardToTab (e, &juce::Component::mouseDrag);
}

void ModulePageFrame::mouseUp (const juce::MouseEvent& e)
{
    forwardToTab (e, &juce::Component::mouseUp);
}

void ModulePageFrame::forwardToTab (const juce::MouseEvent& e,
                                    void (juce::Component::*handler) (const juce::MouseEvent&))
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    const auto relative = e.getEventRelativeTo (parent);
    // A module plug-in's page sits on the editor itself, which hears each event as what
    // it is; a tab button takes every event of its page as a press on its grip.
    if (pageVariant == Params::Variant::module)
        (parent->*handler) (relative);
    else
        parent->mouseDown (relative);
}

void ModulePageFrame::resetAllParameters()
{
    const auto list = resetListOf (pageModule, pageVariant, context.parameters());
    resetButton.onClick = [this, list]
    {
        // The reset is an undo step of its own.
        context.undoManager().beginNewTransaction();
        openResetDialog (list);
    };
}

void ModulePageFrame::openResetDialog (const juce::Array<juce::RangedAudioParameter*>& list)
{
    // Centred over the window the page is in (not over whichever window of the host is
    // active), and kept above it: a plug-in window may itself float on top.
    auto* over = isShowing() ? getTopLevelComponent() : nullptr;
    auto window =
        std::make_unique<AlertBox> (resetTitle, resetMessageOf (pageModule), juce::MessageBoxIconType::QuestionIcon,
                                    over, alertLAF, std::initializer_list<AlertBox::ButtonSpec>{{"Yes", 1}, {"No", 0}});
    window->setAlwaysOnTop (true);

    // A second click replaces the open window; the replaced one completes later with 0.
    const int generation = ++dialogGeneration;
    resetAlert = std::move (window);

    juce::Component::SafePointer<ModulePageFrame> page (this);
    resetAlert->enterModalState (true,
                                 juce::ModalCallbackFunction::create (
                                     [page, generation, list] (int result)
                                     {
                                         if (page == nullptr || page->dialogGeneration != generation)
                                             return;
                                         if (result == 1)
                                         {
                                             for (auto* parameter : list)
                                             {
                                                 const float value = parameter->getDefaultValue();
                                                 parameter->setValue (value);
                                                 parameter->sendValueChangedMessageToListeners (value);
                                             }
                                         }
                                         page->resetAlert.reset();
                                     }),
                                 false);
}

} // namespace Gui
