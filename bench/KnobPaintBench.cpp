// What painting the knobs costs: one small knob (60 x 80), the MIX knob (192 x 192) and a
// page's worth (12 small and 2 medium knobs), at 1x and at 2x (a high-density screen).
// One iteration is one full paint of the component(s) into an image.
#include "gui/laf/FigmaSliderWhiteMediumLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallLAF.h"
#include "gui/laf/FirgmaSliderWhiteMAINLAF.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
// Times software painting of rotary knobs into an off-screen image. Each benchmark builds a board
// that owns the styles, a page and its sliders, then gives one knob or the whole page to a shared
// paint loop. The argument registered here is the scale, which that loop uses for both the image
// size and the drawing transform. Setting QOR_BENCH_ITERATIONS replaces the automatic iteration
// count with a fixed one.
void configure (benchmark::internal::Benchmark* b)
{
    if (const char* fixed = std::getenv ("QOR_BENCH_ITERATIONS"))
        b->Iterations (std::atoll (fixed));
    b->Unit (benchmark::kMicrosecond);
    b->Arg (1)->Arg (2); // scale
}

/** A board of knobs with their styles, sliders declared after the styles. */
struct KnobBoard
{
    explicit KnobBoard (bool dark)
    {
        small.setDarkUI (dark);
        medium.setDarkUI (dark);
        mix.setDarkUI (dark);
    }
    // Detaches the styles while both sides still exist, since a JUCE style must not be destroyed
    // while a component uses it.
    ~KnobBoard()
    {
        for (auto& s : sliders)
            s->setLookAndFeel (nullptr);
    }

    // The returned reference stays valid as more knobs are added, because the vector moves only
    // the pointers and not the sliders.
    juce::Slider& add (juce::LookAndFeel& lf, juce::Rectangle<int> bounds, const char* name, double value)
    {
        auto s = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        s->setName (name);
        s->setRange (0.0, 1.0);
        s->setValue (value, juce::dontSendNotification);
        s->setLookAndFeel (&lf);
        s->setBounds (bounds);
        page.addAndMakeVisible (*s);
        sliders.push_back (std::move (s));
        return *sliders.back();
    }

    // First member, so JUCE starts before the styles and components are made and shuts down after
    // they are gone.
    juce::ScopedJuceInitialiser_GUI juce;
    Gui::FigmaSliderWhiteSmallLAF small{true, "%", 0.0f, 100.0f};
    Gui::FigmaSliderWhiteMediumLAF medium;
    Gui::FirgmaSliderWhiteMAINLAF mix;
    juce::Component page;
    std::vector<std::unique_ptr<juce::Slider>> sliders;
};

void paintLoop (benchmark::State& state, juce::Component& component)
{
    const auto scale = (float) state.range (0);
    // In physical pixels: a 60 x 80 knob at scale 2 gets a 120 x 160 image.
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) component.getWidth() * scale),
                       juce::roundToInt ((float) component.getHeight() * scale), true);
    for (auto _ : state)
    {
        // Without this, translucent edges would build up over the previous iteration's picture.
        // The clearing is part of the measured time.
        image.clear (image.getBounds());
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        component.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}

void KnobPaintSmall (benchmark::State& state)
{
    KnobBoard board (false);
    auto& knob = board.add (board.small, {0, 0, 60, 80}, "BIAS", 0.42);
    paintLoop (state, knob);
}

void KnobPaintMix (benchmark::State& state)
{
    KnobBoard board (true);
    auto& knob = board.add (board.mix, {0, 0, 192, 192}, "MIX", 0.64);
    paintLoop (state, knob);
}

void KnobPaintPage (benchmark::State& state)
{
    KnobBoard board (false);
    board.page.setSize (600, 300);
    // Two rows of six, with values spread from 0 to 1. Knob 7, for example, sits in column 1 of
    // row 1 at (70, 210) with the value 7 / 11.
    for (int i = 0; i < 12; ++i)
        board.add (board.small, {(i % 6) * 70, 120 + (i / 6) * 90, 60, 80}, "DEPTH", i / 11.0);
    board.add (board.medium, {440, 10, 100, 110}, "LEVEL", 0.3);
    board.add (board.medium, {440, 140, 100, 110}, "DRIVE", 0.8);
    paintLoop (state, board.page);
}
} // namespace

BENCHMARK (KnobPaintSmall)->Apply (configure);
BENCHMARK (KnobPaintMix)->Apply (configure);
BENCHMARK (KnobPaintPage)->Apply (configure);
