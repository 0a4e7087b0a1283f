// Holds for every style of the suite: drawn on its control at any size, in both
// themes and with its artwork missing, it draws without failing; a theme applied
// twice is the theme applied once; switching away and back gives the same picture.
#include "GuiTestSupport.h"
#include "LafCatalogue.h"

#include "gui/laf/EmbeddedArt.h"

using namespace GuiTests;

namespace
{
// Width by height: empty, a single pixel, a small square, then a very flat and a very tall strip,
// which leave almost no room in one direction.
const juce::Rectangle<int> awkwardSizes[] = {{0, 0}, {1, 1}, {13, 13}, {600, 18}, {18, 600}};

// True as soon as one pixel is not fully transparent. An image without pixels has no ink, so the
// empty size could not pass this check.
bool hasInk (const juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (data.getPixelColour (x, y).getAlpha() != 0)
                return true;
    return false;
}

// Builds a new style on every call and applies the theme once if the row has a theme function.
// Since no two results are the same object, a test can change one and compare it with another.
std::unique_ptr<juce::LookAndFeel_V4> themed (const LafRow& row, bool dark)
{
    auto style = row.create();
    if (row.applyTheme)
        row.applyTheme (*style, dark);
    return style;
}
} // namespace

// Runs each test below once per catalogue row, with the row as the parameter. A skip in SetUp()
// keeps the test body from running, so alert rows are passed over where there is no display.
class EveryStyle : public ::testing::TestWithParam<LafRow>
{
protected:
    void SetUp() override
    {
        // JUCE lays an alert window out on the screen it would appear on.
        if (GetParam().kind == LafKind::alert && ! hasDisplay())
            GTEST_SKIP() << "an alert window needs a display";
    }
};

TEST_P (EveryStyle, DrawsAtAnySizeInBothThemesEvenWithoutItsArtwork)
{
    const auto& row = GetParam();
    for (auto dark : {false, true})
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        auto style = themed (row, dark);
        // Only the nominal size must leave ink. At the awkward sizes the drawing just has to
        // finish, as a style may have nothing to show in a single pixel.
        EXPECT_TRUE (hasInk (drawRow (row, *style, row.nominal))) << "nothing drawn at the nominal size";
        for (auto size : awkwardSizes)
            drawRow (row, *style, size);
        drawRow (row, *style, row.nominal, 2.0f);

        // Built while no embedded resource can be found: the rest of the control still draws.
        const Gui::EmbeddedArt::ScopedLookupFailure noArtwork;
        // A second style is needed because the first was built with its artwork available. The
        // lookup failure lasts until the end of this loop pass, so the next theme's first style
        // finds its artwork again.
        auto bare = themed (row, dark);
        drawRow (row, *bare, row.nominal);
        for (auto size : awkwardSizes)
            drawRow (row, *bare, size);
    }
}

TEST_P (EveryStyle, AThemeAppliedTwiceOrSwitchedBackDrawsAsAppliedOnce)
{
    const auto& row = GetParam();
    if (! row.applyTheme)
    {
        // A row without a theme function has to say so in its theme field as well. This catches a
        // row marked as themed whose function was forgotten, which would otherwise pass with
        // nothing checked.
        EXPECT_EQ (row.theme, LafTheme::none) << "a themed style needs its theme function in the registry";
        return;
    }
    for (auto dark : {false, true})
    {
        SCOPED_TRACE (dark ? "dark" : "light");
        auto once = themed (row, dark);
        auto twice = themed (row, dark);
        // The helper has applied the theme once already, so this is the second application of the
        // same value.
        row.applyTheme (*twice, dark);
        auto back = themed (row, dark);
        // Goes through the other theme and returns: for the light pass the style sees light, dark,
        // light. Anything the dark theme set and the light one does not put back shows as a pixel
        // difference.
        row.applyTheme (*back, ! dark);
        row.applyTheme (*back, dark);

        const auto reference = drawRow (row, *once, row.nominal);
        EXPECT_TRUE (samePixels (reference, drawRow (row, *twice, row.nominal)));
        EXPECT_TRUE (samePixels (reference, drawRow (row, *back, row.nominal)));
    }
}

TEST_P (EveryStyle, ThemesDrawDifferentlyWhenThemed)
{
    const auto& row = GetParam();
    // Decided by the theme field and not by the function, so a row that claims a theme but has no
    // function would draw two equal pictures and fail here.
    if (row.theme == LafTheme::none)
        return;
    auto light = themed (row, false);
    auto dark = themed (row, true);
    EXPECT_FALSE (samePixels (drawRow (row, *light, row.nominal), drawRow (row, *dark, row.nominal)))
        << "the dark theme draws exactly like the light one";
}

// GoogleTest evaluates the list when it registers parameterised tests at start-up, after static
// initialisation, so rows from every linked source file are in it. The index at the end of the
// name keeps two rows of the same class apart, as GoogleTest demands unique names: "ArrowLAF_3"
// and "ArrowLAF_4".
INSTANTIATE_TEST_SUITE_P (Catalogue, EveryStyle, ::testing::ValuesIn (lafRows()),
                          [] (const ::testing::TestParamInfo<LafRow>& row)
                          { return (row.param.className + "_" + juce::String (row.index)).toStdString(); });
// With an empty catalogue the suite would have no instances, which GoogleTest otherwise reports as
// a failure of its own.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST (EveryStyle);

// Checks in one direction: each name listed here needs a row, while a row whose class is not
// listed goes unnoticed. A new style has to be added to this list to be held to it.
TEST (LafCatalogue, HoldsEveryStyleOfTheSuite)
{
    // Every style an editor, page or widget draws with, and the module plug-ins' own medium knob.
    const char* const expected[] = {"AddTabButtonLAF",
                                    "AdvancedSettingsPanelLAF",
                                    "AlertWindowLAF",
                                    "ArrowLAF",
                                    "CogWheelLAF",
                                    "CompressorLinearSliderMeterLAF",
                                    "DelayPingPongButtonLAF",
                                    "DelayRateSliderLAF",
                                    "EQSliderLAF",
                                    "FigmaDistortionAutoGainButtonLAF",
                                    "FigmaMasterBypassButtonLAF",
                                    "FigmaRedoButtonLAF",
                                    "FigmaResetALLButtonLAF",
                                    "FigmaResetButtonLAF",
                                    "FigmaSaveButtonLAF",
                                    "FigmaScaleSliderLAF",
                                    "FigmaShowTooltipsButtonLAF",
                                    "FigmaSimpleAdvancedButtonLAF",
                                    "FigmaSliderWhiteMediumLAF",
                                    "FigmaSliderWhiteSmallLAF",
                                    "FigmaSliderWhiteSmallWithSmallTextLAF",
                                    "FigmaTimeConstantSliderLAF",
                                    "FigmaUndoButtonLAF",
                                    "FigmaVoiceIntervalSliderLAF",
                                    "FirgmaSliderWhiteLargeLAF",
                                    "FirgmaSliderWhiteMAINLAF",
                                    "GeneralComboBoxLAF",
                                    "HarmonizerBypassButtonLAF",
                                    "HorizontalFigmaSliderLAF",
                                    "LinearSliderMeterLAF",
                                    "OversamplingButtonLAF",
                                    "PeakButtonLAF",
                                    "PopupMenuLAF",
                                    "PowerButtonLAF",
                                    "PresetManagerComboBoxLAF",
                                    "PreviousNextButtonLAF",
                                    "QORVocal_Slider_LAF",
                                    "RemoveTabButtonLAF",
                                    "ShelfButtonLAF",
                                    "SliderWithScrollingTextLAF",
                                    "TabbedBarLAF",
                                    "TimeMeterSectionDuckSliderLAF",
                                    "ViewPortLAF",
                                    "WholeRowLabelLAF",
                                    "FirgmaSliderWhiteMediumLAF"};
    juce::StringArray registered;
    // A class may have several rows, for example one per control it draws, so names are collected
    // once each.
    for (const auto& row : lafRows())
        registered.addIfNotAlreadyThere (row.className);
    for (auto* name : expected)
        EXPECT_TRUE (registered.contains (name)) << name << " has no row in the catalogue";
}
