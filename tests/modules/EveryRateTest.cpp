// The six products in-process at every rate a host may run, and what a fault inside one
// effect leaves behind.
#include "ModuleTestSupport.h"
#include "modules/ModuleProcessors.h"
#include "processor/MainProcessorInternals.h"
#include "processor/PluginProcessor.h"

#include <limits>

using namespace moduletest;
using namespace testsupport;

namespace
{
/** One product: the main plug-in (no module kind) or a module plug-in. */
struct Product
{
    const char* name;
    std::optional<Params::ModuleKind> kind;
    bool hasDistortion = false;

    std::unique_ptr<juce::AudioProcessor> make() const
    {
        if (! kind.has_value())
            return makeWhole<QORBasePluginAudioProcessor>();
        return Modules::makeModuleProcessor (*kind);
    }
};

const std::vector<Product>& products()
{
    using K = Params::ModuleKind;
    static const std::vector<Product> all{
        {"QOR Melisna", std::nullopt, true},        {"Dynamics Module", K::dynamics}, {"EQ Module", K::eq},
        {"Distortion Module", K::distortion, true}, {"Time Module", K::time},         {"FX Module", K::fx}};
    return all;
}

juce::AudioProcessorValueTreeState& parametersOf (juce::AudioProcessor& processor)
{
    if (auto* main = dynamic_cast<QORBasePluginAudioProcessor*> (&processor))
        return main->apvts;
    return dynamic_cast<Modules::ModuleProcessor&> (processor).apvts;
}

/** Settings as plain values by row; a product takes those of its own parameters. */
using Settings = std::vector<std::pair<const Params::ParameterRow*, float>>;

/** Every effect of a product at work: de-esser and compressor acting, EQ bands boosted
    and cut (the high shelf at 11 kHz, above the band of the lowest rates), the drive up,
    reverb and delay mixed in, the FX model's level up. */
Settings engaged (int fxModel)
{
    const auto& s = Params::sets;
    return {{&s.deEsser.threshold, -40.0f}, {&s.compressor.threshold, -30.0f}, {&s.eq.lowPeakGain, 6.0f},
            {&s.eq.lowMidGain, -4.0f},      {&s.eq.midHighGain, 6.0f},         {&s.eq.highShelfGain, 6.0f},
            {&s.distortion.drive, 12.0f},   {&s.time.reverbLevel, 40.0f},      {&s.time.delayLevel, 30.0f},
            {&s.fx.model, (float) fxModel}, {&s.fx.doublerLevel, 60.0f},       {&s.fx.phoneLevel, 60.0f},
            {&s.fx.chorusLevel, 60.0f},     {&s.fx.ampLevel, 60.0f},           {&s.fx.harmonyLevel, 60.0f},
            {&s.fx.phaserLevel, 60.0f}};
}

struct Case
{
    const Product* product;
    juce::String what;
    Settings settings;
    bool tapeResponse = false; // the Distortion Module's tape at its defaults
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const auto& product : products())
    {
        const bool hasFx = ! product.kind.has_value() || product.kind == Params::ModuleKind::fx;
        all.push_back ({&product, "defaults", {}, product.kind == Params::ModuleKind::distortion});
        if (product.hasDistortion)
            for (const int model : {1, 2, 3})
                all.push_back ({&product,
                                "distortion model " + juce::String (model),
                                {{&Params::sets.distortion.model, (float) model}}});
        for (int fxModel = 0; fxModel < (hasFx ? 6 : 1); ++fxModel)
            all.push_back ({&product, hasFx ? "engaged, FX model " + juce::String (fxModel) : juce::String ("engaged"),
                            engaged (fxModel)});
    }
    return all;
}

void apply (juce::AudioProcessor& processor, const Product& product, const Settings& settings)
{
    const auto variant = product.kind.has_value() ? Params::Variant::module : Params::Variant::main;
    auto& apvts = parametersOf (processor);
    for (const auto& [row, value] : settings)
        if (const juce::String id = row->id (variant); id.isNotEmpty() && apvts.getParameter (id) != nullptr)
            setPlain (apvts, id, value);
}

constexpr double testRates[]{8000.0, 11025.0, 16000.0, 22050.0, 32000.0, 44100.0, 88200.0, 176400.0, 384000.0};
constexpr double toneHz = 1000.0;
constexpr float toneLevel = 0.25f; // -12 dBFS
constexpr int block = 256;

/** Whether a render of a 1 kHz tone was finite, its level over the second half, and the
    tone's level there relative to the input's (dB). */
struct Reading
{
    bool finite = false;
    double rmsDb = 0.0;
    double toneGainDb = 0.0;
};

Reading renderTone (juce::AudioProcessor& processor, double rate)
{
    const int length = static_cast<int> (rate * 0.3);
    const auto input = makeSine (rate, toneHz, length, toneLevel);
    const auto output = renderProcessor (processor, input, blocksOf (block));
    Reading r;
    r.finite = allFinite (output);
    r.rmsDb = rmsDb (output, 0, length / 2);
    r.toneGainDb = toneLevelDb (output, 0, rate, toneHz, length / 2) - toneLevelDb (input, 0, rate, toneHz, length / 2);
    return r;
}
} // namespace

TEST (EveryRate, EveryProductSoundsFiniteAtDefaultsWithEveryDistortionModelAndEveryEffectEngaged)
{
    // The tape's response at 1 kHz follows its 44.1 kHz response at every rate (1 kHz is
    // inside the band from 8 kHz up).
    std::map<double, double> tapeGainDb;
    for (const auto& c : cases())
        for (const double rate : testRates)
        {
            SCOPED_TRACE (juce::String (c.product->name) + ", " + c.what + " @ " + juce::String (rate) + " Hz");
            auto processor = c.product->make();
            ASSERT_TRUE (prepare (*processor, rate, block));
            apply (*processor, *c.product, c.settings);

            const auto reading = renderTone (*processor, rate);
            EXPECT_TRUE (reading.finite);
            EXPECT_GT (reading.rmsDb, -40.0) << "silent";
            if (c.tapeResponse)
                tapeGainDb[rate] = reading.toneGainDb;
        }

    ASSERT_EQ (tapeGainDb.size(), std::size (testRates));
    for (const auto& [rate, gain] : tapeGainDb)
        EXPECT_NEAR (gain, tapeGainDb.at (44100.0), 1.0) << rate << " Hz";
}

namespace
{
/** The tape of the distortion a product runs its default chain through. */
TapeSaturation& tapeOf (juce::AudioProcessor& processor)
{
    if (auto* main = dynamic_cast<QORBasePluginAudioProcessor*> (&processor))
        return internalsOf (*main).mainDistortion.dsp.tape;
    return dynamic_cast<DistortionModule::AudioPluginAudioProcessor&> (processor).distortion.tape;
}
} // namespace

TEST (EveryRate, AnEffectGoneNonFiniteSilencesOneBlockOnlyAndTheChainRunsOnAfresh)
{
    // A setting that turns the tape's state non-finite for one block (a stand-in for any
    // filter running away inside one effect); from the next block on the setting is sane
    // again. The non-finite samples reach neither the host nor anything after the tape,
    // and the product sounds from the next block on as a run without the fault does.
    constexpr double rate = 44100.0;
    for (const auto& product : products())
    {
        if (! product.hasDistortion)
            continue;
        SCOPED_TRACE (product.name);
        const auto input = concat ({makeSine (rate, 220.0, 40 * block, 0.25f), makeNoise (40 * block, 2, 9, 0.1f)});

        auto reference = product.make();
        auto faulty = product.make();
        for (auto* p : {reference.get(), faulty.get()})
            ASSERT_TRUE (prepare (*p, rate, block));

        const auto clean = renderProcessor (*reference, input, blocksOf (block));

        const int faultBlock = 20;
        auto part = [&] (int firstBlock, int numBlocks)
        {
            Buffer piece (input.getNumChannels(), numBlocks * block);
            for (int c = 0; c < input.getNumChannels(); ++c)
                piece.copyFrom (c, 0, input, c, firstBlock * block, numBlocks * block);
            return renderProcessor (*faulty, piece, blocksOf (block));
        };
        const auto head = part (0, faultBlock);
        auto& tape = tapeOf (*faulty);
        const float drive = tape.inputDrive;
        tape.inputDrive = std::numeric_limits<float>::quiet_NaN();
        const auto faultyBlock = part (faultBlock, 1);
        tape.inputDrive = drive;
        const auto tail = part (faultBlock + 1, input.getNumSamples() / block - faultBlock - 1);

        EXPECT_TRUE (allFinite (head));
        EXPECT_TRUE (allFinite (faultyBlock));
        EXPECT_TRUE (allFinite (tail));
        for (int b = 0; b < tail.getNumSamples() / block; ++b)
        {
            const double level = rmsDb (tail, 0, b * block, block);
            const double expected = rmsDb (clean, 0, (faultBlock + 1 + b) * block, block);
            EXPECT_NEAR (level, expected, 3.0) << "block " << b << " after the fault";
        }
    }
}
