// Window, page and panel backgrounds, logos and the analyzer grid.
#include "Raster.h"

namespace Artwork
{
namespace
{
using C = juce::Colour;
// Tint for the light pictures tabshadow2x_png and top_shadow_light_png; their dark counterparts
// pass plain black instead.
const C shadowBlue{0xff363c48};

/** Multiplies the picture's alpha (and premultiplied colour) by the mask's alpha. */
void applyMask (juce::Image& image, const juce::Image& mask)
{
    // Both pictures are read as PixelARGB, so both must be ARGB images, and the mask must be at
    // least as large as the picture because the loops run over the picture's size.
    juce::Image::BitmapData dst (image, juce::Image::BitmapData::readWrite);
    juce::Image::BitmapData src (mask, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            auto* p = reinterpret_cast<juce::PixelARGB*> (dst.getPixelPointer (x, y));
            const auto m = reinterpret_cast<const juce::PixelARGB*> (src.getPixelPointer (x, y))->getAlpha();
            // Scales the three colour channels along with alpha, which keeps the pixel validly
            // premultiplied: mask 255 leaves it as it is, mask 0 clears it.
            p->multiplyAlpha ((int) m);
        }
}

/** A column's soft shadow: a rounded rectangle blurred far. */
Output columnShadow (int w, int h, juce::Rectangle<float> r, float radius, C colour, float opacity, float sigma)
{
    // The drawing has the same size as the picture, so one SVG unit is one pixel and sigma can be
    // read in drawing units too.
    Svg svg ((float) w, (float) h);
    svg.rect (r.getX(), r.getY(), r.getWidth(), r.getHeight(), radius, Svg::fill (colour, opacity));
    auto image = render (svg.toString(), w, h);
    gaussianBlur (image, sigma);
    // The returned SVG describes the sharp rectangle; the blur exists only in the picture.
    return {svg.toString(), image};
}

/** Shadow falling from the top edge into a rounded panel. The blur needs the
    shadow's source, which lies outside the picture, so it is drawn on a padded
    canvas and cut out afterwards. */
Output topShadow (C colour, float opacity)
{
    // The padding must exceed the blur's reach, which is three sigmas: 26 * 3 = 78 pixels, below
    // 120. A pixel at the panel's edge therefore still finds real shadow source as far out as the
    // kernel looks.
    const int w = 2268, h = 336, pad = 120;
    auto n = [] (int v) { return juce::String (v); };
    // The panel outline in padded coordinates: from (120, 155) round the corner to (155, 120),
    // along the top to x = 2353, round to (2388, 155) and down to y = 576. That is the canvas
    // bottom, so no source lies below the panel and shadow enters from the top and the sides but
    // not from underneath.
    const auto panel = "M" + n (pad) + " " + n (pad + 35) + " Q" + n (pad) + " " + n (pad) + " " + n (pad + 35) + " " +
                       n (pad) + " L" + n (pad + w - 35) + " " + n (pad) + " Q" + n (pad + w) + " " + n (pad) + " " +
                       n (pad + w) + " " + n (pad + 35) + " L" + n (pad + w) + " " + n (2 * pad + h) + " L" + n (pad) +
                       " " + n (2 * pad + h) + " Z";
    const int cw = w + 2 * pad, ch = h + 2 * pad;
    Svg frame ((float) cw, (float) ch);
    // The canvas rectangle and the panel are two subpaths of one path, so that the panel can
    // become a hole in the filled frame.
    frame.path ("M0 0 L" + n (cw) + " 0 L" + n (cw) + " " + n (ch) + " L0 " + n (ch) + " Z " + panel,
                Svg::fill (colour, opacity));
    // Both subpaths run clockwise, so the default nonzero rule would fill the panel as well;
    // even-odd leaves it empty. Svg::Paint has no field for the fill rule, hence the edit of the
    // finished text, which holds a single path element.
    auto text = frame.toString().replace ("<path ", "<path fill-rule=\"evenodd\" ");
    auto padded = render (text, cw, ch);
    gaussianBlur (padded, 26.0f);

    Svg inside ((float) cw, (float) ch);
    inside.path (panel, Svg::fill (C (0xff000000)));
    // Keeps just the shadow that has spread into the panel and drops the frame itself. The mask is
    // rendered on the same padded canvas so that its pixels line up, and its colour is irrelevant
    // because only alpha is used.
    applyMask (padded, render (inside.toString(), cw, ch));

    juce::Image image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    // Moves the panel's corner from (120, 120) to (0, 0); the 2268 x 336 picture cuts off the rest
    // of the 2508 x 576 canvas.
    g.drawImageAt (padded, -pad, -pad);
    // The text is the padded frame before blurring, masking and cropping, so rendering it again
    // does not reproduce the picture.
    return {text, image};
}

// A plate with a square top and rounded lower corners. Sides and bottom are inset by half a unit
// so that the outline, one unit wide and centred on the path, covers one whole unit inside the
// picture instead of being half cut off.
Svg dragPlate (float w, float h, C top, C bottom, C edge)
{
    Svg svg (w, h);
    juce::Path plate;
    plate.startNewSubPath (0.5f, 0.0f);
    plate.lineTo (w - 0.5f, 0.0f);
    plate.lineTo (w - 0.5f, h - 12.0f);
    plate.quadraticTo (w - 0.5f, h - 0.5f, w - 12.0f, h - 0.5f);
    plate.lineTo (12.0f, h - 0.5f);
    plate.quadraticTo (0.5f, h - 0.5f, 0.5f, h - 12.0f);
    plate.closeSubPath();
    svg.path (plate, Svg::fill (svg.linearGradient (0, 0, 0, h, {{0.0f, top}, {1.0f, bottom}})));
    // The outline fades in from nothing at the top to the full edge colour at the bottom. This
    // hides the stroke along y = 0, where half of its width falls outside the picture.
    svg.path (plate,
              Svg::stroke (svg.linearGradient (0, 0, 0, h, {{0.0f, edge.withAlpha (0.0f)}, {1.0f, edge}}), 1.0f));
    return svg;
}

/** An L-shaped connector with a rounded corner; mirrored for the right-hand side. */
Svg bracket (float w, float h, bool mirrored)
{
    Svg svg (w, h);
    juce::Path p;
    // Runs down the left side and then along the bottom: for 14 x 10 from (1, 0.75) to (1, 5),
    // round to (5, 9) and on to (13.25, 9).
    p.startNewSubPath (1.0f, 0.75f);
    p.lineTo (1.0f, h - 5.0f);
    p.quadraticTo (1.0f, h - 1.0f, 5.0f, h - 1.0f);
    p.lineTo (w - 0.75f, h - 1.0f);
    // Maps x to w - x, so with w = 14 the upright moves from x = 1 to x = 13. The scale has to
    // come before the shift, otherwise the shape would land at negative x.
    if (mirrored)
        p.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (w, 0.0f));
    svg.path (p, Svg::stroke (C (0xff7d8794), 1.0f));
    return svg;
}

/** Inset rounded panel with an inner shadow along the top. */
Svg insetPanel (float w, float h, float radius, C fill, C shade, C rim)
{
    Svg svg (w, h);
    svg.rect (0, 0, w, h, radius, Svg::fill (fill));
    // One stroke carries two effects: the shade fades out over the top 35 % of the height and the
    // rim fades in over the last 15 %. For a height of 73 the line is invisible between about y =
    // 25.6 and y = 62. The radius shrinks with the inset to keep the corners concentric.
    svg.rect (0.5f, 0.5f, w - 1.0f, h - 1.0f, radius - 0.5f,
              Svg::stroke (svg.linearGradient (0, 0, 0, h,
                                               {{0.0f, shade.withAlpha (0.55f)},
                                                {0.35f, shade.withAlpha (0.0f)},
                                                {0.85f, rim.withAlpha (0.0f)},
                                                {1.0f, rim.withAlpha (0.5f)}}),
                           1.0f));
    // Two units wide and centred 1.5 units in, this stroke covers 0.5 to 2.5 and overlaps the
    // inner half of the line above, which softens the shadow inwards. The radius passed in must be
    // larger than 1.5; the callers use 8 and 16.
    svg.rect (
        1.5f, 1.5f, w - 3.0f, h - 3.0f, radius - 1.5f,
        Svg::stroke (svg.linearGradient (0, 0, 0, h, {{0.0f, shade.withAlpha (0.25f)}, {0.2f, shade.withAlpha (0.0f)}}),
                     2.0f));
    return svg;
}

/** The analyzer background: grid, panel and labels, drawn at any scale from a 160 x 108 design. */
Svg analyzerGrid (float w, float h, bool dark, bool labels)
{
    // The scale comes from the width alone, so a height out of proportion to 160 x 108 changes the
    // plot area but not the line widths or the text. A width of 480 gives s = 3.
    const auto s = w / 160.0f;
    const auto panel = dark ? C (0xff14161a) : C (0xffdde4ed);
    const auto line = dark ? C (0xff929aa5) : C (0xff8b95a3);
    const auto text = dark ? C (0xff7d8692) : C (0xff6b7584);
    const auto strip = dark ? C (0xff1b1e23) : C (0xffced6e0);

    Svg svg (w, h);
    svg.rect (
        0, 0, w, h, 8.0f * s,
        Svg::fill (svg.linearGradient (0, 0, 0, h, {{0.0f, panel.brighter (dark ? 0.12f : 0.04f)}, {1.0f, panel}})));
    // The label strip takes the lowest 19 design units: for 480 x 324 it starts at 324 - 57 = 267.
    const auto stripTop = h - 19.0f * s;
    juce::Path stripPath;
    // The four flags round the two lower corners only, with the panel's own radius, so the strip
    // follows the panel's outline and meets the plot in a straight edge.
    stripPath.addRoundedRectangle (0.0f, stripTop, w, h - stripTop, 8.0f * s, 8.0f * s, false, false, true, true);
    svg.path (stripPath, Svg::fill (strip));

    const auto area = stripTop;
    for (auto db : {12.0f, 0.0f, -12.0f, -24.0f})
    {
        // The plot spans +24 dB at the top to -24 dB at the strip. With a plot height of 267, +12
        // lies at 66.75, 0 at 133.5 and -24 at 267, exactly on the strip's edge.
        const auto y = area * (24.0f - db) / 48.0f;
        auto paint = Svg::stroke (line, db == 0.0f ? 1.3f * s : 0.6f * s, db == 0.0f ? 0.8f : 0.45f);
        // Round caps would lengthen each dash by half the line width at both ends, shrinking the
        // 2.0 gap to 1.4 for a 0.6 line.
        paint.round = false;
        if (db != 0.0f)
            paint.dash = Svg::num (2.5f * s) + " " + Svg::num (2.0f * s);
        svg.line (18.0f * s, y, w - 4.0f * s, y, paint);
        if (labels)
        {
            // The minus sign comes with the number, while the plus has to be added; zero gets
            // neither.
            const auto label = db > 0.0f ? "+" + juce::String ((int) db) : juce::String ((int) db);
            svg.path (textPath (label, "InterSemiBold.otf", 6.0f * s, 3.0f * s, y + 2.1f * s), Svg::fill (text));
        }
    }
    for (auto [f, label] : {std::pair{100.0f, "100"}, {500.0f, "500"}, {2000.0f, "2k"}, {10000.0f, "10k"}})
    {
        // A logarithmic axis of three decades, 20 Hz at the left edge to 20 kHz at the right. For
        // 2000 Hz, log10 (100) / 3 = 2/3, so the line stands at x = 320 in a 480 wide picture.
        const auto x = w * std::log10 (f / 20.0f) / 3.0f;
        auto paint = Svg::stroke (line, 0.6f * s, 0.45f);
        paint.round = false;
        paint.dash = Svg::num (2.5f * s) + " " + Svg::num (2.0f * s);
        svg.line (x, 4.0f * s, x, stripTop, paint);
        if (labels)
            svg.path (centredTextPath (label, "InterSemiBold.otf", 6.5f * s, x, stripTop + 12.5f * s),
                      Svg::fill (text));
    }
    return svg;
}
} // namespace

// Registers generators without drawing anything yet. Symbols must be new to the catalogue, as a
// repeated one throws, and the font folder must be set before the generators that draw text are
// run.
void addPanelArtwork (Catalogue& c)
{
    // Tab columns are drawn 190 wide inside a shadow picture stretched to 250 x 665 (light) or 250 x 702 (dark).
    c.add ("tabshadow2x_png",
           [] {
               // The rectangle leaves 72 pixels free on both sides, but 40 above and 112 below, so
               // the shadow hangs downwards.
               return columnShadow (513, 1342, {72, 40, 369, 1190}, 40, shadowBlue, 0.32f, 26.0f);
           });
    c.add ("tab_shadow_dark_png",
           [] {
               return columnShadow (512, 1416, {70, 44, 372, 1250}, 40, C (0xff000000), 0.7f, 30.0f);
           });
    c.add ("top_shadow_dark_png", [] { return topShadow (C (0xff000000), 0.55f); });
    c.add ("top_shadow_light_png", [] { return topShadow (shadowBlue, 0.3f); });

    c.addSvg ("qorLogoSVG_svg",
              []
              {
                  Svg svg (63, 21);
                  auto text = textPath ("QOR", "SyncopateBold.ttf", 20.0f, 0.0f, 18.0f, 0.04f);
                  const auto b = text.getBounds();
                  // Maps three corners of the outline's bounding box onto fixed points, so the
                  // letters fill x 1 to 62 and y 2.5 to 18.5 exactly. The nominal height and
                  // baseline given above therefore cancel out; the kerning still changes the
                  // letters' share of the width.
                  text.applyTransform (juce::AffineTransform::fromTargetPoints (b.getX(), b.getY(), 1.0f, 2.5f,
                                                                                b.getRight(), b.getY(), 62.0f, 2.5f,
                                                                                b.getX(), b.getBottom(), 1.0f, 18.5f));
                  svg.path (text, Svg::fill (C (0xff000000)));
                  return svg;
              });
    c.addSvg ("melisnaLogo_svg",
              []
              {
                  Svg svg (92, 12);
                  auto text = textPath ("MELISNA", "SyncopateBold.ttf", 12.0f, 0.0f, 10.0f, 0.18f);
                  const auto b = text.getBounds();
                  text.applyTransform (juce::AffineTransform::fromTargetPoints (b.getX(), b.getY(), 0.5f, 1.5f,
                                                                                b.getRight(), b.getY(), 91.5f, 1.5f,
                                                                                b.getX(), b.getBottom(), 0.5f, 10.5f));
                  // The gradient spans the same y range as the fitted letters, 1.5 to 10.5, so
                  // both end colours are reached on the text.
                  svg.path (text, Svg::fill (svg.linearGradient (0, 1.5f, 0, 10.5f,
                                                                 {{0.0f, C (0xffe5ebf4)}, {1.0f, C (0xffa9b2be)}})));
                  return svg;
              });

    c.addSvg ("dragBoundsBG_svg", [] { return dragPlate (93, 32, C (0xffe5ebf4), C (0xffced6e0), C (0xffbfc8d4)); });
    c.addSvg ("dragBoundsBG_dark_svg",
              [] { return dragPlate (92, 31, C (0xff2a2e35), C (0xff1d2126), C (0xff0e1013)); });
    c.addSvg ("dragBoundsPoints_svg",
              []
              {
                  Svg svg (17, 17);
                  for (int row = 0; row < 3; ++row)
                      for (int col = 0; col < 2; ++col)
                          svg.circle (5.5f + 6.0f * (float) col, 2.5f + 6.0f * (float) row, 1.5f,
                                      Svg::fill (C (0xff7d8794)));
                  return svg;
              });
    c.addSvg ("compLeftAutoGainLine_svg", [] { return bracket (14, 10, false); });
    c.addSvg ("compRightAutoGainLine_svg", [] { return bracket (14, 10, true); });
    c.addSvg ("distMakeupLeftLine_svg", [] { return bracket (28, 11, false); });
    c.addSvg ("distMakeupRightLine_svg", [] { return bracket (28, 11, true); });

    c.addSvg ("histogram_BG_svg",
              [] { return insetPanel (160, 73, 8, C (0xffced6e0), C (0xff8e99a8), C (0xffffffff)); });
    c.addSvg ("histogram_BG_DARK_svg",
              [] { return insetPanel (160, 73, 8, C (0xff2a2e35), C (0xff000000), C (0xff4a505a)); });

    // Without labels this drawing calls no text function and needs no font file.
    c.addSvg ("freqAnalyzerBG_svg", [] { return analyzerGrid (161, 108, true, false); });
    // The size is given twice, for the picture and for the drawing. If the two differ, render()
    // stretches the drawing to the picture.
    c.addPng ("freqAnalyzerBG_PNG_png", 481, 324, [] { return analyzerGrid (481, 324, false, true); });
    c.addPng ("freqAnalyzerBG_PNG_DARK_png", 480, 324, [] { return analyzerGrid (480, 324, true, true); });

    auto meterPlate = [] (float w, float h, bool dark)
    {
        return dark ? insetPanel (w, h, 16, C (0xff1b1e23), C (0xff000000), C (0xff4a505a))
                    : insetPanel (w, h, 16, C (0xffd9e0e9), C (0xff8e99a8), C (0xffffffff));
    };
    // The generators run after this function has returned, so meterPlate has to be captured by
    // value.
    c.addPng ("SimpleTimeMeterSectionBackground_png", 234, 342, [=] { return meterPlate (234, 342, false); });
    c.addPng ("SimpleTimeMeterSectionBackground_DARK_png", 234, 342, [=] { return meterPlate (234, 342, true); });
    c.addPng ("TimeMeterSectionBackground_png", 195, 294, [=] { return meterPlate (195, 294, false); });
    c.addPng ("TimeMeterSectionBackground_DARK_png", 195, 294, [=] { return meterPlate (195, 294, true); });
}

} // namespace Artwork
