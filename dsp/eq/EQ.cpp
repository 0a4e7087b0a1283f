#include "dsp/eq/EQ.h"
#include "dsp/core/NoDenormals.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <type_traits>

namespace
{
struct StyleQualities
{
    float lowPeak, lowMid, midHigh;
};

struct HiddenPeaks
{
    bool used;
    EQBandSettings low, high;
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

bool isKnownStyle (int style) noexcept
{
    return style >= 0 && style <= 3;
}

/** A style value set() takes; any other leaves the style as it was. */
bool isStyleValue (float value) noexcept
{
    return std::isfinite (value) && std::abs (value) <= 1.0e6f;
}

/** The settings the host values and the style decide, wherever they are kept: the EQ's
    own members (the audio thread) or a settings struct (a curve's evaluation). The rules
    below are the one place that turns values into settings for both. */
struct ValueTargets
{
    float& lowCutFrequency;
    EQBandSettings &lowPeak, &lowStylePeak, &lowMidPeak, &midHighPeak, &highStylePeak, &highShelf;
};

template <typename Settings> // EqFilterSettings, or the EQ with its members of the same names
ValueTargets targetsOf (Settings& s) noexcept
{
    return {s.lowCutFrequency, s.lowPeak, s.lowStylePeak, s.lowMidPeak, s.midHighPeak, s.highStylePeak, s.highShelf};
}

/** One band value (bypass, style and master are none). */
void applyBandValue (const ValueTargets& t, EqValue which, float value) noexcept
{
    switch (which)
    {
    case EqValue::lowCut:
        t.lowCutFrequency = value;
        break;
    case EqValue::lowPeakFreq:
        t.lowPeak.frequency = value;
        break;
    case EqValue::lowPeakGain:
        t.lowPeak.gainDb = value;
        break;
    case EqValue::lowMidFreq:
        t.lowMidPeak.frequency = value;
        break;
    case EqValue::lowMidGain:
        t.lowMidPeak.gainDb = value;
        break;
    case EqValue::midHighFreq:
        t.midHighPeak.frequency = value;
        break;
    case EqValue::midHighGain:
        t.midHighPeak.gainDb = value;
        break;
    case EqValue::highShelfFreq:
        t.highShelf.frequency = value;
        break;
    case EqValue::highShelfGain:
        t.highShelf.gainDb = value;
        break;
    case EqValue::bypass:
    case EqValue::style:
    case EqValue::master:
    default:
        break;
    }
}

/** A style's band qualities and hidden peaks; an unknown style only flattens the hidden peaks. */
void applyStyleTo (const ValueTargets& t, int style) noexcept
{
    t.lowStylePeak.gainDb = 0.0f;
    t.highStylePeak.gainDb = 0.0f;
    if (! isKnownStyle (style))
        return;

    const auto index = static_cast<std::size_t> (style);
    if (hiddenPeaks[index].used)
    {
        t.lowStylePeak.frequency = hiddenPeaks[index].low.frequency;
        t.lowStylePeak.quality = hiddenPeaks[index].low.quality;
        t.highStylePeak.frequency = hiddenPeaks[index].high.frequency;
        t.highStylePeak.quality = hiddenPeaks[index].high.quality;
    }

    t.lowPeak.quality = styleQualities[index].lowPeak;
    t.lowMidPeak.quality = styleQualities[index].lowMid;
    t.midHighPeak.quality = styleQualities[index].midHigh;
}

void followBandsWithStylePeaks (const ValueTargets& t, EQChoice style) noexcept
{
    // In Pop and Vintage a boost of the low or mid-high band pulls its hidden neighbour
    // down, so the boost reads as presence rather than mud; cuts leave it flat.
    if (style != EQChoice::Pop && style != EQChoice::Vintage)
        return;

    t.lowStylePeak.gainDb = juce::jlimit (-18.0f, 0.0f, t.lowPeak.gainDb * (-18.0f / 24.0f));
    t.highStylePeak.gainDb = juce::jlimit (-10.0f, 0.0f, t.midHighPeak.gainDb * (-10.0f / 24.0f));
}
} // namespace

EQ::EQ (AnalyzerFeed feed)
    : feedsAnalyzer (feed == AnalyzerFeed::on)
{
    handover.setSilently (slotOf (EqValue::style), static_cast<float> (EQChoice::Classic));
    // The analyzer reads the feed on the message thread, also while a host prepares.
    if (feedsAnalyzer)
        analyzerFifoB.reserve (analyzerBlockLimit);
}

void EQ::prepare (const juce::dsp::ProcessSpec& spec)
{
    if (spec.sampleRate > 0.0)
        sampleRate = spec.sampleRate;
    preparedRate.store (sampleRate, std::memory_order_relaxed);
    numChannels = static_cast<int> (std::min<juce::uint32> (spec.numChannels, 2));
    maximumBlockSize = static_cast<int> (spec.maximumBlockSize);

    filters.reset();
    filtersDesigned = false;

    if (feedsAnalyzer)
        analyzerFifoB.prepare (maximumBlockSize);
}

void EQ::reset() {}

int EQ::getNumActiveSections() noexcept
{
    updateFilters();
    return static_cast<int> (filters.getNumRunningSections());
}

//==============================================================================
void EQ::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    ScopedFlushToZero noDenormals;

    applyHandedOverChanges();

    auto block = context.getOutputBlock();

    if (bypassed)
    {
        // The analyzer falls to silence while the EQ is off.
        if (feedsAnalyzer)
            analyzerFifoB.pushNextSamples (maximumBlockSize, [] (int) { return 0.0f; });
        return;
    }

    followUserBandsWithStylePeaks();
    updateFilters();

    const auto channels = std::min (static_cast<int> (block.getNumChannels()), numChannels);
    const auto n = static_cast<int> (block.getNumSamples());
    if (channels > 0 && n > 0)
    {
        filters.process (block.getChannelPointer (0), channels > 1 ? block.getChannelPointer (1) : nullptr, n);
        // A NaN or infinity in the input would otherwise stay in the feedback path for good.
        filters.clearIfNotFinite();
    }

    if (feedsAnalyzer)
        feedAnalyzer (block);
}

void EQ::feedAnalyzer (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto n = static_cast<int> (block.getNumSamples());
    if (block.getNumChannels() == 0)
        return;

    const auto* left = block.getChannelPointer (0);
    if (block.getNumChannels() == 1)
    {
        analyzerFifoB.pushNextSamples (n, [left] (int i) { return left[i]; });
        return;
    }

    const auto* right = block.getChannelPointer (1);
    analyzerFifoB.pushNextSamples (n, [left, right] (int i) { return 0.5f * (left[i] + right[i]); });
}

void EQ::applyHandedOverChanges() noexcept
{
    handover.drain (
        [this] (std::size_t slot, float value)
        {
            const auto which = static_cast<EqValue> (slot);
            if (which == EqValue::bypass)
                bypassed = value != 0.0f;
            else if (which == EqValue::style)
                applyStyle (static_cast<int> (value));
            else if (slot == voicingSlot)
                applyVoicing (value != 0.0f);
            else
                applyBandValue (targetsOf (*this), which, value);
        });
}

void EQ::applyStyle (int style) noexcept
{
    appliedStyle = static_cast<EQChoice> (style);
    applyStyleTo (targetsOf (*this), style);
}

void EQ::applyVoicing (bool voiced) noexcept
{
    if (voiced)
    {
        applyStyle (static_cast<int> (currentStyle.load()));
        return;
    }
    // A new EQ's qualities and hidden peaks, whatever the style.
    const auto fresh = freshSettings();
    lowPeak.quality = fresh.lowPeak.quality;
    lowMidPeak.quality = fresh.lowMidPeak.quality;
    midHighPeak.quality = fresh.midHighPeak.quality;
    lowStylePeak = fresh.lowStylePeak;
    highStylePeak = fresh.highStylePeak;
    appliedStyle = EQChoice::Classic; // a new EQ's hidden peaks follow no band
}

void EQ::setStyleVoiced (bool voiced) noexcept
{
    styleHandedOver = voiced;
    handover.set (voicingSlot, voiced ? 1.0f : 0.0f);
}

void EQ::followUserBandsWithStylePeaks() noexcept
{
    followBandsWithStylePeaks (targetsOf (*this), appliedStyle);
}

EQ::FilterSettings EQ::settingsFor (const EqValues& values) const noexcept
{
    auto settings = freshSettings();
    settings.sampleRate = getSampleRate();
    const auto targets = targetsOf (settings);

    auto style = static_cast<int> (EQChoice::Classic);
    if (styleHandedOver.load (std::memory_order_relaxed))
    {
        const auto styleValue = values[slotOf (EqValue::style)];
        style = isStyleValue (styleValue) ? static_cast<int> (styleValue) : style;
        applyStyleTo (targets, style);
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        applyBandValue (targets, static_cast<EqValue> (i), values[i]);
    followBandsWithStylePeaks (targets, static_cast<EQChoice> (style));
    return settings;
}

EQ::FilterSettings EQ::captureSettings() const noexcept
{
    FilterSettings f;
    f.sampleRate = sampleRate;
    f.lowCutSlope = lowCutSlope;
    f.lowCutFrequency = lowCutFrequency;
    f.highCutFrequency = highCutFrequency;
    f.lowShelf = lowShelf;
    f.lowPeak = lowPeak;
    f.lowStylePeak = lowStylePeak;
    f.lowMidPeak = lowMidPeak;
    f.midHighPeak = midHighPeak;
    f.highStylePeak = highStylePeak;
    f.highShelf = highShelf;
    f.lowCutBypassed = lowCutBypassed;
    f.highCutBypassed = highCutBypassed;
    f.lowShelfBypassed = lowShelfBypassed;
    f.lowPeakBypassed = lowPeakBypassed;
    f.lowMidBypassed = lowMidBypassed;
    f.midHighBypassed = midHighBypassed;
    f.highShelfBypassed = highShelfBypassed;
    return f;
}

template <typename SectionFn>
void EQ::designSections (const FilterSettings& f, SectionFn&& section) noexcept
{
    using namespace BiquadDesign;
    const auto rate = f.sampleRate;
    const auto gain = [] (const EQBandSettings& b) { return gainFactorFromDb (b.gainDb); };

    // Low cut: a Butterworth high-pass of order 2 (slope + 1), one section per stage.
    const auto slope = static_cast<int> (f.lowCutSlope);
    const auto order = 2 * slope + 2;
    for (int stage = 0; stage < 4; ++stage)
    {
        const auto used = ! f.lowCutBypassed && slope >= 0 && slope <= 3 && stage <= slope;
        section (lowCutSection + static_cast<std::size_t> (stage),
                 used ? highPass (rate, f.lowCutFrequency, butterworthQuality (order, stage)) : BiquadCoefficients{},
                 used);
    }

    const auto& ls = f.lowShelf;
    section (lowShelfSection, BiquadDesign::lowShelf (rate, ls.frequency, ls.quality, gain (ls)), ! f.lowShelfBypassed);

    const auto peakOf = [&] (const EQBandSettings& b) { return peak (rate, b.frequency, b.quality, gain (b)); };
    section (lowPeakSection, peakOf (f.lowPeak), ! f.lowPeakBypassed);
    section (lowStyleSection, peakOf (f.lowStylePeak), true);
    section (lowMidSection, peakOf (f.lowMidPeak), ! f.lowMidBypassed);
    section (midHighSection, peakOf (f.midHighPeak), ! f.midHighBypassed);
    section (highStyleSection, peakOf (f.highStylePeak), true);

    // High cut: one 12 dB per octave Butterworth stage.
    section (highCutSection, lowPass (rate, f.highCutFrequency, butterworthQuality (2, 0)), ! f.highCutBypassed);
    for (std::size_t stage = 1; stage < 4; ++stage)
        section (highCutSection + stage, BiquadCoefficients{}, false);

    const auto& hs = f.highShelf;
    section (highShelfSection, BiquadDesign::highShelf (rate, hs.frequency, hs.quality, gain (hs)),
             ! f.highShelfBypassed);
}

void EQ::updateFilters() noexcept
{
    // Compared in place: nearly every block finds nothing changed.
    const auto& a = appliedSettings;
    if (filtersDesigned && a.sampleRate == sampleRate && a.lowCutSlope == lowCutSlope &&
        a.lowCutFrequency == lowCutFrequency && a.highCutFrequency == highCutFrequency && a.lowShelf == lowShelf &&
        a.lowPeak == lowPeak && a.lowStylePeak == lowStylePeak && a.lowMidPeak == lowMidPeak &&
        a.midHighPeak == midHighPeak && a.highStylePeak == highStylePeak && a.highShelf == highShelf &&
        a.lowCutBypassed == lowCutBypassed && a.highCutBypassed == highCutBypassed &&
        a.lowShelfBypassed == lowShelfBypassed && a.lowPeakBypassed == lowPeakBypassed &&
        a.lowMidBypassed == lowMidBypassed && a.midHighBypassed == midHighBypassed &&
        a.highShelfBypassed == highShelfBypassed)
        return;

    const auto settings = captureSettings();

    appliedSettings = settings;
    filtersDesigned = true;
    designSections (settings, [this] (std::size_t index, const BiquadCoefficients& c, bool enabled)
                    { filters.setSection (index, c, enabled); });
    publish (settings);
}

double EQ::magnitudeAt (const FilterSettings& settings, double frequencyHz, bool includeStylePeaks) noexcept
{
    double magnitude = 1.0;
    designSections (settings,
                    [&] (std::size_t index, const BiquadCoefficients& c, bool enabled)
                    {
                        const auto stylePeak = index == lowStyleSection || index == highStyleSection;
                        if (enabled && (includeStylePeaks || ! stylePeak))
                            magnitude *= BiquadDesign::magnitude (c, frequencyHz, settings.sampleRate);
                    });
    return magnitude;
}

//==============================================================================
namespace
{
// The order of the published values; bands take three values each.
template <typename Visit>
void visitPublishedFields (EQ::FilterSettings& f, Visit&& visit)
{
    visit (f.sampleRate);
    visit (f.lowCutSlope);
    visit (f.lowCutFrequency);
    visit (f.highCutFrequency);
    for (auto* band :
         {&f.lowShelf, &f.lowPeak, &f.lowStylePeak, &f.lowMidPeak, &f.midHighPeak, &f.highStylePeak, &f.highShelf})
    {
        visit (band->frequency);
        visit (band->gainDb);
        visit (band->quality);
    }
    for (auto* flag : {&f.lowCutBypassed, &f.highCutBypassed, &f.lowShelfBypassed, &f.lowPeakBypassed,
                       &f.lowMidBypassed, &f.midHighBypassed, &f.highShelfBypassed})
        visit (*flag);
}
} // namespace

void EQ::publish (const FilterSettings& settings) noexcept
{
    auto copy = settings;
    const auto sequence = publishedSequence.load (std::memory_order_relaxed);
    publishedSequence.store (sequence + 1, std::memory_order_relaxed);

    std::size_t i = 0;
    visitPublishedFields (copy,
                          [&] (auto& field)
                          {
                              using Field = std::remove_reference_t<decltype (field)>;
                              double v;
                              if constexpr (std::is_enum_v<Field>)
                                  v = static_cast<double> (static_cast<int> (field));
                              else
                                  v = static_cast<double> (field);
                              // release: a reader that sees this value also sees the odd count
                              publishedValues[i++].store (v, std::memory_order_release);
                          });
    publishedSequence.store (sequence + 2, std::memory_order_release);
}

EQ::FilterSettings EQ::getAppliedSettings() const noexcept
{
    auto result = freshSettings();
    // The audio thread writes for a moment once per changed block at most, so a retry
    // almost always succeeds at once; give way to it if it does not.
    for (int attempt = 1;; ++attempt)
    {
        if (attempt % 64 == 0)
            std::this_thread::yield();

        const auto before = publishedSequence.load (std::memory_order_acquire);
        if (before == 0)
            break; // nothing applied yet: a fresh EQ's defaults
        if ((before & 1u) != 0)
            continue;

        std::size_t i = 0;
        visitPublishedFields (result,
                              [&] (auto& field)
                              {
                                  using Field = std::remove_reference_t<decltype (field)>;
                                  // acquire: keeps the closing count check after these reads
                                  const auto v = publishedValues[i++].load (std::memory_order_acquire);
                                  if constexpr (std::is_same_v<Field, bool>)
                                      field = v != 0.0;
                                  else if constexpr (std::is_enum_v<Field>)
                                      field = static_cast<Field> (static_cast<int> (v));
                                  else
                                      field = static_cast<Field> (v);
                              });
        if (publishedSequence.load (std::memory_order_relaxed) == before)
            break;
    }
    return result;
}

//==============================================================================
void EQ::set (EqValue which, float value) noexcept
{
    if (which == EqValue::style)
    {
        if (! isStyleValue (value))
            return;
        currentStyle = static_cast<EQChoice> (static_cast<int> (value));
        styleHandedOver = true;
        // A style handed over voices the EQ, whatever voicing is still on its way.
        handover.set (voicingSlot, 1.0f);
        // Qualities and hidden peaks are no host parameters: the audio thread sets them
        // from the style itself.
        value = static_cast<float> (static_cast<int> (value));
    }

    // The master amount is the owner's macro business and changes nothing here.
    if (slotOf (which) <= slotOf (EqValue::style))
        handover.set (slotOf (which), value);
}
