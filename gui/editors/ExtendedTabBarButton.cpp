/*
 * Builds the two pages of one module, shows one of them and lets the tab be dragged by its grip.
 * The wanted module and the variant select both the pages and the UI-state flag. A click on the
 * switch writes that flag, while painting reads it back, with appliedFlag remembering what is on
 * show. A press on the grip starts a drag, later moves pass through the constrainer, and the
 * release ends it.
 */
#include "gui/editors/ExtendedTabBarButton.h"

#include "gui/editors/TabLayout.h"
#include "gui/pages/ModulePages.h"

using Gui::TabLayout;

ExtendedTabBarButton::ExtendedTabBarButton (Gui::EditorContext& c, const juce::String& name, juce::TabbedButtonBar& bar,
                                            DSP_Options::Option entry)
    : juce::TabBarButton (name, bar)
    , constrainer (std::make_unique<HorizontalConstrainer> ([&bar] { return bar.getLocalBounds(); },
                                                            [this] { return getBounds(); }))
    , context (c)
    , option (entry)
{
    buildPair();

    addAndMakeVisible (advToggle);
    advToggle.addListener (this);

    setDarkUI (context.uiState().darkTheme.load());

    // The bar learns of presses on the tab (and on page backgrounds) this way.
    addMouseListener (&bar, false);
}

ExtendedTabBarButton::~ExtendedTabBarButton()
{
    removeMouseListener (&getTabbedButtonBar());
    advToggle.removeListener (this);
}

int ExtendedTabBarButton::wantedModule() const
{
    // The option's number is returned as the module and later cast to ModuleKind, so both
    // enumerations have to number the modules alike.
    if (option >= DSP_Options::compressorModule && option <= DSP_Options::fxModule)
        return static_cast<int> (option);
    if (option == DSP_Options::extraModule && context.chainOrder() != nullptr)
    {
        const int type = context.chainOrder()->extraSlotType();
        // A type outside 0 to 4 becomes -1, which keeps buildPair from casting it to a module
        // kind.
        return type >= 0 && type <= 4 ? type : -1;
    }
    return -1;
}

Params::Variant ExtendedTabBarButton::pairVariant() const
{
    return option == DSP_Options::extraModule ? Params::Variant::extra : context.primaryVariant();
}

std::atomic<bool>* ExtendedTabBarButton::pairFlag() const
{
    if (pairKind < 0)
        return nullptr;
    return &context.uiState().simplePage (static_cast<Params::ModuleKind> (pairKind), pairVariant());
}

void ExtendedTabBarButton::buildPair()
{
    simple.reset();
    advanced.reset();
    // Stored even when it is -1, so that refreshExtraPair sees an emptied slot as already handled
    // and does not rebuild at each call.
    pairKind = wantedModule();
    if (pairKind < 0)
        return;

    const auto kind = static_cast<Params::ModuleKind> (pairKind);
    advanced = Gui::makeModulePage (kind, false, context, pairVariant());
    simple = Gui::makeModulePage (kind, true, context, pairVariant());
    for (auto* page : {advanced.get(), simple.get()})
    {
        addChildComponent (page);
        page->addMouseListener (this, false);
        page->setDarkUI (context.uiState().darkTheme.load());
    }
    // The switch sits over the pages.
    advToggle.toFront (false);

    // The switch is set without notification, since buttonClicked would store the flag again and
    // lay out the whole bar.
    appliedFlag = pairFlag()->load();
    advToggle.setToggleState (appliedFlag, juce::dontSendNotification);
    showPage (appliedFlag);
}

void ExtendedTabBarButton::showPage (bool simplePageShown)
{
    if (simple != nullptr)
        simple->setVisible (simplePageShown);
    if (advanced != nullptr)
        advanced->setVisible (! simplePageShown);
}

bool ExtendedTabBarButton::refreshExtraPair()
{
    if (option != DSP_Options::extraModule || wantedModule() == pairKind)
        return false;
    buildPair();
    // The new pages have no bounds yet, and the tab's own size has not changed, so the layout is
    // run by hand.
    resized();
    return true;
}

void ExtendedTabBarButton::syncWithFlag()
{
    auto* flag = pairFlag();
    if (flag == nullptr)
        return;
    const bool simpleShown = flag->load();
    // This runs inside paint: without the early return, setting the page and switch could ask for
    // another repaint each time.
    if (simpleShown == appliedFlag)
        return;
    appliedFlag = simpleShown;
    showPage (simpleShown);
    advToggle.setToggleState (simpleShown, juce::dontSendNotification);
}

void ExtendedTabBarButton::setDarkUI (bool dark)
{
    for (auto* page : {simple.get(), advanced.get()})
        if (page != nullptr)
            page->setDarkUI (dark);

    advToggleLAF.textColour = juce::Colour (dark ? 0xff929aa5 : 0xff555d6a);
    advToggleLAF.darkUI = dark;
    advToggle.repaint();
}

void ExtendedTabBarButton::buttonClicked (juce::Button*)
{
    const bool on = advToggle.getToggleState();
    if (auto* flag = pairFlag())
    {
        flag->store (on);
        // Recording the value here leaves the next syncWithFlag nothing to do.
        appliedFlag = on;
        showPage (on);
    }

    auto& bar = getTabbedButtonBar();
    bar.setBounds (bar.getX(), bar.getY(), TabLayout::barWidthFor (bar.getNumTabs()), bar.getHeight());
    resized();
    // setBounds lays the bar out only when its size changes, so the explicit call covers a click
    // that leaves the width as it was.
    bar.resized();
}

void ExtendedTabBarButton::resized()
{
    const auto pageArea = TabLayout::pageArea (getLocalBounds());
    for (auto* page : {simple.get(), advanced.get()})
        if (page != nullptr)
            page->setBounds (pageArea);
    advToggle.setBounds (TabLayout::advancedSwitch());
}

int ExtendedTabBarButton::getBestTabLength (int)
{
    if (option >= DSP_Options::compressorModule && option <= DSP_Options::extraModule)
        return TabLayout::tabWidth;
    const auto& bar = getTabbedButtonBar();
    // Other entries share the bar evenly: 1000 pixels with 4 tabs give 250 each. The minimum of 1
    // avoids dividing by zero.
    return bar.getWidth() / juce::jmax (1, bar.getNumTabs());
}

void ExtendedTabBarButton::paint (juce::Graphics&)
{
    // Nothing to draw: the pages and the switch draw the tab. A flag changed elsewhere
    // shows from here, before the children paint.
    syncWithFlag();
}

void ExtendedTabBarButton::mouseEnter (const juce::MouseEvent& e)
{
    const bool overGrip = TabLayout::gripZone().contains (e.getEventRelativeTo (this).getPosition());
    setMouseCursor (overGrip ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor());
}

void ExtendedTabBarButton::mouseDown (const juce::MouseEvent& event)
{
    // Pages forward their controls' events here; the grip is judged where the press is
    // on the tab, never where it is inside some control.
    const auto e = event.getEventRelativeTo (this);
    if (TabLayout::gripZone().contains (e.getPosition()))
    {
        dragging = true;
        toFront (true);
        // Remembers where in the tab the press landed, so the tab keeps that offset from the mouse
        // while it moves.
        dragger.startDraggingComponent (this, e);
    }
    // Reached for presses off the grip too, so they still count as ordinary tab button presses.
    juce::Button::mouseDown (e);
}

void ExtendedTabBarButton::mouseDrag (const juce::MouseEvent& e)
{
    // Moves are ignored unless the press began on the grip, even if the mouse crosses it later.
    if (dragging)
        dragger.dragComponent (this, e, constrainer.get());
}

void ExtendedTabBarButton::mouseUp (const juce::MouseEvent& e)
{
    dragging = false;
    juce::Button::mouseUp (e);
}
