#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <limits>

/** juce::SmoothedValue whose new targets count as unchanged when they are approximately
    equal to the current target (within one float epsilon, relative, or the smallest
    normal value, absolute), instead of only when exactly equal.

    A parameter that is re-sent with a value differing in the last bit (a float that went
    through a host's normalised range and back, a recomputed ratio) must not restart the
    ramp: with a fresh countdown the value would crawl towards a target it has nearly
    reached and a ramp in progress would be stretched. Use this class wherever a smoother
    is fed from parameters; everything else is juce::SmoothedValue. */
template <typename FloatType, typename SmoothingType = juce::ValueSmoothingTypes::Linear>
class ApproxSmoothedValue : public juce::SmoothedValue<FloatType, SmoothingType>
{
public:
    ApproxSmoothedValue() noexcept = default;
    explicit ApproxSmoothedValue (FloatType initialValue) noexcept
        : juce::SmoothedValue<FloatType, SmoothingType> (initialValue)
    {
    }

    /** Starts a ramp towards newValue unless it is approximately the current target. */
    void setTargetValue (FloatType newValue) noexcept
    {
        if (isApproximatelyEqual (newValue, this->getTargetValue()))
            return;

        juce::SmoothedValue<FloatType, SmoothingType>::setTargetValue (newValue);
    }

    static bool isApproximatelyEqual (FloatType a, FloatType b) noexcept
    {
        const auto difference = std::abs (a - b);
        return difference <= std::numeric_limits<FloatType>::min() ||
               difference <= std::numeric_limits<FloatType>::epsilon() * std::max (std::abs (a), std::abs (b));
    }
};
