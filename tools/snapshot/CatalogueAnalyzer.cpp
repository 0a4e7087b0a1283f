// The EQ panels: the advanced page's analyzer (live spectrum, response line, band
// thumbs) and the simple page's response curve, each on a real EQ module processor
// that has run pink noise through its EQ.
#include "CatalogueSections.h"

#include "gui/widgets/Attachments.h"
#include "gui/widgets/ResponseCurve.h"
#include "gui/widgets/SpectrumAnalyzer.h"
#include "modules/eq/PluginProcessor.h"

namespace Snapshot
{
namespace
{
constexpr int panelWidth = 159, panelHeight = 105;
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

using EqProcessor = WholeProcessor<EqModule::AudioPluginAudioProcessor>;

void setPlain (juce::AudioProcessorValueTreeState& apvts, const Params::ParameterRow& row, float value)
{
    if (auto* p = apvts.getParameter (row.id (Params::Variant::module)))
        p->setValueNotifyingHost (p->convertTo0to1 (value));
}

/** Runs `blocks` blocks of pink noise (about -38 dBFS, a quiet voice) through the processor. */
void runPinkNoise (EqProcessor& processor, int blocks)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (2024);
    // Paul Kellet's economy filter: white noise to a -3 dB per octave slope.
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;

    for (int b = 0; b < blocks; ++b)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const auto white = random.nextFloat() * 2.0f - 1.0f;
            b0 = 0.99765f * b0 + white * 0.0990460f;
            b1 = 0.96300f * b1 + white * 0.2965164f;
            b2 = 0.57000f * b2 + white * 1.0526913f;
            const auto pink = 0.005f * (b0 + b1 + b2 + white * 0.1848f);
            buffer.setSample (0, i, pink);
            buffer.setSample (1, i, pink);
        }
        processor.processBlock (buffer, midi);
    }
}

/** A prepared EQ module with the settings of a sample, and the context its editor gets. */
struct PreparedEq
{
    std::shared_ptr<EqProcessor> processor;
    std::shared_ptr<Gui::EditorContext> context;
};

PreparedEq prepareEq (const std::function<void (juce::AudioProcessorValueTreeState&)>& configure, int noiseBlocks)
{
    auto processor = std::make_shared<EqProcessor>();
    juce::AudioProcessor::BusesLayout stereo;
    stereo.inputBuses.add (juce::AudioChannelSet::stereo());
    stereo.outputBuses.add (juce::AudioChannelSet::stereo());
    processor->setBusesLayout (stereo);
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize); // as a host does before preparing
    processor->prepareToPlay (sampleRate, blockSize);
    configure (processor->apvts);
    runPinkNoise (*processor, noiseBlocks); // the EQ applies the settings as it runs
    auto context = std::make_shared<Gui::EditorContext> (processor->createEditorContext());
    return {processor, context};
}

/** The analyzer with the sliders an EQ page registers for its thumbs. */
class AnalyzerSample : public juce::Component
{
public:
    AnalyzerSample (const Gui::EditorContext& context, juce::AudioProcessorValueTreeState& apvts, bool dark)
        : analyzer (context, context.primaryVariant())
    {
        const auto& s = Params::sets.eq;
        const Params::ParameterRow* rows[3][2] = {
            {&s.lowPeakFreq, &s.lowPeakGain}, {&s.lowMidFreq, &s.lowMidGain}, {&s.midHighFreq, &s.midHighGain}};
        for (int k = 0; k < 3; ++k)
        {
            auto& band = bands[(size_t) k];
            Utility::attachSliders (band.frequencyAttachment, rows[k][0]->id (context.primaryVariant()), band.frequency,
                                    apvts);
            Utility::attachSliders (band.gainAttachment, rows[k][1]->id (context.primaryVariant()), band.gain, apvts);
            analyzer.registerSlider (k, Gui::SpectrumAnalyzer::Axis::horizontal, band.frequency);
            analyzer.registerSlider (k, Gui::SpectrumAnalyzer::Axis::vertical, band.gain);
        }
        analyzer.setDarkUI (dark);
        addAndMakeVisible (analyzer);
        setSize (panelWidth, panelHeight);
    }

    void resized() override { analyzer.setBounds (getLocalBounds()); }

private:
    struct Band
    {
        juce::Slider frequency, gain;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> frequencyAttachment, gainAttachment;
    };
    Gui::SpectrumAnalyzer analyzer;
    std::array<Band, 3> bands;
};

std::unique_ptr<juce::Component> analyzerEntry (bool dark, bool enabled)
{
    // Classic style frequencies, the low-mid band boosted.
    auto eq = prepareEq (
        [] (juce::AudioProcessorValueTreeState& apvts) { setPlain (apvts, Params::sets.eq.lowMidGain, 9.0f); }, 40);
    auto sample = std::make_unique<AnalyzerSample> (*eq.context, eq.processor->apvts, dark);
    sample->setEnabled (enabled);
    return std::make_unique<HolderComponent> (std::vector<std::shared_ptr<void>>{eq.processor, eq.context},
                                              std::move (sample));
}

std::unique_ptr<juce::Component> responseCurveEntry (bool dark)
{
    auto eq = prepareEq (
        [] (juce::AudioProcessorValueTreeState& apvts)
        {
            setPlain (apvts, Params::sets.eq.lowCut, 150.0f);
            setPlain (apvts, Params::sets.eq.midHighGain, 8.0f);
        },
        2);
    auto curve = std::make_unique<Gui::ResponseCurve> (*eq.context, eq.context->primaryVariant());
    curve->setDarkUI (dark);
    curve->setSize (panelWidth, panelHeight);
    return std::make_unique<HolderComponent> (std::vector<std::shared_ptr<void>>{eq.processor, eq.context},
                                              std::move (curve));
}
} // namespace

void addAnalyzerEntries (Catalogue& c)
{
    c.add ("analyzer", [] (bool dark) { return analyzerEntry (dark, true); });
    c.add ("analyzer-disabled", [] (bool dark) { return analyzerEntry (dark, false); });
    c.add ("response-curve", [] (bool dark) { return responseCurveEntry (dark); });
}
} // namespace Snapshot
