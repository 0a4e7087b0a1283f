// Paint cost of the styles whose owners repaint them from timers: a meter's fader
// (the handle over the IN/OUT and compressor meters) and the EQ slider in meter mode
// (the de-esser threshold and the simple EQ page's band sliders).
#include "gui/laf/EQSliderLAF.h"
#include "gui/laf/LinearSliderMeterLAF.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace
{
/** One paint of a slider into an image the size of the slider at the given scale, as its
    window would paint it after a repaint. */
template <typename Style>
void paintSlider (benchmark::State& state, Style& style, juce::Slider& slider,
                  const std::function<void (int iteration)>& beforePaint)
{
    const auto scale = (float) state.range (0);
    slider.setLookAndFeel (&style);
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) slider.getWidth() * scale),
                       juce::roundToInt ((float) slider.getHeight() * scale), true);
    int iteration = 0;
    for (auto _ : state)
    {
        beforePaint (iteration++);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        slider.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
    slider.setLookAndFeel (nullptr);
}

void Paint_DualMeterFader (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    LinearSliderMeterLAF style;
    style.setDarkUI (true);
    juce::Slider fader (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    fader.setRange (0.0, 1.0);
    fader.setSize (54, 244);
    // The fader moves between paints as automation would move it.
    paintSlider (state, style, fader, [&] (int i) { fader.setValue ((i % 100) / 100.0, juce::dontSendNotification); });
}

void Paint_EQSliderMeterMode (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    EQSliderLAF style (true);
    style.setDarkUI (true);
    juce::Slider slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    slider.setRange (-60.0, 0.0);
    slider.setValue (-20.0, juce::dontSendNotification);
    slider.setSize (40, 150);
    // A new level at every paint, as the owner's timer writes it.
    paintSlider (state, style, slider, [&] (int i) { style.levelDb = -60.0f + (float) (i % 64); });
}
} // namespace

BENCHMARK (Paint_DualMeterFader)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (Paint_EQSliderMeterMode)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
