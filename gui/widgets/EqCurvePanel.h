#pragma once

#include "gui/context/EditorContext.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <optional>

namespace Gui
{
/** What the spectrum analyzer and the response curve share: the panel picture with its
    frequency and level grid, the rounded clip, and the EQ's magnitude response as a
    2-px line.

    The line shows what the EQ's parameters say: their values, read from the tree on the
    message thread, turned into filter settings by the EQ's own conversion
    (EqReadings::settingsFor, at its prepared rate or 48 kHz before any), so it follows
    every control whether or not audio runs and never reads live filter state. One point
    per pixel column from 20 Hz at x = 0 over three decades, +24 dB at the top edge, 0 dB
    halfway down and -24 dB at the bottom of the analysis area (the panel minus its 19-px
    label strip). It is rebuilt only when those settings, as the owner edits them, or the
    size differ from the ones it was built from.

    Message thread only. */
class EqCurvePanel
{
public:
    /** Height of the picture's frequency-label strip along the bottom edge. */
    static constexpr int labelStripHeight = 19;
    static constexpr juce::uint32 lightCurveArgb = 0xff4c596a;
    static constexpr juce::uint32 darkCurveArgb = 0xffc0cbda;

    /** How an owner narrows the EQ's settings to the elements its line shows. */
    using SettingsEdit = void (*) (EqFilterSettings&);

    /** The EQ of that build of the context; a build without it draws no line. */
    EqCurvePanel (const EditorContext& context, Params::Variant variant, SettingsEdit edit);

    /** Height of the area above the label strip. */
    static int analysisHeight (int height) noexcept { return height - juce::jmin (height, labelStripHeight); }
    /** The response line's y for a level in dB, over an analysis area of that height. */
    static float yForLevel (float levelDb, int analysisHeight) noexcept;

    /** The settings the EQ makes of its parameters' values now, narrowed by the owner's
        edit; nothing in a build without the EQ. */
    std::optional<EqFilterSettings> currentSettings() const;

    /** Rebuilds the line when the settings the parameters give or the size changed since
        the last build; true when it did. */
    bool refresh (int width, int height);

    const juce::Path& line() const noexcept { return curvePath; }
    /** The settings the line was last built from. */
    const std::optional<EqFilterSettings>& builtFrom() const noexcept { return lineSettings; }

    void setDarkUI (bool dark) noexcept;
    bool isDarkUI() const noexcept { return dark; }
    juce::Colour curveColour() const noexcept { return colour; }

    /** Reduces the clip to the rounded panel. */
    static void clipToPanel (juce::Graphics& g, int width, int height);
    /** The picture of the current theme stretched over the panel (a pixel beyond each side). */
    void drawBackground (juce::Graphics& g, int width, int height) const;
    void drawLine (juce::Graphics& g) const;

private:
    void rebuild (const EqFilterSettings& settings, int width, int height);

    const EqReadings* readings;
    /** The EQ's parameter values by EqValue (null where the tree lacks one). */
    std::array<const std::atomic<float>*, numEqValues> values{};
    const SettingsEdit editSettings;
    juce::Path curvePath, strokedLine;
    std::optional<EqFilterSettings> lineSettings;
    int lineWidth = -1, lineHeight = -1;
    bool dark = true;
    juce::Colour colour{lightCurveArgb};
    juce::Image backgroundLight, backgroundDark;

    /** The picture resampled for the last size, theme and density drawn. */
    struct ScaledBackground
    {
        juce::Image picture;
        bool dark = false;
        int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    };
    mutable ScaledBackground background;
};
} // namespace Gui
