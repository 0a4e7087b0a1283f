#include "params/EqStyleMacros.h"

#include "params/ChangeGroupBoundaries.h"

#include <cmath>

namespace
{
struct StyleFrequencies
{
    float lowCut, lowPeak, lowMid, midHigh, highShelf;
};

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
    return style >= 0 && style <= 3;
}

bool isBand (EqValue v) noexcept
{
    return v != EqValue::bypass && v != EqValue::style && v != EqValue::master;
}

constexpr int slot (EqValue v) noexcept
{
    return static_cast<int> (v);
}

// Long enough to keep idle cost negligible, short enough that the host hears of bands a
// macro wrote on its own thread before its next screen refresh.
constexpr int announcePollMilliseconds = 20;

// The macro writing band parameters on this thread, if any: its writes come back through
// parameterChanged on the same thread.
thread_local const EqStyleMacros* macroWritingOnThisThread = nullptr;
} // namespace

EqStyleMacros::EqStyleMacros (juce::AudioProcessorValueTreeState& parameters, const Params::EqRows<juce::String>& ids,
                              const std::atomic<bool>& simplePageShown, std::function<void (EqValue, float)> onHandOver)
    : apvts (parameters)
    , simplePage (simplePageShown)
    , handOver (std::move (onHandOver))
{
    idOf[slot (EqValue::bypass)] = ids.bypass;
    idOf[slot (EqValue::lowCut)] = ids.lowCut;
    idOf[slot (EqValue::lowPeakFreq)] = ids.lowPeakFreq;
    idOf[slot (EqValue::lowPeakGain)] = ids.lowPeakGain;
    idOf[slot (EqValue::lowMidFreq)] = ids.lowMidFreq;
    idOf[slot (EqValue::lowMidGain)] = ids.lowMidGain;
    idOf[slot (EqValue::midHighFreq)] = ids.midHighFreq;
    idOf[slot (EqValue::midHighGain)] = ids.midHighGain;
    idOf[slot (EqValue::highShelfFreq)] = ids.highShelfFreq;
    idOf[slot (EqValue::highShelfGain)] = ids.highShelfGain;
    idOf[slot (EqValue::style)] = ids.style;
    idOf[slot (EqValue::master)] = ids.master;
    for (int i = 0; i < numValues; ++i)
    {
        parameterOf[static_cast<size_t> (i)] = apvts.getParameter (idOf[static_cast<size_t> (i)]);
        rawOf[static_cast<size_t> (i)] = apvts.getRawParameterValue (idOf[static_cast<size_t> (i)]);
        jassert (parameterOf[static_cast<size_t> (i)] != nullptr);
    }
    if (rawOf[slot (EqValue::master)] != nullptr)
        master = rawOf[slot (EqValue::master)]->load();
    if (rawOf[slot (EqValue::style)] != nullptr)
        currentStyle = static_cast<int> (rawOf[slot (EqValue::style)]->load());
    startTimer (announcePollMilliseconds);
}

EqStyleMacros::~EqStyleMacros()
{
    stopTimer();
}

void EqStyleMacros::timerCallback()
{
    // Only once the host's group that wrote them has ended (its block, a restore, a preset
    // load): a host still delivering a batch on its own thread would take a band told in
    // the middle of it for an edit of the plug-in's and could send it back over its own.
    if (anyToAnnounce.load() && hostGroupsEnded.load() != hostGroupsEndedAtWrite.load())
        announceWritten();
}

bool EqStyleMacros::writingOnThisThread() const noexcept
{
    return macroWritingOnThisThread == this;
}

void EqStyleMacros::announceWritten()
{
    if (! anyToAnnounce.exchange (false))
        return;
    std::vector<juce::RangedAudioParameter*> written;
    for (size_t i = 0; i < toAnnounce.size(); ++i)
        if (toAnnounce[i].exchange (false) && parameterOf[i] != nullptr)
            written.push_back (parameterOf[i]);
    HostAnnouncer::tell (apvts.processor, written);
}

std::optional<EqValue> EqStyleMacros::parameterChanged (const juce::String& parameterID, float newValue,
                                                        ParameterChangeOrigin origin)
{
    int index = 0;
    while (index < numValues && idOf[static_cast<size_t> (index)] != parameterID)
        ++index;
    if (index == numValues)
        return std::nullopt;

    const auto which = static_cast<EqValue> (index);
    // An owner that does not tell message-thread changes apart itself.
    if (origin == ParameterChangeOrigin::singleChange && isMessageThread())
        origin = ParameterChangeOrigin::singleChangeOnMessageThread;
    const bool single = isSingleChange (origin);
    if (isBand (which))
    {
        if (single && ! writingOnThisThread())
        {
            // Set by someone else since a macro wrote it: whoever set it knows the value,
            // and the macro's is no longer there to tell.
            toAnnounce[static_cast<size_t> (index)].store (false);
            const auto group = static_cast<size_t> (groupOf (origin));
            setInThisGroup[group][static_cast<size_t> (index)].store (true, std::memory_order_relaxed);
            groupHasSetFlags[group].store (true, std::memory_order_release);
        }
    }
    else if (which == EqValue::style)
    {
        if (! std::isfinite (newValue) || std::abs (newValue) > 1.0e6f)
            return which;
        const int style = static_cast<int> (newValue);
        currentStyle = style;
        if (! isKnownStyle (style))
            return which;
        if (single)
            run (true, simplePage.load(), origin);
        else
            for (auto v : {EqValue::lowPeakFreq, EqValue::lowMidFreq, EqValue::midHighFreq})
                readBack (v);
    }
    else if (which == EqValue::master)
    {
        if (! std::isfinite (newValue))
            return which;
        master = newValue;
        if (single && simplePage.load())
            run (false, true, origin);
    }
    return which;
}

void EqStyleMacros::run (bool style, bool masterMacro, ParameterChangeOrigin origin)
{
    // Written now, on this thread, leaving alone what this change's own group chose.
    const auto group = static_cast<size_t> (groupOf (origin));
    if (style)
        runStyle (currentStyle.load(), group);
    if (masterMacro)
        runMaster (currentStyle.load(), group);
}

void EqStyleMacros::endChangeGroup (ChangeGroup which) noexcept
{
    if (which == ChangeGroup::host && anyToAnnounce.load (std::memory_order_relaxed))
        hostGroupsEnded.fetch_add (1);
    // Most blocks end a group in which nothing was set: nothing to clear.
    const auto group = static_cast<size_t> (which);
    if (! groupHasSetFlags[group].exchange (false, std::memory_order_acquire))
        return;
    for (auto& flag : setInThisGroup[group])
        flag.store (false, std::memory_order_relaxed);
}

void EqStyleMacros::endChangeGroup() noexcept
{
    endChangeGroup (ChangeGroup::host);
    endChangeGroup (ChangeGroup::messageThread);
}

std::array<float, 4> EqStyleMacros::masterGains (int style, float amount) noexcept
{
    if (! isKnownStyle (style))
        return {};
    const auto& k = masterFactors[static_cast<size_t> (style)];
    return {k[0] * amount / 100.0f, k[1] * amount / 100.0f, k[2] * amount / 100.0f, k[3] * amount / 100.0f};
}

void EqStyleMacros::runStyle (int style, size_t group)
{
    if (! isKnownStyle (style))
        return;
    const auto& f = styleFrequencies[static_cast<size_t> (style)];
    write (EqValue::lowCut, f.lowCut, group);
    write (EqValue::lowPeakFreq, f.lowPeak, group);
    write (EqValue::lowMidFreq, f.lowMid, group);
    write (EqValue::midHighFreq, f.midHigh, group);
    write (EqValue::highShelfFreq, f.highShelf, group);

    // A parameter already at the style's value sends no change, so take the values the
    // tree now holds.
    for (auto v : {EqValue::lowPeakFreq, EqValue::lowMidFreq, EqValue::midHighFreq})
        readBack (v);
}

void EqStyleMacros::runMaster (int style, size_t group)
{
    if (! isKnownStyle (style))
        return;
    const auto gains = masterGains (style, master.load());
    const EqValue bands[] = {EqValue::lowPeakGain, EqValue::lowMidGain, EqValue::midHighGain, EqValue::highShelfGain};
    for (size_t i = 0; i < 4; ++i)
        write (bands[i], gains[i], group);
    for (auto v : bands)
        readBack (v);
}

void EqStyleMacros::write (EqValue value, float plain, size_t group)
{
    // A band value that arrived together with the style or master change was chosen on
    // purpose (a host bringing back a session sets every parameter at once): it stays.
    const auto i = static_cast<size_t> (slot (value));
    if (setInThisGroup[group][i].load (std::memory_order_relaxed))
        return;

    if (auto* parameter = parameterOf[i])
    {
        const auto normalised = parameter->convertTo0to1 (plain);
        const auto* previous = macroWritingOnThisThread;
        macroWritingOnThisThread = this;
        parameter->setValue (normalised);
        parameter->sendValueChangedMessageToListeners (normalised);
        macroWritingOnThisThread = previous;

        if (isMessageThread())
        {
            announcer.announceLater (*parameter);
        }
        else
        {
            hostGroupsEndedAtWrite.store (hostGroupsEnded.load());
            toAnnounce[i].store (true);
            anyToAnnounce.store (true);
        }
    }
}

void EqStyleMacros::readBack (EqValue value)
{
    if (auto* raw = rawOf[static_cast<size_t> (slot (value))]; raw != nullptr && handOver)
        handOver (value, raw->load());
}
