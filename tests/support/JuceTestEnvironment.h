#pragma once

#include <juce_events/juce_events.h>
#include <gtest/gtest.h>

/** Starts JUCE's message manager once for a test executable (hosting, async updates,
    components). Include in one test file per executable: QOR_JUCE_TEST_ENVIRONMENT(). */
class JuceTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { initialiser.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};

#define QOR_JUCE_TEST_ENVIRONMENT()                                                                                    \
    static ::testing::Environment* const qorJuceEnvironment_ =                                                         \
        ::testing::AddGlobalTestEnvironment (new JuceTestEnvironment())
