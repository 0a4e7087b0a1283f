#pragma once

#include "gui/context/EditorContext.h"
#include "gui/laf/TimeMeterSectionDuckSliderLAF.h"
#include "gui/laf/WholeRowLabelLAF.h"
#include "gui/widgets/LevelMeters.h"
#include "gui/widgets/PacedTick.h"

/* The time pages' meter strips: a reverb half and a delay half, each with the effect's
   input and output level bars (left and right), its ducker's gain-reduction bar, their
   captions and the effect's duck knob. A strip serves the time module of one build (main
   chain, extra tab or the module plug-in), fixed when it is built.

   While the strip is showing, a tick reads the module's levels, its ducks' reductions and
   the bypass state through the editor context and repaints the bars; the bars' release
   runs per tick at the rate the readings are published for. It ticks every 20 ms while a
   bar moves or audio runs, every 100 ms at rest (PacedTick). A strip that is not showing
   reads nothing. */

namespace Gui::Detail
{
class TimeMeterStrip : public juce::Component
{
public:
    /** Where the children of one half go. */
    struct Half
    {
        juce::Rectangle<int> heading, inLeft, inRight, duck, outLeft, outRight, inCaption, duckCaption, outCaption,
            knob;
    };
    struct Layout
    {
        Half reverb, delay;
    };
    /** The two rectangles the background picture is fitted into, left and right. */
    struct ImageAreas
    {
        juce::Rectangle<int> left, right;
    };

    ~TimeMeterStrip() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Reads the ten values and repaints the bars, as the ticker does; true when a bar
        was repainted. */
    bool tick();
    /** True while the ticker runs (only while the strip is showing). */
    bool isRefreshing() const { return ticker.isRunning(); }
    /** What runs the tick. */
    PacedTick& ticking() noexcept { return ticker; }

    /** The theme the owning page applies: background, captions, bars and the knobs' style. */
    void setDarkUI (bool dark);

    juce::Slider reverbDuckSlider, delayDuckSlider;
    bool isDarkUI = true;
    Gui::LinearGainMeter reverbInLeftMeter, reverbInRightMeter, reverbOutLeftMeter, reverbOutRightMeter;
    Gui::LinearGainMeter delayInLeftMeter, delayInRightMeter, delayOutLeftMeter, delayOutRightMeter;
    Gui::LinearGainReductionMeter reverbDuckMeter, delayDuckMeter;
    TimeMeterSectionDuckSliderLAF laf;
    /** The REVERB and DELAY headings' style. */
    Gui::WholeRowLabelLAF headingLAF;
    juce::Image backgroundImage, backgroundImageDark;
    juce::Colour labelColour{0xff555d6a};
    juce::Label reverbLabel, delayLabel;
    juce::Label reverbInLabel, reverbOutLabel, reverbDuckLabel;
    juce::Label delayInLabel, delayOutLabel, delayDuckLabel;
    juce::Array<Gui::LinearGainMeter*> meters;
    juce::Array<juce::Slider*> sliders;
    juce::Array<juce::Label*> labels;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> reverbDuckAttachment, delayDuckAttachment;
    const Params::Variant variant;

    /** What one kind of strip brings: its pictures, heading size and layout. */
    struct Style
    {
        const char* lightBackground;
        const char* darkBackground;
        float headingPointHeight;
        Layout (*layout) (int width, int height);
        ImageAreas (*imageAreas) (int width, int height);
    };

protected:
    TimeMeterStrip (Gui::EditorContext& context, Params::Variant variant, const Style& style);

private:
    void updateRefreshing();

    /** Watches the strip and every parent, so the timer follows visibility anywhere up. */
    class ShowingWatcher : public juce::ComponentMovementWatcher
    {
    public:
        explicit ShowingWatcher (TimeMeterStrip& s)
            : juce::ComponentMovementWatcher (&s)
            , strip (s)
        {
        }
        void componentMovedOrResized (bool, bool) override {}
        void componentPeerChanged() override { strip.updateRefreshing(); }
        void componentVisibilityChanged() override { strip.updateRefreshing(); }
        using juce::ComponentMovementWatcher::componentMovedOrResized;
        using juce::ComponentMovementWatcher::componentVisibilityChanged;

    private:
        TimeMeterStrip& strip;
    };

    const Style& style;
    const Gui::TimeReadings* readings;
    const Gui::HostReadings* host;
    std::atomic<float>* masterBypass;
    PacedTick ticker;
    ShowingWatcher watcher{*this};
};
} // namespace Gui::Detail

/** The time simple page's strip (160 x 145 there). */
class SimpleTimeMeterSection : public Gui::Detail::TimeMeterStrip
{
public:
    SimpleTimeMeterSection (Gui::EditorContext& context, Params::Variant build);
    static Layout layoutFor (int width, int height);
    static ImageAreas imageAreasFor (int width, int height);
};

/** The time advanced page's strip (144 x 125 there). */
class TimeMeterSection : public Gui::Detail::TimeMeterStrip
{
public:
    TimeMeterSection (Gui::EditorContext& context, Params::Variant build);
    static Layout layoutFor (int width, int height);
    static ImageAreas imageAreasFor (int width, int height);
};
