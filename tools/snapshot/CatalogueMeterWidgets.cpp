// The meter strips, the time module's meter strips and the captioned value sliders, at
// their page sizes with levels showing, each slider also held down (its value in the
// caption). The time strips read a real main processor kept alive behind them.
#include "CatalogueSections.h"

#include "gui/widgets/MeterStrips.h"
#include "gui/widgets/TimeMeterSections.h"
#include "gui/widgets/ValueSliders.h"
#include "processor/MainProcessorInternals.h"
#include "processor/PluginProcessor.h"

namespace Snapshot
{
namespace
{
juce::Colour pageColour (bool dark)
{
    return dark ? juce::Colour (0xff1d2126) : juce::Colour (0xffe5ebf4);
}

/** The widget on a page-coloured backing, painted as a page would show it. */
class Backing : public juce::Component
{
public:
    // The content must exist and already have its size: the backing copies that size, so a 54 by
    // 284 strip gives a 54 by 284 backing. Callers therefore call setSize before they wrap a
    // widget.
    Backing (bool darkTheme, std::unique_ptr<juce::Component> content)
        : dark (darkTheme)
        , child (std::move (content))
    {
        addAndMakeVisible (*child);
        // This calls resized(), which needs the child in place; a later resize of the backing
        // stretches the child to fit.
        setSize (child->getWidth(), child->getHeight());
    }
    void paint (juce::Graphics& g) override { g.fillAll (pageColour (dark)); }
    void resized() override { child->setBounds (getLocalBounds()); }

private:
    bool dark;
    // Destroyed before the Component base, so the child takes itself off a parent that still
    // exists.
    std::unique_ptr<juce::Component> child;
};

/** Paints each bar twice: the strips' readouts show what the bars held on the paint before. */
void settle (juce::Component& c)
{
    // The pixels are thrown away; what counts is the state the paint calls leave in the bars. The
    // floor of 1 keeps the image valid for a component without a size.
    juce::Image scratch (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    for (int i = 0; i < 2; ++i)
    {
        juce::Graphics g (scratch);
        c.paintEntireComponent (g, true);
    }
}

std::unique_ptr<juce::Component> meterInOut (bool dark)
{
    auto strip = std::make_unique<LinearDualMeterWithSlider> ("IN");
    strip->setSize (54, 284);
    strip->setDarkUI (dark);
    strip->slider.setRange (-24.0, 24.0);
    strip->slider.setValue (0.0);
    // Unequal sides, so a swap of left and right would show. The fields are written directly,
    // since no audio runs here, and both must be set before settle() paints.
    strip->leftMeter.level = -6.0f;
    strip->rightMeter.level = -18.0f;
    settle (*strip);
    return std::make_unique<Backing> (dark, std::move (strip));
}

std::unique_ptr<juce::Component> meterCompressor (bool dark)
{
    auto strip = std::make_unique<CompressorGainandGRMeter> ("COMP");
    strip->setSize (50, 164);
    strip->setDarkUI (dark);
    // The range goes first because a JUCE slider limits a value to the range it has at the time:
    // -20 set against the default 0 to 10 would end up as 0.
    strip->slider.setRange (-60.0, 0.0);
    strip->slider.setValue (-20.0);
    strip->gainMeter.level = -12.0f;
    strip->gainReductionMeter.gainReduction = -8.0f;
    settle (*strip);
    return std::make_unique<Backing> (dark, std::move (strip));
}

// The level goes in through setMeterLevel and no settle() pass follows, unlike the two strips
// above. The widget has to stay the backing's first child, because the pressed entry looks it up
// there.
std::unique_ptr<juce::Component> sliderWithMeter (bool dark)
{
    auto widget = std::make_unique<LinearSliderWithMeter> ("DS");
    widget->setSize (50, 115);
    widget->setDarkUI (dark);
    widget->slider.setRange (-60.0, 0.0);
    widget->slider.setValue (-24.0);
    widget->setMeterLevel (-12.0f);
    return std::make_unique<Backing> (dark, std::move (widget));
}

template <typename Widget>
std::unique_ptr<juce::Component> valueSlider (bool dark, const juce::String& name, int w, int h, double min, double max,
                                              double value, bool pressed)
{
    auto widget = std::make_unique<Widget> (name);
    widget->setSize (w, h);
    widget->setDarkUI (dark);
    widget->slider.setRange (min, max);
    widget->slider.setValue (value);
    widget->isMouseDown = pressed;
    return std::make_unique<Backing> (dark, std::move (widget));
}

/** A main processor with both time modules publishing levels, and a strip over it. */
template <typename StripType>
std::unique_ptr<juce::Component> timeStrip (bool dark, int w, int h)
{
    useScratchDataHome();

    // The strip works by reference on the context, and the context comes from the processor, so
    // both are shared pointers handed to the holder at the end. Local objects would be gone as
    // soon as this function returned.
    auto processor = std::make_shared<WholeProcessor<QORBasePluginAudioProcessor>>();
    // Just records the rate and block size; it neither prepares the processor nor runs a block, so
    // the levels written below stay as they are.
    processor->setRateAndBufferSizeDetails (48000.0, 512);
    auto context = std::make_shared<Gui::EditorContext> (processor->createEditorContext());
    auto& time = internalsOf (*processor).mainTime.dsp;
    time.reverb.inputLevelLeft = -9.0f;
    time.reverb.inputLevelRight = -11.0f;
    time.reverb.outputLevelLeft = -18.0f;
    time.reverb.outputLevelRight = -20.0f;
    time.delay.inputLevelLeft = -9.0f;
    time.delay.inputLevelRight = -11.0f;
    time.delay.wetLevelLeft = -26.0f;
    time.delay.wetLevelRight = -24.0f;

    auto strip = std::make_unique<StripType> (*context, Params::Variant::main);
    strip->setSize (w, h);
    strip->setDarkUI (dark);
    // Run by hand once the levels are in place. The duck values follow it, so that nothing the
    // tick writes to those two meters can replace them.
    strip->tick();
    strip->reverbDuckMeter.gainReduction = -6.0f; // as a ducked block would show
    strip->delayDuckMeter.gainReduction = -3.0f;
    auto backed = std::make_unique<Backing> (dark, std::move (strip));
    return std::make_unique<HolderComponent> (std::vector<std::shared_ptr<void>>{processor, context},
                                              std::move (backed));
}
} // namespace

void addMeterWidgetEntries (Catalogue& c)
{
    c.add ("meter-in-out", [] (bool dark) { return meterInOut (dark); });
    c.add ("meter-compressor", [] (bool dark) { return meterCompressor (dark); });
    c.add ("slider-with-meter", [] (bool dark) { return sliderWithMeter (dark); });
    c.add ("time-meters-simple", [] (bool dark) { return timeStrip<SimpleTimeMeterSection> (dark, 160, 145); });
    c.add ("time-meters-advanced", [] (bool dark) { return timeStrip<TimeMeterSection> (dark, 144, 125); });
    for (const bool pressed : {false, true})
    {
        // Gives "slider-lowcut" on the first pass and "slider-lowcut-pressed" on the second. The
        // lambdas copy `pressed`, since they can run after the loop has ended.
        const juce::String suffix (pressed ? "-pressed" : "");
        c.add ("slider-lowcut" + suffix, [pressed] (bool dark)
               { return valueSlider<LowCutSlider> (dark, "Low Cut", 144, 64, 20.0, 400.0, 119.9, pressed); });
        c.add ("slider-eq-gain" + suffix, [pressed] (bool dark)
               { return valueSlider<EQVerticalSliders> (dark, "Mid", 34, 119, -12.0, 12.0, -3.7, pressed); });
        c.add ("slider-phone" + suffix, [pressed] (bool dark)
               { return valueSlider<PhoneFreqSlider> (dark, "Freq", 144, 64, 500.0, 3000.0, 1250.0, pressed); });
    }
    // The held state of the meter strips' faders, as a drag shows it.
    c.add ("slider-with-meter-pressed",
           [] (bool dark)
           {
               auto backed = sliderWithMeter (dark);
               // Child 0 is the widget, as Backing adds one child. If that changes, the cast gives
               // null and the entry quietly shows the slider at rest.
               auto* widget = dynamic_cast<LinearSliderWithMeter*> (backed->getChildComponent (0));
               if (widget != nullptr)
                   widget->isMouseDown = true;
               return backed;
           });
}
} // namespace Snapshot
