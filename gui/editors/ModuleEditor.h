#pragma once

#include "gui/context/EditorContext.h"
#include "gui/editors/ModuleEditorConfig.h"
#include "gui/laf/AdvancedSettingsPanelLAF.h"
#include "gui/laf/FigmaSimpleAdvancedButtonLAF.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/pages/ModulePageFrame.h"
#include "gui/widgets/PacedTick.h"
#include "gui/widgets/PresetPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace Gui
{
/** The window of every module plug-in (400 x 650, fixed): the preset bar across the top,
    the module's simple or advanced page on the rounded panel with the switch between
    them over its lower part, the maker's logo bottom left and "DARK THEME" bottom right.
    One class for all five modules; ModuleEditorConfig says which pages, which accent and
    where the pages and the switch sit.

    Page and theme live in the UI state (the module's page flag and darkTheme), so they
    outlive the window, travel with the host state and, for the page, with presets. The
    window shows what the flags hold when it opens, after each click on its switches or a
    preset step, and within one tick of any other change (a preset picked from the list,
    a host restoring a state): the tick looks every 20 ms for a while after a change and
    about every 100 ms at rest (PacedTick). Undo and Redo of the preset bar reach the
    parameter tree's undo manager. The window binds no parameter itself and writes none
    when it opens. Message thread only. */
class ModuleEditor : public juce::AudioProcessorEditor
{
    // First: the pages and the preset bar are built on them.
    EditorContext context;
    const ModuleEditorConfig config;
    std::atomic<bool>& pageFlag;

public:
    ModuleEditor (juce::AudioProcessor& processor, EditorContext context, ModuleEditorConfig config);
    ~ModuleEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The tick: brings page and theme in line with the flags when either changed; true
        when it did. */
    bool tick();
    /** What runs the tick. */
    PacedTick& ticking() noexcept { return ticker; }

    const ModuleEditorConfig& getConfig() const noexcept { return config; }
    ModulePageFrame& simplePage() noexcept { return *simple; }
    ModulePageFrame& advancedPage() noexcept { return *advanced; }
    /** The page the window shows now (true: the simple page). */
    bool showsSimplePage() const noexcept { return shownSimple; }
    /** The theme the window paints now (true: dark). */
    bool isDarkUI() const noexcept { return darkUI; }
    const juce::Drawable* getLogo() const noexcept { return logo.get(); }
    const FigmaSimpleAdvancedButtonLAF& switchStyle() const noexcept { return simpleAdvancedLAF; }
    const AdvancedSettingsPanelLAF& themeStyle() const noexcept { return darkThemeLAF; }

    // Public for the window's tests, as the pages' controls are.
    PresetPanel presetPanel;
    /** On: the simple page. */
    juce::ToggleButton simpleAdvancedButton;
    /** On: the dark theme. */
    juce::ToggleButton darkThemeButton{"DARK THEME"};

private:
    /** Shows the page the page flag holds and puts the switch there, without a click. */
    void showPageFromFlag();
    /** Gives pages, switch and panel the theme the theme flag holds. */
    void applyThemeFromFlag();
    /** Background, panel and the theme's shadow picture. */
    void paintFrame (juce::Graphics&) const;

    std::unique_ptr<ModulePageFrame> simple, advanced;
    std::unique_ptr<juce::Drawable> logo;
    juce::Image tabShadow, tabShadowDark;
    bool darkUI = true;
    bool shownSimple = true;
    /** The frame as last painted, at cachedScale pixels per point and in cachedDark's theme. */
    juce::Image frameCache;
    float cachedScale = 0.0f;
    bool cachedDark = true;

    FigmaSimpleAdvancedButtonLAF simpleAdvancedLAF;
    AdvancedSettingsPanelLAF darkThemeLAF{AdvancedSettingsPanelLAF::Form::moduleEditor};
    // After the switches and their styles: takes the styles off first.
    LookAndFeelBinding switchStyleBinding{simpleAdvancedButton, simpleAdvancedLAF};
    LookAndFeelBinding themeStyleBinding{darkThemeButton, darkThemeLAF};

    // Last: stops before anything its tick touches goes.
    PacedTick ticker{*this, [this] { return tick(); }, nullptr};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleEditor)
};
} // namespace Gui
