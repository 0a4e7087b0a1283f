#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/** The registry of every look-and-feel class of the suite, for tests that must hold for
    all of them: each family's test file adds its rows (see LafRegistration), and
    LafCatalogueTest draws every row at awkward sizes, in both themes, with the embedded
    artwork missing, and checks the theme contract. */
namespace GuiTests
{
/** Which drawing operations a style serves, and so which control draws through it. */
enum class LafKind
{
    rotary,    // a rotary juce::Slider
    linear,    // a juce::Slider of the row's linear style
    toggle,    // a juce::ToggleButton
    button,    // a juce::TextButton
    combo,     // a juce::ComboBox, and its menu items
    popupMenu, // menu items only
    alert,     // a juce::AlertWindow (needs a display: JUCE lays it out on a screen)
    scrollBar, // a juce::ScrollBar
    tabBar     // a juce::TabbedButtonBar
};

/** How the theme reaches a style: not at all, by its owner writing members, or by its
    own setDarkUI. */
enum class LafTheme
{
    none,
    owner,
    setter
};

struct LafRow
{
    juce::String className;
    LafKind kind = LafKind::button;
    juce::Rectangle<int> nominal; // the size it is drawn at in the editors
    LafTheme theme = LafTheme::none;
    std::function<std::unique_ptr<juce::LookAndFeel_V4>()> create;
    /** Applies the theme the way the style's owners do; empty for LafTheme::none. */
    std::function<void (juce::LookAndFeel_V4&, bool dark)> applyTheme;
    /** Optional: the control this row draws, when the kind's default control does not
        show it (e.g. a linear slider of a particular style, a toggle with text). */
    std::function<std::unique_ptr<juce::Component>()> createControl;
    /** Optional: extra set-up of the control after the style is set (value, text, state). */
    std::function<void (juce::Component&)> prepareControl;
};

/** Every row registered so far. */
std::vector<LafRow>& lafRows();

/** Adds a row at static initialisation: `static const LafRegistration r { {...} };` */
struct LafRegistration
{
    explicit LafRegistration (LafRow row);
};

/** A row for a style built with `args`, themed by `theme` (a function of the concrete
    style and the dark flag), e.g.
        makeLafRow<PowerButtonLAF> ("PowerButtonLAF", LafKind::toggle, {30, 30}, LafTheme::owner,
                                    [] (PowerButtonLAF& s, bool dark) { applyPowerTheme (s, dark); });
    Pass nullptr as theme for styles without one. */
template <typename Style, typename ThemeFn, typename... Args>
LafRow makeLafRow (juce::String name, LafKind kind, juce::Rectangle<int> nominal, LafTheme themeKind, ThemeFn theme,
                   Args... args)
{
    LafRow row;
    row.className = std::move (name);
    row.kind = kind;
    row.nominal = nominal;
    row.theme = themeKind;
    row.create = [args...]() -> std::unique_ptr<juce::LookAndFeel_V4> { return std::make_unique<Style> (args...); };
    if constexpr (! std::is_same_v<ThemeFn, std::nullptr_t>)
        row.applyTheme = [theme] (juce::LookAndFeel_V4& style, bool dark)
        { theme (static_cast<Style&> (style), dark); };
    return row;
}

/** Builds the row's control (its own, or the kind's default), sized `bounds`, with the
    style set; draws it into an image at the scale. The control is destroyed (style
    taken off first) before returning. */
juce::Image drawRow (const LafRow& row, juce::LookAndFeel_V4& style, juce::Rectangle<int> bounds, float scale = 1.0f);

} // namespace GuiTests
