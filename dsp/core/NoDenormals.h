#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#if JUCE_USE_SSE_INTRINSICS
#include <xmmintrin.h>
#endif

/** Denormals flushed to zero (and read as zero) for the scope, as juce::ScopedNoDenormals
    does, but cheap where they already are: inside a plug-in's callback every effect runs
    under the callback's own scope, so a nested one reads the status register once and
    writes nothing. The previous mode comes back at the end of the scope. Audio thread. */
class ScopedFlushToZero
{
public:
#if JUCE_USE_SSE_INTRINSICS
    ScopedFlushToZero() noexcept
        : previous (_mm_getcsr())
    {
        if ((previous & flushBits) != flushBits)
            _mm_setcsr (previous | flushBits);
    }

    ~ScopedFlushToZero() noexcept
    {
        if ((previous & flushBits) != flushBits)
            _mm_setcsr (previous);
    }

private:
    static constexpr unsigned int flushBits = 0x8040; // flush to zero, denormals are zero
    const unsigned int previous;
#else
private:
    juce::ScopedNoDenormals scope;
#endif

    JUCE_DECLARE_NON_COPYABLE (ScopedFlushToZero)
};
