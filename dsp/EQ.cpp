/*
 * Filters audio in place through a bank of biquad sections whose settings follow the plug-in's
 * parameters. parameterChanged sorts a change into a slot of handover, and process drains the
 * slots at the start of a block, so parameterChanged itself touches no band settings. A style or
 * master change also writes other parameters through the tree. After draining, process derives the
 * hidden peaks, redesigns the filters if an input differs, runs them and feeds the analyzer.
 * prepare sets the rate, the channel limit and the analyzer buffers that process relies on.
 */
#include "dsp/EQ.h"

#include "params/ParameterIDs.h"

#include <algorithm>
#include <cmath>

namespace
{
// The EQ's IDs of one parameter set; the main and the extra-tab namespaces have the
// same constant names, so one routine serves both.
struct EqIdSet
{
    const juce::String& bypass;
    const juce::String& lowCut;
    const juce::String& lowFreq;
    const juce::String& lowGain;
    const juce::String& midFreq;
    const juce::String& midGain;
    const juce::String& highFreq;
    const juce::String& highGain;
    const juce::String& shelfFreq;
    const juce::String& shelfGain;
    const juce::String& style;
    const juce::String& master;
};

// The sets hold references, not copies, so the ID strings must outlive them. The initialisers are
// positional and must keep the order of EqIdSet's fields, or a change would reach the wrong band.
const EqIdSet& idSet (bool extraTab)
{
    namespace M = Params::EqIDs;
    namespace X = Params::ExtraTabParameterIds::EqIDs;
    static const EqIdSet main{M::paramGlobalBypass,  M::paramLowCutFilterFreq, M::paramLowFreq,    M::paramLowGain,
                              M::paramMidFreq,       M::paramMidGain,          M::paramHighFreq,   M::paramHighGain,
                              M::paramHighShelfFreq, M::paramHighShelfGain,    M::simpleEQChoices, M::paramMaster};
    static const EqIdSet extra{X::paramGlobalBypass,  X::paramLowCutFilterFreq, X::paramLowFreq,    X::paramLowGain,
                               X::paramMidFreq,       X::paramMidGain,          X::paramHighFreq,   X::paramHighGain,
                               X::paramHighShelfFreq, X::paramHighShelfGain,    X::simpleEQChoices, X::paramMaster};
    return extraTab ? extra : main;
}

struct StyleFrequencies
{
    float lowCut, lowPeak, lowMid, midHigh, highShelf;
};

struct StyleQualities
{
    float lowPeak, lowMid, midHigh;
};

// Two extra peaks that a style adds around the user's bands. Only the frequency and quality are
// taken from the table; the gains are derived from the user's bands in
// followUserBandsWithStylePeaks.
struct HiddenPeaks
{
    bool used;
    EQBandSettings low, high;
};

constexpr StyleFrequencies styleFrequencies[] = {
    {80.0f, 210.0f, 1000.0f, 4000.0f, 11000.0f},  // Classic
    {60.0f, 150.0f, 495.0f, 2000.0f, 11000.0f},   // Pop
    {90.0f, 200.0f, 6000.0f, 14000.0f, 11000.0f}, // Modern
    {140.0f, 180.0f, 1500.0f, 4300.0f, 8000.0f},  // Vintage
};

constexpr StyleQualities styleQualities[] = {
    {0.3f, 0.56f, 0.42f},
    {0.3f, 0.6f, 0.3f},
    {1.2f, 0.3f, 0.45f},
    {0.2f, 0.6f, 0.3f},
};

constexpr HiddenPeaks hiddenPeaks[] = {
    {false, {}, {}},
    {true, {120.0f, 0.0f, 6.0f}, {7400.0f, 0.0f, 6.0f}},
    {false, {}, {}},
    {true, {220.0f, 0.0f, 6.0f}, {5000.0f, 0.0f, 6.0f}},
};

// Master macro: band gain = factor x master / 100, for low peak, low-mid, mid-high, high shelf.
constexpr float masterFactors[][4] = {
    {2.0f, -4.0f, 3.0f, 10.0f},
    {2.0f, -2.0f, 4.0f, 10.0f},
    {-2.0f, 2.0f, 4.0f, 10.0f},
    {-1.0f, 0.0f, 5.0f, 4.0f},
};

// Guards the lookups in the four style tables, which have one row per style. A new style needs a
// row in each of them and a higher limit here.
bool isKnownStyle (int style) noexcept
{
    return style >= 0 && style <= 3;
}

bool sameBand (const EQBandSettings& a, const EQBandSettings& b) noexcept
{
    return a.frequency == b.frequency && a.gainDb == b.gainDb && a.quality == b.quality;
}
} // namespace

// Compares floats exactly on purpose: any change, however small, must lead to a new design, and
// equal inputs must let updateFilters return early.
bool EQ::DesignInputs::operator== (const DesignInputs& o) const noexcept
{
    if (sampleRate != o.sampleRate || slope != o.slope || lowCut != o.lowCut || highCut != o.highCut)
        return false;
    for (int i = 0; i < 7; ++i)
        if (!sameBand (bands[i], o.bands[i]) || switches[i] != o.switches[i])
            return false;
    return true;
}

EQ::EQ (AnalyzerFeed feed)
    : feedsAnalyzer (feed == AnalyzerFeed::on)
{
    handover.setSilently (styleSlot, static_cast<float> (EQChoice::Classic));
}

void EQ::prepare (const juce::dsp::ProcessSpec& spec)
{
    // A rate of zero or less is ignored and the earlier one kept, since the filter designs depend
    // on it.
    if (spec.sampleRate > 0.0)
        sampleRate = spec.sampleRate;
    numChannels = static_cast<int> (std::min<juce::uint32> (spec.numChannels, 2));
    maximumBlockSize = static_cast<int> (spec.maximumBlockSize);

    filters.reset();
    // Forces the next updateFilters to design every section again, even when the inputs equal the
    // applied ones.
    filtersDesigned = false;

    if (feedsAnalyzer)
    {
        analyzerFifoA.prepare (maximumBlockSize);
        analyzerFifoB.prepare (maximumBlockSize);
    }
}

void EQ::reset() {}

int EQ::getNumActiveSections() noexcept
{
    // Brings the sections up to date first, so the count fits the current settings; changes still
    // waiting in handover are not included. This writes the filters and appliedInputs, so it must
    // not run at the same time as process.
    updateFilters();
    return static_cast<int> (filters.getNumRunningSections());
}

//==============================================================================
void EQ::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    juce::ScopedNoDenormals noDenormals;

    // Drained before the bypass test, so switching the EQ on or off takes effect in this very
    // block, and changes made while it is bypassed are not held back.
    applyHandedOverChanges();

    auto block = context.getOutputBlock();

    if (bypassed)
    {
        // The analyzer falls to silence while the EQ is off.
        if (feedsAnalyzer)
            for (int i = 0; i < maximumBlockSize; ++i)
                analyzerFifoB.pushNextSampleIntoFifo (0.0f);
        return;
    }

    // Has to come before updateFilters, because the hidden peaks' gains are design inputs. In the
    // other order they would lag one block behind the user's bands.
    followUserBandsWithStylePeaks();
    updateFilters();

    // Limits the work to the channels that were prepared, two at most; a mono block passes a null
    // right channel below.
    const auto channels = std::min (static_cast<int> (block.getNumChannels()), numChannels);
    const auto n = static_cast<int> (block.getNumSamples());
    if (channels > 0 && n > 0)
    {
        filters.process (block.getChannelPointer (0), channels > 1 ? block.getChannelPointer (1) : nullptr, n);
        // A NaN or infinity in the input would otherwise stay in the feedback path for good.
        filters.clearIfNotFinite();
    }

    // Runs after the filters, so the analyzer shows the equalised signal.
    if (feedsAnalyzer)
        feedAnalyzer (block);
}

// Sends one value per frame to the analyzer: a mono block as it is, otherwise the mean of the
// first two channels. Left 0.8 and right 0.4 give 0.6, so a signal equal on both sides keeps its
// level.
void EQ::feedAnalyzer (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto n = static_cast<int> (block.getNumSamples());
    if (block.getNumChannels() == 0)
        return;

    const auto* left = block.getChannelPointer (0);
    if (block.getNumChannels() == 1)
    {
        for (int i = 0; i < n; ++i)
            analyzerFifoB.pushNextSampleIntoFifo (left[i]);
        return;
    }

    const auto* right = block.getChannelPointer (1);
    for (int i = 0; i < n; ++i)
        analyzerFifoB.pushNextSampleIntoFifo (0.5f * (left[i] + right[i]));
}

// Copies the waiting values into the band settings that updateFilters reads. The order in which
// slots arrive does not matter: the style slot sets only qualities and hidden peaks, while the
// other slots set bypass, frequencies and gains.
void EQ::applyHandedOverChanges() noexcept
{
    handover.drain (
        [this] (std::size_t slot, float value)
        {
            switch (slot)
            {
            case bypassSlot:
                bypassed = value != 0.0f;
                break;
            case lowCutSlot:
                lowCutFrequency = value;
                break;
            case lowFreqSlot:
                lowPeak.frequency = value;
                break;
            case lowGainSlot:
                lowPeak.gainDb = value;
                break;
            case midFreqSlot:
                lowMidPeak.frequency = value;
                break;
            case midGainSlot:
                lowMidPeak.gainDb = value;
                break;
            case highFreqSlot:
                midHighPeak.frequency = value;
                break;
            case highGainSlot:
                midHighPeak.gainDb = value;
                break;
            case shelfFreqSlot:
                highShelf.frequency = value;
                break;
            case shelfGainSlot:
                highShelf.gainDb = value;
                break;
            case styleSlot:
                applyStyle (static_cast<int> (value));
                break;
            default:
                break;
            }
        });
}

// Applies the part of a style that has no host parameter. An unknown style is still recorded and
// flattens the hidden peaks, but the band qualities stay as they were.
void EQ::applyStyle (int style) noexcept
{
    appliedStyle = static_cast<EQChoice> (style);
    // Flattened first, because followUserBandsWithStylePeaks does nothing in the styles without
    // hidden peaks. Without this, going from Pop to Classic would keep the last dip of Pop.
    lowStylePeak.gainDb = 0.0f;
    highStylePeak.gainDb = 0.0f;
    if (!isKnownStyle (style))
        return;

    const auto index = static_cast<std::size_t> (style);
    if (hiddenPeaks[index].used)
    {
        lowStylePeak.frequency = hiddenPeaks[index].low.frequency;
        lowStylePeak.quality = hiddenPeaks[index].low.quality;
        highStylePeak.frequency = hiddenPeaks[index].high.frequency;
        highStylePeak.quality = hiddenPeaks[index].high.quality;
    }

    lowPeak.quality = styleQualities[index].lowPeak;
    lowMidPeak.quality = styleQualities[index].lowMid;
    midHighPeak.quality = styleQualities[index].midHigh;
}

void EQ::followUserBandsWithStylePeaks() noexcept
{
    // In Pop and Vintage a boost of the low or mid-high band pulls its hidden neighbour
    // down, so the boost reads as presence rather than mud; cuts leave it flat.
    if (appliedStyle != EQChoice::Pop && appliedStyle != EQChoice::Vintage)
        return;

    // A low boost of 12 dB gives 12 * -18 / 24 = -9 dB here, and 24 dB reaches the limit of -18. A
    // cut of 6 dB would give +4.5, which the upper limit turns into 0. The mid-high band works the
    // same way with 10 in place of 18, so 12 dB gives -5.
    lowStylePeak.gainDb = juce::jlimit (-18.0f, 0.0f, lowPeak.gainDb * (-18.0f / 24.0f));
    highStylePeak.gainDb = juce::jlimit (-10.0f, 0.0f, midHighPeak.gainDb * (-10.0f / 24.0f));
}

// Collects everything the design depends on. A new setting that shapes a filter must be added here
// and to the comparison, or updateFilters will miss its changes. The initialisers are positional;
// the two hidden peaks appear among the bands but have no switch of their own.
EQ::DesignInputs EQ::captureDesignInputs() const noexcept
{
    return {sampleRate,
            static_cast<int> (lowCutSlope),
            lowCutFrequency,
            highCutFrequency,
            {lowShelf, lowPeak, lowStylePeak, lowMidPeak, midHighPeak, highStylePeak, highShelf},
            {lowCutBypassed, highCutBypassed, lowShelfBypassed, lowPeakBypassed, lowMidBypassed, midHighBypassed,
             highShelfBypassed}};
}

// Turns the current settings into section coefficients. process calls it for each block that is
// not bypassed, so the comparison with the last applied inputs spares the trigonometry and square
// roots of a design while nothing moves.
void EQ::updateFilters() noexcept
{
    const auto inputs = captureDesignInputs();
    if (filtersDesigned && inputs == appliedInputs)
        return;

    appliedInputs = inputs;
    filtersDesigned = true;

    using namespace BiquadDesign;
    const auto rate = sampleRate;
    const auto gain = [] (const EQBandSettings& b) { return gainFactorFromDb (b.gainDb); };

    // Low cut: a Butterworth high-pass of order 2 (slope + 1), one section per stage.
    const auto slope = static_cast<int> (lowCutSlope);
    // Slope 0 gives order 2 and uses stage 0 alone; slope 3 gives order 8 and uses stages 0 to 3.
    // Each stage takes its own quality from the Butterworth set for that order, so together they
    // form one filter.
    const auto order = 2 * slope + 2;
    for (int stage = 0; stage < 4; ++stage)
    {
        // A slope outside 0 to 3 switches off all four stages, as the bypass does.
        const auto used = !lowCutBypassed && slope >= 0 && slope <= 3 && stage <= slope;
        filters.setSection (
            lowCutSection + static_cast<std::size_t> (stage),
            used ? highPass (rate, lowCutFrequency, butterworthQuality (order, stage)) : BiquadCoefficients{}, used);
    }

    // A band that is switched off still gets its coefficients; only its section is disabled.
    const auto band = [&] (std::size_t section, const BiquadCoefficients& c, bool switchedOff)
    { filters.setSection (section, c, !switchedOff); };

    band (lowShelfSection, BiquadDesign::lowShelf (rate, lowShelf.frequency, lowShelf.quality, gain (lowShelf)),
          lowShelfBypassed);
    band (lowPeakSection, peak (rate, lowPeak.frequency, lowPeak.quality, gain (lowPeak)), lowPeakBypassed);
    band (lowStyleSection, peak (rate, lowStylePeak.frequency, lowStylePeak.quality, gain (lowStylePeak)), false);
    band (lowMidSection, peak (rate, lowMidPeak.frequency, lowMidPeak.quality, gain (lowMidPeak)), lowMidBypassed);
    band (midHighSection, peak (rate, midHighPeak.frequency, midHighPeak.quality, gain (midHighPeak)), midHighBypassed);
    band (highStyleSection, peak (rate, highStylePeak.frequency, highStylePeak.quality, gain (highStylePeak)), false);

    // High cut: one 12 dB per octave Butterworth stage.
    band (highCutSection, lowPass (rate, highCutFrequency, butterworthQuality (2, 0)), highCutBypassed);
    // The high cut has four sections reserved like the low cut but needs just the first, so the
    // others are held off.
    for (std::size_t stage = 1; stage < 4; ++stage)
        filters.setSection (highCutSection + stage, {}, false);

    band (highShelfSection, BiquadDesign::highShelf (rate, highShelf.frequency, highShelf.quality, gain (highShelf)),
          highShelfBypassed);
}

//==============================================================================
void EQ::parameterChanged (const juce::String& parameterID, float newValue, juce::AudioProcessorValueTreeState& apvts,
                           bool simpleUIShown, bool isExtraTab)
{
    // Sorts the change by its ID. Bypass, low cut and band values go straight to their slots,
    // while style and master first write further parameters. An ID outside the chosen set is
    // ignored.
    const auto& ids = idSet (isExtraTab);

    if (parameterID == ids.bypass)
        handover.set (bypassSlot, newValue);
    else if (parameterID == ids.lowCut)
        handover.set (lowCutSlot, newValue);
    else if (parameterID == ids.lowFreq)
        handover.set (lowFreqSlot, newValue);
    else if (parameterID == ids.lowGain)
        handover.set (lowGainSlot, newValue);
    else if (parameterID == ids.midFreq)
        handover.set (midFreqSlot, newValue);
    else if (parameterID == ids.midGain)
        handover.set (midGainSlot, newValue);
    else if (parameterID == ids.highFreq)
        handover.set (highFreqSlot, newValue);
    else if (parameterID == ids.highGain)
        handover.set (highGainSlot, newValue);
    else if (parameterID == ids.shelfFreq)
        handover.set (shelfFreqSlot, newValue);
    else if (parameterID == ids.shelfGain)
        handover.set (shelfGainSlot, newValue);
    else if (parameterID == ids.style)
    {
        setEQChoices (static_cast<EQChoice> (static_cast<int> (newValue)), apvts);
        // With the simple page shown, a new style also resets the four gains to its own factors at
        // the current master amount. Otherwise the user's gains stay and only the frequencies
        // move.
        if (simpleUIShown)
            setPresetMasterControl (currentStyle.load(), apvts);
    }
    else if (parameterID == ids.master)
    {
        // Stored even when the simple page is hidden, so a later style change made with it shown
        // uses the latest amount.
        masterAmount = newValue;
        if (simpleUIShown)
            setPresetMasterControl (currentStyle.load(), apvts);
    }
}

// Splits a style in two: the frequencies are written as parameters, where host and editor can see
// them, and the rest travels through the style slot to applyStyle. An unknown style is recorded
// and handed over but writes no parameters.
void EQ::setEQChoices (EQChoice choice, juce::AudioProcessorValueTreeState& apvts)
{
    const auto style = static_cast<int> (choice);
    currentStyle = choice;
    // Qualities and hidden peaks are no host parameters: the audio thread sets them
    // from the style itself.
    handover.set (styleSlot, static_cast<float> (style));

    if (!isKnownStyle (style))
        return;

    const auto& ids = idSet (isExtraInstance);
    const auto& f = styleFrequencies[static_cast<std::size_t> (style)];
    writeParameter (apvts, ids.lowCut, f.lowCut);
    writeParameter (apvts, ids.lowFreq, f.lowPeak);
    writeParameter (apvts, ids.midFreq, f.lowMid);
    writeParameter (apvts, ids.highFreq, f.midHigh);
    writeParameter (apvts, ids.shelfFreq, f.highShelf);

    // A parameter already at the style's value sends no change, so take the values
    // the tree now holds.
    handOverParameterValue (apvts, ids.lowFreq, lowFreqSlot);
    handOverParameterValue (apvts, ids.midFreq, midFreqSlot);
    handOverParameterValue (apvts, ids.highFreq, highFreqSlot);
}

// Derives the four band gains from the master amount. In Classic, an amount of 50 gives low 1 dB,
// low-mid -2 dB, mid-high 1.5 dB and shelf 5 dB. Gains set by hand are overwritten.
void EQ::setPresetMasterControl (EQChoice choice, juce::AudioProcessorValueTreeState& apvts)
{
    const auto style = static_cast<int> (choice);
    if (!isKnownStyle (style))
        return;

    const auto& ids = idSet (isExtraInstance);
    const auto& k = masterFactors[static_cast<std::size_t> (style)];
    const auto m = masterAmount.load();

    writeParameter (apvts, ids.lowGain, k[0] * m / 100.0f);
    writeParameter (apvts, ids.midGain, k[1] * m / 100.0f);
    writeParameter (apvts, ids.highGain, k[2] * m / 100.0f);
    writeParameter (apvts, ids.shelfGain, k[3] * m / 100.0f);

    // Read back from the tree, not taken from the products above, so the slots hold what the
    // parameters really accepted.
    handOverParameterValue (apvts, ids.lowGain, lowGainSlot);
    handOverParameterValue (apvts, ids.midGain, midGainSlot);
    handOverParameterValue (apvts, ids.highGain, highGainSlot);
    handOverParameterValue (apvts, ids.shelfGain, shelfGainSlot);
}

void EQ::writeParameter (juce::AudioProcessorValueTreeState& apvts, const juce::String& id, float value)
{
    if (auto* parameter = apvts.getParameter (id))
    {
        // setValue expects the 0 to 1 form, so the plain value in Hz or dB is converted through
        // the parameter's own range. The listeners are then told separately, because setValue
        // alone does not notify them.
        const auto normalised = parameter->convertTo0to1 (value);
        parameter->setValue (normalised);
        parameter->sendValueChangedMessageToListeners (normalised);
    }
}

void EQ::handOverParameterValue (juce::AudioProcessorValueTreeState& apvts, const juce::String& id, Slot slot)
{
    // The raw value is already in plain units, unlike the normalised one in writeParameter, so it
    // goes into the slot unconverted. An ID the tree does not know is skipped.
    if (auto* value = apvts.getRawParameterValue (id))
        handover.set (slot, value->load());
}
