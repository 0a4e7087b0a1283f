/*
 * Computes and paints a rotary knob. A constant row of proportions per style goes into the layout
 * function, which turns it and the bounds into a geometry; the paint function then draws that
 * geometry with the pictures, font and colours of a look. Painting runs from back to front: ticks,
 * lit ticks, caption, shadow, rim, face, pointer. The layout needs no graphics context, so it can
 * be computed on its own.
 */
#include "WhiteKnobPainter.h"

#include "EmbeddedArt.h"
#include "Palette.h"

#include <cmath>

namespace Gui::WhiteKnob
{
namespace
{
// The sign picks the direction: -5 turns a 60 pixel square into 50, and 3 turns it into 66.
juce::Rectangle<float> grow (juce::Rectangle<float> r, float by)
{
    return by >= 0.0f ? r.expanded (by) : r.reduced (-by);
}

// NaN sizes fail the comparisons; infinite ones pass them and are stopped by isFinite.
bool drawable (juce::Rectangle<float> r)
{
    return r.getWidth() > 0.0f && r.getHeight() > 0.0f && r.isFinite();
}
} // namespace

// Shifts the rectangle and changes its size, which stops at zero. With dx 1, dy 7, dw -2 and dh
// -2, a 60 x 60 box at the origin becomes 58 x 58 at (1, 7); when scaled is set, all four are
// first multiplied by s.
juce::Rectangle<float> Offset::applyTo (juce::Rectangle<float> b, float s) const
{
    const float k = scaled ? s : 1.0f;
    return {b.getX() + dx * k, b.getY() + dy * k, juce::jmax (0.0f, b.getWidth() + dw * k),
            juce::jmax (0.0f, b.getHeight() + dh * k)};
}

// The lambda runs once, on the first call, and the reference stays valid afterwards. Fields not
// set here keep the defaults of Row, as in the rows below.
const Row& smallRow()
{
    static const Row row = []
    {
        Row r;
        r.unlitTickGrowLight = r.unlitTickGrowDark = r.litTickGrowLight = r.litTickGrowDark = -5.0f;
        r.textTop = 0.7f;
        r.shadowLight = r.shadowDark = {1.0f, 7.0f, -2.0f, -2.0f};
        r.knobInset = 5.0f;
        return r;
    }();
    return row;
}

const Row& smallWithSmallTextRow()
{
    static const Row row = []
    {
        Row r;
        r.unlitTickGrowLight = r.unlitTickGrowDark = r.litTickGrowLight = r.litTickGrowDark = -3.0f;
        r.textTop = 0.7f;
        r.shadowLight = r.shadowDark = {-3.0f, 3.0f, 6.0f, 6.0f};
        r.knobInset = 3.0f;
        r.faceGrow = -0.3f;
        return r;
    }();
    return row;
}

const Row& mediumRow()
{
    static const Row row = []
    {
        Row r;
        r.unlitTickGrowLight = r.litTickGrowLight = 3.0f;
        r.textTop = 0.73f;
        r.shadowLight = {1.0f, 10.0f, -2.0f, -2.0f};
        // Moving 10 to the right while losing 20 in width keeps the shadow centred across the
        // knob.
        r.shadowDark = {10.0f, 5.0f, -20.0f, -20.0f};
        r.pointerWidth = 2.55f;
        r.pointerHeight = 4.69f;
        r.pointerCorner = 1.5f;
        return r;
    }();
    return row;
}

const Row& largeRow()
{
    static const Row row = []
    {
        Row r;
        // Unlit and lit rings share one area, so a full knob shows no unlit tick edges
        // peeking out from under a lit ring drawn 3 pixels larger.
        r.unlitTickGrowLight = r.litTickGrowLight = 3.0f;
        r.textTop = 0.73f;
        r.shadowLight = {0.0f, 11.0f, 0.0f, 0.0f};
        r.shadowDark = {9.0f, -1.0f, -18.0f, -18.0f};
        r.faceGrow = 0.5f;
        r.pointerWidth = 4.63f;
        r.pointerHeight = 8.49f;
        r.pointerCorner = 2.0f;
        return r;
    }();
    return row;
}

const Row& mainRow()
{
    static const Row row = []
    {
        Row r;
        r.textTop = 0.55f;
        // The fifth value marks this offset as scaled, so at scale 2 the shift of 5 becomes 10.
        r.shadowLight = {5.0f, 13.0f, -10.0f, -10.0f, true};
        r.shadowDark = {12.0f, -1.0f, -24.0f, -24.0f};
        r.faceGrow = 0.5f;
        r.pointerWidth = 4.52f;
        r.pointerHeight = 8.29f;
        r.pointerCorner = 2.0f;
        return r;
    }();
    return row;
}

Geometry layout (const Row& row, juce::Rectangle<float> bounds, bool dark, float tickInsetDesign)
{
    Geometry geo;
    const auto x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();
    // The tighter side sets the scale, so the knob stays round in a wide or tall area: bounds of
    // two by three times designSize give 2. Negative sizes count as zero.
    const float s = juce::jmax (0.0f, juce::jmin (w / designSize, h / designSize));
    geo.scale = s;

    // The ring drawings are open at the bottom, so their area sits 10s above the knob's
    // to put the ring's centre on the knob's centre.
    const auto t0 = juce::Rectangle<float> (x, y - 30.0f * s, w, h).reduced (tickInsetDesign * s);
    geo.unlitTicks = grow (t0, dark ? row.unlitTickGrowDark : row.unlitTickGrowLight);
    geo.litTicks = grow (t0, dark ? row.litTickGrowDark : row.litTickGrowLight);

    // The wedge has the size of the bounds but sits 20s higher, and the knob is centred on it
    // below, so moving the wedge moves the knob too.
    geo.wedge = {x, y - 20.0f * s, w, h};
    // textTop is a fraction of the height and the bottom edge stays put: 0.7 of a height of 100
    // starts the caption at 70 and leaves it 30.
    geo.text = bounds.withTop (y + (float) (row.textTop * (double) h));
    geo.shadow = (dark ? row.shadowDark : row.shadowLight).applyTo (bounds, s);

    const float d = designKnobDiameter * s;
    // The diameter scales but the inset does not: a knobInset of 5 takes 10 pixels off the
    // diameter at any scale.
    geo.knob = geo.wedge.withSizeKeepingCentre (d, d).reduced (row.knobInset);
    geo.faceGradient = grow (geo.knob, row.faceGrow);
    // The disc is 2s smaller on each side than the area its gradient spans, so the ends of the
    // ramp fall outside it.
    geo.face = geo.faceGradient.reduced (2.0f * s);
    geo.pointerRadius = geo.faceGradient.getWidth() * 0.5f;
    return geo;
}

// The pointer is built upright around the origin, then turned, then moved to the face's centre;
// moving first would swing it around the origin instead. With a radius of 50 its top left corner
// starts at (-2, -42.5).
juce::Path pointerPath (const Row& row, const Geometry& geo, float angle)
{
    const float r = geo.pointerRadius;
    juce::Path p;
    // The left edge follows the radius while the width stays fixed, so the pointer sits
    // a touch off the axis at large sizes; that is how the artwork was drawn.
    p.addRoundedRectangle (-0.08f * r / 2.0f, -0.85f * r, row.pointerWidth, row.pointerHeight, row.pointerCorner);
    const auto centre = geo.faceGradient.getCentre();
    p.applyTransform (juce::AffineTransform::rotation (angle).translated (centre.x, centre.y));
    return p;
}

// The light disc needs both a white knob and the light theme. Other knobs have the same disc on
// both themes and change only their pointer and text.
Colours flagColours (bool dark, bool whiteKnob)
{
    const bool white = whiteKnob && ! dark;
    Colours c;
    c.rimTop = juce::Colour (white ? 0xffffffffu : 0xffbfc8d4u);
    c.rimBottom = juce::Colour (white ? 0xff949eacu : 0xff1f2229u);
    c.faceTop = juce::Colour (white ? 0xffe5ebf4u : 0xff555d6au);
    c.faceBottom = juce::Colour (white ? 0xffced6e0u : 0xff1f2229u);
    c.pointer = dark ? Palette::darkThemeText() : juce::Colour (whiteKnob ? 0xff555d6au : 0xffced6e0u);
    c.text = Palette::text (dark);
    return c;
}

void paint (juce::Graphics& g, const Row& row, const Geometry& geo, const Look& look, float startAngle, float angle,
            const juce::String& text)
{
    EmbeddedArt::draw (look.unlitTicks, g, geo.unlitTicks);

    // Clipping to the wedge lights the ticks up to the value without building any
    // per-tick geometry; an empty or unreadable wedge lights nothing.
    if (look.litTicks != nullptr && std::isfinite (angle) && angle != startAngle && drawable (geo.wedge))
    {
        juce::Path wedge;
        wedge.addPieSegment (geo.wedge, startAngle, angle, 0.0f);
        // Restores the clip at the end of this block; without it the caption, shadow and knob
        // would be cut to the wedge as well.
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (wedge);
        EmbeddedArt::draw (look.litTicks, g, geo.litTicks);
    }

    if (text.isNotEmpty() && drawable (geo.text))
    {
        g.setColour (look.colours.text);
        if (look.font != nullptr)
            g.setFont (*look.font);
        g.drawText (text, geo.text, juce::Justification::centred, true);
    }

    // Drawn before the discs, which cover its middle, and after the caption, so where the two
    // overlap the shadow lies over the text.
    if (look.shadow != nullptr)
        EmbeddedArt::draw (*look.shadow, g, geo.shadow);

    // A gradient between two coinciding points has no direction; a knob that small
    // shows nothing anyway.
    if (! drawable (geo.knob) || ! drawable (geo.faceGradient))
        return;

    const auto cx = geo.knob.getCentreX();
    juce::ColourGradient rim (look.colours.rimTop, cx, geo.knob.getY(), look.colours.rimBottom, cx,
                              geo.knob.getBottom(), false);
    g.setGradientFill (rim);
    g.fillEllipse (geo.knob);

    const auto fx = geo.faceGradient.getCentreX();
    juce::ColourGradient face (look.colours.faceTop, fx, geo.faceGradient.getY(), look.colours.faceBottom, fx,
                               geo.faceGradient.getBottom(), false);
    g.setGradientFill (face);
    g.fillEllipse (geo.face);
    // Optional: a caller that supplies a gradient here gets a copy of the face's.
    if (look.scratchGradient != nullptr)
        *look.scratchGradient = face;

    // Without a finite angle the knob is shown with no pointer, since the rotation would put NaN
    // into the path.
    if (std::isfinite (angle))
    {
        g.setColour (look.colours.pointer);
        g.fillPath (pointerPath (row, geo, angle));
    }
}

TickRing loadTickRing (const char* symbol)
{
    TickRing ring;
    ring.trackLight = EmbeddedArt::loadDrawable (symbol);
    if (ring.trackLight == nullptr)
        return ring;
    // Each copy can be recoloured without touching the others. trackLight and litDark keep the
    // colours they were loaded with; the other two have the stored grey replaced.
    ring.litLight = ring.trackLight->createCopy();
    ring.litDark = ring.trackLight->createCopy();
    ring.trackDark = ring.trackLight->createCopy();
    const juce::Colour stored (Palette::lightPaleGreyArgb);
    EmbeddedArt::replaceColour (ring.litLight.get(), stored, Palette::lightThemeText());
    EmbeddedArt::replaceColour (ring.trackDark.get(), stored, juce::Colour (0xff5b6067));
    return ring;
}

} // namespace Gui::WhiteKnob
