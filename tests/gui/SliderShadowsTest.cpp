/*
 * Checks that drawing a vertical slider's shadow moves the caller's rectangle to the slider's
 * position and paints the image centred in it. Each case draws on a transparent canvas, then
 * compares the rectangle and a few pixels. A second test covers an invalid image with a slider
 * that has no range.
 */
#include "GuiTestSupport.h"
#include "gui/laf/SliderShadows.h"

#include <gtest/gtest.h>

namespace
{
struct ShadowCase
{
    double value;
    int expectedY;
};

juce::Image makeShadow()
{
    juce::Image image (juce::Image::ARGB, 20, 20, true);
    image.clear (image.getBounds(), juce::Colours::red);
    return image;
}
} // namespace

class SliderShadows : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

TEST_F (SliderShadows, TopEdgeFollowsTheSliderValueAndTheShadowIsDrawnThere)
{
    // The rectangle spans y 100 to 300 with insets of 12 and 22, so the value runs from 300 - 22 =
    // 278 up to 100 + 12 = 112. At 0.25 that is 278 - 0.25 * 166 = 236.5, expected as 236.
    const ShadowCase cases[] = {{0.0, 278}, {1.0, 112}, {0.5, 195}, {0.25, 236}};

    for (const auto& c : cases)
    {
        juce::Slider slider;
        slider.setRange (0.0, 1.0);
        slider.setValue (c.value);

        juce::Image canvas (juce::Image::ARGB, 300, 400, true);
        auto shadow = makeShadow();
        juce::Rectangle<int> bounds (10, 100, 100, 200);
        {
            // The context ends with this block, so drawing is finished before pixels are read.
            juce::Graphics g (canvas);
            Utility::drawVerticalSliderShadows (g, bounds, shadow, slider, 12.0f, 22.0f);
        }

        EXPECT_EQ (bounds.getY(), c.expectedY) << c.value;
        EXPECT_EQ (bounds.getX(), 10);
        EXPECT_EQ (bounds.getWidth(), 100);
        EXPECT_EQ (bounds.getHeight(), 200) << "the rectangle moves without shrinking";

        // The square image scaled to the 100 px width, centred in the moved rectangle.
        const auto centre = bounds.getCentre();
        EXPECT_EQ (canvas.getPixelAt (centre.x, centre.y), juce::Colours::red) << c.value;
        // The image is 100 px high in a 200 px rectangle and starts 50 px down, so 40 px down is
        // still empty.
        EXPECT_EQ (canvas.getPixelAt (centre.x, bounds.getY() + 40).getAlpha(), 0) << "above the centred image";
        EXPECT_EQ (canvas.getPixelAt (centre.x, bounds.getY() - 2).getAlpha(), 0) << c.value;
    }
}

TEST_F (SliderShadows, InvalidImageOrSliderWithoutTravelDrawsSafely)
{
    // JUCE asserts on a range without travel: that is the case under test.
    const GuiTests::ScopedExpectedAssertions noTravel;
    juce::Slider slider;
    slider.setRange (5.0, 5.0);

    juce::Image canvas (juce::Image::ARGB, 200, 400, true);
    juce::Image noImage;
    juce::Rectangle<int> bounds (0, 100, 100, 200);
    {
        juce::Graphics g (canvas);
        // The rectangle must move even though there is nothing to draw: with a bottom inset of 0
        // its top lands on 100 + 200 = 300.
        Utility::drawVerticalSliderShadows (g, bounds, noImage, slider, 24.0f, 0.0f);
    }
    EXPECT_EQ (bounds.getY(), 300) << "a slider without travel sits at the bottom";
    EXPECT_EQ (canvas.getPixelAt (50, 350).getAlpha(), 0);
}
