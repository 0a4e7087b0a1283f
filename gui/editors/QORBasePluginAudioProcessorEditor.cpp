/*
 * Runs the main plug-in's window: level meters, mix knob, preset bar, settings panel and a
 * scrolling bar of module tabs that may hold one extra tab. Tab orders pass through the chain
 * controller: a drag, an added or removed extra slot and a reset hand it an order, and the tabs
 * are kept to the newest order it took. The tick brings in what no click announces, namely preset
 * orders, chain echoes, meter levels and the state of the add and remove buttons. tabOrder
 * remembers the order the tabs stand for and darkUI the theme last applied, and painting and
 * rebuilding read these copies. The tabs must exist before the selected tab is restored, and the
 * ticker starts last and stops first.
 */
#include "gui/editors/QORBasePluginAudioProcessorEditor.h"

#include "gui/editors/ExtendedTabBarButton.h"
#include "gui/laf/EmbeddedArt.h"
#include "gui/laf/FontOptions.h"
#include "gui/laf/UtilityFonts.h"
#include "gui/widgets/AlertBox.h"
#include "gui/widgets/Attachments.h"
#include "gui/widgets/Backdrop.h"
#include "gui/widgets/ReleaseCoefficient.h"
#include "params/UtilityFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
using Layout = Gui::MainEditorLayout;

constexpr Params::Variant mainVariant = Params::Variant::main;

// The state tree's names of the ten page flags and of the chain order, where a saved
// or restored state put them.
const char* const pageFlagProperties[] = {"compUIState",
                                          "eqUIState",
                                          "distUIState",
                                          "timeUIState",
                                          "fxUIState",
                                          "showExtraCompSimpleUI",
                                          "showExtraEqSimpleUI",
                                          "showExtraDistSimpleUI",
                                          "showExtraTimeSimpleUI",
                                          "showExtraFxSimpleUI"};
constexpr const char* orderProperty = "dspOrder";

// Used in the constructor's initialiser list, so the rest of the editor can use chain without
// testing a pointer. A context that carries a chain is the precondition.
Gui::ChainOrderController& chainOf (const Gui::EditorContext& context)
{
    // Only the main plug-in builds this editor; its context always carries a chain.
    jassert (context.chainOrder() != nullptr);
    return *context.chainOrder();
}

/** The big shadow pictures, decoded once and shared by every open editor (an editor
    opened again soon after finds them still decoded); they are only ever drawn. */
juce::Image sharedImage (const char* symbol)
{
    int size = 0;
    const auto* data = Gui::EmbeddedArt::find (symbol, size);
    if (data == nullptr || size <= 0)
        return {};
    // The cache finds pictures by the address of their bytes, so asking for the same embedded
    // symbol again gives the picture already decoded. A symbol that is not found gives a null
    // image instead, and the tabs' shadow is then skipped by the isValid() test in
    // paintBackground().
    return juce::ImageCache::getFromMemory (data, size);
}

void setVisibleAndEnabled (juce::Component& c, bool visible, bool enabled)
{
    c.setVisible (visible);
    c.setEnabled (enabled);
}
} // namespace

// The order of steps matters. The tabs are built before the selected tab parameter is read, since
// its value is checked against the number of tabs. The logos are loaded before setSize(), whose
// resized() fits them. The ticker starts when everything it touches is in place.
QORBasePluginAudioProcessorEditor::QORBasePluginAudioProcessorEditor (juce::AudioProcessor& p, Gui::EditorContext c)
    : juce::AudioProcessorEditor (p)
    , context (c)
    , chain (chainOf (context))
    , audioProcessor (p)
    , presetPanel (context.presetManager())
    , tabbedBar (context)
    , settingsPanel (context.parameters())
{
    auto& apvts = context.parameters();
    const auto& master = Gui::EditorContext::sets().master;

    // Presses and entries anywhere in the window reach the settings panel's closing and
    // the tooltip line.
    addMouseListener (this, true);

    Utility::attachSliders (inputAttachment, master.input.id (mainVariant), inputMeter.slider, apvts);
    Utility::attachSliders (outputAttachment, master.output.id (mainVariant), outputMeter.slider, apvts);
    Utility::attachSliders (mixAttachment, master.mix.id (mainVariant), mixKnob, apvts);
    Utility::attachButtons (bypassAttachment, master.bypass.id (mainVariant), masterBypassButton, apvts);

    addAndMakeVisible (presetPanel);

    // The host's setup as the processor publishes it: a host's thread may be preparing now.
    const auto* host = context.telemetry().host;
    // Without a host, or with a negative value from it, the size is 0 and the meter buffers start
    // empty.
    const int numChannels = host != nullptr ? juce::jmax (0, host->numInputChannels()) : 0;
    const int blockSize = host != nullptr ? juce::jmax (0, host->blockSize()) : 0;
    inputMeterBuffer.setSize (numChannels, blockSize);
    outputMeterBuffer.setSize (numChannels, blockSize);
    // setSize() does not promise zeroed samples, so both buffers are cleared before a meter reads
    // them.
    inputMeterBuffer.clear();
    outputMeterBuffer.clear();

    tabShadowLight = sharedImage ("tabshadow2x_png");
    tabShadowDark = sharedImage ("tab_shadow_dark_png");
    topShadowDark = sharedImage ("top_shadow_dark_png");
    topShadowLight = sharedImage ("top_shadow_light_png");

    makerLogo = Gui::EmbeddedArt::loadDrawable ("qorLogoSVG_svg");
    productLogo = Gui::EmbeddedArt::loadDrawable ("melisnaLogo_svg");
    // The maker's lettering is black in the drawing and would vanish on the dark band.
    Gui::EmbeddedArt::replaceColour (makerLogo.get(), juce::Colours::black, juce::Colour (Layout::logoLetteringArgb));
    for (auto* logo : {makerLogo.get(), productLogo.get()})
        if (logo != nullptr)
            addAndMakeVisible (logo);

    // Header controls.
    addAndMakeVisible (settingsButton);
    settingsButton.addListener (this);
    settingsButton.setLookAndFeel (&cogWheelLAF);

    addAndMakeVisible (masterBypassButton);
    masterBypassButton.addListener (this);
    masterBypassButton.setLookAndFeel (&masterBypassLAF);
    masterBypassButton.setHelpText ("Toggle bypass mode for the entire plugin.");

    addAndMakeVisible (resetButton);
    resetButton.addListener (this);
    resetButton.setLookAndFeel (&resetAllLAF);
    resetButton.setHelpText ("Reset the plugin to its Default Settings.");

    addAndMakeVisible (mixKnob);
    mixKnob.setLookAndFeel (&mixKnobLAF);
    mixKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    mixKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // A drag of 500 pixels covers the knob's full range.
    mixKnob.setMouseDragSensitivity (500);
    mixKnob.setHelpText ("Controls the mix between the Processed and Unprocessed signals.");

    inputMeter.slider.setHelpText ("Controls the volume of the input signal.");
    outputMeter.slider.setHelpText ("Controls the volume of the output signal.");

    presetPanel.previousButton.addListener (this);
    presetPanel.nextButton.addListener (this);

    addAndMakeVisible (tabbedBar);
    tabbedBar.addListener (this);
    // False: the viewport does not own the bar, which is a member of the editor. The bar becomes a
    // child of the viewport's inner holder here, so its position is no longer in window
    // coordinates; tabShadowOrigins() converts it.
    viewport.setViewedComponent (&tabbedBar, false);
    addAndMakeVisible (viewport);
    viewport.setScrollBarPosition (false, true); // vertical on the left, horizontal at the bottom
    viewport.setScrollBarsShown (false, true, false, false);
    viewport.setLookAndFeel (&viewportLAF);
    // The tabs' shadows are the window's drawing and reach past the viewport: they move
    // with the bar whenever it scrolls.
    viewport.onVisibleAreaChanged = [this] { repaintTabShadowsBesideViewport(); };

    addAndMakeVisible (inputMeter);
    addAndMakeVisible (outputMeter);

    auto& ui = context.uiState();
    settingsPanel.darkThemeToggle.setToggleState (ui.darkTheme.load(), juce::dontSendNotification);
    settingsPanel.darkThemeToggle.addListener (this);
    settingsPanel.showTooltipsToggle.addListener (this);

    auto& undo = context.undoManager();
    presetPanel.undoButton.onClick = [&undo] { undo.undo(); };
    presetPanel.redoButton.onClick = [&undo] { undo.redo(); };
    // The editor is also a listener of this button. JUCE calls listeners before onClick, so
    // buttonClicked() has run by the time the question opens.
    resetButton.onClick = [this] { askToResetAll(); };

    // Tabs always come from the order the chain runs next: the live tree of a fresh
    // instance holds no order of its own.
    rebuildTabs (chain.latestOrder());

    // Both come after the viewport because they lie over its lower right corner: at 1150 x 650
    // they start at x 1097, y 565, while the viewport reaches x 1147, y 614. Added earlier, they
    // would be covered by it.
    addChildComponent (addTabButton);
    addChildComponent (removeTabButton);
    addTabButton.setLookAndFeel (&addTabLAF);
    removeTabButton.setLookAndFeel (&removeTabLAF);
    addTabButton.addListener (this);
    removeTabButton.addListener (this);
    // rebuildTabs() has just set hasExtraTab. From the first tick on, updateTabButtons() decides
    // both visibility and enablement from the tab count.
    addTabButton.setVisible (! hasExtraTab);
    removeTabButton.setVisible (hasExtraTab);

    addChildComponent (settingsPanel); // last: above everything when shown

    // buttonClicked() copies this toggle into the UI state whichever button was clicked, so it
    // must hold the flag's value before the first click. Otherwise pressing, say, the cog wheel
    // would switch the tooltips.
    settingsPanel.showTooltipsToggle.setToggleState (ui.showToolTips.load(), juce::dontSendNotification);
    tooltipFont = Gui::FontOptions (Utility::getInterSemiBoldFont()).withPointHeight (11.0f).toFont();

    // The restored tab becomes current now; later rebuilds and the host move it.
    if (auto* selected = context.parameter (master.selectedTab, mainVariant))
    {
        selectedTabAttachment = std::make_unique<juce::ParameterAttachment> (
            *selected, [this] (float value) { onSelectedTabParameter (value); }, nullptr);
        // Calls onSelectedTabParameter() at once on the message thread. As constructed is not set
        // yet, the tab changes without anything being written back to the parameter.
        selectedTabAttachment->sendInitialUpdate();
    }

    // Bypass can also change by automation or an undo, with no click on the button; the follower
    // greys the controls then too. The call after it sets the state the window opens with.
    if (auto* bypass = context.parameter (master.bypass, mainVariant))
        bypassFollower = std::make_unique<Gui::ParameterFollower> (*bypass, [this] (float) { setGuiState(); });
    setGuiState();

    // This runs resized() at once and gives every child its bounds.
    setSize (Layout::width, Layout::height);
    applyTheme();
    // From here on a tab change is written to the selected tab parameter. Before this,
    // selectedTabChanged() and onSelectedTabParameter() hold back, so opening the window does not
    // alter the saved value.
    constructed = true;

    // A preset this window loaded may bring an order and an extra tab: the tick looks soon.
    presetPanel.onPresetChanged = [this] { ticker.wake(); };
    if (auto* bypass = context.parameter (master.bypass, mainVariant))
        ticker.follow (bypass); // the meters drop to their floor
    ticker.start();
}

// Takes the window apart from the outside in: first whatever could still call back (tick, menus,
// question), then listeners and styles, then the parameter followers, all while the members they
// use are still alive.
QORBasePluginAudioProcessorEditor::~QORBasePluginAudioProcessorEditor()
{
    // A tick can rebuild the tabs and feed the meters, so none may run once the teardown begins.
    ticker.stop();
    viewport.onVisibleAreaChanged = nullptr;
    presetPanel.onPresetChanged = nullptr;
    // A menu still open would report to us and draw with our style after we are gone.
    juce::PopupMenu::dismissAllActiveMenus();
    popups.closeNow();
    // A callback of the question that arrives later finds either no editor or no matching window,
    // and returns without resetting anything.
    resetAlert.reset();

    tabbedBar.removeListener (this);
    for (auto* button :
         std::initializer_list<juce::Button*>{&settingsButton, &masterBypassButton, &resetButton, &addTabButton,
                                              &removeTabButton, &presetPanel.previousButton, &presetPanel.nextButton,
                                              &settingsPanel.darkThemeToggle, &settingsPanel.showTooltipsToggle})
        button->removeListener (this);

    // The styles are members of this editor. JUCE asserts when a LookAndFeel is destroyed while a
    // component still refers to it, so each component lets go of its style first.
    for (auto* c : std::initializer_list<juce::Component*>{&masterBypassButton, &resetButton, &mixKnob, &viewport,
                                                           &addTabButton, &removeTabButton, &settingsButton})
        c->setLookAndFeel (nullptr);

    // Once these are gone, a parameter change can no longer reach setGuiState() or the tab bar
    // through them.
    bypassFollower.reset();
    selectedTabAttachment.reset();
    removeMouseListener (this);
}

//==============================================================================
void QORBasePluginAudioProcessorEditor::resized()
{
    const auto r = Layout::forSize (getWidth(), getHeight());
    inputMeter.setBounds (r.inputMeter);
    outputMeter.setBounds (r.outputMeter);
    presetPanel.setBounds (r.presetPanel);
    resetButton.setBounds (r.resetButton);
    // The bar takes its height from the viewport; its width follows its tab count.
    tabbedBar.setBounds (r.viewport);
    viewport.setBounds (r.viewport);
    mixKnob.setBounds (r.mixKnob);
    masterBypassButton.setBounds (r.bypassButton);
    settingsButton.setBounds (r.settingsButton);
    settingsPanel.setBounds (r.settingsPanel);
    // Both buttons share one place, which works because at most one of them is visible at a time.
    addTabButton.setBounds (r.tabButton);
    removeTabButton.setBounds (r.tabButton);

    if (makerLogo != nullptr)
        makerLogo->setTransformToFit (Layout::makerLogo(), juce::RectanglePlacement::centred);
    if (productLogo != nullptr)
        productLogo->setTransformToFit (Layout::productLogo(), juce::RectanglePlacement::centred);
}

void QORBasePluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The meters, histories and analyzers paint copies of what lies under them; whatever
    // repainted the window here may have changed that.
    Gui::Backdrop::dropUnder (*this, g);
    // Background, panel, top shadow and the tabs' shadows change only with the theme, the
    // size, the pixel scale and the tabs' places: painted once for each and then copied,
    // so a meter or a readout repainting a few pixels does not resample the shadows.
    const auto scale = juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    // Computed on each paint, because the places are part of the cache's key: a scrolled or
    // dragged tab gives different origins and so a fresh background.
    auto origins = tabShadowOrigins();
    if (! backgroundCache.isValid() || ! juce::approximatelyEqual (cachedScale, scale) || cachedDark != darkUI ||
        cachedSize != getLocalBounds() || cachedShadowOrigins != origins)
    {
        // The image is sized in physical pixels: at a scale of 1.5 the 1150 x 650 window gives
        // 1725 x 975. It is left uncleared, as paintBackground() starts by filling all of it.
        backgroundCache = juce::Image (juce::Image::RGB, juce::roundToInt ((float) getWidth() * scale),
                                       juce::roundToInt ((float) getHeight() * scale), false);
        juce::Graphics cacheGraphics (backgroundCache);
        cacheGraphics.addTransform (juce::AffineTransform::scale (scale));
        paintBackground (cacheGraphics, origins);
        cachedScale = scale;
        cachedDark = darkUI;
        cachedSize = getLocalBounds();
        // Moved only now: paintBackground() needed the list, and nothing after this reads it.
        cachedShadowOrigins = std::move (origins);
    }
    // The inverse scale brings the picture back to window size, 1725 pixels to 1150 points at 1.5,
    // so one cached pixel falls on one screen pixel.
    g.drawImageTransformed (backgroundCache, juce::AffineTransform::scale (1.0f / scale));

    // The tooltip line lies below the panel, clear of every shadow.
    if (context.uiState().showToolTips.load() && tooltipText.isNotEmpty())
    {
        const auto r = Layout::forSize (getWidth(), getHeight());
        g.setColour (juce::Colour (Layout::tooltipArgb));
        g.setFont (tooltipFont);
        // One line with a minimum horizontal scale of 1: a text that is too long is shortened, not
        // squeezed.
        g.drawFittedText (tooltipText, r.tooltipLine, juce::Justification::centredLeft, 1, 1.0f);
        // The dot is centred on the text line: from 630.5 its 6 pixels have their middle at 633.5,
        // as has the line that starts at 617 and is 33 high.
        g.fillEllipse (r.tooltipDot.x, r.tooltipDot.y, 6.0f, 6.0f);
    }
}

// Gives the top-left corner of each tab's shadow in window coordinates, in tab order. With the bar
// unscrolled at the viewport's corner (195, 40), a tab at the bar's own corner gives 164 + 195 + 0
// - 195 = 164 and 47 + 40 + 0 - 40 = 47. Scrolling by 100 pixels moves that shadow to x 64.
std::vector<juce::Point<int>> QORBasePluginAudioProcessorEditor::tabShadowOrigins() const
{
    std::vector<juce::Point<int>> origins;
    const auto r = Layout::forSize (getWidth(), getHeight());
    const auto barPosition = tabbedBar.getPosition();
    // The bar's position is relative to its parent inside the viewport and shifts as the viewport
    // scrolls. Without a parent it is taken as it stands.
    const auto barOrigin = tabbedBar.getParentComponent() != nullptr
                               ? getLocalPoint (tabbedBar.getParentComponent(), barPosition)
                               : barPosition;
    for (int i = 0; i < tabbedBar.getNumTabs(); ++i)
        if (auto* button = tabbedBar.getTabButton (i))
        {
            const auto bounds = button->getBoundsInParent();
            origins.push_back ({164 + barOrigin.x + bounds.getX() - r.viewport.getX(),
                                47 + barOrigin.y + bounds.getY() - r.viewport.getY()});
        }
    return origins;
}

// Whatever this reads that can change, meaning the theme, the window size and the shadow origins,
// is also compared in paint(). Anything new that is drawn here from changing state must join that
// comparison, or the cached picture goes stale.
void QORBasePluginAudioProcessorEditor::paintBackground (juce::Graphics& g,
                                                         const std::vector<juce::Point<int>>& shadowOrigins) const
{
    const auto r = Layout::forSize (getWidth(), getHeight());
    g.fillAll (juce::Colour (Layout::backgroundArgb));

    // The middle of the panel, (1150 - 6) / 2 + 3 = 575. Both ends of the gradient share this x,
    // so it runs straight down.
    const float gradientX = (float) (getWidth() - 6) / 2.0f + 3.0f;
    g.setGradientFill (juce::ColourGradient (
        juce::Colour (darkUI ? Layout::panelTopDarkArgb : Layout::panelTopLightArgb), gradientX, r.gradientTop,
        juce::Colour (darkUI ? Layout::panelBottomDarkArgb : Layout::panelBottomLightArgb), gradientX, r.gradientBottom,
        false));
    g.fillRoundedRectangle (r.panel, Layout::panelCorner);

    Gui::EmbeddedArt::draw (darkUI ? topShadowDark : topShadowLight, g, r.panel,
                            juce::RectanglePlacement::xMid | juce::RectanglePlacement::yTop);

    const auto& shadow = darkUI ? tabShadowDark : tabShadowLight;
    if (shadow.isValid())
    {
        // The clip is undone at the end of this block. It lets shadows fall up to 30 pixels beside
        // the viewport but not above or below it.
        juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (r.tabShadows);
        // From y 47, either height runs past the viewport's foot at 614, where the clip ends the
        // picture.
        const int shadowHeight = darkUI ? 702 : 665;
        for (const auto origin : shadowOrigins)
            g.drawImage (shadow, origin.x, origin.y, 250, shadowHeight, 0, 0, shadow.getWidth(), shadow.getHeight());
    }
}

// Closes the settings panel on a press outside it. Presses on child components arrive here as
// well, through the mouse listener set up in the constructor.
void QORBasePluginAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    // A press on the settings button is left to its click. Hiding the panel here would make the
    // toggle in buttonClicked() show it again.
    if (! settingsPanel.isVisible() || settingsButton.isDown())
        return;

    auto* origin = e.originalComponent;
    if (origin == &settingsPanel || settingsPanel.isParentOf (origin))
        return;

    // The event's position is relative to the component that was pressed, so it is converted
    // before it is compared with the panel's bounds.
    const auto position = e.getEventRelativeTo (this).getPosition();
    if (! settingsPanel.getBounds().contains (position))
        settingsPanel.setVisible (false);
}

void QORBasePluginAudioProcessorEditor::mouseEnter (const juce::MouseEvent&)
{
    // Entering the bare background finds the editor itself, for which tooltipFor() has no text, so
    // the line is cleared.
    showTooltipFor (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse());
}

void QORBasePluginAudioProcessorEditor::showTooltipFor (const juce::Component* component)
{
    // With tooltips off the stored text stays as it is; paint() checks the same flag and does not
    // draw it.
    if (! context.uiState().showToolTips.load())
        return;

    const auto text = tooltipFor (component);
    if (text != tooltipText)
    {
        tooltipText = text;
        repaint();
    }
}

// The preset bar's parts are tested before the general slider and button cases, since its buttons
// would otherwise be answered with their own help text. A component that matches nothing, or null,
// gives an empty string.
juce::String QORBasePluginAudioProcessorEditor::tooltipFor (const juce::Component* c) const
{
    if (c == nullptr)
        return {};
    // The pointer may be over a component inside the list box, which counts as the list.
    if (c == &presetPanel.presetList || presetPanel.presetList.isParentOf (c))
        return "Choose from available presets";
    if (c == &presetPanel.saveButton)
        return "Save current settings as a preset";
    if (c == &presetPanel.previousButton)
        return "Load previous preset";
    if (c == &presetPanel.nextButton)
        return "Load next preset";
    if (c == &presetPanel)
        return "Choose a preset or save your own.";
    if (auto* slider = dynamic_cast<const juce::Slider*> (c))
        return slider->getHelpText();
    if (auto* button = dynamic_cast<const juce::Button*> (c))
        return button->getHelpText();
    return {};
}

//==============================================================================
void QORBasePluginAudioProcessorEditor::applyTheme()
{
    const bool dark = context.uiState().darkTheme.load();
    // Painting and tab rebuilds use this copy, so a new value of the flag shows only once this
    // method has run. The changed copy also makes paint() renew its cached background.
    darkUI = dark;

    mixKnobLAF.setDarkUI (dark);
    masterBypassLAF.setDarkUI (dark);
    tabbedBar.setDarkUI (dark);
    inputMeter.setDarkUI (dark);
    outputMeter.setDarkUI (dark);

    removeTabLAF.setDarkUI (dark);
    addTabLAF.setDarkUI (dark);

    viewportLAF.setDarkUI (dark);
    popupMenuLAF.setDarkUI (dark);
    Gui::Backdrop::dropAllWithin (*this);
    repaint();
}

void QORBasePluginAudioProcessorEditor::setGuiState()
{
    // The parameter itself: its listeners (this one among them) hear a change before the
    // tree's copy of the value follows.
    auto* bypass = context.parameter (Gui::EditorContext::sets().master.bypass, mainVariant);
    // getValue() is normalised to 0..1, so 0.5 splits off from on. A missing parameter counts as
    // not bypassed.
    const bool bypassed = bypass != nullptr && bypass->getValue() >= 0.5f;
    const bool enabled = ! bypassed;
    for (auto* c : std::initializer_list<juce::Component*>{&resetButton, &mixKnob, &inputMeter, &outputMeter,
                                                           &presetPanel, &tabbedBar})
        c->setEnabled (enabled);
    // This button stays enabled while the rest is greyed, or bypass could not be switched off from
    // here.
    masterBypassButton.setEnabled (true);
}

// Shared by every button the editor listens to. The first two statements run for any click; the
// branches then handle the tab buttons and the settings.
void QORBasePluginAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    setGuiState();
    context.uiState().showToolTips = settingsPanel.showTooltipsToggle.getToggleState();

    if (button == &addTabButton && ! addTabMenuOpen)
    {
        // Five tabs means that there is no extra tab yet; the menu is offered only then.
        if (tabbedBar.getNumTabs() == 5)
            addOrChangeExtraFX();
        applyTheme();
    }
    else if (button == &removeTabButton)
    {
        removeExtraTab();
        applyTheme();
    }

    if (button == &settingsButton)
        settingsPanel.setVisible (! settingsPanel.isVisible());
    else if (button == &settingsPanel.darkThemeToggle)
    {
        context.uiState().darkTheme = settingsPanel.darkThemeToggle.getToggleState();
        applyTheme();
    }
    else if (button == &settingsPanel.showTooltipsToggle)
        repaint();
}

//==============================================================================
const juce::StringArray& QORBasePluginAudioProcessorEditor::addTabMenuItems()
{
    // The order is a contract with addTabMenuResult(): entry i gets menu id i + 1 and is cast back
    // to the module kind with value i. "Saturation", at index 2, returns 3 and becomes kind 2.
    // Reordering this list alone would add the wrong module.
    static const juce::StringArray items{"Dynamics", "EQ", "Saturation", "Time", "FX"};
    return items;
}

void QORBasePluginAudioProcessorEditor::addOrChangeExtraFX()
{
    if (addTabMenuOpen)
        return;

    // The flag blocks a second menu and also makes updateTabButtons() keep the button disabled
    // until addTabMenuResult() has run.
    addTabMenuOpen = true;
    addTabButton.setEnabled (false);

    juce::PopupMenu menu;
    menu.setLookAndFeel (&popupMenuLAF);
    // Ids start at 1 because JUCE reports 0 for a menu closed without a choice.
    for (int i = 0; i < addTabMenuItems().size(); ++i)
        menu.addItem (i + 1, addTabMenuItems()[i]);

    // The menu answers later, when the window may already be gone; the safe pointer is null then.
    juce::Component::SafePointer<QORBasePluginAudioProcessorEditor> safe (this);
    menu.showMenuAsync (juce::PopupMenu::Options(),
                        [safe] (int result)
                        {
                            if (safe != nullptr)
                                safe->addTabMenuResult (result);
                        });
}

void QORBasePluginAudioProcessorEditor::addTabMenuResult (int result)
{
    // Comes before the range test, so that a dismissed menu frees the button as well.
    addTabButton.setEnabled (true);
    addTabMenuOpen = false;
    if (result < 1 || result > 5)
        return;

    const auto kind = static_cast<Params::ModuleKind> (result - 1);
    // The menu opens without an extra tab, but the tick may have brought one in with a preset
    // while it was open. Then the existing slot changes its module and no second one is added.
    if (holdsExtraSlot (tabOrder))
    {
        // Only the slot's module changes; its tab swaps its pages at once.
        chain.setExtraSlotType (kind);
        // True when a tab swapped its pages; these then take the window's theme.
        if (tabbedBar.refreshExtraPairs())
            tabbedBar.setDarkUI (darkUI);
        return;
    }

    // The slot goes before the first empty tab, or last: into the order the tabs show,
    // which the chain already runs (a drag sends its order at once).
    if (chain.latestOrder() != tabOrder)
        chain.submitOrder (tabOrder, false);
    chain.addExtraSlot (kind);
    rebuildFromLatest();
}

void QORBasePluginAudioProcessorEditor::removeExtraTab()
{
    if (! holdsExtraSlot (tabOrder))
        return;

    // The chain may have taken an order that the tabs do not show yet. The visible order is sent
    // first, so the slot is removed from the arrangement the user sees.
    if (chain.latestOrder() != tabOrder)
        chain.submitOrder (tabOrder, false);
    chain.removeExtraSlot();
    rebuildFromLatest();
}

void QORBasePluginAudioProcessorEditor::askToResetAll()
{
    // Drops a question that is still open, so there is at most one at a time.
    resetAlert.reset();
    resetAlert = std::make_unique<Gui::AlertBox> (
        "Confirm Reset", "Are you sure you want to reset all Parameters to their default values?",
        juce::MessageBoxIconType::QuestionIcon, nullptr, alertWindowLAF,
        std::initializer_list<Gui::AlertBox::ButtonSpec>{{"Yes", 1}, {"No", 0}});

    juce::Component::SafePointer<QORBasePluginAudioProcessorEditor> safe (this);
    // Kept only for comparison and never dereferenced: it tells a late callback whether its
    // question is still the current one.
    auto* window = resetAlert.get();
    // The final false leaves ownership with resetAlert; the modal manager must not delete the
    // window as well.
    resetAlert->enterModalState (true,
                                 juce::ModalCallbackFunction::create (
                                     [safe, window] (int result)
                                     {
                                         if (safe == nullptr || safe->resetAlert.get() != window)
                                             return;
                                         if (result == 1)
                                             safe->resetAll();
                                         // Deleting the window from inside its own callback
                                         // is not safe: let the loop do it.
                                         juce::MessageManager::callAsync (
                                             [safe, window]
                                             {
                                                 // Tested again because another question may have
                                                 // replaced this one before the message loop got
                                                 // here.
                                                 if (safe != nullptr && safe->resetAlert.get() == window)
                                                     safe->resetAlert.reset();
                                             });
                                     }),
                                 false);
}

void QORBasePluginAudioProcessorEditor::resetAll()
{
    for (auto* parameter : audioProcessor.getParameters())
    {
        // Both calls take normalised values. setValue() alone notifies nobody, so the message
        // after it is what moves the attached controls and informs the host.
        const float v = parameter->getDefaultValue();
        parameter->setValue (v);
        parameter->sendValueChangedMessageToListeners (v);
    }

    auto& ui = context.uiState();
    // A ValueTree is a handle to shared data, so writing through this copy changes the live state.
    auto state = context.parameters().state;
    for (auto variant : {Params::Variant::main, Params::Variant::extra})
        for (auto kind : {Params::ModuleKind::dynamics, Params::ModuleKind::eq, Params::ModuleKind::distortion,
                          Params::ModuleKind::time, Params::ModuleKind::fx})
            ui.simplePage (kind, variant) = true;
    // Only properties that the tree already holds are overwritten; absent ones are not created.
    // Passing no undo manager keeps these writes out of the undo history.
    for (const auto* name : pageFlagProperties)
        if (state.hasProperty (name))
            state.setProperty (name, true, nullptr);

    // Chain and tabs are tested separately, since either may be away from the default while the
    // other has already reached it.
    if (chain.latestOrder() != defaultOrder || tabOrder != defaultOrder)
    {
        // The saved order is rewritten only if the chain accepted the default. The rebuild below
        // reads the chain again, so the tabs show its actual order even after a refusal.
        if (chain.submitOrder (defaultOrder, false) && state.hasProperty (orderProperty))
            state.setProperty (orderProperty, juce::VariantConverter<Order>::toVar (defaultOrder), nullptr);
        rebuildFromLatest();
    }
    tabbedBar.repaint();
}

//==============================================================================
bool QORBasePluginAudioProcessorEditor::holdsExtraSlot (const Order& order)
{
    return std::find (order.begin(), order.end(), DSP_Options::extraModule) != order.end();
}

bool QORBasePluginAudioProcessorEditor::isUsable (const Order& order) const
{
    // A negative extra slot type means that no slot is set, and the order is checked against that.
    return ! order.empty() && DSP_Options::isValidOrder (order, chain.extraSlotType() >= 0);
}

void QORBasePluginAudioProcessorEditor::rebuildFromLatest()
{
    rebuildTabs (chain.latestOrder());
}

// Replaces all tabs, then brings tabOrder and hasExtraTab in line with them. An empty or invalid
// order is replaced by the default one for display only: nothing is sent to the chain here.
void QORBasePluginAudioProcessorEditor::rebuildTabs (Order order)
{
    if (! isUsable (order))
        order = defaultOrder;

    tabbedBar.clearTabs();
    for (auto entry : order)
        tabbedBar.addTab (TabbedBar::tabNameFor (entry), juce::Colours::white, -1);

    tabOrder = order;
    hasExtraTab = holdsExtraSlot (order);
    tabbedBar.setDarkUI (darkUI);
    repaint();
    ticker.wake(); // the tab buttons follow at the next tick
}

// Acts only when the tab count differs from the last one seen, and returns whether it did. Six
// tabs include the extra one and offer removal, five offer adding, and any other count hides both
// buttons.
bool QORBasePluginAudioProcessorEditor::updateTabButtons()
{
    const int n = tabbedBar.getNumTabs();
    if (n == lastNumTabs)
        return false;

    if (n == 6)
    {
        setVisibleAndEnabled (addTabButton, false, false);
        setVisibleAndEnabled (removeTabButton, true, true);
    }
    else if (n == 5)
    {
        // If the count returns to five while the menu is open, the button shows but stays
        // disabled; addTabMenuResult() enables it.
        setVisibleAndEnabled (addTabButton, true, ! addTabMenuOpen);
        setVisibleAndEnabled (removeTabButton, false, false);
    }
    else
    {
        setVisibleAndEnabled (addTabButton, false, false);
        setVisibleAndEnabled (removeTabButton, false, false);
    }
    lastNumTabs = n;
    return true;
}

bool QORBasePluginAudioProcessorEditor::updateMeters()
{
    const auto* host = context.telemetry().host;
    if (host == nullptr)
        return false;

    const double sampleRate = host->sampleRate();
    // Worked out on each tick, so a changed sample rate is picked up without a notification.
    for (auto* bar : {&inputMeter.leftMeter, &inputMeter.rightMeter, &outputMeter.leftMeter, &outputMeter.rightMeter})
        bar->releaseCoefficient = Gui::Meters::releaseCoefficient (bar->releaseTime, sampleRate);

    const int channels = host->numInputChannels();
    auto* bypass = context.parameter (Gui::EditorContext::sets().master.bypass, mainVariant);
    // Either sign is enough: the button or the parameter may be the first to show the new state.
    const bool bypassed = masterBypassButton.getToggleState() || (bypass != nullptr && bypass->getValue() >= 0.5f);
    // No block comes any more: the last levels would stand on the bars for good; they fall
    // as they would with silence.
    const bool silent = bypassed || ticker.blocksStopped();

    // left and right refer to the editor's stored levels, so with no feed the last ones stay. The
    // feed is read even while silent, and its result is then replaced by the floor.
    auto feed = [&] (Fifo<juce::AudioBuffer<float>, 2>* fifo, juce::AudioBuffer<float>& buffer, float& left,
                     float& right, LinearDualMeterWithSlider& strip)
    {
        if (fifo != nullptr)
            Utility::calculateMeterValues (*fifo, buffer, channels, left, right);
        if (silent)
            left = right = Gui::Meters::floorDb;
        strip.leftMeter.level = left;
        strip.rightMeter.level = right;
        return strip.refresh();
    };
    const bool in = feed (host->inputMeterFeed(), inputMeterBuffer, inputLevelLeft, inputLevelRight, inputMeter);
    // The output call stands left of the || so that it always runs; the other way round, a change
    // at the input would skip the output meter.
    return feed (host->outputMeterFeed(), outputMeterBuffer, outputLevelLeft, outputLevelRight, outputMeter) || in;
}

bool QORBasePluginAudioProcessorEditor::tick()
{
    // The combined result tells the ticker whether anything changed. Each step is called before
    // the || for the same reason as in updateMeters().
    bool changed = updateTabButtons();
    changed = updateMeters() || changed;

    // An echo or a preset's order says the chain changed. What it runs next is the newest
    // order it took, which a queued echo may already be behind (an order sent since, the
    // processor's first echo of its default order): the tabs follow that one.
    Order arrived;
    // Both sources are read before they are tested, so one having news does not leave the other
    // unread. The orders they deliver are not used, only the fact that something came.
    const bool fromPreset = chain.pullPresetOrder (arrived);
    const bool fromChain = chain.pullOrderEcho (arrived);
    if (fromPreset || fromChain)
    {
        changed = true;
        const auto latest = chain.latestOrder();
        // An echo of the window's own drag matches the tabs already shown, and no rebuild disturbs
        // the current tab.
        if (isUsable (latest) && latest != tabsShown())
        {
            rebuildTabs (latest);
            // A rebuild made the first tab current; "Selected Tab" may name one that is gone.
            const auto& selectedTab = Gui::EditorContext::sets().master.selectedTab;
            // With five tabs left, a stored index of 5 names no tab and is set to 0, while 4 is
            // kept.
            if (auto* parameter = context.parameter (selectedTab, mainVariant))
                if ((int) parameter->convertFrom0to1 (parameter->getValue()) >= tabbedBar.getNumTabs())
                    setSelectedTabParameter (0);
        }
    }

    if (tabbedBar.refreshExtraPairs())
    {
        tabbedBar.setDarkUI (darkUI);
        changed = true;
    }
    return changed;
}

//==============================================================================
void QORBasePluginAudioProcessorEditor::tabOrderChanged (Order order)
{
    // The bar already shows the dragged order, so an accepted one is only remembered. After a
    // refusal the tabs go back to the chain's newest order.
    if (chain.submitOrder (order, false))
        tabOrder = order;
    else
        rebuildFromLatest();
}

void QORBasePluginAudioProcessorEditor::selectedTabChanged (int index)
{
    // The index is kept to 0..5, the positions of up to six tabs. The change reaches the host as
    // one complete gesture.
    if (selectedTabAttachment != nullptr && constructed)
        selectedTabAttachment->setValueAsCompleteGesture ((float) juce::jlimit (0, 5, index));
}

void QORBasePluginAudioProcessorEditor::tabDragStateChanged()
{
    tabbedBar.repaint();
    repaint (Layout::forSize (getWidth(), getHeight()).tabShadows); // the tab shadows move with the tabs
}

void QORBasePluginAudioProcessorEditor::repaintTabShadowsBesideViewport()
{
    // The viewport repaints what it shows; the bands either side of it are the window's.
    const auto r = Layout::forSize (getWidth(), getHeight());
    // At 1150 x 650 the bands run from x 165 to 195 and from 1147 to 1177, of which the window
    // shows the part up to 1150.
    repaint (r.tabShadows.withRight (r.viewport.getX()));
    repaint (r.tabShadows.withLeft (r.viewport.getRight()));
}

// Follows the selected tab parameter, whose value is a tab index here and not normalised. An index
// without a tab, such as 5 with five tabs, selects the first tab and, once the window is built,
// corrects the parameter to 0. With no tabs at all nothing happens.
void QORBasePluginAudioProcessorEditor::onSelectedTabParameter (float value)
{
    const int numTabs = tabbedBar.getNumTabs();
    const int index = (int) value;
    if (index >= 0 && index < numTabs)
        tabbedBar.setCurrentTabIndex (index);
    else if (numTabs > 0)
    {
        tabbedBar.setCurrentTabIndex (0);
        if (constructed)
            setSelectedTabParameter (0);
    }
}

// For corrections made by the window itself; a tab chosen by the user goes through
// selectedTabChanged() as a gesture.
void QORBasePluginAudioProcessorEditor::setSelectedTabParameter (int index)
{
    if (auto* parameter = context.parameter (Gui::EditorContext::sets().master.selectedTab, mainVariant))
    {
        // A correction of a host's value: the host hears it once its own call has returned.
        context.writeBack (*parameter, (float) index);
    }
}
