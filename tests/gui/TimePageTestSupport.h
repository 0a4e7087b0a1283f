#pragma once

// What the time page tests of every build share: the four reverb values a type loads,
// read, written and compared on a build's rig, and where the undo history starts.
#include "PageTestSupport.h"

#include "gui/pages/time/AdvancedTab_4.h"
#include "gui/pages/time/SimpleTab_4.h"

#include <array>
#include <cmath>
#include <map>

namespace GuiTests::TimePageTests
{
inline const auto& rows()
{
    return Params::sets.time;
}

/** The four reverb values in the order decay, diffusion, room size, damping. */
using ReverbValues = std::array<float, 4>;

inline std::array<const Params::ParameterRow*, 4> reverbRows()
{
    return {&rows().reverbDecay, &rows().reverbDiffusion, &rows().reverbRoomSize, &rows().reverbDamping};
}

/** Whether a row is one of the four reverb values a type writes. */
inline bool isReverbValue (const Params::ParameterRow& row)
{
    for (const auto* value : reverbRows())
        if (value == &row)
            return true;
    return false;
}

/** What the build's four reverb parameters hold. */
inline ReverbValues reverbValuesOf (const PageRig& rig)
{
    ReverbValues values{};
    const auto list = reverbRows();
    for (size_t i = 0; i < 4; ++i)
        values[i] = rig.plainOf (*list[i]);
    return values;
}

inline void setReverbValues (PageRig& rig, const ReverbValues& values)
{
    const auto list = reverbRows();
    for (size_t i = 0; i < 4; ++i)
        rig.setPlain (*list[i], values[i]);
}

/** The four values the build's reverb runs. */
inline ReverbValues appliedReverbValuesOf (const PageRig& rig)
{
    const auto running = rig.context->telemetry().of (rig.variant).time->appliedReverbValues();
    return {running.decay, running.diffusion, running.roomSize, running.damping};
}

inline void expectValues (const ReverbValues& actual, const ReverbValues& expected, const char* what)
{
    static const char* names[] = {"decay", "diffusion", "room size", "damping"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR (actual[i], expected[i], std::abs (expected[i]) * 1.0e-4f + 1.0e-3f) << what << ": " << names[i];
}

/** Lets the tree take the parameters into the undo history, then forgets it. */
inline void startHistoryHere (PageRig& rig)
{
    rig.tree->copyState();
    rig.context->undoManager().clearUndoHistory();
}

/** Every parameter of the processor by ID, as plain values (both tabs of the main plug-in). */
inline std::map<juce::String, float> everyValue (juce::AudioProcessor& processor)
{
    std::map<juce::String, float> values;
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            values[ranged->getParameterID()] = plain (*ranged);
    return values;
}

inline AdvancedTab_4& advanced (Gui::TimePageBase& p)
{
    return dynamic_cast<AdvancedTab_4&> (p);
}
} // namespace GuiTests::TimePageTests
