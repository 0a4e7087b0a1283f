#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Gui
{
/** Where the main editor puts things, from the window's size: one table that the
    editor's resized() and paint() and the tests read. The window is always 1150 x 650. */
struct MainEditorLayout
{
    static constexpr int width = 1150, height = 650;

    struct Rects
    {
        juce::Rectangle<int> inputMeter, outputMeter, presetPanel, resetButton, viewport, mixKnob, bypassButton,
            settingsButton, settingsPanel, tabButton, tooltipLine;
        /** Where the tabs' shadows may fall: the viewport and 30 px either side of it. */
        juce::Rectangle<int> tabShadows;
        /** The rounded panel behind the tabs, and what its gradient runs between. */
        juce::Rectangle<float> panel;
        float gradientTop, gradientBottom;
        /** Top-left corner of the tooltip line's dot (6 px across). */
        juce::Point<float> tooltipDot;
    };

    static Rects forSize (int w, int h) noexcept
    {
        Rects r;
        r.inputMeter = {38, 63, 54, 284};
        r.outputMeter = {108, 63, 54, 284};
        r.presetPanel = {391, 7, 367, 27};
        r.resetButton = {13, h - 35, 101, 35};
        r.viewport = {195, 40, w - 198, h - 76};
        r.tabShadows = r.viewport.expanded (30, 0);
        r.mixKnob = {3, 360, 192, 192};
        r.bypassButton = {70, 541, 60, 60};
        r.settingsButton = {w - 100, h - 35, 87, 35};
        r.settingsPanel = {w - 177, h - 134, 171, 95};
        r.tabButton = {w - 53, h - 85, 55, 55};
        r.tooltipLine = {150, h - 33, w - 150, 33};
        r.panel = {3.0f, 40.0f, (float) w - 6.0f, (float) h - 76.0f};
        r.gradientTop = 40.0f;
        r.gradientBottom = (float) h - 36.0f;
        r.tooltipDot = {140.0f, (float) h - 19.5f};
        return r;
    }

    /** The logos are fitted (centred, aspect kept) into these. */
    static juce::Rectangle<float> makerLogo() noexcept { return {18.0f, 11.0f, 62.0f, 19.0f}; }
    static juce::Rectangle<float> productLogo() noexcept { return {1040.0f, 11.0f, 93.0f, 20.0f}; }

    static constexpr float panelCorner = 17.5f;
    static constexpr juce::uint32 backgroundArgb = 0xff16181e;
    static constexpr juce::uint32 panelTopDarkArgb = 0xff454a52, panelBottomDarkArgb = 0xff1d2126;
    static constexpr juce::uint32 panelTopLightArgb = 0xfff0f6ff, panelBottomLightArgb = 0xffccd5e0;
    static constexpr juce::uint32 tooltipArgb = 0xff555d6a;
    /** The maker logo's lettering is drawn black; on the dark band it needs this. */
    static constexpr juce::uint32 logoLetteringArgb = 0xccffffff;
};
} // namespace Gui
