#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Utility
{
/** A float or choice parameter that tells the host it is a macro: changing it may move
    other parameters (the EQ's style and band-frequency controls rewrite its bands).
    Constructed with exactly the arguments of the base parameter type. */
template <typename ParameterType>
class MetaParameter : public ParameterType
{
    static_assert (std::is_base_of_v<juce::AudioProcessorParameter, ParameterType>);

public:
    using ParameterType::ParameterType;

    bool isMetaParameter() const override { return true; }
};
} // namespace Utility
