#pragma once

#include "chain/DSP_Options.h"
#include "gui/context/EditorContext.h"
#include "gui/editors/HorizontalConstrainer.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/FigmaSimpleAdvancedButtonLAF.h"
#include "gui/pages/ModulePageFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** One tab of the module tab bar: the whole column of one module of the chain. It
    holds the module's simple and advanced pages with the switch between them (the
    choice is a UI-state flag, so it outlives the editor and is saved), and it is what
    the user drags by its grip to reorder the chain. It draws nothing itself.

    It builds only its own module's pair. The extra slot's tab builds the pair of the
    extra slot's current module and swaps it when that module changes
    (refreshExtraPair). Message thread only. */
class ExtendedTabBarButton : public juce::TabBarButton, private juce::Button::Listener
{
public:
    ExtendedTabBarButton (Gui::EditorContext& context, const juce::String& name, juce::TabbedButtonBar& owner,
                          DSP_Options::Option option);
    ~ExtendedTabBarButton() override;

    DSP_Options::Option getOption() const noexcept { return option; }

    /** The module whose pages the tab holds, or -1 for none (an empty slot, or an extra
        slot without a module). */
    int pairModule() const noexcept { return pairKind; }

    /** For the extra slot: rebuilds the pair when the slot's module is no longer the one
        the pair shows. True when it did. The editor calls it from its tick. */
    bool refreshExtraPair();

    /** Shows the page and switch that the UI-state flag asks for, when the flag changed
        elsewhere (editor-wide reset, preset, restored state). Runs at every paint. */
    void syncWithFlag();

    void setDarkUI (bool dark);

    Gui::ModulePageFrame* simplePage() const noexcept { return simple.get(); }
    Gui::ModulePageFrame* advancedPage() const noexcept { return advanced.get(); }
    juce::ToggleButton& advancedSwitch() noexcept { return advToggle; }
    bool isDraggingByGrip() const noexcept { return dragging; }

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    int getBestTabLength (int depth) override;

private:
    void buttonClicked (juce::Button*) override;
    /** The module the pair should show now: the tab's own, or the extra slot's. */
    int wantedModule() const;
    Params::Variant pairVariant() const;
    std::atomic<bool>* pairFlag() const;
    void buildPair();
    void showPage (bool simplePageShown);

    juce::ComponentDragger dragger;
    std::unique_ptr<HorizontalConstrainer> constrainer;
    Gui::EditorContext& context;
    const DSP_Options::Option option;
    bool dragging = false;

    juce::ToggleButton advToggle;
    Gui::FigmaSimpleAdvancedButtonLAF advToggleLAF;
    Gui::LookAndFeelBinding advToggleStyle{advToggle, advToggleLAF};

    int pairKind = -1;
    bool appliedFlag = false;
    std::unique_ptr<Gui::ModulePageFrame> simple, advanced;
};
