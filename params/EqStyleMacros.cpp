/*
 * Works out the parameter values that follow from a change of EQ style, EQ master or reverb type.
 * Each install registers callbacks with HostParameterSync. A callback receives the changed value,
 * fills an array laid out like the macro's list of target parameters, and returns a mask in which
 * bit i marks target i as filled; 0 means that nothing is to be written. The EQ callbacks read the
 * page flag and each other's parameter at the moment of the change.
 */
#include "params/EqStyleMacros.h"

#include <cmath>

namespace
{
struct StyleFrequencies
{
    float lowCut, lowPeak, lowMid, midHigh, highShelf;
};

// In Hz. The style's item index picks the row, here and in masterFactors, so both must keep the
// order of EQChoice.
constexpr StyleFrequencies styleFrequencies[] = {
    {80.0f, 210.0f, 1000.0f, 4000.0f, 11000.0f},  // Classic
    {60.0f, 150.0f, 495.0f, 2000.0f, 11000.0f},   // Pop
    {90.0f, 200.0f, 6000.0f, 14000.0f, 11000.0f}, // Modern
    {140.0f, 180.0f, 1500.0f, 4300.0f, 8000.0f},  // Vintage
};

// Master macro: band gain = factor x master / 100, for low peak, low-mid, mid-high, high shelf.
constexpr float masterFactors[][4] = {
    {2.0f, -4.0f, 3.0f, 10.0f},
    {2.0f, -2.0f, 4.0f, 10.0f},
    {-2.0f, 2.0f, 4.0f, 10.0f},
    {-1.0f, 0.0f, 5.0f, 4.0f},
};

bool isKnownStyle (int style) noexcept
{
    // 3 is the last row of both tables; a new style needs a row in each and a higher limit here.
    return style >= 0 && style <= 3;
}

int styleOf (float value) noexcept
{
    // Converting NaN or a number beyond int's range is undefined, so such values become -1, which
    // is no style. The cast drops the fraction: 2.9 gives 2.
    return std::isfinite (value) && std::abs (value) <= 1.0e6f ? static_cast<int> (value) : -1;
}
} // namespace

std::array<float, 4> EqStyleMacros::masterGains (int style, float amount) noexcept
{
    if (! isKnownStyle (style))
        return {};
    const auto& k = masterFactors[static_cast<size_t> (style)];
    // Classic at 50 gives 2 x 50 / 100 = 1 dB for the low peak, then -2, 1.5 and 5 dB.
    return {k[0] * amount / 100.0f, k[1] * amount / 100.0f, k[2] * amount / 100.0f, k[3] * amount / 100.0f};
}

void EqStyleMacros::install (HostParameterSync& sync, juce::AudioProcessorValueTreeState& parameters,
                             const Params::EqRows<juce::String>& ids, const std::atomic<bool>& simplePageShown)
{
    // The callbacks outlive this call, so they capture pointers to the atomics and not the
    // reference parameters or their present values.
    const auto* simplePage = &simplePageShown;
    const auto* style = parameters.getRawParameterValue (ids.style);
    const auto* master = parameters.getRawParameterValue (ids.master);
    jassert (style != nullptr && master != nullptr);

    // The style: its five frequencies, then (simple page) the master's gains for it.
    sync.addMacro (ids.style,
                   {ids.lowCut, ids.lowPeakFreq, ids.lowMidFreq, ids.midHighFreq, ids.highShelfFreq, ids.lowPeakGain,
                    ids.lowMidGain, ids.midHighGain, ids.highShelfGain},
                   [simplePage, master] (float value, float* values) -> std::uint32_t
                   {
                       const int chosen = styleOf (value);
                       if (! isKnownStyle (chosen))
                           return 0;
                       const auto& f = styleFrequencies[static_cast<size_t> (chosen)];
                       const float frequencies[] = {f.lowCut, f.lowPeak, f.lowMid, f.midHigh, f.highShelf};
                       std::copy (std::begin (frequencies), std::end (frequencies), values);
                       // Bits 0 to 4 mark the five frequencies. On the advanced page the gain
                       // slots stay unfilled and unmarked, so a style change leaves the user's
                       // gains alone.
                       if (! simplePage->load())
                           return 0x1f;
                       const auto gains = masterGains (chosen, master->load());
                       // The gains start at slot 5, after the five frequencies, matching the
                       // target list; 0x1ff then marks all nine.
                       std::copy (gains.begin(), gains.end(), values + 5);
                       return 0x1ff;
                   });

    // The master (simple page only): the four gains for the current style.
    sync.addMacro (ids.master, {ids.lowPeakGain, ids.lowMidGain, ids.midHighGain, ids.highShelfGain},
                   [simplePage, style] (float amount, float* values) -> std::uint32_t
                   {
                       const int chosen = styleOf (style->load());
                       // An amount of 0 is not refused: it writes four gains of 0 dB.
                       if (! simplePage->load() || ! isKnownStyle (chosen) || ! std::isfinite (amount))
                           return 0;
                       const auto gains = masterGains (chosen, amount);
                       std::copy (gains.begin(), gains.end(), values);
                       return 0xf;
                   });
}

void ReverbTypeMacro::install (HostParameterSync& sync, const Params::TimeRows<juce::String>& ids, KnobsOf knobsOf)
{
    sync.addMacro (ids.reverbType, {ids.reverbDamping, ids.reverbRoomSize, ids.reverbDiffusion, ids.reverbDecay},
                   [knobsOf] (float value, float* values) -> std::uint32_t
                   {
                       ReverbTypeKnobs knobs{};
                       // knobsOf both checks the type and fills the knobs, so an unknown type
                       // leaves all four parameters as they are.
                       if (! std::isfinite (value) || ! knobsOf (static_cast<int> (value), knobs))
                           return 0;
                       // The slots follow the target list above: damping, room size, diffusion,
                       // decay. Changing one order without the other would send values to the
                       // wrong knobs.
                       values[0] = knobs.dampingHz;
                       values[1] = knobs.roomSize;
                       values[2] = knobs.diffusion;
                       values[3] = knobs.decaySeconds;
                       return 0xf;
                   });
}
