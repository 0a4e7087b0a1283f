// Undoing a reverb type change must leave the reverb running the values its parameters
// show: undo restores the values and the type as a whole state, so the type brings only
// its voicing and the values come from their parameters, in whatever order the steps
// are undone.
#include "MainProcessorTestSupport.h"

#include "params/ParameterSets.h"

using testsupport::makeSilence;

namespace
{
struct UndoCase
{
    const char* name;
    Params::Variant variant;
    bool pageWritesValues; // the time page loads the type's values into the four knobs
    bool knobMovedAfter;   // a decay change in a step of its own after the type
};

class ReverbTypeUndo : public ::testing::TestWithParam<UndoCase>, public MainProcessorFixture
{
protected:
    const Params::TimeRows<Params::ParameterRow>& rows() const { return Params::sets.time; }
    juce::String id (const Params::ParameterRow& row) const { return row.id (GetParam().variant); }
    TimeProcessor& time()
    {
        return GetParam().variant == Params::Variant::extra ? internalsOf (processor).extraTime.dsp
                                                            : internalsOf (processor).mainTime.dsp;
    }

    void write (const Params::ParameterRow& row, float plain)
    {
        auto* p = processor.apvts.getParameter (id (row));
        p->beginChangeGesture();
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
        p->endChangeGesture();
    }

    /** One user step: a new transaction, the changes, the tree taking them into it. */
    template <typename Fn>
    void step (Fn&& changes)
    {
        undo.beginNewTransaction();
        changes();
        processor.apvts.copyState();
        settle();
    }

    /** A block: the end of the host's group of changes. */
    void settle() { render (makeSilence (64)); }

    void expectEngineShowsParameters (const char* when)
    {
        auto& reverb = time().reverb;
        EXPECT_NEAR (reverb.decayValue.load(), value (id (rows().reverbDecay)), 1.0e-3f) << when;
        EXPECT_NEAR (reverb.diffusionValue.load(), value (id (rows().reverbDiffusion)), 1.0e-3f) << when;
        EXPECT_NEAR (reverb.dampingValue.load(), value (id (rows().reverbDamping)), 1.0e-2f) << when;
        EXPECT_NEAR (reverb.roomSizeValue.load(), value (id (rows().reverbRoomSize)), 1.0e-3f) << when;
        // What the engine runs, not only what it was told (the extra tab's reverb runs
        // only while the extra tab holds the time module).
        if (GetParam().variant == Params::Variant::main)
            EXPECT_NEAR (reverb.getEngine().getDecay(), value (id (rows().reverbDecay)), 0.05f) << when;
    }

    juce::UndoManager& undo = processor.undoManager;
};

TEST_P (ReverbTypeUndo, LeavesTheReverbRunningTheRestoredValues)
{
    ASSERT_EQ (processor.apvts.undoManager, &undo);
    const auto& c = GetParam();

    // A known starting point, away from every type's own values.
    step (
        [&]
        {
            write (rows().reverbType, 0.0f);
            write (rows().reverbDecay, 3.3f);
            write (rows().reverbDiffusion, 33.0f);
            write (rows().reverbDamping, 4321.0f);
            write (rows().reverbRoomSize, 22.0f);
        });
    expectEngineShowsParameters ("start");
    const float startDecay = value (id (rows().reverbDecay));

    step (
        [&]
        {
            write (rows().reverbType, 1.0f); // Hall
            if (c.pageWritesValues)
            {
                const auto& r = time().reverb;
                write (rows().reverbDecay, r.decayValue.load());
                write (rows().reverbDiffusion, r.diffusionValue.load());
                write (rows().reverbDamping, r.dampingValue.load());
                write (rows().reverbRoomSize, r.roomSizeValue.load());
            }
        });
    EXPECT_NEAR (time().reverb.decayValue.load(), QORReverb::typeSettings[1].decaySeconds, 1.0e-3f);
    if (c.pageWritesValues)
        expectEngineShowsParameters ("after the type");

    if (c.knobMovedAfter)
    {
        step ([&] { write (rows().reverbDecay, 9.5f); });
        EXPECT_NEAR (time().reverb.decayValue.load(), 9.5f, 1.0e-3f);
        if (c.pageWritesValues)
            expectEngineShowsParameters ("after the knob");
        undo.undo();
        settle();
        if (c.pageWritesValues)
            expectEngineShowsParameters ("knob undone");
    }

    undo.undo();
    settle();
    EXPECT_EQ (static_cast<int> (value (id (rows().reverbType))), 0);
    EXPECT_NEAR (value (id (rows().reverbDecay)), startDecay, 1.0e-3f);
    expectEngineShowsParameters ("type undone");

    // Redo brings the type and its values back together.
    undo.redo();
    settle();
    EXPECT_EQ (static_cast<int> (value (id (rows().reverbType))), 1);
    if (c.pageWritesValues)
        expectEngineShowsParameters ("type redone");
}

INSTANTIATE_TEST_SUITE_P (Cases, ReverbTypeUndo,
                          ::testing::Values (UndoCase{"PageClickMain", Params::Variant::main, true, false},
                                             UndoCase{"PageClickExtra", Params::Variant::extra, true, false},
                                             UndoCase{"PageClickThenKnobMain", Params::Variant::main, true, true},
                                             UndoCase{"PageClickThenKnobExtra", Params::Variant::extra, true, true},
                                             UndoCase{"TypeAloneMain", Params::Variant::main, false, false},
                                             UndoCase{"TypeAloneThenKnobExtra", Params::Variant::extra, false, true}),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
