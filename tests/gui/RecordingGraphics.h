#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** A graphics context that draws nothing and records what a paint asks for, in the
    painted component's coordinates: which pictures are drawn where, which shapes are
    filled with which colour or gradient, and which colour text is drawn in. Tests read
    a style's geometry from it without depending on antialiased pixels. */
namespace GuiTests
{
struct DrawOp
{
    enum class Kind
    {
        fill,  // a path or rectangle filled (strokes arrive here as their outline)
        image, // a picture drawn
        glyph  // one glyph of text
    };
    Kind kind = Kind::fill;
    juce::Rectangle<float> bounds; // device bounds (a glyph: its origin only)
    juce::FillType fill;
    float opacity = 1.0f;
    juce::Image image; // for Kind::image
};

class RecordingContext : public juce::LowLevelGraphicsContext
{
public:
    explicit RecordingContext (juce::Rectangle<int> deviceClip);

    std::vector<DrawOp> ops;

    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int>) override;
    void addTransform (const juce::AffineTransform&) override;
    float getPhysicalPixelScaleFactor() override;
    bool clipToRectangle (const juce::Rectangle<int>&) override;
    bool clipToRectangleList (const juce::RectangleList<int>&) override;
    void excludeClipRectangle (const juce::Rectangle<int>&) override {}
    void clipToPath (const juce::Path&, const juce::AffineTransform&) override;
    void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override;
    bool clipRegionIntersects (const juce::Rectangle<int>&) override;
    juce::Rectangle<int> getClipBounds() const override;
    bool isClipEmpty() const override;
    void saveState() override;
    void restoreState() override;
    void beginTransparencyLayer (float) override { saveState(); }
    void endTransparencyLayer() override { restoreState(); }
    void setFill (const juce::FillType&) override;
    void setOpacity (float) override;
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}
    void fillRect (const juce::Rectangle<int>&, bool) override;
    void fillRect (const juce::Rectangle<float>&) override;
    void fillRectList (const juce::RectangleList<float>&) override;
    void fillPath (const juce::Path&, const juce::AffineTransform&) override;
    void drawImage (const juce::Image&, const juce::AffineTransform&) override;
    void drawLine (const juce::Line<float>&) override;
    void setFont (const juce::Font&) override;
    const juce::Font& getFont() override;
    void drawGlyph (int glyphNumber, const juce::AffineTransform&) override;

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::Rectangle<float> clip; // device coordinates
        juce::FillType fill;
        float opacity = 1.0f;
        juce::Font font;
    };
    void record (DrawOp::Kind kind, juce::Rectangle<float> deviceBounds);
    void clipTo (juce::Rectangle<float> userArea);
    State state;
    std::vector<State> saved;
};

/** Paints the component (as its window would: background, look-and-feel, children) into
    a recorder and returns what it drew. */
std::vector<DrawOp> recordPaint (juce::Component& component);

/** The drawn pictures of the given size, in drawing order. */
std::vector<DrawOp> imagesOfSize (const std::vector<DrawOp>& ops, int width, int height);

/** The fills of one solid colour, in drawing order. */
std::vector<DrawOp> fillsOfColour (const std::vector<DrawOp>& ops, juce::Colour colour);

/** The union of the bounds of the ops (empty for none). */
juce::Rectangle<float> unionOf (const std::vector<DrawOp>& ops);

} // namespace GuiTests
