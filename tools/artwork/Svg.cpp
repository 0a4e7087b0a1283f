/*
 * Assembles an SVG document as text from drawing calls. Shapes and group tags are appended to one
 * list in call order, which is also the painting order, while gradients and clip paths go to a
 * second list and are referred to by id. A gradient is therefore created first, and the url it
 * returns is passed to fill() or stroke() to make the Paint for a shape. Coordinates pass through
 * num(), which fixes their precision, and toString() finally joins both lists inside the svg
 * element.
 */
#include "Svg.h"

namespace Artwork
{
Svg::Svg (float viewWidth, float viewHeight)
    : width (viewWidth)
    , height (viewHeight)
{
}

juce::String Svg::num (double value)
{
    auto rounded = std::round (value * 1000.0) / 1000.0;
    // Turns a negative zero into a plain one, so that -0.0001 is written as "0" and not "-0".
    if (std::abs (rounded) < 0.0005)
        rounded = 0.0;
    auto s = juce::String (rounded, 3);
    // Strips trailing zeros and then the point: "2.500" becomes "2.5" and "10.000" becomes "10".
    // Stopping once the point is gone protects the zeros of the whole number.
    while (s.containsChar ('.') && (s.endsWithChar ('0') || s.endsWithChar ('.')))
    {
        const auto wasDot = s.endsWithChar ('.');
        s = s.dropLastCharacters (1);
        if (wasDot)
            break;
    }
    return s;
}

juce::String Svg::hex (juce::Colour colour)
{
    // Padding restores leading zeros that the hex conversion drops: blue 10 alone gives "a" and is
    // written as "#00000A".
    return "#" + juce::String::toHexString ((int) (colour.getARGB() & 0xffffffu)).paddedLeft ('0', 6).toUpperCase();
}

static juce::String stopList (std::initializer_list<std::pair<float, juce::Colour>> stops)
{
    juce::String s;
    for (auto& [offset, colour] : stops)
    {
        s << "<stop offset=\"" << Svg::num (offset) << "\" stop-color=\"" << Svg::hex (colour) << "\"";
        // The colour is written without its alpha, so a translucent stop needs its own opacity; an
        // opaque one relies on SVG's default of 1.
        if (colour.getAlpha() != 255)
            s << " stop-opacity=\"" << Svg::num (colour.getFloatAlpha()) << "\"";
        s << "/>";
    }
    return s;
}

juce::String Svg::linearGradient (float x1, float y1, float x2, float y2,
                                  std::initializer_list<std::pair<float, juce::Colour>> stops)
{
    // Gradients and clip paths draw on one counter, so a number is never used twice in a document:
    // a gradient "g0" may be followed by a clip "c1".
    const auto id = "g" + juce::String (nextId++);
    // User space units place the gradient in the drawing's coordinates, not relative to the
    // painted shape, so several shapes can share one gradient and line up.
    defs.add ("<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" + num (x1) + "\" y1=\"" +
              num (y1) + "\" x2=\"" + num (x2) + "\" y2=\"" + num (y2) + "\">" + stopList (stops) +
              "</linearGradient>");
    return "url(#" + id + ")";
}

juce::String Svg::radialGradient (float cx, float cy, float r,
                                  std::initializer_list<std::pair<float, juce::Colour>> stops)
{
    const auto id = "g" + juce::String (nextId++);
    defs.add ("<radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" + num (cx) + "\" cy=\"" +
              num (cy) + "\" r=\"" + num (r) + "\">" + stopList (stops) + "</radialGradient>");
    return "url(#" + id + ")";
}

Svg::Paint Svg::fill (juce::Colour c, float opacity)
{
    Paint p;
    p.fill = hex (c);
    // Since hex() drops the alpha, it is folded into the opacity here: a colour with alpha 128 at
    // opacity 0.5 gives about 0.251.
    p.fillOpacity = opacity * c.getFloatAlpha();
    return p;
}

Svg::Paint Svg::fill (const juce::String& url, float opacity)
{
    Paint p;
    p.fill = url;
    // Gradient colours carry their alpha in their stops, so this opacity applies on top of it.
    p.fillOpacity = opacity;
    return p;
}

Svg::Paint Svg::stroke (juce::Colour c, float w, float opacity)
{
    Paint p;
    p.stroke = hex (c);
    p.strokeWidth = w;
    // The same folding of alpha into opacity as for a fill.
    p.strokeOpacity = opacity * c.getFloatAlpha();
    return p;
}

Svg::Paint Svg::stroke (const juce::String& url, float w, float opacity)
{
    Paint p;
    p.stroke = url;
    p.strokeWidth = w;
    p.strokeOpacity = opacity;
    return p;
}

juce::String Svg::attributes (const Paint& paint) const
{
    juce::String a;
    // Written even for "none", because SVG fills a shape black when the attribute is missing.
    a << " fill=\"" << paint.fill << "\"";
    if (paint.fill != "none" && paint.fillOpacity < 1.0f)
        a << " fill-opacity=\"" << num (paint.fillOpacity) << "\"";
    // No stroke is SVG's default, so the stroke attributes can be left out altogether.
    if (paint.stroke != "none")
    {
        a << " stroke=\"" << paint.stroke << "\" stroke-width=\"" << num (paint.strokeWidth) << "\"";
        if (paint.strokeOpacity < 1.0f)
            a << " stroke-opacity=\"" << num (paint.strokeOpacity) << "\"";
        if (paint.round)
            a << " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
        // The dash text goes out unchanged, so callers format its numbers with num() themselves.
        if (paint.dash.isNotEmpty())
            a << " stroke-dasharray=\"" << paint.dash << "\"";
    }
    return a;
}

Svg& Svg::rect (float x, float y, float w, float h, float radius, const Paint& paint)
{
    juce::String s;
    s << "<rect x=\"" << num (x) << "\" y=\"" << num (y) << "\" width=\"" << num (w) << "\" height=\"" << num (h)
      << "\"";
    // With a radius of zero or less the corners stay square and the attributes are omitted.
    if (radius > 0.0f)
        s << " rx=\"" << num (radius) << "\" ry=\"" << num (radius) << "\"";
    body.add (s + attributes (paint) + "/>");
    return *this;
}

Svg& Svg::circle (float cx, float cy, float r, const Paint& paint)
{
    body.add ("<circle cx=\"" + num (cx) + "\" cy=\"" + num (cy) + "\" r=\"" + num (r) + "\"" + attributes (paint) +
              "/>");
    return *this;
}

Svg& Svg::ellipse (float cx, float cy, float rx, float ry, const Paint& paint)
{
    body.add ("<ellipse cx=\"" + num (cx) + "\" cy=\"" + num (cy) + "\" rx=\"" + num (rx) + "\" ry=\"" + num (ry) +
              "\"" + attributes (paint) + "/>");
    return *this;
}

Svg& Svg::line (float x1, float y1, float x2, float y2, const Paint& paint)
{
    body.add ("<line x1=\"" + num (x1) + "\" y1=\"" + num (y1) + "\" x2=\"" + num (x2) + "\" y2=\"" + num (y2) + "\"" +
              attributes (paint) + "/>");
    return *this;
}

Svg& Svg::polyline (std::initializer_list<juce::Point<float>> points, const Paint& paint, bool closed)
{
    // Copies the points into a vector, which selects the other overload and leaves the path
    // building in one place.
    return polyline (std::vector<juce::Point<float>> (points), paint, closed);
}

Svg& Svg::polyline (const std::vector<juce::Point<float>>& points, const Paint& paint, bool closed)
{
    juce::String d;
    // The first point moves the pen and the later ones draw lines: two points give "M0 0 L5 5".
    for (size_t i = 0; i < points.size(); ++i)
        d << (i == 0 ? "M" : " L") << num (points[i].x) << " " << num (points[i].y);
    if (closed)
        d << " Z";
    return path (d, paint);
}

Svg& Svg::path (const juce::String& d, const Paint& paint)
{
    // The path data is inserted as it stands, so callers are responsible for its syntax and number
    // format.
    body.add ("<path d=\"" + d + "\"" + attributes (paint) + "/>");
    return *this;
}

Svg& Svg::path (const juce::Path& p, const Paint& paint)
{
    return path (pathData (p), paint);
}

Svg& Svg::beginGroup (const juce::AffineTransform& t)
{
    // SVG lists a matrix column by column, hence mat10 before mat01, with the translation last.
    // Entries are rounded to three decimals like other numbers, so a scale of 0.3333 becomes 0.333
    // and far-off points shift slightly.
    body.add ("<g transform=\"matrix(" + num (t.mat00) + " " + num (t.mat10) + " " + num (t.mat01) + " " +
              num (t.mat11) + " " + num (t.mat02) + " " + num (t.mat12) + ")\">");
    return *this;
}

Svg& Svg::beginClip (juce::Rectangle<float> area, float radius)
{
    const auto id = "c" + juce::String (nextId++);
    defs.add ("<clipPath id=\"" + id + "\"><rect x=\"" + num (area.getX()) + "\" y=\"" + num (area.getY()) +
              "\" width=\"" + num (area.getWidth()) + "\" height=\"" + num (area.getHeight()) + "\" rx=\"" +
              num (radius) + "\" ry=\"" + num (radius) + "\"/></clipPath>");
    // The clip shape goes to the definitions, while the group opened here applies it to what is
    // added until endGroup().
    body.add ("<g clip-path=\"url(#" + id + ")\">");
    return *this;
}

Svg& Svg::endGroup()
{
    // Closes the innermost open group, whether it came from beginGroup() or beginClip(). Nothing
    // counts them, so calls must be balanced or the finished document will not be well-formed XML.
    body.add ("</g>");
    return *this;
}

juce::String Svg::pathData (const juce::Path& p)
{
    juce::String d;
    juce::Path::Iterator it (p);
    auto pt = [] (float x, float y) { return num (x) + " " + num (y); };
    while (it.next())
    {
        // A space goes between elements but not before the first, giving for example "M0 0 L5 0
        // Z".
        if (d.isNotEmpty())
            d << " ";
        switch (it.elementType)
        {
        case juce::Path::Iterator::startNewSubPath:
            d << "M" << pt (it.x1, it.y1);
            break;
        case juce::Path::Iterator::lineTo:
            d << "L" << pt (it.x1, it.y1);
            break;
        case juce::Path::Iterator::quadraticTo:
            // Control points come before the end point in both JUCE and SVG, so the coordinates
            // can be copied in order.
            d << "Q" << pt (it.x1, it.y1) << " " << pt (it.x2, it.y2);
            break;
        case juce::Path::Iterator::cubicTo:
            d << "C" << pt (it.x1, it.y1) << " " << pt (it.x2, it.y2) << " " << pt (it.x3, it.y3);
            break;
        case juce::Path::Iterator::closePath:
            d << "Z";
            break;
        default:
            break;
        }
    }
    return d;
}

juce::String Svg::toString() const
{
    juce::String s;
    // The view box equals the stated size, so one drawing unit is one unit of the picture's
    // nominal size. render() reads this width and height to work out its scale.
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num (width) << "\" height=\"" << num (height)
      << "\" viewBox=\"0 0 " << num (width) << " " << num (height) << "\">\n";
    // Definitions precede the shapes that refer to them, and the element is left out when there
    // are none. Nothing is modified, so repeated calls return the same text.
    if (! defs.isEmpty())
        s << "<defs>" << defs.joinIntoString ("") << "</defs>\n";
    s << body.joinIntoString ("\n") << "\n</svg>\n";
    return s;
}

} // namespace Artwork
