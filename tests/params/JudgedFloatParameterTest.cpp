// The suite's float parameter: to a host, an editor and a saved state it is JUCE's
// AudioParameterFloat; a judge may keep a value from it before anything can read it.
#include "params/JudgedFloatParameter.h"

#include <gtest/gtest.h>

namespace
{
// One parameter configuration. Both parameters under comparison are built from the same row, so a
// difference between them cannot come from the settings.
struct RangeRow
{
    const char* name;
    juce::NormalisableRange<float> range;
    float defaultValue;
    const char* label;
};

const std::vector<RangeRow>& ranges()
{
    // The inner braces are start, end, interval and skew. Without a skew the range is linear, and
    // without an interval, as in the mix row, it is continuous. The static lives until the program
    // ends, so the returned reference stays valid.
    static const std::vector<RangeRow> rows{
        {"frequency, skewed, whole hertz", {20.0f, 20000.0f, 1.0f, 0.3f}, 1000.0f, "Hz"},
        {"gain in tenths of a decibel", {-18.0f, 18.0f, 0.1f}, 0.0f, "dB"},
        {"continuous mix", {0.0f, 100.0f}, 50.0f, "%"},
        {"decay, skewed, hundredths", {0.1f, 20.0f, 0.01f, 0.4f}, 2.5f, "s"},
    };
    return rows;
}

class TakesOnly : public Params::JudgedFloatParameter::Judge
{
public:
    explicit TakesOnly (std::function<bool (float)> rule)
        : takesIt (std::move (rule))
    {
    }
    bool takes (float normalised) noexcept override
    {
        // Counted before the rule runs, so refused values count as well as taken ones.
        ++asked;
        return takesIt (normalised);
    }
    int asked = 0;

private:
    std::function<bool (float)> takesIt;
};
} // namespace

TEST (JudgedFloatParameter, ReadsWritesAndShowsAsJuceFloatParameterDoes)
{
    for (const auto& row : ranges())
    {
        SCOPED_TRACE (row.name);
        const auto attributes = juce::AudioParameterFloatAttributes().withLabel (row.label);
        Params::JudgedFloatParameter ours (juce::ParameterID{"p", 1}, "P", row.range, row.defaultValue,
                                           attributes.withMeta (true));
        juce::AudioParameterFloat juces (juce::ParameterID{"p", 1}, "P", row.range, row.defaultValue, attributes);
        // JUCE's class overrides getValue, getText and others as private members, so they are
        // called through the public base class.
        juce::AudioProcessorParameter& theirs = juces;

        EXPECT_TRUE (ours.isMetaParameter());
        EXPECT_EQ (ours.getLabel(), theirs.getLabel());
        EXPECT_EQ (ours.isAutomatable(), theirs.isAutomatable());
        EXPECT_EQ (ours.getNumSteps(), theirs.getNumSteps());
        EXPECT_EQ (ours.getDefaultValue(), theirs.getDefaultValue());
        EXPECT_EQ (ours.getValue(), theirs.getValue());
        EXPECT_EQ (ours.get(), juces.get());
        // Several of these land between steps: 0.013 of the gain range is -18 + 0.468 = -17.532,
        // which is no whole tenth, so rounding to the interval must match too.
        for (const float normalised : {0.0f, 0.013f, 0.25f, 0.5f, 0.777f, 1.0f})
        {
            ours.setValueNotifyingHost (normalised);
            theirs.setValueNotifyingHost (normalised);
            EXPECT_EQ (ours.getValue(), theirs.getValue()) << normalised;
            EXPECT_EQ (ours.get(), juces.get()) << normalised;
            EXPECT_EQ (ours.getText (normalised, 64), theirs.getText (normalised, 64)) << normalised;
            // A limit of 4 characters brings the shortening of long texts into the comparison.
            EXPECT_EQ (ours.getText (normalised, 4), theirs.getText (normalised, 4)) << normalised;
            EXPECT_EQ (ours.getCurrentValueAsText(), theirs.getCurrentValueAsText()) << normalised;
        }
        // Some numbers lie outside a row's range: 19999 fits only the frequency row and -3.5 only
        // the gain row. Out-of-range and non-numeric text must convert as JUCE does it.
        for (const char* text : {"0", "1000", "-3.5", "12.34", "19999", "abc", ""})
            EXPECT_EQ (ours.getValueForText (text), theirs.getValueForText (text)) << text;
    }
}

TEST (JudgedFloatParameter, ARefusedValueIsNeverHeldNotEvenWhileItsListenersHearIt)
{
    Params::JudgedFloatParameter p (juce::ParameterID{"band", 1}, "Band", {20.0f, 20000.0f, 1.0f, 0.3f}, 1000.0f);
    const float held = p.getValue();
    const float refused = p.convertTo0to1 (1500.0f), taken = p.convertTo0to1 (4000.0f);
    // The exact comparison works only if the judge is asked about the very float that was set,
    // still normalised.
    TakesOnly judge ([&] (float v) { return v != refused; });
    p.setJudge (&judge);

    struct Reads : juce::AudioProcessorParameter::Listener
    {
        explicit Reads (juce::AudioProcessorParameter& parameter)
            : p (parameter)
        {
        }
        // Reads the parameter back instead of using the value passed in, because the test is about
        // what can be read during the callback.
        void parameterValueChanged (int, float) override { seen.push_back (p.getValue()); }
        void parameterGestureChanged (int, bool) override {}
        juce::AudioProcessorParameter& p;
        std::vector<float> seen;
    } reads (p);
    p.addListener (&reads);

    p.setValueNotifyingHost (refused);
    EXPECT_EQ (p.getValue(), held);
    EXPECT_NEAR (p.get(), 1000.0f, 1.0e-3f);
    // A refused set still calls the listener once.
    ASSERT_EQ (reads.seen.size(), 1u);
    EXPECT_EQ (reads.seen[0], held) << "a listener read the refused value";

    p.setValueNotifyingHost (taken);
    EXPECT_EQ (p.getValue(), taken);
    // One question for each of the two sets. The count stays at 2 below, once the judge is
    // removed.
    EXPECT_EQ (judge.asked, 2);

    // Without a judge every value is taken.
    p.setJudge (nullptr);
    p.setValueNotifyingHost (refused);
    EXPECT_EQ (p.getValue(), refused);
    EXPECT_EQ (judge.asked, 2);
    // The listener is destroyed before the parameter, so it has to be removed first.
    p.removeListener (&reads);
}
