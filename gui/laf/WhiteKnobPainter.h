#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The one drawing behind every white rotary knob style: a tick ring whose ticks light
    from the start angle to the value, one line of text under the knob, a soft shadow, a
    rim disc, a face disc and a small pointer.

    The knob styles differ only in the constants of their Row (insets, where the shadow
    and text go, pointer size) and in where their colours and artwork come from; each
    style gathers those into a Look and asks the painter to draw. Lengths that grow
    with the knob are in design units of a 192.73-pixel knob, times the scale s. */
namespace WhiteKnob
{
constexpr float designSize = 192.73f;
constexpr float designKnobDiameter = 116.0f;
constexpr float designTickInset = 22.0f;

/** A rectangle placed relative to the bounds: (x + dx, y + dy, w + dw, h + dh), the
    offsets times s when `scaled`, sizes kept at 0 or more. */
struct Offset
{
    float dx = 0.0f, dy = 0.0f, dw = 0.0f, dh = 0.0f;
    bool scaled = false;
    juce::Rectangle<float> applyTo (juce::Rectangle<float> bounds, float s) const;
};

/** The constants in which the knob styles differ. Grow values are pixels added on every
    side of the tick area T0 (negative: taken off). */
struct Row
{
    float unlitTickGrowLight = 0.0f, unlitTickGrowDark = 0.0f;
    float litTickGrowLight = 0.0f, litTickGrowDark = 0.0f;
    float textTop = 0.7f; // fraction of the height at which the text area starts
    Offset shadowLight, shadowDark;
    float knobInset = 0.0f; // pixels taken off the 116s knob square
    float faceGrow = 0.0f;  // pixels added to the knob square for the face gradient
    float pointerWidth = 1.76f, pointerHeight = 4.75f, pointerCorner = 1.2f;
};

const Row& smallRow();
const Row& smallWithSmallTextRow(); // also the voice interval knob
const Row& mediumRow();             // also the module plug-ins' medium knob
const Row& largeRow();
const Row& mainRow();

/** Where everything goes for one paint. */
struct Geometry
{
    float scale = 0.0f;
    juce::Rectangle<float> unlitTicks, litTicks; // the tick ring drawings fit these
    juce::Rectangle<float> wedge;                // the lit pie is cut from this ellipse
    juce::Rectangle<float> text, shadow;
    juce::Rectangle<float> knob;         // rim disc
    juce::Rectangle<float> faceGradient; // the face gradient spans this; the pointer turns about its centre
    juce::Rectangle<float> face;         // face disc: faceGradient less 2s
    float pointerRadius = 0.0f;          // half the face gradient's width
};

/** tickInsetDesign is 22 for every style but a small knob whose owner set its tickPadding. */
Geometry layout (const Row& row, juce::Rectangle<float> bounds, bool dark, float tickInsetDesign = designTickInset);

/** The pointer's outline at an angle (0 = up, clockwise), placed on the face. */
juce::Path pointerPath (const Row& row, const Geometry& geometry, float angle);

struct Colours
{
    juce::Colour rimTop, rimBottom, faceTop, faceBottom, pointer, text;
};

/** The colours of the knobs whose look follows the dark flag and the white-knob flag. */
Colours flagColours (bool dark, bool whiteKnob);

/** What a style hands the painter: its prepared artwork and its colours now. */
struct Look
{
    const juce::Drawable* unlitTicks = nullptr;
    const juce::Drawable* litTicks = nullptr;
    const juce::Image* shadow = nullptr;
    const juce::Font* font = nullptr;
    Colours colours;
    juce::ColourGradient* scratchGradient = nullptr; // styles that keep the last gradient drawn
};

/** The look of the small knobs, whose colours follow their darkUI and whiteKnob flags: the
    theme's tick drawings, and the style's own shadow, font and scratch gradient. */
template <typename FlagStyle>
Look flagLook (FlagStyle& style)
{
    Look look;
    look.unlitTicks = style.darkUI ? style.trackTicksDark.get() : style.trackTicks.get();
    look.litTicks = style.darkUI ? style.litTicksDark.get() : style.litTicks.get();
    look.shadow = &style.shadow;
    look.font = &style.font;
    look.colours = flagColours (style.darkUI, style.whiteKnob);
    look.scratchGradient = &style.gradient;
    return look;
}

/** Paints the knob: unlit ticks, lit ticks, text, shadow, rim, face, pointer. */
void paint (juce::Graphics& g, const Row& row, const Geometry& geometry, const Look& look, float startAngle,
            float angle, const juce::String& text);

/** The four colourings of a tick ring drawing: unlit and lit, light and dark theme. */
struct TickRing
{
    std::unique_ptr<juce::Drawable> trackLight, litLight, litDark, trackDark;
};

/** Parses the ring once and recolours the copies. */
TickRing loadTickRing (const char* symbol);

/** The angle of a rotary slider's position. */
inline float angleAt (float proportion, float startAngle, float endAngle)
{
    return startAngle + proportion * (endAngle - startAngle);
}
} // namespace WhiteKnob

} // namespace Gui
