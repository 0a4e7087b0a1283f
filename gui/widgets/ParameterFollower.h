#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace Gui
{
/** Calls back on the message thread whenever a parameter changes, whatever thread
    changed it: a change made on the message thread is delivered at once, one made
    elsewhere (host automation on the audio thread) is handed over and delivered from
    the message loop, coalesced to the newest value. The callback gets the parameter's
    plain value. Nothing is delivered once the follower is destroyed, so a page may
    capture itself in the callback as long as the follower is declared after what the
    callback touches. Build and destroy on the message thread. */
class ParameterFollower final : private juce::AudioProcessorParameter::Listener, private juce::AsyncUpdater
{
public:
    using Callback = std::function<void (float plainValue)>;

    ParameterFollower (juce::RangedAudioParameter& parameterToFollow, Callback callback);
    ~ParameterFollower() override;

    juce::RangedAudioParameter& parameter() const noexcept { return followed; }

    ParameterFollower (const ParameterFollower&) = delete;
    ParameterFollower& operator= (const ParameterFollower&) = delete;

private:
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}
    void handleAsyncUpdate() override;
    void deliver();

    juce::RangedAudioParameter& followed;
    Callback onChange;
};

/** A follower for a page to keep as a member (see ParameterFollower). */
inline std::unique_ptr<ParameterFollower> follow (juce::RangedAudioParameter& parameter,
                                                  ParameterFollower::Callback callback)
{
    return std::make_unique<ParameterFollower> (parameter, std::move (callback));
}

} // namespace Gui
