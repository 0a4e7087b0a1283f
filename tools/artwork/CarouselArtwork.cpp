// The carousel pictures: one per choice, full-bleed 201 x 135 scenes on the dark
// studio backdrop, lit in the module's accent colour. The subject sits in the upper
// middle (the carousel's arrows cover the sides, its caption and dots the lower third).
#include "Raster.h"

namespace Artwork
{
namespace
{
using C = juce::Colour;
using P = juce::Point<float>;
// Canvas size in drawing units. It is also handed over as the PNG size, so the manifest must list
// these pictures as 201x135 or the tool counts each as a failure.
constexpr float W = 201.0f, H = 135.0f;

// One accent for each group of pictures, then four greys from bright to almost black. All are
// opaque; translucency comes from withAlpha() or from the opacity given to a paint.
const C dynamics{0xffd35500}, eq{0xfff19901}, distortion{0xff88c565}, timeAccent{0xff3aa3ff}, fx{0xffc45eff};
const C light{0xffe5ebf4}, mid{0xff929aa5}, dim{0xff4c596a}, deep{0xff14161a};

// Starts a picture: a vertical gradient over the whole canvas, then a glow in the accent colour
// centred at (100.5, 44), behind the subject. Shapes paint over earlier ones, so this has to be
// the first layer. Two pictures pass their own gradient colours to change the mood.
Svg backdrop (C accent, C top = C (0xff2c313a), C bottom = C (0xff121418))
{
    Svg svg (W, H);
    svg.rect (0, 0, W, H, 0, Svg::fill (svg.linearGradient (0, 0, 0, H, {{0.0f, top}, {1.0f, bottom}})));
    svg.ellipse (100.5f, 44.0f, 82.0f, 52.0f,
                 Svg::fill (svg.radialGradient (100.5f, 44.0f, 82.0f,
                                                {{0.0f, accent.withAlpha (0.30f)}, {1.0f, accent.withAlpha (0.0f)}})));
    return svg;
}

/** Darkens the lower third so the carousel's caption reads on any picture. */
Svg& finish (Svg& svg)
{
    // Begins fully transparent at y 70, so no edge shows. The middle stop lies at 70 + 0.55 * 65,
    // about y 106, with 70% opacity, and the bottom reaches 90%. All stops share one colour, so
    // only the opacity changes.
    svg.rect (0, 70, W, H - 70, 0,
              Svg::fill (svg.linearGradient (
                  0, 70, 0, H, {{0.0f, C (0x000e1013)}, {0.55f, C (0xb30e1013)}, {1.0f, C (0xe60e1013)}})));
    return svg;
}

// The paint comes back by value, so a caller can set its dash without touching other strokes.
Svg::Paint strokeOf (C c, float w, float opacity = 1.0f)
{
    return Svg::stroke (c, w, opacity);
}

// Samples f at steps + 1 even positions, t running from 0 to 1, and joins them with straight
// lines. The result of f is an offset in drawing units added to y, so negative values go up. Steps
// must be at least 1, as zero would divide zero by zero. Fast curves need more of them: sin (t *
// 90) makes about 14 cycles, which gives 28 points a cycle with 400 steps but only 8 with the
// default.
juce::Path wave (float x0, float x1, float y, std::function<float (float)> f, int steps = 120)
{
    juce::Path p;
    for (int i = 0; i <= steps; ++i)
    {
        const auto t = (float) i / (float) steps;
        const auto x = x0 + (x1 - x0) * t;
        if (i == 0)
            p.startNewSubPath (x, y + f (t));
        else
            p.lineTo (x, y + f (t));
    }
    return p;
}

// Four tips at distance r from the centre. The centre is the control point of all four curves,
// which pulls the sides inwards and leaves the tips sharp.
juce::Path star (float cx, float cy, float r)
{
    juce::Path p;
    p.startNewSubPath (cx, cy - r);
    p.quadraticTo (cx, cy, cx + r, cy);
    p.quadraticTo (cx, cy, cx, cy + r);
    p.quadraticTo (cx, cy, cx - r, cy);
    p.quadraticTo (cx, cy, cx, cy - r);
    p.closeSubPath();
    return p;
}

// An angle of 0 points straight up and positive angles turn clockwise, hence sin for x and minus
// cos for y, which grows downwards. With radius 10 at (73, 27), -60 degrees puts the pointer's tip
// 8 units from the centre, at about (66.1, 23).
void knob (Svg& svg, float cx, float cy, float r, float angleDeg, C accent)
{
    // The shadow goes first and sits 1.5 lower, so only a dark sliver shows beneath the knob.
    svg.circle (cx, cy + 1.5f, r, Svg::fill (C (0xff000000), 0.45f));
    svg.circle (
        cx, cy, r,
        Svg::fill (svg.linearGradient (0, cy - r, 0, cy + r, {{0.0f, C (0xff5a616c)}, {1.0f, C (0xff1f2229)}})));
    svg.circle (
        cx, cy, r * 0.72f,
        Svg::fill (svg.linearGradient (0, cy - r, 0, cy + r, {{0.0f, C (0xff434951)}, {1.0f, C (0xff212429)}})));
    const auto a = juce::degreesToRadians (angleDeg);
    svg.line (cx + std::sin (a) * r * 0.25f, cy - std::cos (a) * r * 0.25f, cx + std::sin (a) * r * 0.8f,
              cy - std::cos (a) * r * 0.8f, strokeOf (accent, 1.8f));
}

/** A vacuum tube with a glowing filament, centred on cx. */
void tube (Svg& svg, float cx, float top, float height, C glow)
{
    // Nearly all measures derive from the height; stroke widths, corner radii and the 4 unit pins
    // are fixed. The callers pass top 6 and height 68, which gives a width of about 31.3, a base
    // ending at y 74 and pins down to 78.
    const float w = height * 0.46f, bottom = top + height;
    svg.ellipse (cx, top + height * 0.55f, w * 0.95f, height * 0.42f,
                 Svg::fill (svg.radialGradient (cx, top + height * 0.55f, w,
                                                {{0.0f, glow.withAlpha (0.55f)}, {1.0f, glow.withAlpha (0.0f)}})));
    juce::Path glass;
    // The glass ends 0.14 of the height above the bottom, while the base, drawn later, starts at
    // 0.16. This small overlap hides the closing line of the glass.
    glass.startNewSubPath (cx - w * 0.5f, bottom - height * 0.14f);
    glass.lineTo (cx - w * 0.5f, top + w * 0.45f);
    glass.quadraticTo (cx - w * 0.5f, top, cx, top);
    glass.quadraticTo (cx + w * 0.5f, top, cx + w * 0.5f, top + w * 0.45f);
    glass.lineTo (cx + w * 0.5f, bottom - height * 0.14f);
    glass.closeSubPath();
    svg.path (glass, Svg::fill (svg.linearGradient (
                         cx - w * 0.5f, 0, cx + w * 0.5f, 0,
                         {{0.0f, C (0x55c9d3e0)}, {0.3f, C (0x14ffffff)}, {1.0f, C (0x33c9d3e0)}})));
    svg.path (glass, strokeOf (light, 1.2f, 0.85f));
    // Plates, grid and filament.
    svg.rect (cx - w * 0.3f, top + height * 0.28f, w * 0.6f, height * 0.42f, 1.5f, strokeOf (mid, 1.0f));
    // Runs from 0.33 to 0.63 of the height, which keeps the grid inside the plate drawn from 0.28
    // to 0.70.
    for (int i = 0; i < 5; ++i)
        svg.line (cx - w * 0.22f, top + height * (0.33f + 0.075f * (float) i), cx + w * 0.22f,
                  top + height * (0.33f + 0.075f * (float) i), strokeOf (mid, 0.6f, 0.7f));
    // Two strokes on the same line make the filament glow: a wide one in the glow colour, then a
    // thin pale core. In the other order the wide stroke would cover the core.
    svg.line (cx, top + height * 0.3f, cx, top + height * 0.68f, strokeOf (glow, 2.4f));
    svg.line (cx, top + height * 0.3f, cx, top + height * 0.68f, strokeOf (C (0xffffe9c7), 0.9f));
    // Base and pins.
    svg.rect (cx - w * 0.56f, bottom - height * 0.16f, w * 1.12f, height * 0.16f, 2.0f,
              Svg::fill (svg.linearGradient (0, bottom - height * 0.16f, 0, bottom,
                                             {{0.0f, C (0xff3a3f47)}, {1.0f, C (0xff16181c)}})));
    // The outer pins stand 0.36 of the width from the centre, within the base's half width of
    // 0.56.
    for (int i = -2; i <= 2; ++i)
        svg.line (cx + (float) i * w * 0.18f, bottom, cx + (float) i * w * 0.18f, bottom + 4.0f, strokeOf (mid, 1.2f));
}

/** One-point perspective room: back wall (x, y, w, h) inside the frame (fx0..fx1, fy0..fy1). */
void room (Svg& svg, juce::Rectangle<float> back, juce::Rectangle<float> frame, C accent)
{
    // The frame must enclose the back wall, as the floor spreads from the wall's lower edge to the
    // frame's. In revRoom it widens from 42 to 110 units between y 50 and y 78. Side walls and
    // ceiling are not filled: the backdrop shows between the corner lines.
    const auto floorFill = svg.linearGradient (0, back.getBottom(), 0, frame.getBottom(),
                                               {{0.0f, C (0xff2a2f37)}, {1.0f, C (0xff3d444f)}});
    juce::Path floor;
    floor.startNewSubPath (back.getBottomLeft());
    floor.lineTo (back.getBottomRight());
    floor.lineTo (frame.getBottomRight());
    floor.lineTo (frame.getBottomLeft());
    floor.closeSubPath();
    svg.path (floor, Svg::fill (floorFill));
    svg.rect (back.getX(), back.getY(), back.getWidth(), back.getHeight(), 0,
              Svg::fill (svg.linearGradient (0, back.getY(), 0, back.getBottom(),
                                             {{0.0f, C (0xff363c46)}, {1.0f, C (0xff272b32)}})));
    for (auto [a, b] : {std::pair{back.getTopLeft(), frame.getTopLeft()},
                        {back.getTopRight(), frame.getTopRight()},
                        {back.getBottomLeft(), frame.getBottomLeft()},
                        {back.getBottomRight(), frame.getBottomRight()}})
        svg.line (a.x, a.y, b.x, b.y, strokeOf (mid, 1.0f, 0.8f));
    // Outlined last, so the wall's edge lies over the floor, the wall's own fill and the ends of
    // the corner lines.
    svg.rect (back.getX(), back.getY(), back.getWidth(), back.getHeight(), 0, strokeOf (mid, 1.0f, 0.9f));
    juce::ignoreUnused (accent);
}

/** Sound leaving a source and bouncing between walls. */
void reflections (Svg& svg, std::vector<P> path, C accent, float opacity = 1.0f)
{
    // The points are joined in the order given, from the source onwards, and each one, first and
    // last included, gets a dot. The dash is set on a local copy of the paint; the dots are filled
    // and stay solid.
    auto paint = strokeOf (accent, 1.4f, opacity);
    paint.dash = "3 2.2";
    svg.polyline (path, paint);
    for (auto& p : path)
        svg.circle (p.x, p.y, 1.2f, Svg::fill (accent, opacity));
}

// Circle sizes follow the width but their positions follow the height. The two centres lie 0.36 of
// the height apart and the radii add up to 0.47 of the width, so the cones stay separate only
// while the height is more than about 1.3 times the width. The callers use 11 x 16 and 13 x 19.
void speaker (Svg& svg, float x, float y, float w, float h)
{
    svg.rect (x, y, w, h, 1.5f,
              Svg::fill (svg.linearGradient (0, y, 0, y + h, {{0.0f, C (0xff4a505a)}, {1.0f, C (0xff1f2229)}})));
    svg.circle (x + w * 0.5f, y + h * 0.3f, w * 0.17f, strokeOf (mid, 0.9f));
    svg.circle (x + w * 0.5f, y + h * 0.66f, w * 0.3f, strokeOf (mid, 0.9f));
    svg.circle (x + w * 0.5f, y + h * 0.66f, w * 0.1f, Svg::fill (mid));
}

/** A room of a given size seen from above, with ripples from a source filling it. */
Svg sizedSpace (float roomWidth, float roomHeight, int rings)
{
    auto svg = backdrop (timeAccent);
    // Rooms of all sizes share one centre, so stepping through the choices seems to grow the room
    // in place. The largest, 112 x 66, covers x 44.5 to 156.5 and y 9 to 75.
    const auto r = juce::Rectangle<float> (roomWidth, roomHeight).withCentre ({100.5f, 42.0f});
    svg.rect (r.getX(), r.getY(), r.getWidth(), r.getHeight(), 4,
              Svg::fill (svg.linearGradient (0, r.getY(), 0, r.getBottom(),
                                             {{0.0f, C (0xff2f353e)}, {1.0f, C (0xff20242a)}})));
    svg.rect (r.getX(), r.getY(), r.getWidth(), r.getHeight(), 4, strokeOf (light, 2.0f, 0.9f));
    const P source (r.getX() + r.getWidth() * 0.3f, r.getCentreY());
    // The source stands 30% in from the left, so the last ring, at 95% of the width, passes the
    // right wall 70% away. In the 112 x 66 room the farthest corner is about 85 from the source;
    // of its eight rings, those with radius 93.1 and 106.4 fall wholly outside and are clipped
    // away.
    const auto maxR = r.getWidth() * 0.95f;
    // The clip is inset by 1.5 because the wall's stroke reaches 1 unit inwards; the ripples stop
    // short of it. It has to be closed by endGroup() before the source dot, or later shapes would
    // be drawn inside the clip group as well.
    svg.beginClip (r.reduced (1.5f), 3.0f);
    for (int i = 1; i <= rings; ++i)
    {
        const auto radius = maxR * (float) i / (float) rings;
        juce::Path arc;
        arc.addCentredArc (source.x, source.y, radius, radius, 0.0f, 0.0f, juce::MathConstants<float>::twoPi, true);
        auto clipped = arc;
        // Opacity falls evenly with distance, down to 0.4 for the last ring. With no rings the
        // loop does not run, so nothing is divided by zero.
        svg.path (clipped, strokeOf (timeAccent, 1.3f, 1.0f - 0.6f * (float) i / (float) rings));
    }
    svg.endGroup();
    svg.circle (source.x, source.y, 2.6f, Svg::fill (light));
    return svg;
}
} // namespace

void addCarouselArtwork (Catalogue& c)
{
    // Registers a picture without drawing it. The outer lambda may hold the catalogue by reference
    // because it is used only within this function, but the generator outlives the call and
    // therefore keeps its own copy of draw.
    auto add = [&c] (const char* symbol, std::function<Svg()> draw)
    {
        c.addPng (symbol, (int) W, (int) H,
                  [draw]
                  {
                      // finish() returns a reference to this local drawing. The lambda's deduced
                      // return type drops the reference, so the caller gets a copy; declaring it
                      // to return a reference would leave that dangling.
                      auto svg = draw();
                      return finish (svg);
                  });
    };

    // Compressor styles.
    add ("compClean_png",
         []
         {
             auto svg = backdrop (dynamics);
             // A level graph with the input to the right and the output upwards, both counted from
             // the lower left corner. The curve follows the dashed unity line up to 33, bends
             // until 47, then climbs 5.5 over 15 units, a ratio of about 2.7 to 1.
             const juce::Rectangle<float> g (68, 8, 66, 66);
             svg.rect (g.getX(), g.getY(), g.getWidth(), g.getHeight(), 6, Svg::fill (deep, 0.55f));
             for (int i = 1; i < 4; ++i)
             {
                 const auto t = (float) i / 4.0f;
                 svg.line (g.getX() + g.getWidth() * t, g.getY() + 3, g.getX() + g.getWidth() * t, g.getBottom() - 3,
                           strokeOf (mid, 0.5f, 0.35f));
                 svg.line (g.getX() + 3, g.getY() + g.getHeight() * t, g.getRight() - 3, g.getY() + g.getHeight() * t,
                           strokeOf (mid, 0.5f, 0.35f));
             }
             auto unity = strokeOf (mid, 1.0f, 0.7f);
             unity.dash = "3 2.5";
             svg.line (g.getX() + 4, g.getBottom() - 4, g.getRight() - 4, g.getY() + 4, unity);
             juce::Path curve;
             curve.startNewSubPath (g.getX() + 4, g.getBottom() - 4);
             curve.lineTo (g.getX() + 33, g.getBottom() - 33);
             curve.quadraticTo (g.getX() + 40, g.getBottom() - 40, g.getX() + 47, g.getBottom() - 42.5f);
             curve.lineTo (g.getRight() - 4, g.getBottom() - 48);
             svg.path (curve, strokeOf (dynamics, 2.6f));
             // Marks the knee: the bend's midpoint is at (40, 38.9) from the corner, so the dot
             // sits almost on the curve.
             svg.circle (g.getX() + 40, g.getBottom() - 39.5f, 2.6f, Svg::fill (light));
             svg.rect (g.getX(), g.getY(), g.getWidth(), g.getHeight(), 6, strokeOf (mid, 1.0f, 0.6f));
             return svg;
         });
    add ("compAnalogue_png",
         []
         {
             auto svg = backdrop (dynamics);
             const juce::Rectangle<float> face (56, 9, 90, 64);
             svg.rect (face.getX() - 3, face.getY() - 3, face.getWidth() + 6, face.getHeight() + 6, 7,
                       Svg::fill (C (0xff0e1013)));
             svg.rect (face.getX(), face.getY(), face.getWidth(), face.getHeight(), 5,
                       Svg::fill (svg.linearGradient (0, face.getY(), 0, face.getBottom(),
                                                      {{0.0f, C (0xfff3e6c4)}, {1.0f, C (0xffd9c79c)}})));
             // The pivot lies 7 units below the face, which makes the scale a shallow arc with its
             // top at y 30. The arcs, ticks and needle all measure their angles clockwise from
             // straight up around this point and must move with it.
             const P pivot (101, 80);
             const float r = 50.0f;
             juce::Path scale, red;
             scale.addCentredArc (pivot.x, pivot.y, r, r, 0.0f, juce::degreesToRadians (-48.0f),
                                  juce::degreesToRadians (22.0f), true);
             red.addCentredArc (pivot.x, pivot.y, r, r, 0.0f, juce::degreesToRadians (22.0f),
                                juce::degreesToRadians (48.0f), true);
             svg.path (scale, strokeOf (C (0xff2b2b2b), 1.4f));
             svg.path (red, strokeOf (dynamics, 3.0f));
             for (int i = 0; i <= 10; ++i)
             {
                 // Eleven ticks at 9.6 degree steps span -48 to 48, the same range as the two
                 // arcs. Tick 8 stands at 28.8 degrees, the first beyond the start of the red arc
                 // at 22, so colour changes there. Even ticks are longer.
                 const auto a = juce::degreesToRadians (-48.0f + 9.6f * (float) i);
                 const auto len = i % 2 == 0 ? 6.0f : 3.5f;
                 svg.line (pivot.x + std::sin (a) * r, pivot.y - std::cos (a) * r, pivot.x + std::sin (a) * (r + len),
                           pivot.y - std::cos (a) * (r + len), strokeOf (i >= 8 ? dynamics : C (0xff2b2b2b), 1.1f));
             }
             svg.path (centredTextPath ("VU", "InterBold.otf", 11.0f, 101, 58), Svg::fill (C (0xff2b2b2b)));
             // At 14 degrees the needle stays short of the red arc. Its length of 58 carries the
             // tip 8 units past the scale.
             const auto a = juce::degreesToRadians (14.0f);
             svg.line (pivot.x, pivot.y, pivot.x + std::sin (a) * 58.0f, pivot.y - std::cos (a) * 58.0f,
                       strokeOf (C (0xff1a1a1a), 1.4f));
             // Drawn after the needle, so the strip hides its lower part and the hub covers the
             // place where it emerges.
             svg.rect (face.getX(), face.getBottom() - 10, face.getWidth(), 10, 0, Svg::fill (C (0xff1d2126)));
             svg.circle (pivot.x, face.getBottom() - 10, 4, Svg::fill (C (0xff1a1a1a)));
             return svg;
         });
    add ("compTube_png",
         []
         {
             auto svg = backdrop (dynamics);
             tube (svg, 100.5f, 6.0f, 68.0f, dynamics);
             return svg;
         });
    add ("compDynamics_png",
         []
         {
             auto svg = backdrop (dynamics);
             const float x0 = 46, x1 = 156, y = 42;
             // Loudness of three hits: the fraction of t * 3 restarts at each third of the width,
             // where the value jumps to 1 and then dies away.
             auto transient = [] (float t)
             {
                 const auto hit = std::fmod (t * 3.0f, 1.0f);
                 return std::exp (-hit * 6.0f) * (0.35f + 0.65f * std::exp (-hit * 1.0f));
             };
             auto raw = wave (
                 x0, x1, y, [&] (float t) { return -30.0f * transient (t) * std::sin (t * 90.0f); }, 400);
             svg.path (raw, strokeOf (mid, 1.0f, 0.55f));
             // Above 0.45 only a quarter of the excess remains, so a level of 1 becomes 0.5875 and
             // the swing drops from 30 to about 17.6. The same sine drives both waves, so the grey
             // one shows beyond the coloured one just where the level was reduced.
             auto held = wave (
                 x0, x1, y,
                 [&] (float t)
                 {
                     const auto e = transient (t);
                     return -30.0f * (e > 0.45f ? 0.45f + (e - 0.45f) * 0.25f : e) * std::sin (t * 90.0f);
                 },
                 400);
             svg.path (held, strokeOf (dynamics, 1.6f));
             auto threshold = strokeOf (light, 1.0f, 0.8f);
             threshold.dash = "4 3";
             // The limit of 0.45 corresponds to 13.5 units; the dashed lines lie 1 unit further
             // out, at 14.5. They are not derived from it, so changing the limit means moving them
             // by hand.
             svg.line (x0, y - 14.5f, x1, y - 14.5f, threshold);
             svg.line (x0, y + 14.5f, x1, y + 14.5f, threshold);
             svg.path (star (74, 12, 5), Svg::fill (light));
             return svg;
         });

    // EQ styles.
    add ("eqClassic_png",
         []
         {
             auto svg = backdrop (eq);
             svg.rect (52, 8, 98, 66, 6,
                       Svg::fill (svg.linearGradient (0, 8, 0, 74, {{0.0f, C (0xff3a4049)}, {1.0f, C (0xff1f2229)}})));
             svg.rect (52, 8, 98, 66, 6, strokeOf (mid, 0.8f, 0.6f));
             knob (svg, 73, 27, 10, -60, eq);
             knob (svg, 101, 27, 10, 20, eq);
             knob (svg, 129, 27, 10, 70, eq);
             // Two bell curves on a flat line. As negative offsets go up, the first is a boost of
             // 8 at 30% of the width and the second a cut of 6 at 75%.
             svg.path (wave (58, 144, 58,
                             [] (float t)
                             {
                                 return -8.0f * std::exp (-std::pow ((t - 0.3f) / 0.18f, 2.0f)) +
                                        6.0f * std::exp (-std::pow ((t - 0.75f) / 0.15f, 2.0f));
                             }),
                       strokeOf (eq, 2.2f));
             return svg;
         });
    add ("eqPop_png",
         []
         {
             auto svg = backdrop (eq);
             // Three terms form the smile: a bass boost that fades from the left, a dip near the
             // middle and a cubic rise to the right. The line starts at about y 32, sinks to about
             // 56 and ends near y 28.
             auto smile = [] (float t)
             {
                 return -20.0f * std::exp (-std::pow (t / 0.22f, 2.0f)) +
                        7.0f * std::exp (-std::pow ((t - 0.45f) / 0.2f, 2.0f)) - 24.0f * std::pow (t, 3.0f);
             };
             auto line = wave (46, 156, 52, smile);
             // The fill works on a copy that is led down to y 74 and closed. The line itself stays
             // open, or its stroke would also run along the bottom and sides.
             auto area = line;
             area.lineTo (156, 74);
             area.lineTo (46, 74);
             area.closeSubPath();
             svg.path (area, Svg::fill (svg.linearGradient (
                                 0, 20, 0, 74, {{0.0f, eq.withAlpha (0.45f)}, {1.0f, eq.withAlpha (0.0f)}})));
             svg.path (line, strokeOf (eq, 2.6f));
             svg.path (star (150, 14, 7), Svg::fill (light));
             svg.path (star (137, 8, 4), Svg::fill (light, 0.8f));
             svg.path (star (160, 30, 3.5f), Svg::fill (eq));
             svg.path (star (57, 20, 3.5f), Svg::fill (eq, 0.8f));
             return svg;
         });
    add ("eqModern_png",
         []
         {
             auto svg = backdrop (eq);
             svg.rect (48, 8, 106, 66, 5, Svg::fill (deep, 0.6f));
             for (int i = 1; i < 12; ++i)
                 svg.line (48 + 106.0f * (float) i / 12.0f, 10, 48 + 106.0f * (float) i / 12.0f, 72,
                           strokeOf (mid, 0.4f, 0.3f));
             for (int i = 1; i < 6; ++i)
                 svg.line (50, 8 + 66.0f * (float) i / 6.0f, 152, 8 + 66.0f * (float) i / 6.0f,
                           strokeOf (mid, 0.4f, 0.3f));
             // The curve and the dots share this function, which keeps the dots on the line; their
             // x must repeat the wave's range of 50 to 152. The middle notch gives y 41 + 16 = 57
             // at x 101. It is very narrow, hence the 300 steps.
             auto f = [] (float t)
             {
                 return -10.0f * std::exp (-std::pow ((t - 0.2f) / 0.08f, 2.0f)) +
                        16.0f * std::exp (-std::pow ((t - 0.5f) / 0.025f, 2.0f)) -
                        9.0f * std::exp (-std::pow ((t - 0.8f) / 0.1f, 2.0f));
             };
             svg.path (wave (50, 152, 41, f, 300), strokeOf (eq, 2.0f));
             for (float t : {0.2f, 0.5f, 0.8f})
             {
                 const auto x = 50 + 102 * t;
                 // The dark disc first blanks the curve, then the ring is drawn around it.
                 svg.circle (x, 41 + f (t), 4.2f, Svg::fill (deep));
                 svg.circle (x, 41 + f (t), 4.2f, strokeOf (light, 1.6f));
             }
             return svg;
         });
    add ("eqVintage_png",
         []
         {
             auto svg = backdrop (eq, C (0xff35302a), C (0xff141210));
             svg.rect (50, 8, 102, 66, 4,
                       Svg::fill (svg.linearGradient (0, 8, 0, 74, {{0.0f, C (0xff5a4a36)}, {1.0f, C (0xff2e2419)}})));
             svg.rect (50, 8, 102, 66, 4, strokeOf (C (0xffc9a66b), 1.0f, 0.8f));
             for (auto [cx, angle] : {std::pair{78.0f, -40.0f}, {124.0f, 35.0f}})
             {
                 const float cy = 40, r = 17;
                 for (int i = 0; i <= 10; ++i)
                 {
                     // Eleven marks, 27 degrees apart, cover the 270 degrees from lower left to
                     // lower right.
                     const auto a = juce::degreesToRadians (-135.0f + 27.0f * (float) i);
                     svg.line (cx + std::sin (a) * (r + 2), cy - std::cos (a) * (r + 2), cx + std::sin (a) * (r + 5),
                               cy - std::cos (a) * (r + 5), strokeOf (C (0xfff0dcb0), 1.0f));
                 }
                 svg.circle (cx, cy + 1.5f, r * 0.62f, Svg::fill (C (0xff000000), 0.5f));
                 // Disc and pointer are built upright as one path and then turned about the knob's
                 // centre, so the angle means the same as in knob(). At -40 degrees the left
                 // pointer's tip lands at about (67, 27).
                 juce::Path head;
                 head.addEllipse (cx - r * 0.55f, cy - r * 0.55f, r * 1.1f, r * 1.1f);
                 juce::Path pointer;
                 pointer.addTriangle (cx - 4.5f, cy - 2, cx + 4.5f, cy - 2, cx, cy - r);
                 head.addPath (pointer);
                 head.applyTransform (juce::AffineTransform::rotation (juce::degreesToRadians (angle), cx, cy));
                 svg.path (head, Svg::fill (svg.linearGradient (0, cy - r, 0, cy + r,
                                                                {{0.0f, C (0xff3b3b3b)}, {1.0f, C (0xff111111)}})));
                 svg.circle (cx, cy, 2.5f, Svg::fill (C (0xffc9a66b)));
             }
             svg.circle (101, 18, 4, Svg::fill (svg.radialGradient (101, 18, 4, {{0.0f, C (0xffffe2a0)}, {1.0f, eq}})));
             svg.circle (101, 18, 9, Svg::fill (eq, 0.18f));
             return svg;
         });

    // Distortion models.
    add ("distTape_png",
         []
         {
             auto svg = backdrop (distortion);
             for (float cx : {72.0f, 130.0f})
             {
                 const float cy = 33, r = 22;
                 svg.circle (cx, cy, r,
                             Svg::fill (svg.linearGradient (0, cy - r, 0, cy + r,
                                                            {{0.0f, C (0xff9aa3ae)}, {1.0f, C (0xff59616c)}})));
                 svg.circle (cx, cy, r * 0.78f, Svg::fill (C (0xff2a1d14)));
                 svg.circle (cx, cy, r * 0.42f,
                             Svg::fill (svg.linearGradient (0, cy - r, 0, cy + r,
                                                            {{0.0f, C (0xffc7ced8)}, {1.0f, C (0xff7a828d)}})));
                 // The holes lie 0.27 of the radius from the centre, 5.9 units. With their own 2.6
                 // they reach 8.5, inside the hub's 9.2.
                 for (int i = 0; i < 3; ++i)
                 {
                     const auto a = juce::degreesToRadians (120.0f * (float) i + 30.0f);
                     svg.circle (cx + std::sin (a) * r * 0.27f, cy - std::cos (a) * r * 0.27f, 2.6f,
                                 Svg::fill (C (0xff1d2126)));
                 }
                 svg.circle (cx, cy, 2.4f, Svg::fill (C (0xff1d2126)));
             }
             // The ends at (57, 50) and (145, 50) lie just outside the reels' rims, so the tape
             // seems to leave one and reach the other. The head, centred on x 101, is painted last
             // and covers the tape's lowest stretch.
             juce::Path tapePath;
             tapePath.startNewSubPath (57, 50);
             tapePath.quadraticTo (70, 66, 92, 66);
             tapePath.lineTo (110, 66);
             tapePath.quadraticTo (132, 66, 145, 50);
             svg.path (tapePath, strokeOf (C (0xff6b4a32), 2.2f));
             svg.rect (94, 62, 14, 9, 2, Svg::fill (distortion));
             return svg;
         });
    add ("distSoftClip_png",
         []
         {
             auto svg = backdrop (distortion);
             auto dashed = strokeOf (mid, 1.0f, 0.6f);
             dashed.dash = "3 2.5";
             svg.path (wave (46, 156, 41,
                             [] (float t) { return -30.0f * std::sin (t * juce::MathConstants<float>::twoPi * 2.0f); }),
                       dashed);
             // Dividing by tanh (2.2) brings the rounded peak back to exactly 1, and 0.62 then
             // lowers it to 18.6 of the 30 units. The ceiling lines are those peaks, 41 - 18.6 =
             // 22.4 and 41 + 18.6 = 59.6; a change to either factor has to move them too.
             svg.path (wave (46, 156, 41,
                             [] (float t)
                             {
                                 return -30.0f *
                                        std::tanh (2.2f * std::sin (t * juce::MathConstants<float>::twoPi * 2.0f)) /
                                        std::tanh (2.2f) * 0.62f;
                             }),
                       strokeOf (distortion, 2.6f));
             auto ceiling = strokeOf (light, 0.9f, 0.7f);
             ceiling.dash = "5 3";
             svg.line (46, 22.4f, 156, 22.4f, ceiling);
             svg.line (46, 59.6f, 156, 59.6f, ceiling);
             return svg;
         });
    add ("distTube_png",
         []
         {
             auto svg = backdrop (distortion);
             // Drawn before the tube, whose glass is translucent, so the wave stays visible
             // through it.
             svg.path (
                 wave (40, 162, 46,
                       [] (float t)
                       { return -12.0f * std::tanh (1.6f * std::sin (t * juce::MathConstants<float>::twoPi * 3.0f)); }),
                 strokeOf (distortion, 1.6f, 0.55f));
             tube (svg, 100.5f, 6.0f, 68.0f, distortion);
             return svg;
         });
    add ("distFuzz_png",
         []
         {
             auto svg = backdrop (distortion);
             // Six times the sine, held to -1 and 1, is flat wherever the sine exceeds a sixth,
             // which makes an almost square wave 24 units high each way. The fast ripple on top
             // roughens it and needs the 500 steps. The pedal then covers the middle.
             svg.path (wave (
                           40, 162, 44,
                           [] (float t)
                           {
                               const auto s = std::sin (t * juce::MathConstants<float>::twoPi * 4.0f);
                               return -24.0f * juce::jlimit (-1.0f, 1.0f, s * 6.0f) + 2.5f * std::sin (t * 180.0f);
                           },
                           500),
                       strokeOf (distortion, 1.3f, 0.5f));
             const juce::Rectangle<float> pedal (78, 6, 46, 68);
             svg.rect (pedal.getX(), pedal.getY() + 2, pedal.getWidth(), pedal.getHeight(), 6,
                       Svg::fill (C (0xff000000), 0.5f));
             svg.rect (pedal.getX(), pedal.getY(), pedal.getWidth(), pedal.getHeight(), 6,
                       Svg::fill (svg.linearGradient (
                           0, pedal.getY(), 0, pedal.getBottom(),
                           {{0.0f, distortion.brighter (0.2f)}, {1.0f, distortion.darker (0.9f)}})));
             knob (svg, 90, 18, 6, -40, light);
             knob (svg, 112, 18, 6, 50, light);
             svg.circle (101, 31, 1.8f, Svg::fill (C (0xffff4a3a)));
             svg.path (centredTextPath ("FUZZ", "SyncopateBold.ttf", 7.5f, 101, 45), Svg::fill (deep));
             svg.circle (
                 101, 60, 7,
                 Svg::fill (svg.linearGradient (0, 53, 0, 67, {{0.0f, C (0xffd9dee5)}, {1.0f, C (0xff6f7783)}})));
             svg.circle (101, 60, 4.5f, strokeOf (C (0xff3a3f47), 1.0f));
             return svg;
         });

    // Reverb types.
    add ("revRoom_png",
         []
         {
             auto svg = backdrop (timeAccent);
             room (svg, {80, 18, 42, 32}, {46, 2, 110, 76}, timeAccent);
             speaker (svg, 60, 44, 11, 16);
             // The first point is the speaker's right edge, x 60 + 11 = 71, and the last is the
             // listener's larger dot below. Moving either object means changing the path.
             reflections (svg, {{71, 50}, {101, 22}, {118, 46}, {136, 58}}, timeAccent);
             svg.circle (136, 58, 3.2f, Svg::fill (light));
             return svg;
         });
    add ("revHall_png",
         []
         {
             auto svg = backdrop (timeAccent);
             // Left open at the bottom: the fill closes itself, while the stroke leaves out the
             // floor line.
             juce::Path vault;
             vault.startNewSubPath (48, 78);
             vault.lineTo (48, 34);
             vault.quadraticTo (48, 4, 100.5f, 4);
             vault.quadraticTo (153, 4, 153, 34);
             vault.lineTo (153, 78);
             svg.path (vault,
                       Svg::fill (svg.linearGradient (0, 4, 0, 78, {{0.0f, C (0xff39404a)}, {1.0f, C (0xff1f2329)}})));
             svg.path (vault, strokeOf (mid, 1.2f));
             for (int i = 0; i < 4; ++i)
             {
                 // Each arch is 0.2 smaller than the one before, and its feet and springing line
                 // move up with it, which gives depth. From first to last the half width shrinks
                 // from 44 to 17.6, the bottom rises from y 70 to 64 and the stroke fades from 1
                 // to 0.4.
                 const auto s = 1.0f - 0.2f * (float) i;
                 const auto hw = 44.0f * s, top = 36.0f - 16.0f * (1.0f - s), bottom = 70.0f - 10.0f * (1.0f - s);
                 juce::Path arch;
                 arch.startNewSubPath (100.5f - hw, bottom);
                 arch.lineTo (100.5f - hw, top);
                 arch.quadraticTo (100.5f - hw, top - 26.0f * s, 100.5f, top - 26.0f * s);
                 arch.quadraticTo (100.5f + hw, top - 26.0f * s, 100.5f + hw, top);
                 arch.lineTo (100.5f + hw, bottom);
                 svg.path (arch, strokeOf (i == 0 ? light : mid, 1.3f, 1.0f - 0.2f * (float) i));
                 // A column is centred on each foot line of the arch and scales with it.
                 for (float side : {-1.0f, 1.0f})
                     svg.rect (100.5f + side * hw - 2.0f * s, top, 4.0f * s, bottom - top, 0,
                               Svg::fill (mid, 0.6f - 0.1f * (float) i));
             }
             svg.rect (80, 64, 41, 6, 1, Svg::fill (timeAccent));
             reflections (svg, {{100.5f, 62}, {70, 20}, {131, 12}, {140, 58}}, timeAccent, 0.9f);
             return svg;
         });
    add ("revChamber_png",
         []
         {
             auto svg = backdrop (timeAccent);
             room (svg, {74, 14, 54, 40}, {46, 2, 110, 76}, timeAccent);
             // Tiles for the back wall, 9 x 10 units each. The numbers repeat the wall rectangle
             // passed to room() and have to change together with it.
             for (int i = 1; i < 6; ++i)
                 svg.line (74 + 54.0f * (float) i / 6.0f, 14, 74 + 54.0f * (float) i / 6.0f, 54,
                           strokeOf (mid, 0.5f, 0.5f));
             for (int i = 1; i < 4; ++i)
                 svg.line (74, 14 + 40.0f * (float) i / 4.0f, 128, 14 + 40.0f * (float) i / 4.0f,
                           strokeOf (mid, 0.5f, 0.5f));
             speaker (svg, 58, 42, 13, 19);
             // Microphone on a stand.
             svg.line (140, 44, 140, 72, strokeOf (mid, 1.4f));
             svg.line (133, 72, 147, 72, strokeOf (mid, 1.4f));
             svg.rect (136.5f, 32, 7, 13, 3.5f, Svg::fill (light));
             // Waves leaving the speaker: the arcs are centred on its right edge, x 71, and open
             // towards the microphone, from 40 to 110 degrees clockwise from straight up. They
             // fade as they spread.
             for (int i = 1; i <= 3; ++i)
             {
                 juce::Path arc;
                 const auto r = 6.0f * (float) i;
                 arc.addCentredArc (71, 52, r, r, 0.0f, juce::degreesToRadians (40.0f), juce::degreesToRadians (110.0f),
                                    true);
                 svg.path (arc, strokeOf (timeAccent, 1.4f, 1.0f - 0.2f * (float) i));
             }
             return svg;
         });
    // The ring count grows with the width, so the ripples stay 13 to 15 units apart in all three.
    // A larger room therefore looks larger, not merely magnified.
    add ("revSmall_png", [] { return sizedSpace (44, 34, 3); });
    add ("revMedium_png", [] { return sizedSpace (78, 52, 5); });
    add ("revLarge_png", [] { return sizedSpace (112, 66, 8); });
    add ("revOuterSpace_png",
         []
         {
             auto svg = backdrop (timeAccent, C (0xff0b1022), C (0xff05060b));
             // The fixed seed repeats the same sequence on each run, so the sky does not change
             // between builds. An extra draw inside the loop would shift the stars after it.
             juce::Random random (7);
             for (int i = 0; i < 60; ++i)
             {
                 const auto x = random.nextFloat() * W, y = random.nextFloat() * 100.0f;
                 svg.circle (x, y, 0.35f + random.nextFloat() * 0.8f,
                             Svg::fill (light, 0.35f + random.nextFloat() * 0.6f));
             }
             svg.path (star (150, 14, 4), Svg::fill (light));
             const float cx = 100.5f, cy = 40, r = 22;
             // The ring is split so the planet can be painted between its halves: the upper half
             // passes behind, the lower in front. Both need the same centre, radii and tilt, or
             // they would not meet at the ends. The negative tilt, about 14 degrees, raises the
             // right side.
             juce::Path ringBack, ringFront;
             ringBack.addCentredArc (cx, cy, 40, 10, -0.25f, juce::degreesToRadians (-90.0f),
                                     juce::degreesToRadians (90.0f), true);
             ringFront.addCentredArc (cx, cy, 40, 10, -0.25f, juce::degreesToRadians (90.0f),
                                      juce::degreesToRadians (270.0f), true);
             svg.path (ringBack, strokeOf (C (0xff9fd1ff), 3.0f, 0.7f));
             // The gradient's centre is shifted up and left, which puts the highlight there and
             // the darkest blue at the lower right edge.
             svg.circle (
                 cx, cy, r,
                 Svg::fill (svg.radialGradient (
                     cx - 8, cy - 9, 32, {{0.0f, C (0xff8cc8ff)}, {0.55f, timeAccent}, {1.0f, C (0xff0d2a57)}})));
             svg.path (ringFront, strokeOf (C (0xff9fd1ff), 3.0f));
             svg.circle (52, 62, 5,
                         Svg::fill (svg.radialGradient (50, 60, 7, {{0.0f, C (0xffcfd6df)}, {1.0f, C (0xff4c596a)}})));
             return svg;
         });

    // FX effects.
    add ("doubler_png",
         []
         {
             auto svg = backdrop (fx);
             // Builds one voice as a function for wave(). The shift is captured by value because
             // the inner function is used after this one has returned. The envelope is not
             // shifted, so both voices still fade to nothing at their own ends.
             auto voice = [] (float shift)
             {
                 return [shift] (float t)
                 {
                     const auto env = std::sin (juce::MathConstants<float>::pi * t);
                     return -22.0f * env *
                            (0.6f * std::sin ((t + shift) * 60.0f) + 0.4f * std::sin ((t + shift) * 23.0f));
                 };
             };
             // The second voice is painted first and lies behind, 6 units to the right and 8
             // lower, with its ripples 0.025 of the width ahead.
             svg.path (wave (50, 158, 46, voice (0.025f), 300), strokeOf (light, 1.6f, 0.45f));
             svg.path (wave (44, 152, 38, voice (0.0f), 300), strokeOf (fx, 2.0f));
             return svg;
         });
    add ("phone_png",
         []
         {
             auto svg = backdrop (fx);
             juce::Path handset;
             // Traced clockwise from the left end: over the top, round the right pad, back along
             // the raised underside between x 114 and 89, then round the left pad. The pads end at
             // y 32, which leaves a gap of 4 above the body.
             handset.startNewSubPath (70, 22);
             handset.cubicTo (70, 12, 82, 8, 92, 10);
             handset.lineTo (111, 10);
             handset.cubicTo (121, 8, 133, 12, 133, 22);
             handset.lineTo (133, 27);
             handset.cubicTo (133, 30, 131, 32, 128, 32);
             handset.lineTo (118, 32);
             handset.cubicTo (115, 32, 114, 30, 114, 27);
             handset.lineTo (114, 23);
             handset.cubicTo (110, 20, 93, 20, 89, 23);
             handset.lineTo (89, 27);
             handset.cubicTo (89, 30, 88, 32, 85, 32);
             handset.lineTo (75, 32);
             handset.cubicTo (72, 32, 70, 30, 70, 27);
             handset.closeSubPath();
             svg.path (handset, Svg::fill (svg.linearGradient (
                                    0, 8, 0, 32, {{0.0f, fx.brighter (0.4f)}, {1.0f, fx.darker (0.4f)}})));
             // Cradle / body.
             juce::Path body;
             body.startNewSubPath (78, 36);
             body.lineTo (125, 36);
             body.lineTo (134, 70);
             body.quadraticTo (134, 74, 130, 74);
             body.lineTo (73, 74);
             body.quadraticTo (69, 74, 69, 70);
             body.closeSubPath();
             svg.path (body,
                       Svg::fill (svg.linearGradient (0, 36, 0, 74, {{0.0f, C (0xff4a505a)}, {1.0f, C (0xff1f2229)}})));
             svg.circle (101.5f, 55, 12, strokeOf (light, 1.4f, 0.9f));
             for (int i = 0; i < 10; ++i)
             {
                 // Ten holes at 30 degree steps run from -150 to 120. The places at 150 and 180
                 // stay empty, like the gap on a real dial.
                 const auto a = juce::degreesToRadians (-150.0f + 30.0f * (float) i);
                 svg.circle (101.5f + std::sin (a) * 8.5f, 55 - std::cos (a) * 8.5f, 1.3f, Svg::fill (light, 0.8f));
             }
             svg.circle (101.5f, 55, 3, Svg::fill (fx));
             return svg;
         });
    add ("chorus_png",
         []
         {
             auto svg = backdrop (fx);
             const C colours[] = {C (0xffe0b3ff), fx, light};
             for (int v = 0; v < 3; ++v)
             {
                 // Each voice is a little faster and starts later in its cycle, so the three lines
                 // drift apart and cross instead of running parallel.
                 const auto phase = 0.9f * (float) v, speed = 12.0f + 1.6f * (float) v;
                 svg.path (wave (
                               44, 158, 40,
                               [=] (float t) {
                                   return -18.0f * std::sin (t * speed + phase) *
                                          (0.7f + 0.3f * std::sin (t * 3.0f + phase));
                               },
                               240),
                           strokeOf (colours[v], 1.8f, v == 2 ? 0.6f : 0.95f));
             }
             return svg;
         });
    add ("amplifier_png",
         []
         {
             auto svg = backdrop (fx);
             const juce::Rectangle<float> box (58, 5, 86, 70);
             svg.rect (box.getX(), box.getY() + 2, box.getWidth(), box.getHeight(), 6,
                       Svg::fill (C (0xff000000), 0.5f));
             svg.rect (box.getX(), box.getY(), box.getWidth(), box.getHeight(), 6, Svg::fill (C (0xff1b1d21)));
             svg.rect (box.getX(), box.getY(), box.getWidth(), box.getHeight(), 6, strokeOf (mid, 1.2f, 0.8f));
             svg.rect (box.getX() + 4, box.getY() + 4, box.getWidth() - 8, 14, 2,
                       Svg::fill (svg.linearGradient (0, 9, 0, 23, {{0.0f, C (0xffd7dde5)}, {1.0f, C (0xff9aa3ae)}})));
             for (int i = 0; i < 5; ++i)
             {
                 const auto x = box.getX() + 14 + 13.0f * (float) i;
                 svg.circle (x, box.getY() + 11, 3.6f, Svg::fill (C (0xff1b1d21)));
                 svg.line (x, box.getY() + 11, x + 1.5f, box.getY() + 8.2f, strokeOf (light, 0.9f));
             }
             svg.circle (box.getRight() - 10, box.getY() + 11, 2.2f, Svg::fill (fx));
             const juce::Rectangle<float> grille (box.getX() + 6, box.getY() + 22, box.getWidth() - 12,
                                                  box.getHeight() - 28);
             svg.rect (grille.getX(), grille.getY(), grille.getWidth(), grille.getHeight(), 2,
                       Svg::fill (C (0xff2b2f36)));
             // Diagonals 4 units apart, kept inside the grille without a clip. A negative d starts
             // down the left edge, a positive one along the top, and the length is cut at
             // whichever edge comes first. With the grille 74 x 42, d = -2 starts 2 below the
             // corner and runs 40; d = 70 starts near the right edge and runs 4.
             for (float d = -grille.getHeight(); d < grille.getWidth(); d += 4.0f)
             {
                 const auto x0 = grille.getX() + juce::jmax (0.0f, d), y0 = grille.getY() + juce::jmax (0.0f, -d);
                 const auto len = juce::jmin (grille.getRight() - x0, grille.getBottom() - y0);
                 svg.line (x0, y0, x0 + len, y0 + len, strokeOf (C (0xff3d424a), 0.8f));
             }
             svg.rect (box.getCentreX() - 12, grille.getY() + 4, 24, 7, 1.5f, Svg::fill (fx));
             return svg;
         });
    add ("harmony_png",
         []
         {
             auto svg = backdrop (fx);
             for (int i = 0; i < 5; ++i)
                 svg.line (48, 18 + 9.0f * (float) i, 154, 18 + 9.0f * (float) i, strokeOf (mid, 0.9f, 0.75f));
             // Draws a tilted head centred on (x, y). Staff lines lie at y 18 to 54 in steps of 9,
             // so 54, 45 and 36 sit on lines and 49.5 sits in a space. Stems are placed 4.6 to the
             // right of x, just inside the head's edge.
             auto note = [&svg] (float x, float y, C colour)
             {
                 juce::Path head;
                 head.addEllipse (x - 5.2f, y - 3.6f, 10.4f, 7.2f);
                 head.applyTransform (juce::AffineTransform::rotation (-0.35f, x, y));
                 svg.path (head, Svg::fill (colour));
             };
             // A three-voice chord on one stem, and a lead note before it.
             note (76, 49.5f, light);
             svg.line (80.6f, 48, 80.6f, 22, strokeOf (light, 1.4f));
             for (auto [y, colour] : {std::pair{54.0f, fx}, {45.0f, C (0xffe0b3ff)}, {36.0f, light}})
                 note (112, y, colour);
             svg.line (116.6f, 52.5f, 116.6f, 10, strokeOf (light, 1.4f));
             juce::Path flag;
             flag.startNewSubPath (116.6f, 10);
             flag.cubicTo (119, 18, 128, 19, 125, 30);
             svg.path (flag, strokeOf (light, 1.6f));
             return svg;
         });
    add ("phaser_png",
         []
         {
             auto svg = backdrop (fx);
             for (int k = 0; k < 3; ++k)
             {
                 const auto shift = 0.06f * (float) k;
                 // The power of 0.35 flattens the humps and leaves narrow notches where the cosine
                 // crosses zero. The humps reach y 62 - 26 = 36 and the notches fall to 62; for
                 // the unshifted curve they lie near x 63, 101 and 139. Each further copy moves
                 // about 7 units to the left.
                 auto comb = [shift] (float t)
                 {
                     const auto notch =
                         std::pow (std::abs (std::cos ((t + shift) * juce::MathConstants<float>::pi * 3.0f)), 0.35f);
                     return -26.0f * notch;
                 };
                 svg.path (wave (44, 158, 62, comb, 400), strokeOf (k == 0 ? fx : light, k == 0 ? 2.2f : 1.2f,
                                                                    k == 0 ? 1.0f : 0.45f - 0.15f * (float) k));
             }
             juce::Path sweep;
             sweep.addCentredArc (101, 62, 56, 50, 0.0f, juce::degreesToRadians (-50.0f),
                                  juce::degreesToRadians (50.0f), true);
             auto arrow = strokeOf (light, 1.2f, 0.8f);
             arrow.dash = "3 2";
             svg.path (sweep, arrow);
             // The arrowhead's tip is placed by hand at the right end of the arc, which comes to
             // about (143.9, 29.9). Changing the arc's radii or angles means moving it as well.
             svg.polyline ({{139, 26}, {144.5f, 29.7f}, {139.5f, 33.5f}}, strokeOf (light, 1.2f, 0.8f));
             return svg;
         });
}

} // namespace Artwork
