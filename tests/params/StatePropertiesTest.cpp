#include "params/StateProperties.h"

#include <gtest/gtest.h>

namespace
{
/** Two flags around a value, as the plug-ins store them. */
struct StoredState
{
    std::atomic<bool> page{true}, theme{false};
    int calls = 0;
    double knob = 1.5;
    StateProperties properties;

    StoredState()
    {
        properties.addFlag ("pageFlag", page);
        properties.addValue ("knobValue",
                             [this]
                             {
                                 ++calls;
                                 return juce::var (knob);
                             });
        properties.addFlag ("themeFlag", theme);
    }
};
} // namespace

TEST (StateProperties, WritesEveryEntryInTheOrderAdded)
{
    StoredState stored;
    juce::ValueTree state ("parameters");
    state.setProperty ("existing", 3, nullptr);
    stored.properties.writeTo (state);

    // The order fixes the bytes of a saved state: hosts compare them to spot changes.
    ASSERT_EQ (state.getNumProperties(), 4);
    EXPECT_EQ (state.getPropertyName (0).toString(), "existing");
    EXPECT_EQ (state.getPropertyName (1).toString(), "pageFlag");
    EXPECT_EQ (state.getPropertyName (2).toString(), "knobValue");
    EXPECT_EQ (state.getPropertyName (3).toString(), "themeFlag");
    EXPECT_TRUE (state.getProperty ("pageFlag").isBool());
    EXPECT_TRUE (static_cast<bool> (state.getProperty ("pageFlag")));
    EXPECT_FALSE (static_cast<bool> (state.getProperty ("themeFlag")));
    EXPECT_TRUE (state.getProperty ("knobValue").isDouble());
    EXPECT_EQ (static_cast<double> (state.getProperty ("knobValue")), 1.5);
    EXPECT_EQ (stored.calls, 1);

    // A second save reads the values afresh and updates the properties in place.
    stored.page = false;
    stored.knob = -2.0;
    stored.properties.writeTo (state);
    ASSERT_EQ (state.getNumProperties(), 4);
    EXPECT_FALSE (static_cast<bool> (state.getProperty ("pageFlag")));
    EXPECT_EQ (static_cast<double> (state.getProperty ("knobValue")), -2.0);
}

TEST (StateProperties, RestoresFlagsTheStateHoldsAndNothingElse)
{
    StoredState saved;
    saved.page = false;
    saved.theme = true;
    juce::ValueTree state ("parameters");
    saved.properties.writeTo (state);
    state.setProperty ("knobValue", 99.0, nullptr);

    StoredState restored;
    restored.properties.readFlagsFrom (state);
    EXPECT_FALSE (restored.page.load());
    EXPECT_TRUE (restored.theme.load());
    // Values are their owner's to restore: reading a state never asks for or sets them.
    EXPECT_EQ (restored.calls, 0);
    EXPECT_EQ (restored.knob, 1.5);

    // A state written before a flag existed leaves that flag as it is.
    juce::ValueTree older ("parameters");
    older.setProperty ("pageFlag", true, nullptr);
    restored.properties.readFlagsFrom (older);
    EXPECT_TRUE (restored.page.load());
    EXPECT_TRUE (restored.theme.load());
}

TEST (StateProperties, FindsFlagsByKeyButNotValues)
{
    StoredState stored;
    EXPECT_EQ (stored.properties.findFlag ("pageFlag"), &stored.page);
    EXPECT_EQ (stored.properties.findFlag ("themeFlag"), &stored.theme);
    EXPECT_EQ (stored.properties.findFlag ("knobValue"), nullptr);
    EXPECT_EQ (stored.properties.findFlag ("PageFlag"), nullptr);
    EXPECT_EQ (stored.properties.findFlag (""), nullptr);
}
