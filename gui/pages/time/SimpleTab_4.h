#pragma once

#include "gui/laf/FigmaSliderWhiteSmallLAF.h"
#include "gui/pages/time/TimePageBase.h"

/** The simple page of the time (reverb and delay) module, for the main chain, the extra
    tab or the module plug-in by its variant: the reverb type picker, the meter strip
    with the two duck knobs, the REVERB and DELAY amounts and the tempo-synced Rate. */
class SimpleTab_4 : public Gui::TimePageBase
{
public:
    SimpleTab_4 (Gui::EditorContext& context, Params::Variant variant);
    ~SimpleTab_4() override;

    void resized() override;
    Gui::Detail::TimeMeterStrip& meterStrip() noexcept override { return meterSection; }

    Gui::FigmaSliderWhiteSmallLAF knobLAF{true, "%", 0.0f, 100.0f};
    SimpleTimeMeterSection meterSection;

protected:
    void applyTheme (bool dark) override;

private:
    Gui::LookAndFeelBinding reverbStyle{reverbSlider, knobLAF};
    Gui::LookAndFeelBinding delayStyle{delaySlider, knobLAF};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleTab_4)
};
