// A preset and an undo step bring back what an EQ style or a reverb type left, as a state
// restore does: the same values and the same sound, in the main plug-in's tab, its extra
// tab and the module plug-in.
#include "modules/time/PluginProcessor.h"
#include "processor/MainProcessorInternals.h"
#include "tests/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace moduletest;

namespace
{
/** One EQ or reverb of one product, as the processor-level tests reach it. */
struct Unit
{
    const char* name;
    Params::ModuleKind kind;
    Params::Variant variant;

    // The same parameter row gives a different ID in each variant, so one test body can drive the
    // module plug-in, the main tab and the extra tab.
    juce::String id (const Params::ParameterRow& row) const { return row.id (variant); }
    bool inMainPlugin() const { return variant != Params::Variant::module; }
};

// Each entry becomes one instance of every MacroRoundTrip test, and its name becomes the test's
// suffix, so names must be unique and hold only letters, digits or underscores.
const Unit units[] = {
    {"EqModule", Params::ModuleKind::eq, Params::Variant::module},
    {"MainEq", Params::ModuleKind::eq, Params::Variant::main},
    {"ExtraEq", Params::ModuleKind::eq, Params::Variant::extra},
    {"TimeModule", Params::ModuleKind::time, Params::Variant::module},
    {"MainTime", Params::ModuleKind::time, Params::Variant::main},
    {"ExtraTime", Params::ModuleKind::time, Params::Variant::extra},
};

/** A processor of the unit's product whose signal path holds only the unit. */
class Subject
{
public:
    static constexpr double rate = 48000.0;
    static constexpr int block = 512;

    // Leaves the processor prepared, the other modules bypassed and the undo history empty. The
    // order matters: the bypasses are set before the state is read back for an extra unit, and the
    // history is cleared last.
    explicit Subject (const Unit& u)
        : unit (u)
    {
        // Exactly one of the three pointers is filled here and stays filled for the object's life;
        // the accessors below choose by which one is not null.
        if (unit.inMainPlugin())
            main = makeWhole<QORBasePluginAudioProcessor>();
        else if (unit.kind == Params::ModuleKind::eq)
            eqModule = makeWhole<EqModule::AudioPluginAudioProcessor>();
        else
            timeModule = makeWhole<TimeModule::AudioPluginAudioProcessor>();
        // A fatal assertion cannot be used in a constructor, so a failed prepare marks the test as
        // failed and construction goes on.
        EXPECT_TRUE (prepare (processor(), rate, block));

        if (main != nullptr)
        {
            const std::pair<const char*, Params::ModuleKind> bypasses[] = {
                {"compressorBypass", Params::ModuleKind::dynamics},
                {"eqBypass", Params::ModuleKind::eq},
                {"distBypass", Params::ModuleKind::distortion},
                {"timeBypass", Params::ModuleKind::time},
                {"fxBypassParam", Params::ModuleKind::fx}};
            // The two de-essers match no module kind under test, so they are bypassed for every
            // main plug-in unit.
            std::vector<std::pair<juce::String, float>> off{{"deEsserBypass", 1.0f}, {"extraDeEssBypass", 1.0f}};
            // A main unit leaves its own kind running, while an extra unit bypasses the main
            // module of its own kind as well, or two EQs or reverbs would be heard at once. MainEq
            // thus sets 2 + 4 = 6 bypasses and ExtraEq 2 + 5 = 7.
            for (const auto& [bypassId, kind] : bypasses)
                if (unit.variant == Params::Variant::extra || kind != unit.kind)
                    off.push_back ({bypassId, 1.0f});
            step (off);
            if (unit.variant == Params::Variant::extra)
            {
                // A session whose sixth tab holds the unit.
                juce::MemoryBlock state;
                // Read after the bypass step, so the state that is edited and restored below still
                // carries the bypasses.
                main->getStateInformation (state);
                auto tree = juce::ValueTree::readFromData (state.getData(), state.getSize());
                tree.setProperty ("hasExtraProcessor", true, nullptr);
                tree.setProperty ("extraProcessorType", static_cast<int> (unit.kind), nullptr);
                juce::MemoryOutputStream out;
                tree.writeToStream (out);
                main->setStateInformation (out.getData(), static_cast<int> (out.getDataSize()));
            }
        }
        // Turns the reverb's level up so that its tail can be measured. The level is not among the
        // watched values, since the type is not expected to decide it.
        if (unit.kind == Params::ModuleKind::time)
            step ({{id (Params::sets.time.reverbLevel), 100.0f}});
        // Drops the set-up's own transactions, so that an undo in a test can take back nothing but
        // the steps that the test made.
        undoManager().clearUndoHistory();
    }

    juce::AudioProcessor& processor()
    {
        if (main != nullptr)
            return *main;
        if (eqModule != nullptr)
            return *eqModule;
        // Needs no check: the constructor fills this pointer whenever the other two are null.
        return *timeModule;
    }
    juce::AudioProcessorValueTreeState& apvts()
    {
        return main != nullptr ? main->apvts : eqModule != nullptr ? eqModule->apvts : timeModule->apvts;
    }
    juce::UndoManager& undoManager() { return *apvts().undoManager; }
    Service::PresetManager& presets()
    {
        return main != nullptr       ? main->getPresetManager()
               : eqModule != nullptr ? eqModule->getPresetManager()
                                     : timeModule->getPresetManager();
    }

    juce::String id (const Params::ParameterRow& row) const { return unit.id (row); }

    /** One user step on the message thread (an editor's gesture): its own undo
        transaction, the tree taking the values in, and the message that ends the group
        of changes handled before the next step. */
    void step (const std::vector<std::pair<juce::String, float>>& plainValues)
    {
        // Without a new transaction, this step would join the previous one and a single undo would
        // take back both. All the values passed in one call share the transaction.
        undoManager().beginNewTransaction();
        for (const auto& [parameterId, value] : plainValues)
            setPlain (apvts(), parameterId, value);
        // The parameter tree otherwise takes new values in from a timer. Copying the state flushes
        // them now, while this step's transaction is the current one, so the undo manager records
        // them under the right step.
        apvts().copyState();
        finishMessages();
        // One silent block lets the audio side run with the new values before anything is measured
        // or changed again.
        render (testsupport::makeSilence (block));
    }

    /** Runs the message loop until every message posted so far has been handled. */
    static void finishMessages()
    {
        // Shared with the posted callback, so the flag outlives this function if the wait gives up
        // before the callback has run.
        auto handled = std::make_shared<std::atomic<bool>> (false);
        // Messages are handled in the order they were posted, so once this one has run, those
        // posted before it have run too. Messages that they post in turn may still be waiting.
        juce::MessageManager::callAsync ([handled] { handled->store (true); });
        // Waits at most 20 seconds. Running out of time is not reported here; the checks that
        // follow have to show it.
        const auto end = juce::Time::getMillisecondCounterHiRes() + 20000.0;
        while (! handled->load() && juce::Time::getMillisecondCounterHiRes() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input)
    {
        return testsupport::renderProcessor (processor(), input, testsupport::blocksOf (block), false);
    }

    /** The values the unit's style or type decides, with the choice itself. */
    juce::StringArray watchedIds() const
    {
        // An EQ is watched through its whole parameter list, a reverb through five IDs: the type
        // and the four settings compared with what the reverb runs.
        juce::StringArray ids;
        if (unit.kind == Params::ModuleKind::eq)
            return Params::idListOf (Params::sets.eq, unit.variant);
        const auto& t = Params::sets.time;
        for (const auto* row : {&t.reverbType, &t.reverbDamping, &t.reverbRoomSize, &t.reverbDiffusion, &t.reverbDecay})
            ids.add (id (*row));
        return ids;
    }

    std::map<juce::String, float> values()
    {
        std::map<juce::String, float> held;
        for (const auto& parameterId : watchedIds())
            held[parameterId] = plain (apvts(), parameterId);
        return held;
    }

    /** The response at a set of tones (EQ), or the reverb's tail in 100 ms windows (dB). */
    std::vector<double> sound()
    {
        if (unit.kind == Params::ModuleKind::eq)
        {
            // Nine tones of amplitude 0.02 sum to at most 0.18. Even if all of them were raised by
            // 12 dB, about four times, the peak would stay near 0.72 and below full scale.
            auto input = testsupport::makeSilence (16384);
            for (const double f : frequencies())
            {
                const auto tone = testsupport::makeSine (rate, f, input.getNumSamples(), 0.02f);
                for (int c = 0; c < 2; ++c)
                    input.addFrom (c, 0, tone, c, 0, input.getNumSamples());
            }
            const auto out = render (input);
            std::vector<double> response;
            // Output level minus input level, so 0 dB means the tone passed unchanged and the test
            // signal's own level cancels out.
            for (const double f : frequencies())
                response.push_back (testsupport::toneLevelDb (out, 0, rate, f, 8192) -
                                    testsupport::toneLevelDb (input, 0, rate, f, 8192));
            return response;
        }
        constexpr int window = 4800;
        // 16 windows of 4800 samples are 76800 samples, or 1.6 s at 48 kHz. The burst fills the
        // first 2400, half of window 0, and the rest is silence for the tail to ring into.
        auto input = testsupport::makeSilence (16 * window);
        const auto burst = testsupport::makeNoise (2400, 2, 7, 0.3f);
        for (int c = 0; c < 2; ++c)
            input.copyFrom (c, 0, burst, c, 0, burst.getNumSamples());
        const auto out = render (input);
        std::vector<double> tail;
        // Starts at window 1 because window 0 holds the burst itself. The result is 15 levels,
        // each the mean of the two channels in dB.
        for (int w = 1; w < 16; ++w)
            tail.push_back (0.5 * (testsupport::rmsDb (out, 0, w * window, window) +
                                   testsupport::rmsDb (out, 1, w * window, window)));
        return tail;
    }

    /** What the reverb runs: decay, damping, room size, diffusion. */
    std::array<float, 4> reverbRuns()
    {
        const QORReverb* reverb = nullptr;
        if (timeModule != nullptr)
            reverb = &timeModule->timeProcessor.reverb;
        else if (main != nullptr)
            reverb = unit.variant == Params::Variant::extra ? &internalsOf (*main).extraTime.dsp.reverb
                                                            : &internalsOf (*main).mainTime.dsp.reverb;
        // The EQ module plug-in has no reverb, so it reports four zeros.
        if (reverb == nullptr)
            return {};
        // The order is fixed: the knob checks and the failure messages read these values by index.
        return {reverb->decayValue.load(), reverb->dampingValue.load(), reverb->roomSizeValue.load(),
                reverb->diffusionValue.load()};
    }

    static const std::vector<double>& frequencies()
    {
        static const std::vector<double> f{100.0, 250.0, 500.0, 1000.0, 2000.0, 3000.0, 4000.0, 6000.0, 9000.0};
        return f;
    }

    const Unit unit;

private:
    std::unique_ptr<QORBasePluginAudioProcessor> main;
    std::unique_ptr<EqModule::AudioPluginAudioProcessor> eqModule;
    std::unique_ptr<TimeModule::AudioPluginAudioProcessor> timeModule;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Unit's namespace.
// Failures then print the unit's name instead of its raw bytes.
void PrintTo (const Unit& unit, std::ostream* os)
{
    *os << unit.name;
}

juce::String describe (const std::vector<double>& values)
{
    juce::StringArray texts;
    for (const double v : values)
        texts.add (juce::String (v, 2));
    return texts.joinIntoString (" ");
}

// The largest gap between two measurements at the same position. Different lengths start at 1e9
// and so exceed either tolerance, while two empty lists give 0, which is why the preset test first
// checks that its sound is not empty.
double worstDifference (const std::vector<double>& a, const std::vector<double>& b)
{
    double worst = a.size() == b.size() ? 0.0 : 1.0e9;
    for (size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        worst = std::max (worst, std::abs (a[i] - b[i]));
    return worst;
}

// Lists each value of a that b lacks or holds more than 0.01 away, as "id old -> new"; an empty
// text means no difference. IDs found only in b are not looked for, as the tests compare maps
// built from the same unit's watched list.
juce::String differences (const std::map<juce::String, float>& a, const std::map<juce::String, float>& b)
{
    juce::StringArray found;
    // Written as a negated "within tolerance", so a value that is not a number counts as a
    // difference; a plain "greater than" would let it pass.
    for (const auto& [parameterId, value] : a)
        if (const auto it = b.find (parameterId); it == b.end() || ! (std::abs (it->second - value) <= 0.01f))
            found.add (parameterId + " " + juce::String (value, 2) + " -> " +
                       (it == b.end() ? juce::String ("missing") : juce::String (it->second, 2)));
    return found.joinIntoString (", ");
}

class MacroRoundTrip : public ::testing::TestWithParam<Unit>
{
protected:
    bool eq() const { return GetParam().kind == Params::ModuleKind::eq; }
    // In dB, for the worst single tone or window: 0.05 for the EQ's response, and a wider 1.5 for
    // the reverb's tail.
    double tolerance() const { return eq() ? 0.05 : 1.5; }

    /** The history the round trip starts from: Pop, Classic, then the mid-high band
        +12 dB (EQ); the Hall type chosen alone (reverb). */
    void playHistory (Subject& s)
    {
        // Each choice is its own undo step. The EQ ends on style 0 with one band moved by hand
        // afterwards, so bringing back the style alone would not bring back the bands.
        const auto& e = Params::sets.eq;
        if (eq())
        {
            s.step ({{s.id (e.style), 1.0f}});
            s.step ({{s.id (e.style), 0.0f}});
            s.step ({{s.id (e.midHighGain), 12.0f}});
        }
        else
        {
            // The knobs are not set here, so whatever they show afterwards has to come from the
            // type.
            s.step ({{s.id (Params::sets.time.reverbType), static_cast<float> (QORReverb::hall)}});
        }
    }

    /** The unit is in the signal path: the boosted band (EQ), a tail (reverb). */
    void expectHeard (const std::vector<double>& sound) const
    {
        // Guards the calls to max_element and front below, which need at least one value. The
        // assertion leaves this helper only, not the test that called it.
        ASSERT_FALSE (sound.empty());
        if (eq())
            EXPECT_GT (*std::max_element (sound.begin(), sound.end()), 6.0) << describe (sound);
        else
            EXPECT_GT (sound.front(), -80.0) << describe (sound);
    }

    /** A reverb's four knobs show what it runs. */
    static void expectKnobsShowWhatRuns (Subject& s, const char* when)
    {
        if (s.unit.kind != Params::ModuleKind::time)
            return;
        const auto& t = Params::sets.time;
        // Indices follow reverbRuns: 0 decay, 1 damping, 2 room size, 3 diffusion. Decay gets the
        // tighter tolerance of 0.05, the others 1.
        const auto runs = s.reverbRuns();
        EXPECT_NEAR (plain (s.apvts(), s.id (t.reverbDecay)), runs[0], 0.05f) << when << ": decay";
        EXPECT_NEAR (plain (s.apvts(), s.id (t.reverbDamping)), runs[1], 1.0f) << when << ": damping";
        EXPECT_NEAR (plain (s.apvts(), s.id (t.reverbRoomSize)), runs[2], 1.0f) << when << ": room size";
        EXPECT_NEAR (plain (s.apvts(), s.id (t.reverbDiffusion)), runs[3], 1.0f) << when << ": diffusion";
    }

    // A fixture member, so JUCE's message loop exists before a test body creates its subjects and
    // is still there when they are destroyed.
    juce::ScopedJuceInitialiser_GUI gui;
    testsupport::ScopedDataHome dataHome;
};
} // namespace

TEST_P (MacroRoundTrip, APresetLoadedIntoANewInstanceBringsBackValuesAndSound)
{
    Subject original (GetParam());
    playHistory (original);
    expectKnobsShowWhatRuns (original, "after the type");
    // Values and sound are taken before saving, so they describe the state the preset should hold.
    const auto values = original.values();
    const auto sound = original.sound();
    expectHeard (sound);
    ASSERT_EQ (original.presets().savePreset ("Round trip").status, Service::PresetResult::Status::done);
    const auto path = original.presets().getCurrentPresetName();

    // No style or type was ever chosen in this second instance, so a match with the first one has
    // to come from the preset.
    Subject loaded (GetParam());
    ASSERT_EQ (loaded.presets().loadPreset (path).status, Service::PresetResult::Status::done);
    // Lets work that the load posted to the message thread finish, then runs a block with the
    // result, before values and sound are compared.
    Subject::finishMessages();
    loaded.render (testsupport::makeSilence (Subject::block));

    EXPECT_TRUE (differences (values, loaded.values()).isEmpty())
        << GetParam().name << ", preset loaded: " << differences (values, loaded.values());
    expectKnobsShowWhatRuns (loaded, "preset loaded");
    const auto loadedSound = loaded.sound();
    EXPECT_LT (worstDifference (sound, loadedSound), tolerance())
        << GetParam().name << "\n  saved:  " << describe (sound) << "\n  loaded: " << describe (loadedSound);
}

TEST_P (MacroRoundTrip, UndoingTheNextChoiceBringsBackValuesAndSound)
{
    // From a new instance that never had a style or type chosen (its mid-high band
    // boosted, so the band's shape is heard), and from the history.
    for (const bool withHistory : {false, true})
    {
        SCOPED_TRACE (juce::String (GetParam().name) + (withHistory ? ", after the history" : ", from new"));
        Subject s (GetParam());
        if (withHistory)
            playHistory (s);
        else if (eq())
            s.step ({{s.id (Params::sets.eq.midHighGain), 12.0f}});
        // The reference for the undo, taken before the next choice is made.
        const auto values = s.values();
        // The EQ's response; the reverb's settings (a tail rendered now would still ring
        // when the undone one is rendered).
        const auto sound = eq() ? s.sound() : std::vector<double>{};
        const auto reverbRan = s.reverbRuns();

        // Vintage (EQ), Chamber (reverb), then undone.
        if (eq())
            s.step ({{s.id (Params::sets.eq.style), 3.0f}});
        else
            s.step ({{s.id (Params::sets.time.reverbType), static_cast<float> (QORReverb::chamber)}});
        expectKnobsShowWhatRuns (s, "after the next choice");
        // The choice was one step and so one transaction, which a single undo takes back whole,
        // together with the values that changed with the style or type.
        ASSERT_TRUE (s.undoManager().canUndo());
        s.undoManager().undo();
        Subject::finishMessages();
        s.render (testsupport::makeSilence (Subject::block));

        EXPECT_TRUE (differences (values, s.values()).isEmpty()) << "undone: " << differences (values, s.values());
        expectKnobsShowWhatRuns (s, "undone");
        if (eq())
        {
            const auto undoneSound = s.sound();
            EXPECT_LT (worstDifference (sound, undoneSound), tolerance())
                << "before: " << describe (sound) << "\n  undone: " << describe (undoneSound);
        }
        else
        {
            const auto runs = s.reverbRuns();
            // One percent of the earlier value, but never less than 0.01: a setting of 50 may
            // differ by 0.5, and one of 0.4 by 0.01.
            for (size_t i = 0; i < runs.size(); ++i)
                EXPECT_NEAR (runs[i], reverbRan[i], 0.01f * std::max (1.0f, reverbRan[i]))
                    << "the reverb runs (decay, damping, room size, diffusion) " << runs[0] << " " << runs[1] << " "
                    << runs[2] << " " << runs[3] << ", before " << reverbRan[0] << " " << reverbRan[1] << " "
                    << reverbRan[2] << " " << reverbRan[3];
        }
    }
}

// Two tests over six units make twelve cases, named after the unit so that one can be picked out
// with a filter.
INSTANTIATE_TEST_SUITE_P (Units, MacroRoundTrip, ::testing::ValuesIn (units),
                          [] (const ::testing::TestParamInfo<Unit>& unit) { return std::string (unit.param.name); });
