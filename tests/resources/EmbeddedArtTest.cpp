/*
 * Checks that embedded drawings and pictures load by symbol, and that failed loads and empty areas
 * leave the target untouched. The tests draw onto a transparent 64 by 64 canvas and read it back
 * through measure, whose mean alpha tells whether something was painted. GoogleTest builds the
 * fixture anew for each test, so the canvas starts blank.
 */
#include "ResourceTestSupport.h"
#include "gui/laf/EmbeddedArt.h"

#include <gtest/gtest.h>

using namespace ResourceTests;
using Art = Gui::EmbeddedArt;

class EmbeddedArtTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    juce::Image canvas{juce::Image::ARGB, 64, 64, true};
};

TEST_F (EmbeddedArtTest, LoadsEmbeddedDrawingsAndPicturesBySymbol)
{
    auto drawable = Art::loadDrawable ("dragBoundsPoints_svg");
    ASSERT_NE (drawable, nullptr);
    const auto picture = Art::loadImage ("compClean_png");
    EXPECT_EQ (picture.getWidth(), 201);

    juce::Graphics g (canvas);
    Art::draw (drawable.get(), g, canvas.getBounds().toFloat());
    // A mean of 0.02 over 4096 pixels equals about 82 fully opaque ones, so a few stray pixels do
    // not pass.
    EXPECT_GT (measure (canvas).meanAlpha, 0.02);
}

TEST_F (EmbeddedArtTest, MissingOrBrokenResourcesLoadAsNothingAndDrawNothing)
{
    const char garbage[] = "<svg this is not a drawing";
    const std::vector<std::unique_ptr<juce::Drawable>> nothing = [&]
    {
        std::vector<std::unique_ptr<juce::Drawable>> v;
        v.push_back (Art::loadDrawable ("noSuchDrawing_svg"));
        // sizeof counts the closing zero, so 27 bytes are passed for 26 characters.
        v.push_back (Art::loadDrawable (garbage, sizeof (garbage)));
        v.push_back (Art::loadDrawable (nullptr, 0));
        return v;
    }();
    for (auto& d : nothing)
        EXPECT_EQ (d, nullptr);
    EXPECT_FALSE (Art::loadImage ("noSuchPicture_png").isValid());
    EXPECT_FALSE (Art::loadImage (garbage, sizeof (garbage)).isValid());

    juce::Graphics g (canvas);
    Art::draw (static_cast<const juce::Drawable*> (nullptr), g, canvas.getBounds().toFloat());
    Art::draw (static_cast<const juce::Drawable*> (nullptr), g, juce::AffineTransform::scale (2.0f));
    Art::draw (juce::Image(), g, canvas.getBounds().toFloat());
    EXPECT_FALSE (Art::replaceColour (nullptr, juce::Colours::black, juce::Colours::white));
    // Exact equality works for a double here because a sum of zero alphas is exactly zero.
    EXPECT_EQ (measure (canvas).meanAlpha, 0.0);
}

TEST_F (EmbeddedArtTest, EmptyAreasDrawNothing)
{
    auto drawable = Art::loadDrawable ("resetIcon_svg");
    ASSERT_NE (drawable, nullptr);
    juce::Graphics g (canvas);
    // One side is zero in each call: the width here, the height for the picture.
    Art::draw (drawable.get(), g, juce::Rectangle<float> (10.0f, 10.0f, 0.0f, 20.0f));
    Art::draw (Art::loadImage ("bypass_shadow_png"), g, juce::Rectangle<float> (5.0f, 5.0f, 30.0f, 0.0f));
    EXPECT_EQ (measure (canvas).meanAlpha, 0.0);
}
