#include "dsp/fx/SaturatingLadder.h"

SaturatingLadder::SaturatingLadder()
{
    for (int i = 0; i < tablePoints; ++i)
        tanhTable[static_cast<size_t> (i)] = std::tanh (
            juce::jmap (static_cast<float> (i), 0.0f, static_cast<float> (tablePoints - 1), tableMin, tableMax));
    tanhTable[tablePoints] = tanhTable[tablePoints - 1];
    tableScaler = static_cast<float> (tablePoints - 1) / (tableMax - tableMin);
    tableOffset = -tableMin * tableScaler;

    cutoffScaler = static_cast<float> (-2.0 * juce::MathConstants<double>::pi / 1000.0);
    setResonance (0.0f);
    setDrive (1.2f);
    mode = Mode::LPF24;
    setMode (Mode::LPF12);
}

void SaturatingLadder::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto rate = static_cast<float> (spec.sampleRate);
    cutoffScaler = static_cast<float> (-2.0 * juce::MathConstants<double>::pi) / rate;
    cutoffSmoother.reset (rate, 0.05);
    resonanceSmoother.reset (rate, 0.05);
    updateCutoff();
    maxBlock = static_cast<int> (spec.maximumBlockSize);
    cutoffRamp.allocate (static_cast<size_t> (juce::jmax (1, maxBlock)), true);
    resonanceRamp.allocate (static_cast<size_t> (juce::jmax (1, maxBlock)), true);
    reset();
}

void SaturatingLadder::reset() noexcept
{
    for (auto& s : state)
        s.fill (0.0f);
    cutoffSmoother.setCurrentAndTargetValue (cutoffSmoother.getTargetValue());
    resonanceSmoother.setCurrentAndTargetValue (resonanceSmoother.getTargetValue());
}

void SaturatingLadder::setMode (Mode newMode) noexcept
{
    if (newMode == mode)
        return;
    if (newMode == Mode::LPF12)
        A = {{0.0f, 0.0f, 1.2f, 0.0f, 0.0f}};
    else
        A = {{0.0f, 0.0f, 0.0f, 0.0f, 1.2f}};
    comp = 0.5f;
    mode = newMode;
    reset();
}

void SaturatingLadder::setCutoffFrequencyHz (float newCutoff) noexcept
{
    cutoffHz = newCutoff;
    updateCutoff();
}

void SaturatingLadder::setResonance (float newResonance) noexcept
{
    resonance = juce::jlimit (0.0f, 1.0f, newResonance);
    updateResonance();
}

void SaturatingLadder::setDrive (float newDrive) noexcept
{
    drive = juce::jmax (1.0f, newDrive);
    gain = std::pow (drive, -2.642f) * 0.6103f + 0.3903f;
    drive2 = drive * 0.04f + 0.96f;
    gain2 = std::pow (drive2, -2.642f) * 0.6103f + 0.3903f;
}

template <bool Steady, bool FourPole>
void SaturatingLadder::processChannel (float* x, int n, std::array<float, numStates>& st) const noexcept
{
    auto s0 = st[0], s1 = st[1], s2 = st[2], s3 = st[3], s4 = st[4];
    auto a1 = cutoffSmoother.getTargetValue();
    auto resonanceScaled = resonanceSmoother.getTargetValue();
    const auto outGain = A[FourPole ? 4 : 2];
    const auto* table = tanhTable.data();
    const auto scaler = tableScaler, offset = tableOffset;
    const auto drive1 = drive, driveFeedback = drive2, gain1 = gain, gainFeedback = gain2, compensation = comp;

    auto saturate = [table, scaler, offset] (float v) noexcept
    {
        const auto index = scaler * juce::jlimit (tableMin, tableMax, v) + offset;
        const auto i = static_cast<unsigned int> (index);
        const auto f = index - static_cast<float> (i);
        const auto x0 = table[i];
        return x0 + f * (table[i + 1] - x0);
    };

    for (int i = 0; i < n; ++i)
    {
        if constexpr (! Steady)
        {
            a1 = cutoffRamp[i];
            resonanceScaled = resonanceRamp[i];
        }
        const auto g = a1 * -1.0f + 1.0f;
        const auto b0 = g * 0.76923076923f;
        const auto b1 = g * 0.23076923076f;
        const auto dx = gain1 * saturate (drive1 * x[i]);
        const auto a =
            dx + resonanceScaled * -4.0f * (gainFeedback * saturate (driveFeedback * s4) - dx * compensation);
        const auto b = b1 * s0 + a1 * s1 + b0 * a;
        const auto c = b1 * s1 + a1 * s2 + b0 * b;
        const auto d = b1 * s2 + a1 * s3 + b0 * c;
        const auto e = b1 * s3 + a1 * s4 + b0 * d;
        s0 = a;
        s1 = b;
        s2 = c;
        s3 = d;
        s4 = e;
        x[i] = (FourPole ? e : c) * outGain;
    }
    st = {{s0, s1, s2, s3, s4}};
}

void SaturatingLadder::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();
    const auto numChannels = juce::jmin (static_cast<int> (block.getNumChannels()), maxChannels);
    const auto numSamples = static_cast<int> (block.getNumSamples());

    for (int start = 0; start < numSamples; start += juce::jmax (1, maxBlock))
    {
        const auto n = juce::jmin (juce::jmax (1, maxBlock), numSamples - start);
        const bool steady = ! cutoffSmoother.isSmoothing() && ! resonanceSmoother.isSmoothing();
        if (! steady)
            for (int i = 0; i < n; ++i)
            {
                cutoffRamp[i] = cutoffSmoother.getNextValue();
                resonanceRamp[i] = resonanceSmoother.getNextValue();
            }

        for (int c = 0; c < numChannels; ++c)
        {
            auto* x = block.getChannelPointer (static_cast<size_t> (c)) + start;
            auto& st = state[static_cast<size_t> (c)];
            const bool fourPole = mode == Mode::LPF24;
            if (steady)
                fourPole ? processChannel<true, true> (x, n, st) : processChannel<true, false> (x, n, st);
            else
                fourPole ? processChannel<false, true> (x, n, st) : processChannel<false, false> (x, n, st);
        }
    }
}
