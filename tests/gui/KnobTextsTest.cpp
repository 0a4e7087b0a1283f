// What a user reads under a knob or in a readout, for every style, including the
// values that used to divide by zero or convert a non-number to an int.
#include "GuiTestSupport.h"

#include "gui/laf/DelayRateSliderLAF.h"
#include "gui/laf/FigmaSliderWhiteMediumLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallWithSmallTextLAF.h"
#include "gui/laf/FigmaVoiceIntervalSliderLAF.h"
#include "gui/laf/FirgmaSliderWhiteMAINLAF.h"
#include "gui/laf/FirgmaSliderWhiteMediumLAF.h"
#include "gui/laf/KnobTexts.h"
#include "gui/laf/SliderWithScrollingTextLAF.h"
#include "gui/laf/TimeMeterSectionDuckSliderLAF.h"

#include <limits>

using namespace Gui;

namespace
{
// Checks the texts that knob and readout styles produce, as plain strings with nothing painted.
// Sliders made here are handed to the caption methods, with the held state passed as an argument,
// while the readout styles and the KnobText functions are called directly with numbers. The cases
// pin down truncation toward zero, mapping from a slider's own range to a display range, and the
// results for empty ranges, NaN and infinities.
std::unique_ptr<juce::Slider> knob (double min, double max, double value, const juce::String& name = "MIX")
{
    auto s = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    s->setName (name);
    // The range must come before the value, because a slider limits its value to the current
    // range: under JUCE's default of 0 to 10, 73.9 would be stored as 10. No interval is given, so
    // fractions such as 25.9 are kept.
    s->setRange (min, max);
    s->setValue (value, juce::dontSendNotification);
    return s;
}

struct HeldCase
{
    const char* what;
    // A function, because the caption methods belong to separate style classes and some depend on
    // values given to their constructors.
    std::function<juce::String (const juce::Slider&, bool held)> caption;
    double min, max, value;
    const char* expected;
};
} // namespace

TEST (KnobTexts, HeldKnobsShowTheirValueAndReleasedOnesTheirName)
{
    FigmaSliderWhiteSmallLAF decibels (false, "dB", -2.0f, 2.0f), millis (true, " ms", 15.0f, 40.0f),
        percent (true, "%", 0.0f, 100.0f);
    FigmaSliderWhiteSmallWithSmallTextLAF width (true, "%", -100.0f, 100.0f);
    FigmaSliderWhiteMediumLAF medium;
    FirgmaSliderWhiteMAINLAF mix;
    FirgmaSliderWhiteMediumLAF moduleMedium;
    FigmaVoiceIntervalSliderLAF voice;

    // Worked examples: 0.25 on 0..1 shown on -100..100 is -100 + 0.25 * 200 = -50, and 0 on
    // -24..24 is 24 / 48 = 50%. Fractions are cut, not rounded, so 73.9 reads 73%. A voice value
    // of 2.5 matches no choice and gives an empty text.
    const HeldCase cases[] = {
        {"dB, truncated toward zero, no space", [&] (auto& s, bool h) { return decibels.caption (s, h); }, -2, 2, -1.5,
         "-1dB"},
        {"suffix kept as given", [&] (auto& s, bool h) { return millis.caption (s, h); }, 15, 40, 25.9, "25 ms"},
        {"own range mapped onto the display range", [&] (auto& s, bool h) { return percent.caption (s, h); }, 0, 1, 0.5,
         "50%"},
        {"display range through zero", [&] (auto& s, bool h) { return width.caption (s, h); }, 0, 1, 0.25, "-50%"},
        {"medium: position in percent", [&] (auto& s, bool h) { return medium.caption (s, h); }, -24, 24, 0, "50%"},
        {"MIX: the value itself", [&] (auto& s, bool h) { return mix.caption (s, h); }, 0, 100, 73.9, "73%"},
        {"module medium truncates", [&] (auto& s, bool h) { return moduleMedium.caption (s, h); }, 0, 100, 37.9, "37%"},
        {"voice interval held", [&] (auto& s, bool h) { return voice.caption (s, h); }, 0, 5, 4, " +5ths"},
        {"voice interval between choices", [&] (auto& s, bool h) { return voice.caption (s, h); }, 0, 5, 2.5, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto s = knob (c.min, c.max, c.value);
        EXPECT_EQ (c.caption (*s, true), juce::String (c.expected));
    }

    // Released: the name, except the voice knob, whose text is the interval either way.
    auto s = knob (-2, 2, -1.5, "TONE");
    // The same value of -1.5 would read "-1dB" while held, so getting "TONE" shows that the
    // released state decides.
    EXPECT_EQ (decibels.caption (*s, false), "TONE");
    EXPECT_EQ (medium.caption (*s, false), "TONE");
    EXPECT_EQ (mix.caption (*s, false), "TONE");
    EXPECT_EQ (moduleMedium.caption (*s, false), "TONE");
    auto v = knob (0, 5, 0, "Voice 1");
    EXPECT_EQ (voice.caption (*v, false), "- 6ths");
}

TEST (KnobTexts, VoiceIntervalsByExactIndex)
{
    // The uneven spacing is part of the expected text: index 4 starts with a space and has none
    // after the plus.
    const char* expected[] = {"- 6ths", "- 5ths", "- 3rds", "+ 3rds", " +5ths", "+ 6ths"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (KnobText::voiceInterval (i), juce::String (expected[i]));
    // The match is exact, with no tolerance: 4.000001 is not taken as 4. Values outside 0 to 5 and
    // NaN give an empty text as well.
    for (double other : {-1.0, 0.5, 4.000001, 6.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_TRUE (KnobText::voiceInterval (other).isEmpty()) << other;
}

TEST (KnobTexts, ReadoutsPrintTruncatedDecibelsNotesAndDuckAmounts)
{
    EXPECT_EQ (SliderWithScrollingTextLAF::valueText (-10.7), "-10dB");
    // Truncation gives zero, which must print without a minus sign.
    EXPECT_EQ (SliderWithScrollingTextLAF::valueText (-0.4), "0dB");

    const char* notes[] = {"1/2", "1/2d", "1/2t", "1/4",  "1/4d",  "1/4t",
                           "1/8", "1/8d", "1/8t", "1/16", "1/16d", "1/16t"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (DelayRateSliderLAF::valueText (i), juce::String (notes[i])) << i;
    // A fraction is cut to the index below, so 10.9 reads as entry 10. Outside 0 to 11 the text
    // degrades without failing: 12 is empty, 13 leaves only the "d" that entries 1, 4, 7 and 10
    // end with, and -1 reads like entry 0.
    EXPECT_EQ (DelayRateSliderLAF::valueText (10.9), "1/16d");
    EXPECT_EQ (DelayRateSliderLAF::valueText (12), "");
    EXPECT_EQ (DelayRateSliderLAF::valueText (13), "d");
    EXPECT_EQ (DelayRateSliderLAF::valueText (-1), "1/2");

    // The sign is turned round, so a reduction of -12 reads as 12 and a positive 3 reads as -3.
    // Truncation applies here too: -12.9 reads 12.
    EXPECT_EQ (TimeMeterSectionDuckSliderLAF::lineText ("Duck", -12), "Duck: 12dB");
    EXPECT_EQ (TimeMeterSectionDuckSliderLAF::lineText ("Duck", -20), "Duck: 20dB");
    EXPECT_EQ (TimeMeterSectionDuckSliderLAF::lineText ("Duck", 0), "Duck: 0dB");
    EXPECT_EQ (TimeMeterSectionDuckSliderLAF::lineText ("Duck", -12.9), "Duck: 12dB");
    EXPECT_EQ (TimeMeterSectionDuckSliderLAF::lineText ("Duck", 3), "Duck: -3dB");
}

TEST (KnobTexts, GeneralValueFollowsTheRange)
{
    struct Case
    {
        double start, end, value;
        const char* expected;
    };
    // The unit and the number of decimals come from the range alone: 440 reads "440 Hz" on
    // 20..20000 but "440.0" on 0..2000. Likewise 0..1 gives percent with one decimal and -1..1
    // whole percent.
    const Case cases[] = {
        {0, 1, 0.453, "45.3%"},    {-60, 0, -12.34, "-12.3 dB"}, {20, 20000, 440, "440 Hz"}, {0, 2000, 440, "440.0"},
        {0, 500, 250, "250.0 ms"}, {-1, 1, -0.5, "-50%"},        {0, 72, 12, "12.0 dB"},     {0, 100, 40, "40.0 ms"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (KnobText::generalValue (c.value, c.start, c.end), juce::String (c.expected))
            << c.start << ".." << c.end << " at " << c.value;
}

// A slider range with no width used to divide by zero and convert the resulting NaN to
// an int (undefined behaviour); values past the int range did the same.
TEST (KnobTexts, EmptyRangesAndWildValuesGiveASoundText)
{
    // With start equal to end, the position would be 0 / 0. The expected text is the low end of
    // the display range, -60 here and 2500 in the next line.
    EXPECT_EQ (KnobText::mappedValue (3.0, 3.0, 3.0, -60.0f, 0.0f, "dB"), "-60dB");
    EXPECT_EQ (KnobText::mappedValue (0.0, 0.0, 0.0, 2500.0f, 7000.0f, "Hz"), "2500Hz");
    EXPECT_EQ (KnobText::percentOfRange (5.0, 5.0, 5.0), "0%");

    const auto inf = std::numeric_limits<double>::infinity();
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    // NaN becomes 0 and infinities stop at the int limits, because converting a double outside the
    // int range is undefined in C++.
    EXPECT_EQ (KnobText::truncated (nan), 0);
    EXPECT_EQ (KnobText::truncated (inf), std::numeric_limits<int>::max());
    EXPECT_EQ (KnobText::truncated (-inf), std::numeric_limits<int>::min());
    EXPECT_EQ (KnobText::truncated (-2.9), -2);
    EXPECT_EQ (KnobText::wholePercent (1.0e12), juce::String (std::numeric_limits<int>::max()) + "%");
    EXPECT_EQ (KnobText::decibelReadout (nan), "0dB");
    // The amount stops at -2147483648, whose positive counterpart does not fit in a 32-bit int, so
    // the sign change has to happen in a wider type.
    EXPECT_EQ (KnobText::duckLine ("Duck", -inf), "Duck: 2147483648dB");
    // A NaN range fits none of the known ranges, and the text stays empty even though the value
    // itself is valid.
    EXPECT_TRUE (KnobText::generalValue (1.0, nan, nan).isEmpty());
}
