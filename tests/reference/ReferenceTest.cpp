// Saved states and renders written before a refactoring must come back unchanged after it.
//
// Run with QOR_WRITE_REFERENCES=1 (and QOR_SOURCE_DIR set, as CTest does) to write the
// fixtures into tests/reference/fixtures; without it, the tests compare against them.
// Writing is for a tree whose sound and state format are the ones to keep: the files are
// the product's memory of that tree, never to be rewritten to make a failing test pass.
#include "gui/context/EditorContext.h"
#include "modules/distortion/PluginProcessor.h"
#include "modules/dynamics/PluginProcessor.h"
#include "modules/eq/PluginProcessor.h"
#include "modules/fx/PluginProcessor.h"
#include "modules/time/PluginProcessor.h"
#include "processor/PluginProcessor.h"
#include "tests/modules/ModuleTestSupport.h"
#include "tests/support/JuceTestEnvironment.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdlib>
#include <functional>
#include <map>

QOR_JUCE_TEST_ENVIRONMENT();
QOR_SCRATCH_DATA_HOME();

namespace
{
using Order = std::vector<DSP_Options::Option>;

bool writingReferences()
{
    const char* flag = std::getenv ("QOR_WRITE_REFERENCES");
    return flag != nullptr && juce::String (flag) == "1";
}

juce::File fixtureFolder()
{
    const char* source = std::getenv ("QOR_SOURCE_DIR");
    const juce::File root (source != nullptr ? juce::String (source) : juce::String (QOR_SOURCE_DIR_FALLBACK));
    return root.getChildFile ("tests/reference/fixtures");
}

//==============================================================================
// The six products, each made fresh for every use.
struct Product
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioProcessor>()> make;
    std::function<Gui::EditorContext (juce::AudioProcessor&)> context;
    /** The parameter whose choices each get a render of their own ("" for none). */
    const char* modelParameter;
};

template <typename P>
Product module (const char* name, const char* modelParameter)
{
    return {name, [] { return makeWhole<P>(); },
            [] (juce::AudioProcessor& p) { return static_cast<P&> (p).createEditorContext(); }, modelParameter};
}

const std::vector<Product>& products()
{
    static const std::vector<Product> all{
        {"main", [] { return makeWhole<QORBasePluginAudioProcessor>(); },
         [] (juce::AudioProcessor& p) { return static_cast<QORBasePluginAudioProcessor&> (p).createEditorContext(); },
         ""},
        module<DynamicsModule::AudioPluginAudioProcessor> ("dynamics", "comprPresetChoices"),
        module<EqModule::AudioPluginAudioProcessor> ("eq", "eqChoices"),
        module<DistortionModule::AudioPluginAudioProcessor> ("distortion", "distModel"),
        module<TimeModule::AudioPluginAudioProcessor> ("time", "reverbChoices"),
        module<FXModule::AudioPluginAudioProcessor> ("fx", "paramFXChoices"),
    };
    return all;
}

juce::AudioProcessorValueTreeState& treeOf (const Product& product, juce::AudioProcessor& p)
{
    return product.context (p).parameters();
}

std::vector<juce::RangedAudioParameter*> rangedParameters (juce::AudioProcessor& p)
{
    std::vector<juce::RangedAudioParameter*> list;
    for (auto* parameter : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            list.push_back (ranged);
    return list;
}

juce::MemoryBlock saveState (juce::AudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

juce::MemoryBlock readFile (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return block;
}

//==============================================================================
// States
/** A normalised value away from the default: the far end for switches and short choice
    lists, a step of about a third of the travel (a little different per parameter) for
    the rest. */
float nonDefaultValue (const juce::RangedAudioParameter& parameter, int index)
{
    const float d = parameter.getDefaultValue();
    const int steps = parameter.getNumSteps();
    if (steps <= 16)
        return d < 0.5f ? 1.0f : 0.0f;
    const float step = 0.3f + 0.01f * static_cast<float> (index % 7);
    return d < 0.5f ? d + step : d - step;
}

bool isDefault (const juce::RangedAudioParameter& parameter)
{
    const auto plain = [&parameter] (float normalised) { return parameter.convertFrom0to1 (normalised); };
    return std::abs (plain (parameter.getValue()) - plain (parameter.getDefaultValue())) < 1.0e-6f;
}

void flipAllFlags (Gui::UiState& ui)
{
    for (auto* pages : {&ui.mainPages, &ui.extraPages})
        for (auto kind : {Params::ModuleKind::dynamics, Params::ModuleKind::eq, Params::ModuleKind::distortion,
                          Params::ModuleKind::time, Params::ModuleKind::fx})
            pages->of (kind) = ! pages->of (kind).load();
    ui.compressorHistory = ! ui.compressorHistory.load();
    ui.extraCompressorHistory = ! ui.extraCompressorHistory.load();
    ui.showToolTips = ! ui.showToolTips.load();
    ui.darkTheme = ! ui.darkTheme.load();
}

/** Every parameter away from its default, every saved flag flipped and, in the main
    plug-in, a shuffled order holding the extra slot with a time module in it. Style,
    master and type macros run in the first pass; the second pass sets every value
    again so each one ends where it was put. */
juce::MemoryBlock makeReferenceState (const Product& product)
{
    auto processor = product.make();
    auto context = product.context (*processor);
    const auto parameters = rangedParameters (*processor);

    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < parameters.size(); ++i)
        {
            auto* parameter = parameters[i];
            float target = nonDefaultValue (*parameter, static_cast<int> (i));
            if (pass == 1 && parameter->getNumSteps() > 16)
                target += 0.02f; // a new value, so the change is heard
            parameter->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, target));
        }

    flipAllFlags (context.uiState());

    if (auto* chain = context.chainOrder())
    {
        EXPECT_TRUE (chain->addExtraSlot (Params::ModuleKind::time));
        EXPECT_TRUE (
            chain->submitOrder ({DSP_Options::fxModule, DSP_Options::timeModule, DSP_Options::extraModule,
                                 DSP_Options::distortionModule, DSP_Options::eqModule, DSP_Options::compressorModule},
                                true));
    }

    for (auto* parameter : parameters)
        EXPECT_FALSE (isDefault (*parameter))
            << product.name << ": " << parameter->getParameterID() << " ended at its default";
    return saveState (*processor);
}

//==============================================================================
// Renders
/** A fixed test signal: a sung-like tone with vibrato, an "s"-like noise burst, a loud
    chord and a click, then silence for the tails. */
juce::AudioBuffer<float> makeTestSignal (double sampleRate, int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    juce::Random random (7);
    double phase = 0.0;
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        double sample = 0.0;
        if (t < 0.25)
        {
            phase += juce::MathConstants<double>::twoPi * 196.0 *
                     (1.0 + 0.01 * std::sin (juce::MathConstants<double>::twoPi * 5.0 * t)) / sampleRate;
            for (int h = 1; h <= 6; ++h)
                sample += 0.3 * std::sin (phase * h) / h;
            sample *= std::min (1.0, t / 0.02);
        }
        else if (t < 0.32)
            sample = 0.2 * (random.nextFloat() * 2.0f - 1.0f);
        else if (t < 0.45)
            for (const double f : {261.63, 329.63, 392.0})
                sample += 0.3 * std::sin (juce::MathConstants<double>::twoPi * f * t);
        else if (i == static_cast<int> (0.5 * sampleRate))
            sample = 0.9;
        buffer.setSample (0, i, static_cast<float> (sample));
        buffer.setSample (1, i, static_cast<float> (0.8 * sample));
    }
    return buffer;
}

constexpr double renderRate = 48000.0;
constexpr int renderBlock = 512;
constexpr int renderLength = 36000; // 0.75 s: the tone, the burst, the chord, the click and tails

/** The reference state with every switch that silences an effect turned back on, so the
    render hears each module with its non-default settings. */
void loadRenderSetting (const Product& product, juce::AudioProcessor& p, const juce::MemoryBlock& state)
{
    p.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    for (auto* parameter : rangedParameters (p))
        if (parameter->getParameterID().containsIgnoreCase ("bypass"))
            parameter->setValueNotifyingHost (0.0f);
    if (auto* mix = treeOf (product, p).getParameter ("mainMix"))
        mix->setValueNotifyingHost (0.8f);
}

juce::AudioBuffer<float> render (juce::AudioProcessor& p, juce::AudioBuffer<float> audio)
{
    juce::MidiBuffer midi;
    for (int pos = 0; pos < audio.getNumSamples(); pos += renderBlock)
    {
        const int n = std::min (renderBlock, audio.getNumSamples() - pos);
        juce::AudioBuffer<float> view (audio.getArrayOfWritePointers(), audio.getNumChannels(), pos, n);
        p.processBlock (view, midi);
    }
    return audio;
}

/** What a render is kept as: a hash of every sample's bits and every 331st sample of each
    channel, enough to tell a rounding difference from a change of sound. */
struct Fingerprint
{
    std::uint64_t hash = 0;
    std::vector<float> checkpoints;
};

constexpr int checkpointSpacing = 331;

Fingerprint fingerprintOf (const juce::AudioBuffer<float>& audio)
{
    Fingerprint f;
    std::uint64_t h = 1469598103934665603ull;
    for (int c = 0; c < audio.getNumChannels(); ++c)
    {
        const auto* data = audio.getReadPointer (c);
        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            std::uint32_t bits;
            std::memcpy (&bits, data + i, sizeof bits);
            for (int b = 0; b < 4; ++b)
            {
                h ^= (bits >> (8 * b)) & 0xffu;
                h *= 1099511628211ull;
            }
            if (i % checkpointSpacing == 0)
                f.checkpoints.push_back (data[i]);
        }
    }
    f.hash = h;
    return f;
}

struct RenderCase
{
    juce::String name;
    std::function<juce::AudioBuffer<float>()> run;
};

std::vector<RenderCase> renderCases()
{
    std::vector<RenderCase> cases;
    for (const auto& product : products())
    {
        const auto addCase = [&cases, &product] (juce::String name, int choice)
        {
            cases.push_back (
                {name, [&product, choice]
                 {
                     auto p = product.make();
                     moduletest::prepare (*p, renderRate, renderBlock);
                     loadRenderSetting (
                         product, *p, readFile (fixtureFolder().getChildFile (juce::String (product.name) + ".state")));
                     if (choice >= 0)
                         if (auto* model = treeOf (product, *p).getParameter (product.modelParameter))
                             model->setValueNotifyingHost (model->convertTo0to1 (static_cast<float> (choice)));
                     return render (*p, makeTestSignal (renderRate, renderLength));
                 }});
        };

        addCase (product.name, -1);
        if (juce::String (product.modelParameter).isNotEmpty())
        {
            auto probe = product.make();
            auto* model = dynamic_cast<juce::AudioParameterChoice*> (
                treeOf (product, *probe).getParameter (product.modelParameter));
            if (model == nullptr)
            {
                ADD_FAILURE() << product.name << " has no choice " << product.modelParameter;
                continue;
            }
            for (int choice = 0; choice < model->choices.size(); ++choice)
                addCase (juce::String (product.name) + "-" + juce::String (choice), choice);
        }
    }
    return cases;
}

juce::File renderReferenceFile()
{
    return fixtureFolder().getChildFile ("renders.txt");
}

/** Lines of "name hash count checkpoint..." with floats as their bit patterns. */
std::map<juce::String, Fingerprint> readRenderReferences()
{
    std::map<juce::String, Fingerprint> references;
    juce::StringArray lines;
    lines.addLines (renderReferenceFile().loadFileAsString());
    for (const auto& line : lines)
    {
        auto tokens = juce::StringArray::fromTokens (line, " ", "");
        if (tokens.size() < 3 || line.startsWith ("#"))
            continue;
        Fingerprint f;
        f.hash = static_cast<std::uint64_t> (std::strtoull (tokens[1].toRawUTF8(), nullptr, 16));
        for (int i = 3; i < tokens.size(); ++i)
        {
            const auto bits = static_cast<std::uint32_t> (std::strtoul (tokens[i].toRawUTF8(), nullptr, 16));
            float value;
            std::memcpy (&value, &bits, sizeof value);
            f.checkpoints.push_back (value);
        }
        references[tokens[0]] = f;
    }
    return references;
}

juce::String formatReference (const juce::String& name, const Fingerprint& f)
{
    juce::String line = name + " " + juce::String::toHexString (static_cast<juce::int64> (f.hash)) + " " +
                        juce::String (static_cast<int> (f.checkpoints.size()));
    for (const float value : f.checkpoints)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, sizeof bits);
        line << " " << juce::String::toHexString (static_cast<int> (bits));
    }
    return line;
}

/** Worst checkpoint difference against the reference's peak, in dB (-inf when equal),
    over the checkpoints at or after `fromSample` of each channel. */
double checkpointDifferenceDb (const Fingerprint& reference, const Fingerprint& actual, int fromSample = 0)
{
    if (reference.checkpoints.size() != actual.checkpoints.size())
        return 0.0;
    const auto perChannel = reference.checkpoints.size() / 2; // the renders are stereo
    double peak = 0.0, worst = 0.0;
    for (size_t i = 0; i < reference.checkpoints.size(); ++i)
    {
        peak = std::max (peak, std::abs (static_cast<double> (reference.checkpoints[i])));
        if (static_cast<int> (i % perChannel) * checkpointSpacing >= fromSample)
            worst = std::max (worst, std::abs (static_cast<double> (reference.checkpoints[i]) - actual.checkpoints[i]));
    }
    if (worst == 0.0)
        return -std::numeric_limits<double>::infinity();
    return 20.0 * std::log10 (worst / std::max (peak, 1.0e-9));
}

/** Renders that may differ from their reference by rounding only (a shared code path
    changed its arithmetic order), at most -120 dB below the reference's peak; every
    other render must match bit for bit. */
const juce::StringArray roundingOnlyRenders{};

/** Renders of a reverb type whose values now reach the reverb through its knob
    parameters, as the type writes them: a decay of 12 s comes back from the parameter's
    skewed range a rounding away (about -118 dB below the reference's peak). */
const juce::StringArray knobRoundingRenders{"time-5"};
constexpr double knobRoundingBoundDb = -110.0;

/** Renders through the tape model, whose per-sample math (flutter sine, head saturation,
    companding log, dither scale) moved from libm to recurrences and polynomials: they
    stay within -80 dB of the libm tree's reference at the checkpoints (the tape's own
    tests compare whole phrases against its libm renders). Both renders it held,
    "distortion-0" and the demo, are start-ramp renders now (below), compared after their
    start. */
const juce::StringArray tapeMathRenders{};
constexpr double tapeMathBoundDb = -80.0;

/** Renders whose setting arrives after prepare, through effects that now apply the
    settings they hold when prepared and start their ramps there (the distortion, the
    chorus, phaser, phone and amplifier), so that a bounce after a restart renders the
    same each time. The reference tree ramped from the values construction left (no
    drive, no mix) instead, so their start differs: the first 0.1 s of a render, the
    first second of the demo. After it each matches its reference at the checkpoints
    exactly or, where a reverb, a delay or the chorus carries the start on, within the
    bound below the reference's peak. */
struct StartRampRender
{
    const char* name;
    int fromSample;
    double boundDb;
};
constexpr double exactly = -std::numeric_limits<double>::infinity();
const StartRampRender startRampRenders[]{
    {"main", 4800, -65.0},
    {"distortion", 4800, exactly},
    {"distortion-0", 4800, exactly},
    {"distortion-1", 4800, exactly},
    {"distortion-2", 4800, exactly},
    {"distortion-3", 4800, exactly},
    {"fx", 4800, exactly},
    {"fx-2", 4800, -80.0},
    {"fx-3", 4800, exactly},
    {"fx-5", 4800, exactly},
    {"render-tool-demo", 48000, -65.0},
};

const StartRampRender* startRampRender (const juce::String& renderName)
{
    for (const auto& r : startRampRenders)
        if (renderName == r.name)
            return &r;
    return nullptr;
}

//==============================================================================
// The render tool's demo, run as a user runs it.
const juce::String demoName{"render-tool-demo"};

juce::File renderTool()
{
    return juce::File (QOR_RENDER_TOOL);
}

/** Runs the tool without arguments in a scratch folder, as a user runs it, and reads the
    demo file it writes there. */
juce::AudioBuffer<float> runRenderToolDemo()
{
    juce::AudioBuffer<float> audio;
    const juce::TemporaryFile scratch;
    const auto folder = scratch.getFile();
    if (! folder.createDirectory())
        return audio;
    juce::ChildProcess tool;
    const auto command = "cd '" + folder.getFullPathName() + "' && exec '" + renderTool().getFullPathName() + "'";
    if (tool.start (juce::StringArray{"/bin/sh", "-c", command}))
    {
        tool.waitForProcessToFinish (120000);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (
            wav.createReaderFor (folder.getChildFile ("qor-melisna-demo.wav").createInputStream().release(), true));
        if (tool.getExitCode() == 0 && reader != nullptr)
        {
            audio.setSize (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
            reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
        }
    }
    folder.deleteRecursively();
    return audio;
}
} // namespace

//==============================================================================
TEST (ReferenceState, WriteWhenAsked)
{
    if (! writingReferences())
        GTEST_SKIP() << "set QOR_WRITE_REFERENCES=1 to write the fixtures";
    fixtureFolder().createDirectory();
    for (const auto& product : products())
    {
        const auto state = makeReferenceState (product);
        // A state that does not come back as itself cannot be a reference.
        auto again = product.make();
        again->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        ASSERT_EQ (saveState (*again), state) << product.name;
        ASSERT_TRUE (fixtureFolder()
                         .getChildFile (juce::String (product.name) + ".state")
                         .replaceWithData (state.getData(), state.getSize()));
    }

    juce::StringArray lines{"# name fnv1a-64 of the float bits, checkpoint count, every 331st sample per channel"};
    for (const auto& c : renderCases())
    {
        const auto first = fingerprintOf (c.run());
        const auto second = fingerprintOf (c.run());
        ASSERT_EQ (first.hash, second.hash) << c.name << " renders differently each time";
        lines.add (formatReference (c.name, first));
    }
    const auto demo = runRenderToolDemo();
    ASSERT_GT (demo.getNumSamples(), 0) << "the render tool wrote no demo";
    lines.add (formatReference (demoName, fingerprintOf (demo)));
    ASSERT_TRUE (renderReferenceFile().replaceWithText (lines.joinIntoString ("\n") + "\n"));
}

/** A saved state of each plug-in restores every parameter, flag and order exactly, and
    saves again to the very same bytes. */
TEST (ReferenceState, EveryProductRestoresItsSavedStateExactly)
{
    if (writingReferences())
        GTEST_SKIP();
    for (const auto& product : products())
    {
        SCOPED_TRACE (product.name);
        const auto file = fixtureFolder().getChildFile (juce::String (product.name) + ".state");
        ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();
        const auto saved = readFile (file);
        const auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
        ASSERT_TRUE (tree.isValid());

        auto processor = product.make();
        processor->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
        auto& parameters = treeOf (product, *processor);

        int checked = 0;
        for (auto* parameter : rangedParameters (*processor))
        {
            const auto child = tree.getChildWithProperty ("id", parameter->getParameterID());
            ASSERT_TRUE (child.isValid()) << parameter->getParameterID() << " is missing from the saved state";
            const auto stored = static_cast<float> (static_cast<double> (child.getProperty ("value")));
            EXPECT_EQ (parameters.getRawParameterValue (parameter->getParameterID())->load(), stored)
                << parameter->getParameterID();
            EXPECT_FALSE (isDefault (*parameter)) << parameter->getParameterID() << ": the fixture should hold "
                                                  << "a non-default value";
            ++checked;
        }
        EXPECT_EQ (checked, tree.getNumChildren());

        // Flags are checked by the bytes below: the fixture holds every flag flipped, so
        // one that is lost comes back at its default and saves differently.
        auto context = product.context (*processor);
        if (auto* chain = context.chainOrder())
        {
            const Order expected{DSP_Options::fxModule,         DSP_Options::timeModule, DSP_Options::extraModule,
                                 DSP_Options::distortionModule, DSP_Options::eqModule,   DSP_Options::compressorModule};
            EXPECT_EQ (chain->latestOrder(), expected);
            EXPECT_EQ (chain->extraSlotType(), static_cast<int> (Params::ModuleKind::time));
            EXPECT_TRUE (chain->hasExtraSlot());
        }

        EXPECT_EQ (saveState (*processor), saved) << "saving the restored state changed its bytes";
    }
}

/** Each product renders the fixed signal with its saved setting (and each model or style
    in turn) exactly as the reference tree did. */
TEST (ReferenceRender, EveryProductSoundsAsItsReference)
{
    if (writingReferences())
        GTEST_SKIP();
    const auto references = readRenderReferences();
    ASSERT_FALSE (references.empty()) << renderReferenceFile().getFullPathName();
    const auto cases = renderCases();
    EXPECT_EQ (cases.size() + 1, references.size()) << "the demo and one line per case";
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto found = references.find (c.name);
        ASSERT_NE (found, references.end()) << "no reference";
        const auto actual = fingerprintOf (c.run());
        if (roundingOnlyRenders.contains (c.name))
            EXPECT_LE (checkpointDifferenceDb (found->second, actual), -120.0);
        else if (knobRoundingRenders.contains (c.name))
            EXPECT_LE (checkpointDifferenceDb (found->second, actual), knobRoundingBoundDb);
        else if (const auto* ramp = startRampRender (c.name))
            EXPECT_LE (checkpointDifferenceDb (found->second, actual, ramp->fromSample), ramp->boundDb);
        else if (tapeMathRenders.contains (c.name))
            EXPECT_LE (checkpointDifferenceDb (found->second, actual), tapeMathBoundDb);
        else
            EXPECT_EQ (actual.hash, found->second.hash)
                << "differs by " << checkpointDifferenceDb (found->second, actual) << " dB at the checkpoints";
    }
}

/** The render tool's demo output, sample for sample at the 24 bits it writes. */
TEST (ReferenceRender, RenderToolDemoMatchesItsReference)
{
    if (writingReferences())
        GTEST_SKIP();
    ASSERT_TRUE (renderTool().existsAsFile()) << renderTool().getFullPathName();
    const auto references = readRenderReferences();
    const auto found = references.find (demoName);
    ASSERT_NE (found, references.end()) << "no reference for the demo";
    const auto demo = runRenderToolDemo();
    ASSERT_GT (demo.getNumSamples(), 0) << "the render tool wrote no demo";
    const auto actual = fingerprintOf (demo);
    if (const auto* ramp = startRampRender (demoName))
        EXPECT_LE (checkpointDifferenceDb (found->second, actual, ramp->fromSample), ramp->boundDb);
    else if (tapeMathRenders.contains (demoName))
        EXPECT_LE (checkpointDifferenceDb (found->second, actual), tapeMathBoundDb);
    else
        EXPECT_EQ (actual.hash, found->second.hash)
            << "differs by " << checkpointDifferenceDb (found->second, actual) << " dB at the checkpoints";
}
