/*
 * Compares the text manifest with the binary resources in both directions: listed symbols must be
 * embedded, and embedded pictures, drawings and fonts must be listed. loadManifest supplies the
 * entries, the suffix of a symbol selects the checks that apply, and embedded fetches the bytes
 * that the JUCE loaders then decode. The last two tests work from fixed symbols instead, and check
 * that replacing a colour in a drawing finds its target and leaves the rest.
 */
#include "MyBinaryData.h"
#include "ResourceTestSupport.h"

#include <gtest/gtest.h>

using namespace ResourceTests;

namespace
{
// Returns the bytes of a symbol and passes their count back in size, which starts at zero so that
// it is defined even if the lookup does not set it.
const char* embedded (const juce::String& symbol, int& size)
{
    size = 0;
    return MyBinaryData::getNamedResource (symbol.toRawUTF8(), size);
}

// Reads the viewBox attribute as x, y, width and height. Text that is not XML, or does not give
// four values, yields an empty rectangle, whose zero width then fails the comparison with a
// positive manifest width.
juce::Rectangle<float> viewBoxOf (const char* data, int size)
{
    auto xml = juce::parseXML (juce::String::fromUTF8 (data, size));
    if (xml == nullptr)
        return {};
    auto numbers = juce::StringArray::fromTokens (xml->getStringAttribute ("viewBox"), " ,", "");
    // Splitting "0, 0, 24, 24" at both commas and spaces leaves an empty token after each comma;
    // without this step there would be seven tokens, not four.
    numbers.removeEmptyStrings();
    if (numbers.size() != 4)
        return {};
    return {numbers[0].getFloatValue(), numbers[1].getFloatValue(), numbers[2].getFloatValue(),
            numbers[3].getFloatValue()};
}
} // namespace

class ResourceManifestTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    std::vector<ManifestEntry> manifest = loadManifest();
};

TEST_F (ResourceManifestTest, ListsEverySymbolOnceWithASizeAndADescription)
{
    // loadManifest returns an empty list when the file cannot be read, and the loops over listed
    // pictures, drawings and fonts would then pass without checking an entry.
    ASSERT_GE (manifest.size(), 90u) << "manifest not found under " << sourceDir().getFullPathName();
    std::set<juce::String> seen;
    for (auto& e : manifest)
    {
        SCOPED_TRACE (e.symbol.toStdString());
        EXPECT_TRUE (seen.insert (e.symbol).second) << "listed twice";
        EXPECT_TRUE (e.isFont() || e.isPicture() || e.isDrawing());
        EXPECT_TRUE (e.description.isNotEmpty());
        // The size field holds family/style for a font and width x height for the rest.
        if (e.isFont())
            EXPECT_TRUE (e.family().isNotEmpty() && e.style().isNotEmpty());
        else
            EXPECT_TRUE (e.width() > 0 && e.height() > 0);
    }
}

TEST_F (ResourceManifestTest, EveryPictureIsEmbeddedAtItsStatedPixelSizeAndShowsSomething)
{
    for (auto& e : manifest)
    {
        if (! e.isPicture())
            continue;
        SCOPED_TRACE (e.symbol.toStdString());
        int size = 0;
        auto* data = embedded (e.symbol, size);
        // A failed ASSERT leaves the whole test, so later entries go unchecked; a failed EXPECT
        // lets the loop go on.
        ASSERT_NE (data, nullptr);
        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), e.width());
        EXPECT_EQ (image.getHeight(), e.height());
        EXPECT_TRUE (image.hasAlphaChannel()) << "pictures are drawn over the panels, so they carry alpha";
        EXPECT_GT (measure (image).meanAlpha, 0.01) << "a blank picture";
    }
}

TEST_F (ResourceManifestTest, EveryDrawingIsEmbeddedWithItsStatedViewBoxAndParses)
{
    for (auto& e : manifest)
    {
        if (! e.isDrawing())
            continue;
        SCOPED_TRACE (e.symbol.toStdString());
        int size = 0;
        auto* data = embedded (e.symbol, size);
        ASSERT_NE (data, nullptr);
        const auto viewBox = viewBoxOf (data, size);
        EXPECT_FLOAT_EQ (viewBox.getWidth(), (float) e.width());
        EXPECT_FLOAT_EQ (viewBox.getHeight(), (float) e.height());
        auto drawable = juce::Drawable::createFromImageData (data, (size_t) size);
        ASSERT_NE (drawable, nullptr);
        const auto content = drawable->getDrawableBounds();
        EXPECT_FALSE (content.isEmpty());
        // expanded adds 2 units on each side, so a 24 by 24 box at the origin accepts content from
        // -2 to 26.
        EXPECT_TRUE (viewBox.expanded (2.0f).contains (content)) << "drawing spills out of its view box";
    }
}

TEST_F (ResourceManifestTest, EveryFontIsEmbedded)
{
    for (auto& e : manifest)
    {
        if (! e.isFont())
            continue;
        SCOPED_TRACE (e.symbol.toStdString());
        int size = 0;
        EXPECT_NE (embedded (e.symbol, size), nullptr);
        EXPECT_GT (size, 10000);
    }
}

TEST_F (ResourceManifestTest, EveryEmbeddedPictureDrawingAndFontIsListed)
{
    std::set<juce::String> listed;
    for (auto& e : manifest)
        listed.insert (e.symbol);
    for (int i = 0; i < MyBinaryData::namedResourceListSize; ++i)
    {
        const juce::String symbol (MyBinaryData::namedResourceList[i]);
        if (symbol.endsWith ("_png") || symbol.endsWith ("_svg") || symbol.endsWith ("_ttf") ||
            symbol.endsWith ("_otf"))
        {
            EXPECT_EQ (listed.count (symbol), 1u) << symbol << " is embedded but not in the manifest";
        }
    }
}

// The look-and-feels recolour drawings by exact colour match, so each of these
// colours has to be present as a solid fill or stroke.
TEST_F (ResourceManifestTest, RecolouredDrawingsCarryTheExactColoursTheCodeReplaces)
{
    const std::vector<std::pair<const char*, std::vector<juce::uint32>>> cases{
        {"smallSlider_Dotted_lines_svg", {0xffbfc8d4}},
        {"mediumSlider_Lines_svg", {0xffbfc8d4}},
        {"largeKnobDottedLine_svg", {0xffbfc8d4}},
        {"knob_dotted_lines_svg", {0xffbfc8d4}},
        {"upDownArrows_timeSection_svg", {0xff555d6a}},
        {"simpleAdv_bg_svg", {0xffbfc8d4}},
        {"masterBypassOn_svg", {0xff555d6a}},
        {"masterBypassButton_OFF_svg", {0xffbfc8d4}},
        {"harmonyBypass1Icon_svg", {0xff555d6a}},
        {"harmonyBypass2Icon_svg", {0xff555d6a}},
        {"resetIcon_svg", {0xffbbc5d4, 0xff4c596a}},
        {"resetIcon_DARK_svg", {0xff929aa5}},
        {"undoButton_svg", {0xff4c596a, 0xffbbc5d4}},
        {"redoButton_svg", {0xff4c596a}},
        {"saveButton_svg", {0xff4c596a}},
        {"distMakeupButton_svg", {0xff4c596a}},
        {"distMakeupButton_DARK_svg", {0xff929aa5}},
        {"qorLogoSVG_svg", {0xff000000}},
    };
    for (auto& [symbol, colours] : cases)
        for (auto colour : colours)
        {
            SCOPED_TRACE (juce::String (symbol) + " " + juce::String::toHexString ((int) colour));
            int size = 0;
            auto* data = embedded (symbol, size);
            ASSERT_NE (data, nullptr);
            // replaceColour edits the drawable in place, so a fresh one is parsed for each colour.
            // The second colour of resetIcon_svg is thus sought in the drawing as embedded, not in
            // one already changed by the first replacement.
            auto drawable = juce::Drawable::createFromImageData (data, (size_t) size);
            ASSERT_NE (drawable, nullptr);
            EXPECT_TRUE (drawable->replaceColour (juce::Colour (colour), juce::Colour (0xffff00ff)));
        }
}

// The link toggle dims only its lines: the soft square behind them must survive the recolouring.
TEST_F (ResourceManifestTest, LinkToggleKeepsItsBackgroundWhenItsLinesAreRecoloured)
{
    int size = 0;
    auto* data = embedded ("distMakeupButton_svg", size);
    ASSERT_NE (data, nullptr);
    auto drawable = juce::Drawable::createFromImageData (data, (size_t) size);
    ASSERT_NE (drawable, nullptr);
    // Making this colour transparent removes whatever is painted in it, so the alpha left must
    // come from other colours. If the square shared the colour of the lines, it would vanish with
    // them and the mean would drop.
    drawable->replaceColour (juce::Colour (0xff4c596a), juce::Colours::transparentBlack);

    juce::Image image (juce::Image::ARGB, 52, 52, true);
    {
        juce::Graphics g (image);
        drawable->drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }
    EXPECT_GT (measure (image).meanAlpha, 0.2);
}
