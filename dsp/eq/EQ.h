#pragma once

#include "dsp/core/ParameterHandover.h"
#include "dsp/core/StereoBiquadCascade.h"
#include "params/EqSettings.h"
#include "params/SingleChannelSampleFifo.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <cstdint>

/** A four-stage cut filter as JUCE processors; the response curves use it to draw. */
using EQCutChain = juce::dsp::ProcessorChain<juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Filter<float>,
                                             juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Filter<float>>;
/** One channel of the EQ as JUCE processors, in processing order: low cut, low shelf, low
    peak, lower style peak, low-mid peak, mid-high peak, upper style peak, high cut, high shelf. */
using EQChannelChain =
    juce::dsp::ProcessorChain<EQCutChain, juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Filter<float>,
                              juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Filter<float>,
                              juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Filter<float>, EQCutChain,
                              juce::dsp::IIR::Filter<float>>;

/** The vocal EQ: low cut, low shelf, five peaks (two of them hidden style peaks), high cut
    and high shelf, run in that order on up to two channels.

    One class serves every use:
    - the module of the main plug-in's chain (main and extra-tab instance) and the EQ
      Module plug-in: the owner translates parameter changes into set() from any thread
      (the style and master macros, which write band parameters, are the owner's and run
      on its message thread); the processed mono mix feeds the spectrum analyzer;
    - a filter bank inside the compressor's side chain, the phone effect and the
      amplifier (constructed with AnalyzerFeed::off): the owner writes the public band
      settings directly, on its audio thread between blocks or before prepare.

    set only stores into a hand-over; process applies the changes at the start of the
    next block, so filter state and coefficients are only ever touched by the audio
    thread, and never with an allocation. */
class EQ : private juce::dsp::ProcessorBase
{
public:
    enum class AnalyzerFeed
    {
        on,
        off
    };

    explicit EQ (AnalyzerFeed feed = AnalyzerFeed::on);
    ~EQ() override = default;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Keeps the filter state: only prepare clears it. */
    void reset() override;

    /** Any thread: hands one value to the audio thread, which applies it at the start of
        its next block. A style records itself at once (currentStyle) and sets the band
        qualities and hidden peaks; non-finite or absurd style values are ignored. The
        master amount is the owner's macro business and changes nothing here. */
    void set (EqValue which, float value) noexcept;

    /** Installs up to four cut-filter sections into a JUCE cut chain for drawing: stages
        0..slope get the given coefficients (where given) and are switched on, the others
        switched off; a slope outside 0..3 switches all four off. Not for the audio thread. */
    template <typename ChainType, typename CoefficientType>
    static void updateCutFilter (ChainType& chain, const CoefficientType& coefficients, const Slope& slope)
    {
        chain.template setBypassed<0> (true);
        chain.template setBypassed<1> (true);
        chain.template setBypassed<2> (true);
        chain.template setBypassed<3> (true);

        const auto stages = static_cast<int> (slope);
        if (stages < 0 || stages > 3)
            return;

        if (stages >= 3)
            updateCutStage<3> (chain, coefficients);
        if (stages >= 2)
            updateCutStage<2> (chain, coefficients);
        if (stages >= 1)
            updateCutStage<1> (chain, coefficients);
        updateCutStage<0> (chain, coefficients);
    }

    //==============================================================================
    /** Analyzer feeds: A is never fed, B receives the processed mono mix, in blocks of the
        prepared size up to analyzerBlockLimit samples (longer host blocks make several). */
    static constexpr int analyzerBlockLimit = 2048;
    SingleChannelSampleFifo<juce::AudioBuffer<float>> analyzerFifoA{1};
    SingleChannelSampleFifo<juce::AudioBuffer<float>> analyzerFifoB{0};

    /** The style last handed over (any thread may read it). */
    std::atomic<EQChoice> currentStyle{EQChoice::Classic};
    /** Whether the EQ runs its style's band qualities and hidden peaks: from the first
        style handed over on, or as setStyleVoiced says (any thread may read it). Before,
        it runs those of a new EQ. */
    std::atomic<bool> styleHandedOver{false};

    /** Any thread: runs the style's qualities and hidden peaks (true) or a new EQ's
        (false), from the next block on, whatever was handed over before. A state that was
        saved with either brings it back this way. */
    void setStyleVoiced (bool voiced) noexcept;

    /** Everything the filter coefficients depend on (a plain struct the editors may read). */
    using FilterSettings = EqFilterSettings;

    /** The settings of a new EQ, before any value is handed over (48 kHz). */
    static constexpr FilterSettings freshSettings() noexcept
    {
        FilterSettings f;
        f.lowPeak = {300.0f, 0.0f, 0.71f};
        f.lowStylePeak = {300.0f, 0.0f, 0.71f};
        f.lowMidPeak = {300.0f, 0.0f, 0.71f};
        f.midHighPeak = {2000.0f, 0.0f, 0.71f};
        f.highStylePeak = {300.0f, 0.0f, 0.71f};
        f.lowShelf = {60.0f, 0.0f, 0.71f};
        f.highShelf = {11000.0f, 0.0f, 0.71f};
        return f;
    }

    // Filter settings. Written by process when it applies handed-over parameter
    // changes, or directly by an embedding owner on its audio thread between blocks.
    Slope lowCutSlope = freshSettings().lowCutSlope;
    float lowCutFrequency = freshSettings().lowCutFrequency;
    float highCutFrequency = freshSettings().highCutFrequency;
    EQBandSettings lowPeak = freshSettings().lowPeak;
    EQBandSettings lowStylePeak = freshSettings().lowStylePeak;
    EQBandSettings lowMidPeak = freshSettings().lowMidPeak;
    EQBandSettings midHighPeak = freshSettings().midHighPeak;
    EQBandSettings highStylePeak = freshSettings().highStylePeak;
    EQBandSettings lowShelf = freshSettings().lowShelf;
    EQBandSettings highShelf = freshSettings().highShelf;
    bool lowCutBypassed = freshSettings().lowCutBypassed;
    bool highCutBypassed = freshSettings().highCutBypassed;
    bool lowPeakBypassed = freshSettings().lowPeakBypassed;
    bool lowMidBypassed = freshSettings().lowMidBypassed;
    bool midHighBypassed = freshSettings().midHighBypassed;
    bool lowShelfBypassed = freshSettings().lowShelfBypassed;
    bool highShelfBypassed = freshSettings().highShelfBypassed;
    bool bypassed = false;

    /** Number of filter sections the EQ runs per channel with its current settings
        (flat bands and switched-off sections cost nothing). Audio thread. */
    int getNumActiveSections() noexcept;

    //==============================================================================
    /** The settings the audio thread filters with, as of its latest block (a new EQ's
        before its first block). Any thread. */
    FilterSettings getAppliedSettings() const noexcept;

    /** The settings this EQ, run on its own (the module of a chain or plug-in, whose owner
        hands over every value), filters with once it has applied these values, at its
        prepared rate: a new EQ's settings, the style's qualities and hidden peaks once a
        style was handed over (a new EQ keeps its qualities until the first style change
        reaches it), every band value as the audio thread applies it. Reads no filter or
        audio-thread state: any thread, whether or not audio runs. Response curves draw
        from it. A style value that set() would ignore counts as Classic. */
    FilterSettings settingsFor (const EqValues& values) const noexcept;

    /** The rate of the latest prepare, 48 kHz before any. Any thread. */
    double getSampleRate() const noexcept { return preparedRate.load (std::memory_order_relaxed); }

    /** |H| of the whole EQ with these settings at a frequency, from the same designs the
        audio thread uses; switched-off sections count as 1. */
    static double magnitudeAt (const FilterSettings& settings, double frequencyHz,
                               bool includeStylePeaks = true) noexcept;

private:
    /** Hand-over slots: one per EqValue up to the style (the master changes nothing here),
        then whether the style voices the EQ, applied after the style. */
    static constexpr std::size_t voicingSlot = static_cast<std::size_t> (EqValue::style) + 1;
    static constexpr std::size_t numSlots = voicingSlot + 1;
    static constexpr std::size_t slotOf (EqValue value) noexcept { return static_cast<std::size_t> (value); }

    enum Section : std::size_t
    {
        lowCutSection = 0, // four stages
        lowShelfSection = 4,
        lowPeakSection,
        lowStyleSection,
        lowMidSection,
        midHighSection,
        highStyleSection,
        highCutSection, // four stages
        highShelfSection = highCutSection + 4,
        numSections
    };

    template <std::size_t Index, typename ChainType, typename CoefficientType>
    static void updateCutStage (ChainType& chain, const CoefficientType& coefficients)
    {
        if (static_cast<std::size_t> (coefficients.size()) > Index)
            *chain.template get<Index>().coefficients = *coefficients[static_cast<int> (Index)];
        chain.template setBypassed<Index> (false);
    }

    void applyHandedOverChanges() noexcept;
    void applyStyle (int style) noexcept;
    void applyVoicing (bool voiced) noexcept;
    void followUserBandsWithStylePeaks() noexcept;
    FilterSettings captureSettings() const noexcept;
    void publish (const FilterSettings& settings) noexcept;

    /** Calls section (index, coefficients, enabled) for each of the numSections sections. */
    template <typename SectionFn>
    static void designSections (const FilterSettings& settings, SectionFn&& section) noexcept;
    void updateFilters() noexcept;
    void feedAnalyzer (const juce::dsp::AudioBlock<float>& block) noexcept;

    const bool feedsAnalyzer;
    ParameterHandover<numSlots> handover;
    StereoBiquadCascade<numSections> filters;
    FilterSettings appliedSettings{};
    bool filtersDesigned = false;

    // The applied settings for other threads, behind a sequence counter: the reader
    // retries when the audio thread wrote in between (every field is atomic).
    static constexpr std::size_t numPublishedValues = 32;
    std::atomic<std::uint32_t> publishedSequence{0};
    std::array<std::atomic<double>, numPublishedValues> publishedValues{};
    EQChoice appliedStyle = EQChoice::Classic;

    double sampleRate = freshSettings().sampleRate;
    std::atomic<double> preparedRate{freshSettings().sampleRate};
    int numChannels = 2;
    int maximumBlockSize = 0;
};
