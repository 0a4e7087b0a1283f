/*
 * Checks the embedded fonts at three levels: the raw resources listed in the manifest, the
 * CustomTypefaces cache with the Utility getters on top of it, and Gui::FontOptions, which turns a
 * typeface and a size into a juce::Font. Family and style names show that the right data was
 * loaded, while pointer comparisons show that faces are shared and not built again. Each cache
 * test makes its own SharedResourcePointer, so the tests also cover how long the shared instance
 * lives.
 */
#include "MyBinaryData.h"
#include "ResourceTestSupport.h"
#include "gui/laf/FontOptions.h"
#include "gui/laf/UtilityFonts.h"

#include <gtest/gtest.h>

using namespace ResourceTests;

namespace
{
/** "Semi Bold" and "SemiBold" name the same style. */
juce::String normalisedStyle (const juce::String& style)
{
    // Both sides of a style comparison pass through here, so "Semi Bold" and "SemiBold" each
    // become "semibold".
    return style.removeCharacters (" ").toLowerCase();
}
} // namespace

class TypefaceTest : public ::testing::Test
{
protected:
    // Built before each test body and destroyed after it, so JUCE is up while faces are created
    // and measured.
    juce::ScopedJuceInitialiser_GUI juce;
};

TEST_F (TypefaceTest, EveryEmbeddedFontLoadsWithItsFamilyAndStyle)
{
    for (auto& e : loadManifest())
    {
        if (! e.isFont())
            continue;
        SCOPED_TRACE (e.symbol.toStdString());
        // getNamedResource() writes the byte count here; the pointer it returns carries no length.
        int size = 0;
        auto* data = MyBinaryData::getNamedResource (e.symbol.toRawUTF8(), size);
        // ASSERT ends the whole test and not just this entry, because the next step would read
        // through the null pointer. The trace above names the symbol that failed.
        ASSERT_NE (data, nullptr);
        auto face = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), e.family());
        EXPECT_EQ (normalisedStyle (face->getStyle()), normalisedStyle (e.style()));

        // It has outlines: text set in it takes room and has a shape.
        juce::Font font (face);
        // The size is fixed so that the limits below mean something: seven letters wider than 30
        // units is a little over 4 units a letter at height 20.
        font.setHeight (20.0f);
        EXPECT_GT (font.getStringWidthFloat ("Melisna"), 30.0f);
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, "Q", 0.0f, 20.0f);
        juce::Path outline;
        glyphs.createPath (outline);
        EXPECT_GT (outline.getBounds().getHeight(), 8.0f);
    }
}

TEST_F (TypefaceTest, CacheHoldsEachFaceUnderItsMember)
{
    juce::SharedResourcePointer<CustomTypefaces> faces;
    // The expected names stand beside each member, so two members swapped in the cache fail here
    // even though both faces load.
    const std::vector<std::tuple<juce::Typeface::Ptr, const char*, const char*>> cases{
        {faces->baiJamjureeRegular, "Bai Jamjuree", "Regular"},
        {faces->baiJamjureeBold, "Bai Jamjuree", "Bold"},
        {faces->syncopateBold, "Syncopate", "Bold"},
        {faces->syncopateRegular, "Syncopate", "Regular"},
        {faces->interRegular, "Inter", "Regular"},
        {faces->interBold, "Inter", "Bold"},
        {faces->interSemiBold, "Inter", "SemiBold"},
        {faces->interMedium, "Inter", "Medium"},
    };
    for (auto& [face, family, style] : cases)
    {
        SCOPED_TRACE (std::string (family) + " " + style);
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), family);
        EXPECT_EQ (normalisedStyle (face->getStyle()), normalisedStyle (style));
    }
}

TEST_F (TypefaceTest, GettersReturnFontsOnTheSharedFaces)
{
    juce::SharedResourcePointer<CustomTypefaces> faces;
    // These compare pointers: a getter that built its own face from the same data would pass a
    // check by name but fail here.
    EXPECT_EQ (Utility::getBaiJamjureeBold().getTypefacePtr(), faces->baiJamjureeBold);
    EXPECT_EQ (Utility::getInterFont().getTypefacePtr(), faces->interRegular);
    EXPECT_EQ (Utility::getInterBoldFont().getTypefacePtr(), faces->interBold);
    EXPECT_EQ (Utility::getInterSemiBoldFont().getTypefacePtr(), faces->interSemiBold);
    EXPECT_EQ (Utility::getInterMediumFont().getTypefacePtr(), faces->interMedium);
    EXPECT_EQ (Utility::getInterTypeface(), faces->interRegular);
    EXPECT_NEAR (Utility::getInterFont().getHeight(), juce::Font().getHeight(), 1.0e-4f)
        << "getters leave the size to callers";
}

// One instance per process: every pointer shares it, and once a getter has run the
// instance outlives all other pointers, so a new editor finds the same faces.
TEST_F (TypefaceTest, CacheIsMadeOnceAndShared)
{
    // Runs before the pointers below are made, so the getters' hold on the cache is already part
    // of the count: first, second and at least one more make 3.
    const auto interFromGetter = Utility::getInterTypeface();
    const CustomTypefaces* instance = nullptr;
    {
        juce::SharedResourcePointer<CustomTypefaces> first, second;
        EXPECT_EQ (&*first, &*second);
        EXPECT_GE (first.getReferenceCount(), 3) << "the getters' own pointers hold the cache too";
        // Kept past the scope only to compare addresses; it is not dereferenced.
        instance = &*first;
        EXPECT_EQ (first->interRegular, interFromGetter);
    }
    juce::SharedResourcePointer<CustomTypefaces> later;
    EXPECT_EQ (&*later, instance);
    EXPECT_EQ (later->interRegular, interFromGetter);
    EXPECT_EQ (Utility::getInterTypeface(), interFromGetter);
}

TEST_F (TypefaceTest, CacheIsSharedBetweenThreads)
{
    // Threads that make their pointers at the same time find one instance, the one
    // the editor's thread already holds.
    juce::SharedResourcePointer<CustomTypefaces> mine;
    std::vector<const CustomTypefaces*> seen (8, nullptr);
    // Holds the threads at the start until all of them exist, so that they make their pointers as
    // close together as possible.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back (
            [&seen, &go, i]
            {
                while (! go.load())
                    std::this_thread::yield();
                juce::SharedResourcePointer<CustomTypefaces> faces;
                // Each thread writes its own element and the vector is not resized, so no lock is
                // needed; the joins below order these writes before the reads.
                seen[i] = &*faces;
            });
    go = true;
    for (auto& t : threads)
        t.join();
    for (auto* s : seen)
        EXPECT_EQ (s, &*mine);
}

TEST_F (TypefaceTest, FontOptionsSetPointHeightHeightAndKerning)
{
    const auto face = Utility::getInterTypeface();
    const juce::Font pointSized = Gui::FontOptions (face).withPointHeight (9.0f);
    EXPECT_EQ (pointSized.getTypefacePtr(), face);
    EXPECT_NEAR (pointSized.getHeightInPoints(), 9.0f, 0.01f);
    EXPECT_GT (pointSized.getHeight(), 9.0f) << "a point height is the em size, smaller than the line height";

    const juce::Font kerned =
        Gui::FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (10.0f).withKerningFactor (0.08f);
    EXPECT_NEAR (kerned.getExtraKerningFactor(), 0.08f, 1.0e-6f);
    EXPECT_NEAR (kerned.getHeightInPoints(), 10.0f, 0.01f);

    // The last size set wins.
    const auto options = Gui::FontOptions (face).withPointHeight (9.0f).withHeight (16.0f);
    // A negative value marks the size that is not in use: setting the height drops the earlier
    // point height, and the reverse holds below.
    EXPECT_LT (options.getPointHeight(), 0.0f);
    EXPECT_NEAR (options.toFont().getHeight(), 16.0f, 1.0e-4f);
    const auto again = Gui::FontOptions (face).withHeight (16.0f).withPointHeight (12.0f);
    EXPECT_LT (again.getHeight(), 0.0f);
    EXPECT_NEAR (again.toFont().getHeightInPoints(), 12.0f, 0.01f);
}

TEST_F (TypefaceTest, FontOptionsWithoutATypefaceGiveTheDefaultFace)
{
    const juce::Font fromNull = Gui::FontOptions (juce::Typeface::Ptr()).withPointHeight (11.0f);
    EXPECT_NEAR (fromNull.getHeightInPoints(), 11.0f, 0.01f);
    // A width above zero shows that the fallback face really has glyphs for the text.
    EXPECT_GT (fromNull.getStringWidthFloat ("Reset"), 0.0f);

    // Only the height is checked, so the test does not depend on which face the name resolves to.
    const juce::Font byName = Gui::FontOptions().withName ("Inter-Bold").withHeight (24.0f);
    EXPECT_NEAR (byName.getHeight(), 24.0f, 1.0e-4f);
}
