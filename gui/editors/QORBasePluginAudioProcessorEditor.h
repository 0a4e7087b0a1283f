#pragma once

#include "chain/DSP_Options.h"
#include "gui/context/EditorContext.h"
#include "gui/editors/AdvancedSettingsTab.h"
#include "gui/editors/CustomViewport.h"
#include "gui/editors/MainEditorLayout.h"
#include "gui/editors/TabbedBar.h"
#include "gui/laf/AdvancedSettingsPanelLAF.h"
#include "gui/laf/FirgmaSliderWhiteMAINLAF.h"
#include "gui/laf/OwnedPopups.h"
#include "gui/laf/AddRemoveTabButtonLAF.h"
#include "gui/laf/AlertWindowLAF.h"
#include "gui/laf/CogWheelLAF.h"
#include "gui/laf/FigmaMasterBypassButtonLAF.h"
#include "gui/laf/ResetButtonLAFs.h"
#include "gui/laf/ViewPortLAF.h"
#include "gui/laf/PopupMenuLAF.h"
#include "gui/widgets/MeterStrips.h"
#include "gui/widgets/PacedTick.h"
#include "gui/widgets/ParameterFollower.h"
#include "gui/widgets/PresetPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** The main plug-in's editor window (1150 x 650): logos and preset bar across the top,
    the IN/OUT strips, MIX and master bypass down the left, the module tabs in a
    viewport on the rounded panel, "Reset", the tooltip line and "SETTINGS" along the
    bottom and "Add Tab"/"Remove Tab" in the panel's corner.

    It keeps its tabs in step with the chain order: orders go out through the context's
    chain-order controller, and its tick takes the audio thread's echoes and the orders
    loaded presets bring, rebuilding the tabs only when one differs from them. The tick
    also feeds the two meter strips. It runs every 20 ms while anything it shows moves or
    audio runs and every 100 ms at rest (PacedTick); the window's own changes (a rebuild,
    a preset it loaded, the master bypass) bring the quick pace back. Message thread only. */
class QORBasePluginAudioProcessorEditor : public juce::AudioProcessorEditor,
                                          public juce::Button::Listener,
                                          public TabbedBar::Listener
{
    // First: every control below is built on them.
    Gui::EditorContext context;
    Gui::ChainOrderController& chain;
    juce::AudioProcessor& audioProcessor;

public:
    using Order = std::vector<DSP_Options::Option>;

    /** The context must come from a product with a chain (its chainOrder() is set). */
    QORBasePluginAudioProcessorEditor (juce::AudioProcessor& processor, Gui::EditorContext context);
    ~QORBasePluginAudioProcessorEditor() override;

    // Component
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** The tick: meters, echoes and preset orders, the extra tab's pages; true when it
        changed anything shown. */
    bool tick();
    /** What runs the tick. */
    Gui::PacedTick& ticking() noexcept { return ticker; }

    // Button::Listener, TabbedBar::Listener
    void tabDragStateChanged() override;
    void buttonClicked (juce::Button*) override;
    void tabOrderChanged (Order order) override;
    void selectedTabChanged (int index) override;

    /** Reads the theme flag of the UI state and gives every themed part its colours. */
    void applyTheme();
    /** Enables the window's controls exactly while the master bypass is off. */
    void setGuiState();
    /** The tooltip line's text for a control under the mouse. */
    juce::String tooltipFor (const juce::Component* component) const;
    /** Puts the text for that control on the tooltip line (while tooltips are on);
        repaints only when the text changes. */
    void showTooltipFor (const juce::Component* component);
    /** Shows the Add Tab menu (when five tabs are shown and no menu is open). */
    void addOrChangeExtraFX();
    /** What the Add Tab menu does with its result (0 dismissed, 1..5 the module). */
    void addTabMenuResult (int result);
    /** Takes the extra tab out of the chain; nothing when there is none. */
    void removeExtraTab();
    /** Opens the confirmation of the editor-wide reset. */
    void askToResetAll();
    /** The editor-wide reset itself: every parameter to its default (no gestures), every
        page back to its simple page and the default chain order. */
    void resetAll();

    /** The chain entry of each tab, left to right. */
    Order tabsShown() const { return tabbedBar.currentOrder(); }
    const Order& getTabOrder() const noexcept { return tabOrder; }
    bool isAddTabMenuOpen() const noexcept { return addTabMenuOpen; }
    const juce::String& getTooltipText() const noexcept { return tooltipText; }
    juce::AlertWindow* getResetAlert() const noexcept { return resetAlert.get(); }
    const juce::Drawable* getMakerLogo() const noexcept { return makerLogo.get(); }
    const juce::Drawable* getProductLogo() const noexcept { return productLogo.get(); }

    // Public for the window's tests and the end-to-end checks, as the pages' controls are.
    PresetPanel presetPanel;
    CustomViewport viewport{"View"};
    TabbedBar tabbedBar;
    AdvancedSettingsTab settingsPanel;
    LinearDualMeterWithSlider inputMeter{"IN"};
    LinearDualMeterWithSlider outputMeter{"OUT"};
    juce::Slider mixKnob{"MIX"};
    juce::ToggleButton masterBypassButton{"Master Bypass"};
    juce::TextButton resetButton{"Reset"};
    juce::TextButton addTabButton{"Add Tab"};
    juce::TextButton removeTabButton{"Remove Tab"};
    juce::TextButton settingsButton{"SETTINGS"};

    static const juce::StringArray& addTabMenuItems();

private:
    /** Rebuilds the tabs from an order the chain may run (the default order otherwise)
        and adopts it as the editor's order. */
    void rebuildTabs (Order order);
    /** After an order was sent: the tabs show what the chain now runs. */
    void rebuildFromLatest();
    bool isUsable (const Order& order) const;
    bool updateTabButtons();
    bool updateMeters();
    void onSelectedTabParameter (float value);
    void setSelectedTabParameter (int index);
    static bool holdsExtraSlot (const Order& order);
    /** Where each tab's shadow picture goes, in window coordinates. */
    std::vector<juce::Point<int>> tabShadowOrigins() const;
    /** After the bar scrolled: the parts of its tabs' shadows outside the viewport. */
    void repaintTabShadowsBesideViewport();
    /** Everything paint() draws but the tooltip line. */
    void paintBackground (juce::Graphics&, const std::vector<juce::Point<int>>& shadowOrigins) const;

    bool hasExtraTab = false;
    Order tabOrder;
    bool addTabMenuOpen = false;
    bool darkUI = true;
    int lastNumTabs = -1;
    /** False while the constructor restores the tab "Selected Tab" names: opening the
        window writes no parameter. */
    bool constructed = false;

    float inputLevelLeft = -60.0f, inputLevelRight = -60.0f, outputLevelLeft = -60.0f, outputLevelRight = -60.0f;
    juce::AudioBuffer<float> inputMeterBuffer, outputMeterBuffer;

    juce::Image tabShadowLight, tabShadowDark, topShadowDark, topShadowLight;
    juce::Image backgroundCache;
    float cachedScale = 0.0f;
    bool cachedDark = false;
    juce::Rectangle<int> cachedSize;
    std::vector<juce::Point<int>> cachedShadowOrigins;
    std::unique_ptr<juce::Drawable> makerLogo, productLogo;
    juce::String tooltipText;
    juce::Font tooltipFont;
    const Order defaultOrder = DSP_Options::defaultOrder();

    // Styles: declared after the controls they draw; the destructor takes them off first.
    Gui::ViewPortLAF viewportLAF;
    Gui::AlertWindowLAF alertWindowLAF;
    Gui::FigmaResetALLButtonLAF resetAllLAF;
    Gui::AddTabButtonLAF addTabLAF;
    Gui::RemoveTabButtonLAF removeTabLAF;
    Gui::CogWheelLAF cogWheelLAF;
    Gui::FigmaMasterBypassButtonLAF masterBypassLAF;
    Gui::FirgmaSliderWhiteMAINLAF mixKnobLAF;
    PopupMenuLAF popupMenuLAF;

    // Attachments go before the controls they attach to.
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> inputAttachment, outputAttachment,
        mixAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bypassAttachment;
    std::unique_ptr<juce::ParameterAttachment> selectedTabAttachment;
    /** Enabling follows the master bypass however it changes (click, host, preset, undo). */
    std::unique_ptr<Gui::ParameterFollower> bypassFollower;

    std::unique_ptr<juce::AlertWindow> resetAlert;

    // Last: closes the Add Tab menu and the reset question before the styles go.
    Gui::OwnedPopupsCloser popups{*this, {&popupMenuLAF, &alertWindowLAF}};
    // After that: stops before anything its tick touches goes.
    Gui::PacedTick ticker{*this, [this] { return tick(); }, context.telemetry().host};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QORBasePluginAudioProcessorEditor)
};
