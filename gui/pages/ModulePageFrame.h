#pragma once

#include "gui/context/EditorContext.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/AlertWindowLAF.h"
#include "gui/laf/PowerButtonLAF.h"
#include "gui/laf/ResetButtonLAFs.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** Where the frame puts its own parts, in page coordinates; pages and tests read it. */
struct PageFrameLayout
{
    /** The grip drawings, over the tab's grip zone (the page sits 11 px below the tab's top). */
    static juce::Rectangle<int> grip() noexcept { return {49, 0, 92, 31}; }
    static constexpr float cornerSize = 16.0f;

    /** The rounded panel the background fills: the page less 2 px each side and a 25 px foot. */
    static juce::Rectangle<int> panel (juce::Rectangle<int> page) noexcept
    {
        return {2, 0, juce::jmax (page.getWidth() - 4, 0), juce::jmax (page.getHeight() - 25, 0)};
    }
    static juce::Rectangle<int> resetButton (juce::Rectangle<int> page) noexcept
    {
        return {juce::jmax (page.getWidth() - 4, 0) - 28, 11, 20, 16};
    }
};

/** What every module page shares, whichever module and build it shows: the build it
    binds (main chain, extra tab or module plug-in, by `Params::Variant`), the rounded
    background and the grip by which its tab is dragged, the "Reset" button with its
    confirmation, and the theme switch its tab button drives.

    The page takes no presses on its own background (its controls still do), so a press
    there reaches the tab underneath: its grip, its selection and the bar's drag. Events
    a page hears as mouse listener of its controls go to the tab's mouseDown, made
    relative to the tab; in a module plug-in they go to the editor as what they are.
    Message thread only. */
class ModulePageFrame : public juce::Component
{
public:
    ModulePageFrame (EditorContext& context, Params::Variant variant, Params::ModuleKind module);
    ~ModulePageFrame() override;

    Params::Variant variant() const noexcept { return pageVariant; }
    Params::ModuleKind module() const noexcept { return pageModule; }
    /** Built for the main plug-in's extra tab. */
    bool isExtra() const noexcept { return pageVariant == Params::Variant::extra; }
    /** Built for a module plug-in, whose reset dialog and power symbol have forms of their
        own (the dialog's fonts, the bypassed symbol's alpha). */
    bool inModulePlugin() const noexcept { return pageVariant == Params::Variant::module; }
    /** The form the page's power switch style is built in. */
    PowerButtonLAF::Form powerButtonForm() const noexcept
    {
        return inModulePlugin() ? PowerButtonLAF::Form::modulePlugin : PowerButtonLAF::Form::mainPlugin;
    }
    /** The style of the reset confirmation. */
    const AlertWindowLAF& resetDialogStyle() const noexcept { return alertLAF; }

    /** Theme switch (true = dark), called by the tab button after building the page and
        at every theme change, whether or not the page is showing. Sets the frame's own
        parts, then the page's through applyTheme. */
    void setDarkUI (bool dark);
    bool isDarkUI() const noexcept { return darkUI; }

    /** The parameters the page's "Reset" returns to their defaults, in order. */
    static juce::Array<juce::RangedAudioParameter*> resetListOf (Params::ModuleKind module, Params::Variant variant,
                                                                 juce::AudioProcessorValueTreeState& parameters);
    /** The question the confirmation asks ("\n" breaks the line). */
    static juce::String resetMessageOf (Params::ModuleKind module);
    static constexpr const char* resetTitle = "Confirm Reset";

    juce::TextButton& getResetButton() noexcept { return resetButton; }
    /** The open confirmation window; null when none is open. */
    juce::AlertWindow* resetDialog() const noexcept { return resetAlert.get(); }

    void paint (juce::Graphics&) override;
    void resized() override;
    /** A page shown again may have changed under its meters while it was hidden: their
        copies of the page are taken anew. */
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

protected:
    /** The page's part of the theme switch: its styles, widgets and colours. */
    virtual void applyTheme (bool /*dark*/) {}

    /** Hands an event on to the page's parent, relative to it: in the main plug-in to the
        tab button's mouseDown whatever the event, in a module plug-in to the editor's
        handler of the same kind. */
    void forwardToTab (const juce::MouseEvent&, void (juce::Component::*handler) (const juce::MouseEvent&));

    /** Installs the reset action on the reset button (the constructor does it once). */
    void resetAllParameters();

    EditorContext& context;

private:
    void openResetDialog (const juce::Array<juce::RangedAudioParameter*>& list);

    const Params::Variant pageVariant;
    const Params::ModuleKind pageModule;
    bool darkUI = true;
    /** The panel's fill, painted once per size, theme and pixel scale. */
    juce::Image frameCache;
    float frameCacheScale = 0.0f;
    bool frameCacheDark = false;
    juce::Rectangle<int> frameCacheSize;
    void paintFrame (juce::Graphics&) const;
    void paintOutline (juce::Graphics&) const;

    std::unique_ptr<juce::Drawable> dragBoundsBackground, dragBoundsBackgroundDark, dragBoundsPoints;

protected:
    FigmaResetButtonLAF resetButtonLAF;
    juce::TextButton resetButton{"Reset"};

private:
    LookAndFeelBinding resetButtonStyle{resetButton, resetButtonLAF};
    AlertWindowLAF alertLAF;
    std::unique_ptr<juce::AlertWindow> resetAlert;
    /** Tells a window's completion whether it is still the open one: a replaced or
        abandoned window completes later, from the message loop. */
    int dialogGeneration = 0;
};

} // namespace Gui
