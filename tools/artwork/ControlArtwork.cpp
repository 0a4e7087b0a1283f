// Knobs, sliders, switches and icon buttons. Every recoloured part is one solid
// colour exactly as the look-and-feels replace it; shading uses gradients, which
// a recolouring leaves alone.
#include "Raster.h"

namespace Artwork
{
namespace
{
using C = juce::Colour;
// The leading 0xff is full opacity. Other drawings below spell the same value out as a literal, so
// editing this constant changes only the tick rings.
const C tickColour{0xffbfc8d4};
// Kept opaque. The translucency comes from each user: an opacity passed through blob and
// roundedBlob, or withAlpha in layeredShadow.
const C shadowBlue{0xff363c48};

/** Radial dashes on a 270 degree arc, 0 degrees up, clockwise, as one path. */
juce::Path tickRing (float cx, float cy, float radius, int count, float length, float thickness)
{
    // The dashes are gathered into one path so that ringSvg can paint them with a single fill, and
    // one colour replacement then reaches the whole ring.
    juce::Path ring;
    for (int i = 0; i < count; ++i)
    {
        // Both ends of the arc get a dash, so the step is 270 / (count - 1): 19 dashes stand 15
        // degrees apart, from -135 to +135. count must be at least 2, because a single dash would
        // divide zero by zero.
        const auto angle = juce::degreesToRadians (-135.0f + 270.0f * (float) i / (float) (count - 1));
        juce::Path dash;
        // The dash is built upright at 12 o'clock with its outer end on the radius, and length
        // runs inwards from there. Half the thickness as corner radius gives it round ends. Only
        // afterwards is it turned about the ring's centre into its place.
        dash.addRoundedRectangle (cx - thickness * 0.5f, cy - radius, thickness, length, thickness * 0.5f);
        dash.applyTransform (juce::AffineTransform::rotation (angle, cx, cy));
        ring.addPath (dash);
    }
    return ring;
}

// The canvas can be lower than it is wide because the bottom quarter of the circle has no dashes.
// With cy 20.7 and radius 19 the lowest dashes end near y = 20.7 + 19 * 0.707 = 34.1, which fits a
// height of 36.
Svg ringSvg (float w, float h, float cx, float cy, float radius, int count, float length, float thickness)
{
    Svg svg (w, h);
    svg.path (tickRing (cx, cy, radius, count, length, thickness), Svg::fill (tickColour));
    return svg;
}

/** A blurred ellipse: the soft drop shadows under knobs and grips. */
Svg blob (float w, float h, float cx, float cy, float rx, float ry, C colour, float opacity)
{
    // The ellipse leaves here with a hard edge, as nothing in this function softens it. The centre
    // and radii have to leave empty canvas around the shape, or a blur applied later is cut off at
    // the border.
    Svg svg (w, h);
    svg.ellipse (cx, cy, rx, ry, Svg::fill (colour, opacity));
    return svg;
}

// The rounded-rectangle counterpart of blob, for shadows under pill grips and switch thumbs. It is
// just as hard-edged when returned, and the same need for an empty margin applies.
Svg roundedBlob (float w, float h, juce::Rectangle<float> r, float radius, C colour, float opacity)
{
    Svg svg (w, h);
    svg.rect (r.getX(), r.getY(), r.getWidth(), r.getHeight(), radius, Svg::fill (colour, opacity));
    return svg;
}

/** A pill-shaped grip with a bar across it. */
void grip (Svg& svg, juce::Rectangle<float> pill, float pillRadius, C top, C bottom, juce::Rectangle<float> bar,
           float barRadius, C barColour)
{
    // The gradient runs from the pill's own top to its bottom in drawing coordinates, so it fits
    // wherever the pill is placed. The bar is drawn second to lie on top, and its solid fill keeps
    // it recolourable while the gradient body is left alone.
    const auto g = svg.linearGradient (0, pill.getY(), 0, pill.getBottom(), {{0.0f, top}, {1.0f, bottom}});
    svg.rect (pill.getX(), pill.getY(), pill.getWidth(), pill.getHeight(), pillRadius, Svg::fill (g));
    svg.rect (bar.getX(), bar.getY(), bar.getWidth(), bar.getHeight(), barRadius, Svg::fill (barColour));
}

/** Layers of translucent rounded rectangles under a grip: a drop shadow SVG can carry without filters. */
void layeredShadow (Svg& svg, juce::Rectangle<float> r, float radius, int layers, float spread, float opacity)
{
    // Runs from the largest layer to the smallest, so the overlaps build up towards the middle.
    // Four layers at opacity 0.05 add up to about 1 - 0.95^4 = 0.19 there. With zero layers
    // nothing is drawn. Call this before grip, since later shapes cover earlier ones.
    for (int i = layers; i >= 1; --i)
    {
        const auto grow = spread * (float) i / (float) layers;
        // Moving down by 0.6 of the growth before expanding makes the shadow reach 1.6 * grow
        // below the grip but only 0.4 * grow above it. For a grip from y 7 to 21 and grow 6, the
        // layer spans 4.6 to 30.6.
        const auto g = r.translated (0.0f, grow * 0.6f).expanded (grow);
        // The corner radius grows with the rectangle, which keeps the layers' outlines parallel to
        // the grip. The lower gradient stop uses opacity * 1.4, so opacity must stay at or below
        // about 0.71 to remain a valid alpha.
        svg.rect (g.getX(), g.getY(), g.getWidth(), g.getHeight(), radius + grow,
                  Svg::fill (svg.linearGradient (
                      0, g.getY(), 0, g.getBottom(),
                      {{0.0f, shadowBlue.withAlpha (opacity)}, {1.0f, shadowBlue.withAlpha (opacity * 1.4f)}})));
    }
}

// Gives only the open arc, without a head; arcHead supplies that. Angles count clockwise from 12
// o'clock, the same convention arcHead uses, so one angle can be given to both.
juce::Path circularArrow (float cx, float cy, float r, float fromDeg, float toDeg)
{
    juce::Path p;
    p.addCentredArc (cx, cy, r, r, 0.0f, juce::degreesToRadians (fromDeg), juce::degreesToRadians (toDeg), true);
    return p;
}

/** Arrow head at the start of an arc drawn from fromDeg, pointing against the arc's direction. */
juce::Path arcHead (float cx, float cy, float r, float atDeg, float size)
{
    // With 0 degrees at the top and y growing downwards, the point on the circle is (sin, -cos)
    // from the centre. At -60 degrees, centre (11.73, 9.77) and radius 4.2, the tip lies at about
    // (8.09, 7.67).
    const auto a = juce::degreesToRadians (atDeg);
    const juce::Point<float> tip (cx + r * std::sin (a), cy - r * std::cos (a));
    const juce::Point<float> tangent (std::cos (a), std::sin (a)); // clockwise direction
    // Points away from the centre: at 0 degrees it is (0, -1), straight up.
    const juce::Point<float> normal (std::sin (a), -std::cos (a));
    juce::Path p;
    // One barb goes outwards and the other forwards along the arc, each with a 0.2 offset. The
    // offsets cancel in the dot product, so the barbs meet at exactly 90 degrees and have equal
    // length, about 1.02 * size.
    p.startNewSubPath (tip + tangent * size * 0.2f + normal * size);
    p.lineTo (tip);
    p.lineTo (tip + tangent * size * 1.0f - normal * size * 0.2f);
    return p;
}

void powerGlyph (Svg& svg, C colour)
{
    // The arc from 35 to 325 degrees leaves a 70 degree opening at the top, about 4.7 units to
    // each side of cx. The vertical line passes through it and stops at y = 13.22, just above the
    // centre. Arc and line share cx, colour and width, so move them together.
    const float cx = 12.96f, cy = 14.3f, r = 8.2f;
    juce::Path arc;
    arc.addCentredArc (cx, cy, r, r, 0.0f, juce::degreesToRadians (35.0f), juce::degreesToRadians (325.0f), true);
    svg.path (arc, Svg::stroke (colour, 2.3892f));
    svg.line (12.96f, 4.73f, 12.96f, 13.22f, Svg::stroke (colour, 2.3892f));
}

Svg person (float w, float h, const juce::String& digit)
{
    const C ink{0xff555d6a};
    Svg svg (w, h);
    svg.circle (5.0f, 5.0f, 2.0f, Svg::stroke (ink, 1.5f));
    juce::Path shoulders;
    // The curve does not reach its control points. With ends at y = 14 and controls at y = 10 it
    // peaks at y = 11, which leaves a clear gap below the head circle.
    shoulders.startNewSubPath (1.0f, 14.0f);
    shoulders.cubicTo (1.0f, 10.0f, 9.0f, 10.0f, 9.0f, 14.0f);
    svg.path (shoulders, Svg::stroke (ink, 1.5f));
    // The digit is added as a filled outline and not as text, so showing the icon does not depend
    // on an installed font.
    svg.path (textPath (digit, "InterBold.otf", 12.0f, 10.6f, 19.5f), Svg::fill (ink));
    return svg;
}

Svg squareButton (C frame)
{
    Svg svg (27, 27);
    // The half-unit inset centres the 1 unit stroke so that it covers exactly 0 to 1 and 26 to 27.
    // The frame therefore stays sharp at its natural size and is not clipped by the canvas.
    svg.rect (0.5f, 0.5f, 26.0f, 26.0f, 4.5f, Svg::stroke (frame, 1.0f));
    return svg;
}
} // namespace

// Each entry pairs a resource name with a function that draws it. Where a width and height are
// passed to addPng or addShadowPng, they repeat the canvas size used inside the function, so
// change both together.
void addControlArtwork (Catalogue& c)
{
    // Tick rings: dash length and width grow with the ring.
    c.addSvg ("smallSlider_Dotted_lines_svg", [] { return ringSvg (41, 36, 20.1f, 20.7f, 19.0f, 19, 3.2f, 1.3f); });
    // Larger rings also get denser dashes: the steps are 15 degrees for 19 dashes, 10 for 28,
    // about 6.4 for 43 and 4.5 for 61.
    c.addSvg ("mediumSlider_Lines_svg", [] { return ringSvg (64, 56, 32.0f, 32.3f, 30.4f, 28, 4.4f, 1.5f); });
    c.addSvg ("largeKnobDottedLine_svg", [] { return ringSvg (104, 89, 52.0f, 52.0f, 50.0f, 43, 6.0f, 1.9f); });
    c.addSvg ("knob_dotted_lines_svg", [] { return ringSvg (142, 122, 71.0f, 71.0f, 69.0f, 61, 7.5f, 2.1f); });

    // Knob shadows: the knob's disc, dropped a little and blurred.
    c.addShadowPng ("smallSlider_Shadow_png", 70, 77, 6.0f,
                    [] { return blob (70, 77, 35, 42, 22, 25, shadowBlue, 0.62f); });
    // The dark variants use a near-black colour at a higher opacity than their light counterparts.
    c.addShadowPng ("smallSlider_Shadow_DARK_png", 70, 76, 6.0f,
                    [] { return blob (70, 76, 35, 41, 22, 24, C (0xff050607), 0.8f); });
    c.addShadowPng ("medium_slider_shadows_png", 88, 94, 7.0f,
                    [] { return blob (88, 94, 44, 50, 27, 30, shadowBlue, 0.75f); });
    c.addShadowPng ("largeKnobShadow_png", 136, 158, 10.0f,
                    [] { return blob (136, 158, 68, 84, 42, 50, shadowBlue, 0.7f); });
    c.addShadowPng ("mainSlider_shadow_png", 170, 193, 12.0f,
                    [] { return blob (170, 193, 85, 102, 53, 62, shadowBlue, 0.7f); });

    // Composed by hand because only part of the picture may be blurred: a soft halo is rendered
    // first, then a sharp disc is laid over it.
    c.add ("ReleaseSliderShadow_Dark_png",
           []
           {
               Svg halo (426, 528);
               // The pale ellipse starts at y = 70 and the darker one, drawn over it, at y = 112.
               // Only a crescent of light is left above the knob, while the dark one reaches down
               // to y = 472 as the shadow.
               halo.ellipse (213, 238, 168, 168, Svg::fill (C (0xff5d646f), 0.55f));
               halo.ellipse (213, 292, 172, 180, Svg::fill (C (0xff000000), 0.85f));
               auto image = render (halo.toString(), 426, 528);
               // The blur has to come before the disc is drawn, or the disc's edge would be
               // softened too.
               gaussianBlur (image, 22.0f);

               Svg disc (426, 528);
               disc.circle (213, 262, 150, Svg::fill (C (0xff15181c)));
               auto top = render (disc.toString(), 426, 528);
               juce::Graphics g (image);
               g.drawImageAt (top, 0, 0);
               // The text holds both drawings' sources one after the other, while the image is the
               // finished composite.
               return Output{halo.toString() + disc.toString(), image};
           });

    // Value readouts.
    c.addSvg ("upDownArrows_timeSection_svg",
              []
              {
                  Svg svg (15, 15);
                  const C ink{0xff555d6a};
                  // The two chevrons mirror each other about y = 7.455, so 5.12 pairs with 9.79
                  // and 2.79 with 12.12.
                  svg.polyline ({{5.07f, 5.12f}, {7.40f, 2.79f}, {9.73f, 5.12f}}, Svg::stroke (ink, 1.5f));
                  svg.polyline ({{5.07f, 9.79f}, {7.40f, 12.12f}, {9.73f, 9.79f}}, Svg::stroke (ink, 1.5f));
                  return svg;
              });
    c.addShadowPng ("rangeSlider_bg_png", 68, 39, 4.5f,
                    []
                    {
                        Svg svg (68, 39);
                        // The gradient's end is the rectangle's bottom edge, 9.29 + 20 = 29.29.
                        // Moving or resizing the rectangle means changing these figures too.
                        svg.rect (9.66f, 9.29f, 49, 20, 0,
                                  Svg::fill (svg.linearGradient (0, 9.29f, 0, 29.29f,
                                                                 {{0.0f, C (0xffbfc8d4)}, {1.0f, C (0xffe5ebf4)}})));
                        return svg;
                    });
    c.addShadowPng (
        "rangeSlider_bg_DARK_png", 67, 38, 2.5f,
        []
        {
            Svg svg (67, 38);
            // The margin is 5 on all four sides, about half that of the light version, and goes
            // with a smaller softening value of 2.5 against 4.5.
            svg.rect (5, 5, 57, 28, 4,
                      Svg::fill (svg.linearGradient (
                          0, 5, 0, 33, {{0.0f, C (0xff24292e)}, {0.5f, C (0xff32373d)}, {1.0f, C (0xff3d424a)}})));
            return svg;
        });

    // Fader grips.
    auto meterThumb = [] (C top, C aboveBar, C belowBar, C bottom, C bar)
    {
        Svg svg (168, 56);
        // Gradient stops are fractions of the height, hence the division by 56. The two inner
        // stops sit at y = 15 and y = 40, close to the edges of the bar (16 to 40), so the colour
        // change between them is mostly hidden behind it.
        const auto g = svg.linearGradient (
            0, 0, 0, 56, {{0.0f, top}, {15.0f / 56.0f, aboveBar}, {40.0f / 56.0f, belowBar}, {1.0f, bottom}});
        svg.rect (0, 0, 168, 56, 24, Svg::fill (g));
        svg.rect (20, 16, 132, 24, 0, Svg::fill (bar));
        return svg;
    };
    // Captured by copy, so the stored function does not refer to the local meterThumb after
    // addControlArtwork has returned. The other [=] captures below matter for the same reason.
    c.addPng ("MainMeterSliderThumb_Light_png", 168, 56,
              [=]
              { return meterThumb (C (0xffffffff), C (0xffdfe6ef), C (0xffd4dbe5), C (0xffbfc8d4), C (0xff555d6a)); });
    c.addPng ("MainMeterSliderThumb_Dark_png", 168, 56,
              [=]
              { return meterThumb (C (0xff8b8b8b), C (0xff505764), C (0xff434a55), C (0xff2f3338), C (0xff35393d)); });
    c.addShadowPng ("mainSliderKnobShadow_png", 68, 47, 5.0f,
                    [] { return blob (68, 47, 33.5f, 19, 21, 11, C (0xff39414e), 0.95f); });
    c.addShadowPng ("mainSliderKnobShadow_DARK_png", 84, 56, 6.0f,
                    [] { return blob (84, 56, 39.5f, 22, 26, 13, C (0xff080808), 0.95f); });

    c.addSvg ("sliderTHumb_svg",
              []
              {
                  Svg svg (116, 190);
                  // The grip fills only y 7 to 21 of a canvas 190 high, and its widest shadow
                  // layer ends at 30.6. The rest stays empty, but it is part of the drawing's size
                  // and so affects how the grip is scaled and placed.
                  layeredShadow (svg, {37, 7, 42, 14}, 7, 4, 6, 0.05f);
                  grip (svg, {37, 7, 42, 14}, 7, C (0xffe5ebf4), C (0xffccd5e0), {42, 11, 33, 6}, 3, C (0xff4c596a));
                  return svg;
              });
    c.addSvg ("thumbPNGDARK_horizontal_slider_svg",
              []
              {
                  Svg svg (34, 12);
                  // No shadow is drawn, so the pill can fill almost the whole canvas, from 0.27 to
                  // 33.72 of 34 units.
                  grip (svg, {0.27f, 0.02f, 33.45f, 11.95f}, 5.57f, C (0xff58606e), C (0xff3c424c),
                        {3.98f, 3.19f, 25.83f, 5.63f}, 2.39f, C (0xff35393d));
                  return svg;
              });
    c.addSvg ("eqKnobVertical_svg",
              []
              {
                  Svg svg (49, 46);
                  layeredShadow (svg, {17.60f, 7.26f, 14.30f, 11.15f}, 5.57f, 4, 5, 0.05f);
                  grip (svg, {17.60f, 7.26f, 14.30f, 11.15f}, 5.57f, C (0xffe5ebf4), C (0xffced6e0),
                        {21.59f, 10.44f, 6.83f, 4.63f}, 2.31f, C (0xff555d6a));
                  return svg;
              });
    // One drawing serves both the SVG and the PNG entry, which keeps them identical. It has no
    // shadow layers of its own, unlike the light knob.
    auto darkVerticalKnob = []
    {
        Svg svg (43, 34);
        const juce::Rectangle<float> pill (14.35f, 6.0f, 14.30f, 11.15f);
        // The bar is placed from the pill's centre (21.5, 11.575), so it stays centred if the pill
        // moves.
        grip (svg, pill, 5.57f, C (0xff58606e), C (0xff3c424c), pill.withSizeKeepingCentre (6.83f, 4.63f), 2.31f,
              C (0xff35393d));
        return svg;
    };
    c.addSvg ("eqKnobVertical_Dark_svg", darkVerticalKnob);
    c.addPng ("eqKnobVertical_Dark_png", 43, 34, darkVerticalKnob);
    // The shape is 1 unit wider than the light pill on each side and sits lower, ending at y =
    // 22.7 where the pill ends at 18.41, so it shows mainly below the grip.
    c.addShadowPng ("eqKnobVertical_shadow_png", 49, 46, 3.5f,
                    [] {
                        return roundedBlob (49, 46, {16.6f, 9.5f, 16.3f, 13.2f}, 6, shadowBlue, 0.7f);
                    });
    c.addShadowPng ("eqKnobVertical_shadow_DARK_png", 48, 45, 3.5f,
                    [] {
                        return roundedBlob (48, 45, {16.1f, 9.3f, 16.3f, 13.2f}, 6, C (0xff050607), 0.85f);
                    });

    // Toggles and switches.
    c.addSvg ("harmonyBypass1Icon_svg", [] { return person (18, 21, "1"); });
    c.addSvg ("harmonyBypass2Icon_svg", [] { return person (19, 21, "2"); });
    c.addSvg ("simpleAdv_bg_svg",
              []
              {
                  Svg svg (41, 21);
                  svg.rect (0.73f, 0.77f, 40, 20, 8, Svg::fill (C (0xffbfc8d4)));
                  return svg;
              });
    c.addSvg ("simpleAdv_bg_DARK_svg",
              []
              {
                  Svg svg (40, 20);
                  svg.rect (0, 0, 40, 20, 8, Svg::fill (C (0xff14161a)));
                  return svg;
              });
    // Same size and corner radius as simpleAdv_bg_DARK_svg, so the two can take each other's place
    // without a shift.
    c.addSvg ("advButtonGB_DARK_svg",
              []
              {
                  Svg svg (40, 20);
                  svg.rect (0, 0, 40, 20, 8, Svg::fill (C (0xff949eac)));
                  return svg;
              });
    // w and h set only the canvas. The thumb itself stays 19 by 18 at offset 0.5 whatever is
    // passed in.
    auto switchThumb = [] (float w, float h, C top, C bottom, C highlight)
    {
        Svg svg (w, h);
        svg.rect (0.5f, 0.5f, 19, 18, 7,
                  Svg::fill (svg.linearGradient (0, 0.5f, 0, 18.5f, {{0.0f, top}, {1.0f, bottom}})));
        // Inner light along the upper edge.
        svg.rect (
            1.5f, 1.3f, 17, 16, 6.2f,
            Svg::stroke (svg.linearGradient (0, 1, 0, 17,
                                             {{0.0f, highlight.withAlpha (0.7f)}, {0.5f, highlight.withAlpha (0.0f)}}),
                         1.0f));
        return svg;
    };
    c.addSvg ("simpleAdv_thumb_svg",
              [=] { return switchThumb (20, 19, C (0xffe5ebf4), C (0xffced6e0), C (0xffffffff)); });
    c.addSvg ("simpleAdv_thumb_DARK_svg",
              [=]
              {
                  auto svg = switchThumb (19, 18, C (0xff555d6a), C (0xff1f2229), C (0xff8d96a3));
                  return svg;
              });
    // The margins are 9.5 at both sides, 10 above and 8 below, which puts the shadow 1 unit below
    // the middle.
    c.addShadowPng ("simpleAdvancedButton_shadow_png", 38, 36, 3.5f,
                    [] {
                        return roundedBlob (38, 36, {9.5f, 10.0f, 19, 18}, 7, shadowBlue, 0.6f);
                    });
    c.addShadowPng ("simpleAdvancedButton_shadow_DARK_png", 37, 35, 3.5f,
                    [] {
                        return roundedBlob (37, 35, {9.0f, 9.5f, 19, 18}, 7, C (0xff050607), 0.85f);
                    });

    c.addSvg ("masterBypassOn_svg",
              []
              {
                  Svg svg (26, 26);
                  powerGlyph (svg, C (0xff555d6a));
                  return svg;
              });
    // Differs from the On glyph only in colour, so switching state moves nothing.
    c.addSvg ("masterBypassButton_OFF_svg",
              []
              {
                  Svg svg (26, 26);
                  powerGlyph (svg, C (0xffbfc8d4));
                  return svg;
              });
    c.addShadowPng ("bypass_shadow_png", 69, 69, 5.0f,
                    [] { return blob (69, 69, 34.5f, 37, 25, 25, shadowBlue, 0.55f); });
    // Built like ReleaseSliderShadow_Dark_png: the halo is blurred alone and the crisp plate is
    // drawn over it. The dark circle reaches down to y = 189, which leaves 17 pixels for the blur
    // to fade out.
    c.add ("bypass_button_DARK_bg_png",
           []
           {
               Svg halo (206, 206);
               halo.circle (103, 111, 78, Svg::fill (C (0xff000000), 0.8f));
               halo.circle (103, 93, 74, Svg::fill (C (0xff6a717c), 0.35f));
               auto image = render (halo.toString(), 206, 206);
               gaussianBlur (image, 12.0f);

               Svg plate (206, 206);
               // The plate spans y = 103 - 72 = 31 to 175, the same range as both of its
               // gradients.
               plate.circle (
                   103, 103, 72,
                   Svg::fill (plate.linearGradient (0, 31, 0, 175, {{0.0f, C (0xff3a3f47)}, {1.0f, C (0xff16181c)}})));
               // Radius 71.3 plus half of the 1.4 stroke is 72, so the rim's outer edge is flush
               // with the plate.
               plate.circle (
                   103, 103, 71.3f,
                   Svg::stroke (plate.linearGradient (0, 31, 0, 175, {{0.0f, C (0xff6b727d)}, {1.0f, C (0xff0e1013)}}),
                                1.4f));
               auto top = render (plate.toString(), 206, 206);
               juce::Graphics g (image);
               g.drawImageAt (top, 0, 0);
               return Output{halo.toString() + plate.toString(), image};
           });

    auto linkIcon = [] (C line, C glowTop, C glowBottom)
    {
        Svg svg (26, 26);
        // The soft square behind: a gradient, so the toggle's recolouring leaves it alone.
        svg.rect (3.5f, 3.8f, 19, 19, 6,
                  Svg::fill (svg.linearGradient (0, 3.8f, 0, 22.8f, {{0.0f, glowTop}, {1.0f, glowBottom}}), 0.85f));
        // Frame, links and bar are all stroked in the one line colour, so the icon recolours as a
        // unit.
        svg.rect (5.235f, 5.235f, 15.53f, 15.53f, 4.58f, Svg::stroke (line, 1.1946f));
        // Chain link: two rounded links on a diagonal joined by a short bar.
        const auto diag = juce::AffineTransform::rotation (juce::degreesToRadians (-45.0f), 13.0f, 13.0f);
        juce::Path a, b;
        // The links are laid out level and symmetric about x = 13, overlapping by 0.4 in the
        // middle, and only then turned about the canvas centre. The negative angle lifts the right
        // end. A corner radius of 1.8, half the height, gives full round ends.
        a.addRoundedRectangle (7.6f, 11.2f, 5.6f, 3.6f, 1.8f);
        b.addRoundedRectangle (12.8f, 11.2f, 5.6f, 3.6f, 1.8f);
        a.applyTransform (diag);
        b.applyTransform (diag);
        svg.path (a, Svg::stroke (line, 1.1946f));
        svg.path (b, Svg::stroke (line, 1.1946f));
        juce::Path bar;
        bar.startNewSubPath (11.2f, 13.0f);
        bar.lineTo (14.8f, 13.0f);
        bar.applyTransform (diag);
        svg.path (bar, Svg::stroke (line, 1.1946f));
        return svg;
    };
    c.addSvg ("distMakeupButton_svg", [=] { return linkIcon (C (0xff4c596a), C (0xffbbc5d4), C (0xffe5ebf4)); });
    c.addSvg ("distMakeupButton_DARK_svg", [=] { return linkIcon (C (0xff929aa5), C (0xff1d2126), C (0xff454a52)); });

    c.addSvg ("showTooltips_svg",
              []
              {
                  const C ink{0xff8f9bac};
                  Svg svg (20, 20);
                  svg.circle (10, 10, 8.6f, Svg::stroke (ink, 1.1946f));
                  // The stroke is wider than the circle's radius, so it closes the hole and gives
                  // a solid dot about 1.05 in radius without needing a fill.
                  svg.circle (10, 6.1f, 0.45f, Svg::stroke (ink, 1.1946f));
                  svg.polyline ({{8.9f, 9.0f}, {10.0f, 9.0f}, {10.0f, 14.2f}}, Svg::stroke (ink, 1.1946f));
                  svg.line (8.6f, 14.2f, 11.4f, 14.2f, Svg::stroke (ink, 1.1946f));
                  return svg;
              });

    // Icon buttons.
    auto resetArrow = [] (Svg& svg, float cx, float cy, float r, C colour, float width)
    {
        // The arc sweeps 295 degrees clockwise and leaves a 65 degree gap before the head. Both
        // calls must use the same start angle of -60, or the head comes off the line. Its size
        // follows the radius: 2.31 for r = 4.2 and 3.85 for r = 7.
        svg.path (circularArrow (cx, cy, r, -60.0f, 235.0f), Svg::stroke (colour, width));
        svg.path (arcHead (cx, cy, r, -60.0f, r * 0.55f), Svg::stroke (colour, width));
    };
    c.addSvg ("resetIcon_svg",
              [=]
              {
                  Svg svg (23, 19);
                  svg.rect (1.23f, 1.27f, 21, 17, 4.5f, Svg::stroke (C (0xffbbc5d4), 1.0f));
                  // The arrow's centre is the frame's centre: 1.23 + 10.5 = 11.73 and 1.27 + 8.5 =
                  // 9.77. The dark icon follows the same rule with its frame at 0.5, giving (11,
                  // 9).
                  resetArrow (svg, 11.73f, 9.77f, 4.2f, C (0xff4c596a), 1.5f);
                  return svg;
              });
    c.addSvg ("resetIcon_DARK_svg",
              [=]
              {
                  Svg svg (22, 18);
                  svg.rect (0.5f, 0.5f, 21, 17, 4.5f, Svg::stroke (C (0xff929aa5), 1.0f));
                  resetArrow (svg, 11.0f, 9.0f, 4.2f, C (0xff929aa5), 1.5f);
                  return svg;
              });
    c.addSvg ("resetAllButton_svg",
              [=]
              {
                  Svg svg (114, 27);
                  resetArrow (svg, 14.0f, 13.5f, 7.0f, C (0xff4c596a), 2.0f);
                  // Label and arrow use the same colour, so a replacement by colour catches both.
                  svg.path (textPath ("RESET ALL", "InterBold.otf", 13.0f, 30.0f, 18.2f, 0.06f),
                            Svg::fill (C (0xff4c596a)));
                  return svg;
              });
    c.addSvg ("undoButton_svg",
              []
              {
                  auto svg = squareButton (C (0xff4c596a));
                  // The arrow has a colour of its own, apart from the frame, so either can be
                  // replaced without touching the other.
                  const C a{0xffbbc5d4};
                  juce::Path shaft;
                  shaft.startNewSubPath (8.5f, 11.0f);
                  shaft.lineTo (15.5f, 11.0f);
                  shaft.cubicTo (21.0f, 11.0f, 21.0f, 19.5f, 15.5f, 19.5f);
                  shaft.lineTo (11.0f, 19.5f);
                  svg.path (shaft, Svg::stroke (a, 1.5f));
                  svg.polyline ({{11.5f, 7.8f}, {8.3f, 11.0f}, {11.5f, 14.2f}}, Svg::stroke (a, 1.5f));
                  return svg;
              });
    c.addSvg ("redoButton_svg",
              []
              {
                  auto svg = squareButton (C (0xff4c596a));
                  // Equal to the frame's colour, so replacing that value changes frame and arrow
                  // together, unlike in the undo button.
                  const C a{0xff4c596a};
                  juce::Path shaft;
                  // The undo arrow mirrored across the 27 unit canvas: each x becomes 27 - x, so
                  // 8.5 turns into 18.5 and the tip at 8.3 into 18.7. Change both shapes together
                  // to keep them a pair.
                  shaft.startNewSubPath (18.5f, 11.0f);
                  shaft.lineTo (11.5f, 11.0f);
                  shaft.cubicTo (6.0f, 11.0f, 6.0f, 19.5f, 11.5f, 19.5f);
                  shaft.lineTo (16.0f, 19.5f);
                  svg.path (shaft, Svg::stroke (a, 1.5f));
                  svg.polyline ({{15.5f, 7.8f}, {18.7f, 11.0f}, {15.5f, 14.2f}}, Svg::stroke (a, 1.5f));
                  return svg;
              });
    c.addSvg ("saveButton_svg",
              []
              {
                  auto svg = squareButton (C (0xff4c596a));
                  const C a{0xff4c596a};
                  svg.polyline (
                      {{7.5f, 7.0f}, {17.0f, 7.0f}, {20.0f, 10.0f}, {20.0f, 20.0f}, {7.0f, 20.0f}, {7.0f, 7.5f}},
                      Svg::stroke (a, 1.5f), true);
                  // The label's top edge lies on the body's top edge at y = 7, so the two strokes
                  // merge there. The circle below is centred at x = 13.5, midway between the
                  // body's sides at 7 and 20.
                  svg.rect (10.0f, 7.0f, 6.0f, 3.6f, 0.6f, Svg::stroke (a, 1.5f));
                  svg.circle (13.5f, 15.0f, 2.2f, Svg::stroke (a, 1.5f));
                  return svg;
              });
}

} // namespace Artwork
