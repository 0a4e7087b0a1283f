/*
 * Renders components to images and judges them by size, alpha, brightness spread and colour count
 * rather than against stored pictures. Catalogue entries supply most of the components, and files
 * go to a temporary folder that is removed after each test. The gallery test compares the written
 * files with both the catalogue and the manifest. The last test records destructor calls to pin
 * down the order in which a holder releases what it owns.
 */
#include "ResourceTestSupport.h"
#include "SampleComponents.h"
#include "Snapshot.h"

#include <gtest/gtest.h>

#include <set>

using namespace ResourceTests;

class SnapshotTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    // TemporaryFile only picks an unused name and creates nothing. folder is initialised from it
    // and so must be declared after it.
    juce::TemporaryFile folderName;
    juce::File folder = folderName.getFile();

    void TearDown() override { folder.deleteRecursively(); }
};

TEST_F (SnapshotTest, RendersASampleInBothThemesAtBothScalesWithoutADisplay)
{
    // Index 0 is dark and 1 is light. The 2x pass overwrites the 1x value, so the final comparison
    // uses the 2x pictures.
    double panelLuma[2] = {};
    for (auto dark : {true, false})
        for (auto scale : {1.0f, 2.0f})
        {
            SCOPED_TRACE ((dark ? "dark " : "light ") + std::to_string (scale));
            ThemeSampleComponent sample (dark);
            const auto image = Snapshot::render (sample, scale);
            EXPECT_EQ (image.getWidth(), juce::roundToInt ((float) sample.getWidth() * scale));
            EXPECT_EQ (image.getHeight(), juce::roundToInt ((float) sample.getHeight() * scale));

            const auto stats = measure (image);
            EXPECT_GT (stats.meanAlpha, 0.95) << "the sample paints its whole area";
            EXPECT_GT (stats.lumaDeviation, 15.0) << "a flat picture";
            EXPECT_GT (stats.distinctColours, 300) << "too few colours for artwork, text and gradients";

            // The panel below the header tells the themes apart.
            const auto panel = image.getClippedImage (image.getBounds().withTrimmedTop (juce::roundToInt (60 * scale)));
            // At scale 2 the cut above removes 120 rows, the same header that takes 60 rows at
            // scale 1.
            panelLuma[dark ? 0 : 1] = measure (panel).meanLuma;
        }
    // Luma runs from 0 to 255: a dark mean of 50 needs a light mean above 110.
    EXPECT_LT (panelLuma[0] + 60.0, panelLuma[1]) << "the dark theme is not darker than the light one";
}

TEST_F (SnapshotTest, WritesPngFilesThatReadBackAsTheRenderedPicture)
{
    const auto* entry = Snapshot::Catalogue::standard().find ("theme-sample");
    ASSERT_NE (entry, nullptr);
    for (auto dark : {true, false})
    {
        const auto file = Snapshot::renderEntry (*entry, dark, 2.0f, folder);
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_EQ (file.getFileName(), Snapshot::fileNameFor ("theme-sample", dark, 2.0f));
        const auto image = juce::ImageFileFormat::loadFrom (file);
        ASSERT_TRUE (image.isValid());
        // 1120 pixels at scale 2 correspond to a component 560 units wide.
        EXPECT_EQ (image.getWidth(), 1120);
        EXPECT_GT (measure (image).lumaDeviation, 15.0);
    }
}

TEST_F (SnapshotTest, EveryCatalogueEntryHasANameOfItsOwn)
{
    // A section added twice would list its entries twice, and --component NAME would
    // render only the first of two differing entries of one name.
    std::set<juce::String> names;
    for (auto& entry : Snapshot::Catalogue::standard().entries())
        EXPECT_TRUE (names.insert (entry.name).second) << "listed twice: " << entry.name;
}

TEST_F (SnapshotTest, EveryCatalogueEntryRendersSomethingInBothThemes)
{
    for (auto& entry : Snapshot::Catalogue::standard().entries())
        for (auto dark : {true, false})
        {
            if (entry.windowOnly)
                continue; // live windows are judged under a display, not as pictures
            SCOPED_TRACE (entry.name.toStdString() + (dark ? " dark" : " light"));
            auto component = entry.create (dark);
            ASSERT_NE (component, nullptr);
            // measure divides by the pixel count, so an empty component has to stop the test
            // before it is rendered.
            ASSERT_FALSE (component->getBounds().isEmpty());
            const auto stats = measure (Snapshot::render (*component, 1.0f));
            EXPECT_GT (stats.lumaDeviation, 10.0);
            EXPECT_GT (stats.distinctColours, 50);
        }
}

TEST_F (SnapshotTest, GalleryHoldsEveryEntryAndEveryEmbeddedPicture)
{
    EXPECT_EQ (Snapshot::writeGallery (folder), 0);
    for (auto& entry : Snapshot::Catalogue::standard().entries())
    {
        // Window-only entries are live controls for a real window; the gallery leaves them out.
        const auto expected = ! entry.windowOnly;
        // Two themes at two scales give four file names per entry. Comparing with expected also
        // fails when a window-only entry did get a file.
        for (auto dark : {true, false})
            for (auto scale : {1.0f, 2.0f})
                EXPECT_EQ (folder.getChildFile ("components")
                               .getChildFile (Snapshot::fileNameFor (entry.name, dark, scale))
                               .existsAsFile(),
                           expected)
                    << entry.name;
    }
    for (auto& e : loadManifest())
    {
        if (e.isPicture())
        {
            // Only the part from the last underscore on is cut: compClean_png becomes
            // compClean.png, while resetIcon_DARK_svg would keep its _DARK.
            EXPECT_TRUE (folder.getChildFile ("resources/" + e.symbol.upToLastOccurrenceOf ("_", false, false) + ".png")
                             .existsAsFile())
                << e.symbol;
        }
        if (e.isDrawing())
        {
            const auto twice = juce::ImageFileFormat::loadFrom (
                folder.getChildFile ("resources/" + e.symbol.upToLastOccurrenceOf ("_", false, false) + "@2x.png"));
            ASSERT_TRUE (twice.isValid()) << e.symbol;
            // A drawing listed as 24 wide must be 48 pixels wide here.
            EXPECT_EQ (twice.getWidth(), 2 * e.width()) << e.symbol;
        }
    }
}

// An editor must go before its processor: the holder destroys what it shows first,
// then the objects it keeps, newest first.
TEST_F (SnapshotTest, HolderDestroysItsChildBeforeTheObjectsItKeeps)
{
    // The noted objects hold this log by reference, so it is declared outside the block in which
    // they die.
    std::vector<std::string> order;
    struct Noted
    {
        std::vector<std::string>& log;
        std::string name;
        ~Noted() { log.push_back (name); }
    };
    struct NotedComponent : juce::Component
    {
        std::vector<std::string>& log;
        explicit NotedComponent (std::vector<std::string>& l)
            : log (l)
        {
            setSize (40, 30);
        }
        ~NotedComponent() override { log.push_back ("editor"); }
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::orange); }
    };
    {
        // The temporary Noted is copied into the shared object, and its own destructor already
        // logs a name; order.clear() below discards these early records.
        auto processor = std::make_shared<Noted> (Noted{order, "processor"});
        auto settings = std::make_shared<Noted> (Noted{order, "settings"});
        Snapshot::HolderComponent holder ({processor, settings}, std::make_unique<NotedComponent> (order));
        // Dropping the local references leaves the holder as the last owner. Otherwise the locals
        // would outlive it and die in reverse order of declaration, settings before processor,
        // which gives the expected log no matter in what order the holder lets go.
        processor.reset();
        settings.reset();
        EXPECT_EQ (holder.getWidth(), 40);
        EXPECT_GT (measure (Snapshot::render (holder, 2.0f)).meanAlpha, 0.99);
        order.clear();
    }
    EXPECT_EQ (order, (std::vector<std::string>{"editor", "settings", "processor"}));
}
