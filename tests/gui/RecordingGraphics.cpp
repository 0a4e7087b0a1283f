/*
 * Turns a component's paint calls into a list of DrawOps that tests can filter and measure.
 * Transform and clip calls update one current state, and each drawing call passes its bounds
 * through that state's transform to record(), which appends an op with the current fill and
 * opacity. Saving and restoring push and pop whole copies of the state, while the op list is left
 * alone. recordPaint() runs the process, and the functions after it select from or measure its
 * result.
 */
#include "RecordingGraphics.h"

namespace GuiTests
{
RecordingContext::RecordingContext (juce::Rectangle<int> deviceClip)
{
    state.clip = deviceClip.toFloat();
}

void RecordingContext::setOrigin (juce::Point<int> o)
{
    // The new step goes before the existing transform because it is given in current user units:
    // after a scale of 2, an origin of (10, 0) moves later drawing by 20 device pixels.
    state.transform = juce::AffineTransform::translation ((float) o.x, (float) o.y).followedBy (state.transform);
}

void RecordingContext::addTransform (const juce::AffineTransform& t)
{
    state.transform = t.followedBy (state.transform);
}

float RecordingContext::getPhysicalPixelScaleFactor()
{
    // The determinant is the factor by which areas grow, so its root is a mean linear scale:
    // scaling by 2 and 8 gives 4.
    return std::sqrt (std::abs (state.transform.getDeterminant()));
}

void RecordingContext::clipTo (juce::Rectangle<float> userArea)
{
    // The clip is kept in device space as one rectangle, so later transforms do not disturb it and
    // a rotated area counts as its bounding box.
    state.clip = state.clip.getIntersection (userArea.transformedBy (state.transform));
}

bool RecordingContext::clipToRectangle (const juce::Rectangle<int>& r)
{
    clipTo (r.toFloat());
    return ! isClipEmpty();
}

bool RecordingContext::clipToRectangleList (const juce::RectangleList<int>& list)
{
    // Gaps between the listed rectangles stay inside the clip, as their common bounds are used.
    clipTo (list.getBounds().toFloat());
    return ! isClipEmpty();
}

void RecordingContext::clipToPath (const juce::Path& path, const juce::AffineTransform& t)
{
    state.clip = state.clip.getIntersection (path.getBoundsTransformed (t.followedBy (state.transform)));
}

void RecordingContext::clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& t)
{
    state.clip =
        state.clip.getIntersection (image.getBounds().toFloat().transformedBy (t.followedBy (state.transform)));
}

bool RecordingContext::clipRegionIntersects (const juce::Rectangle<int>& r)
{
    return state.clip.intersects (r.toFloat().transformedBy (state.transform));
}

juce::Rectangle<int> RecordingContext::getClipBounds() const
{
    // Goes back from device to user space and rounds outwards, so no partly covered unit is lost.
    return state.clip.transformedBy (state.transform.inverted()).getSmallestIntegerContainer();
}

bool RecordingContext::isClipEmpty() const
{
    return state.clip.isEmpty();
}

void RecordingContext::saveState()
{
    saved.push_back (state);
}

void RecordingContext::restoreState()
{
    // A restore without a matching save leaves the state as it is.
    if (! saved.empty())
    {
        state = saved.back();
        saved.pop_back();
    }
}

void RecordingContext::setFill (const juce::FillType& f)
{
    state.fill = f;
}

void RecordingContext::setOpacity (float o)
{
    state.opacity = o;
}

void RecordingContext::record (DrawOp::Kind kind, juce::Rectangle<float> deviceBounds)
{
    // The bounds are not cut to the clip, so an op shows the full extent asked for even where part
    // of it would be hidden.
    DrawOp op;
    op.kind = kind;
    op.bounds = deviceBounds;
    op.fill = state.fill;
    op.opacity = state.opacity;
    ops.push_back (op);
}

void RecordingContext::fillRect (const juce::Rectangle<int>& r, bool)
{
    record (DrawOp::Kind::fill, r.toFloat().transformedBy (state.transform));
}

void RecordingContext::fillRect (const juce::Rectangle<float>& r)
{
    record (DrawOp::Kind::fill, r.transformedBy (state.transform));
}

void RecordingContext::fillRectList (const juce::RectangleList<float>& list)
{
    record (DrawOp::Kind::fill, list.getBounds().transformedBy (state.transform));
}

void RecordingContext::fillPath (const juce::Path& path, const juce::AffineTransform& t)
{
    record (DrawOp::Kind::fill, path.getBoundsTransformed (t.followedBy (state.transform)));
}

void RecordingContext::drawImage (const juce::Image& image, const juce::AffineTransform& t)
{
    record (DrawOp::Kind::image, image.getBounds().toFloat().transformedBy (t.followedBy (state.transform)));
    // record() has just appended this op, so back() is the one that belongs to the image.
    ops.back().image = image;
}

void RecordingContext::drawLine (const juce::Line<float>& line)
{
    record (DrawOp::Kind::fill,
            juce::Rectangle<float> (line.getStart(), line.getEnd()).transformedBy (state.transform));
}

void RecordingContext::setFont (const juce::Font& f)
{
    state.font = f;
}

const juce::Font& RecordingContext::getFont()
{
    return state.font;
}

void RecordingContext::drawGlyph (int, const juce::AffineTransform& t)
{
    const auto origin = juce::Point<float>().transformedBy (t.followedBy (state.transform));
    record (DrawOp::Kind::glyph, {origin.x, origin.y, 0.0f, 0.0f});
}

std::vector<DrawOp> recordPaint (juce::Component& component)
{
    // The 1000 pixel margin keeps drawing beyond the component's edges from being skipped by clip
    // checks: a 100 by 50 component starts with a 2100 by 2050 clip.
    RecordingContext context (component.getLocalBounds().expanded (1000));
    juce::Graphics g (context);
    component.paintEntireComponent (g, true);
    return context.ops;
}

std::vector<DrawOp> imagesOfSize (const std::vector<DrawOp>& ops, int width, int height)
{
    std::vector<DrawOp> found;
    for (auto& op : ops)
        if (op.kind == DrawOp::Kind::image && op.image.getWidth() == width && op.image.getHeight() == height)
            found.push_back (op);
    return found;
}

std::vector<DrawOp> fillsOfColour (const std::vector<DrawOp>& ops, juce::Colour colour)
{
    std::vector<DrawOp> found;
    // Gradient and image fills are left out. The colour's own alpha takes part in the comparison,
    // the op's separate opacity does not.
    for (auto& op : ops)
        if (op.kind == DrawOp::Kind::fill && op.fill.isColour() && op.fill.colour == colour)
            found.push_back (op);
    return found;
}

juce::Rectangle<float> unionOf (const std::vector<DrawOp>& ops)
{
    juce::Rectangle<float> area;
    for (auto& op : ops)
        area = area.isEmpty() ? op.bounds : area.getUnion (op.bounds);
    return area;
}

} // namespace GuiTests
