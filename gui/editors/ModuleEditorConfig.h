#pragma once

#include "gui/laf/Palette.h"
#include "params/ParameterSets.h"

#include <juce_graphics/juce_graphics.h>

namespace Gui
{
/** What makes one module plug-in's window differ from another's: which module's pages
    it shows (and so which page flag it keeps), the accent on its "DARK THEME" dot, and
    where the pages and the simple/advanced switch sit. Everything else about the window
    is the same for all five and lives in the fixed layout below, which the editor's
    resized() and paint() and the tests read. */
struct ModuleEditorConfig
{
    Params::ModuleKind module = Params::ModuleKind::dynamics;
    /** The dot of the "DARK THEME" toggle while it is on. */
    juce::Colour accent;
    /** Both pages get these bounds; only one shows at a time. */
    juce::Rectangle<int> pageArea;
    /** The simple/advanced switch, over the lower part of the page area. */
    juce::Rectangle<int> switchArea;

    static ModuleEditorConfig forModule (Params::ModuleKind module) noexcept
    {
        ModuleEditorConfig c;
        c.module = module;
        // Dynamics keeps its pages one pixel lower and shorter than the other four.
        c.pageArea = {105, 40, width - 210, height - 76};
        c.switchArea = {156, 540, 83, 41};
        switch (module)
        {
        case Params::ModuleKind::dynamics:
            c.accent = Palette::dynamicsAccent();
            c.pageArea = {105, 41, width - 210, height - 77};
            c.switchArea = {156, 541, 83, 41};
            break;
        case Params::ModuleKind::eq:
            c.accent = Palette::eqAccent();
            break;
        case Params::ModuleKind::distortion:
            c.accent = Palette::distortionAccent();
            break;
        case Params::ModuleKind::time:
            c.accent = Palette::timeAccent();
            break;
        case Params::ModuleKind::fx:
            c.accent = Palette::fxAccent();
            break;
        }
        return c;
    }

    //==============================================================================
    // The frame every module window shares. The window has one size and never resizes.
    static constexpr int width = 400, height = 650;
    /** The header band above the panel and the footer band below it. */
    static constexpr int headerHeight = 40, footerHeight = 36;

    static juce::Rectangle<int> presetPanel() noexcept { return {16, 7, 367, 27}; }
    /** The footer's right part, (int) (0.27 w) wide. */
    static juce::Rectangle<int> themeButton() noexcept
    {
        const int w = (int) (0.27 * width);
        return {width - w, height - footerHeight, w, footerHeight};
    }
    /** The footer's left part, (int) (0.15 w) wide, less 0.015 w at its left: the logo
        is fitted into it (aspect kept, flush left, centred vertically). */
    static juce::Rectangle<float> logoArea() noexcept
    {
        const auto inset = (float) (0.015 * width);
        return {inset, (float) (height - footerHeight), (float) (int) (0.15 * width) - inset, (float) footerHeight};
    }
    /** The rounded panel behind the pages, and the gradient that fills it (top to bottom). */
    static juce::Rectangle<float> panel() noexcept
    {
        return {3.0f, (float) headerHeight, (float) width - 6.0f, (float) (height - headerHeight - footerHeight)};
    }
    static constexpr float panelCorner = 17.5f;
    static juce::Point<float> gradientTop() noexcept { return {(float) (3 + (width - 6) / 2), (float) headerHeight}; }
    static juce::Point<float> gradientBottom() noexcept
    {
        return {(float) (3 + (width - 6) / 2), (float) (height - footerHeight)};
    }
    /** The theme's shadow picture, stretched into this; it runs past the window's foot. */
    static juce::Rectangle<float> shadow() noexcept { return {75.0f, 30.0f, (float) width - 150.0f, height + 28.0f}; }

    static constexpr juce::uint32 backgroundArgb = 0xff16181e;
    static constexpr juce::uint32 panelTopDarkArgb = 0xff454a52, panelBottomDarkArgb = 0xff1d2126;
    static constexpr juce::uint32 panelTopLightArgb = 0xfff0f6ff, panelBottomLightArgb = 0xffccd5e0;
    /** The maker's lettering is black in the drawing and would vanish on the footer. */
    static constexpr juce::uint32 logoLetteringArgb = 0xccffffff;
};
} // namespace Gui
