#pragma once

#include "params/Fifo.h"
#include "params/MetaParameter.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <vector>

/** Meter arithmetic shared by the editors and a few DSP classes of every plug-in in the
    suite. None keeps state of its own; each runs on its caller's thread. Helpers that
    bind or draw controls live with the GUI (gui/widgets/Attachments.h,
    gui/laf/SliderShadows.h). */
namespace Utility
{
/** Level reported for silence and for "nothing measured yet". */
inline constexpr float meterFloorDb = -60.0f;

//==============================================================================
/** Copies the context's block into buffer from sample 0 and marks buffer as holding
    data. Audio thread: never resizes buffer (size it in prepare); channels or samples
    beyond what buffer holds are left out rather than written past its end. */
void copyContextToBuffer (const juce::dsp::ProcessContextReplacing<float>& context, juce::AudioBuffer<float>& buffer);

/** Drains a meter Fifo into buffer (which then holds the newest block, or what it held
    before when nothing was queued) and writes the peak levels in dB. With numChannels 2
    left and right are channels 0 and 1; otherwise both get the loudest channel. */
void calculateMeterValues (Fifo<juce::AudioBuffer<float>, 2>& fifo, juce::AudioBuffer<float>& buffer, int numChannels,
                           float& left, float& right);

/** Shapes a histogram's buffer (input channels x block size) and sample vector (block
    size) to the processor's current block. Message thread. */
void prepareBuffers (juce::AudioBuffer<float>& buffer, std::vector<float>& values, juce::AudioProcessor& processor);

/** Meter reading in 20 ms windows: drains the Fifo and, when blocks are at least
    20 ms long, carries channel 0 across calls in pending and returns the peak level of
    the last whole window measured (the floor when none was). With shorter blocks it
    returns the loudest channel's peak level of the newest block. */
float getSpecificSizeFloatValueFromFifo (Fifo<juce::AudioBuffer<float>, 2>& fifo, juce::AudioBuffer<float>& buffer,
                                         std::vector<float>& pending, int blockSize, double sampleRate);
} // namespace Utility
