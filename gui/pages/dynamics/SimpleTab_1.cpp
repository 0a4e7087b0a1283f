/*
 * Builds the simple dynamics page and moves its meters. The constructor attaches four sliders to
 * the parameters of the page's variant and ends with finishSetUp. Each tick then takes the current
 * levels, lets the two input levels rise at once and fall along a ramp, and hands them with the
 * unsmoothed reductions to the strips. Its result tells the ticker whether anything is still
 * moving.
 */
#include "gui/pages/dynamics/SimpleTab_1.h"

#include "gui/widgets/Attachments.h"

namespace
{
void setUpKnob (juce::Slider& knob, const juce::String& name, const char* help)
{
    knob.setName (name);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // 500 pixels of drag cover the whole travel, with rightward and upward movement added
    // together: 30 right and 20 up turn the knob by a tenth.
    knob.setMouseDragSensitivity (500);
    knob.setHelpText (help);
}

/** A rise shows at once; a fall glides down over the smoother's ramp. */
void follow (juce::SmoothedValue<float>& smoother, float reading)
{
    // Setting an unchanged target does nothing, so a steady low reading lets the fall run on; a
    // new target restarts the full ramp from the value now shown.
    if (reading > smoother.getCurrentValue())
        smoother.setCurrentAndTargetValue (reading);
    else
        smoother.setTargetValue (reading);
}
} // namespace

SimpleTab_1::SimpleTab_1 (Gui::EditorContext& c, Params::Variant v)
    : DynamicsPageBase (c, v)
{
    namespace Help = Gui::DynamicsLayout::HelpText;
    const auto& compressor = Gui::EditorContext::sets().compressor;
    const auto& deEsser = Gui::EditorContext::sets().deEsser;

    setUpKnob (toneSlider, "TONE", Help::tone);
    setUpKnob (mixSlider, "MIX", Help::mix);
    addAndMakeVisible (toneSlider);
    addAndMakeVisible (mixSlider);
    deEsserMeter.slider.setHelpText (Help::deEsserThreshold);
    compressorMeter.slider.setHelpText (Help::compressorThreshold);
    addAndMakeVisible (compressorMeter);
    addAndMakeVisible (deEsserMeter);

    // A new smoother stands at 0, which would show as a 0 dB level falling away when the page
    // opens.
    compressorLevel.setCurrentAndTargetValue (-60.0f);
    deEsserLevel.setCurrentAndTargetValue (-60.0f);

    auto& tree = context.parameters();
    Utility::attachSliders (deEsserThresholdAttachment, idOf (deEsser.threshold), deEsserMeter.slider, tree);
    Utility::attachSliders (compressorThresholdAttachment, idOf (compressor.threshold), compressorMeter.slider, tree);
    Utility::attachSliders (toneAttachment, idOf (compressor.tone), toneSlider, tree);
    Utility::attachSliders (mixAttachment, idOf (compressor.mix), mixSlider, tree);

    finishSetUp();
}

SimpleTab_1::~SimpleTab_1()
{
    // An attachment listens to its slider and detaches when destroyed, so it has to go while the
    // slider still exists.
    mixAttachment.reset();
    toneAttachment.reset();
    compressorThresholdAttachment.reset();
    deEsserThresholdAttachment.reset();
}

void SimpleTab_1::resized()
{
    DynamicsPageBase::resized();
    // The strips run from y 173 to 337; the tone knob starts at 344 and the mix knob right beneath
    // it at 416.
    const auto layout = Gui::DynamicsLayout::simple (getHeight());
    deEsserMeter.setBounds (layout.deEsserStrip);
    compressorMeter.setBounds (layout.compressorStrip);
    toneSlider.setBounds (layout.tone);
    mixSlider.setBounds (layout.mix);
}

bool SimpleTab_1::masterBypassed() const
{
    // The master bypass is the plug-in's own, also for the extra tab's page.
    const auto build = variant() == Params::Variant::extra ? Params::Variant::main : variant();
    const auto* master = context.parameter (Gui::EditorContext::sets().master.bypass, build);
    // Without such a parameter the page counts as not bypassed.
    return master != nullptr && master->getValue() >= 0.5f;
}

bool SimpleTab_1::tick()
{
    if (sampleRateChanged())
    {
        // At 48 kHz this gives 24000 steps; at 1024 per tick a fall lands on its 24th tick, about
        // half a second at the 20 ms pace. While the rate is unknown the ramp has 0 steps and
        // falls are immediate.
        const int steps = static_cast<int> (releaseSeconds * sampleRate());
        retakeRamp (compressorLevel, steps);
        retakeRamp (deEsserLevel, steps);
    }

    const auto levels = currentLevels();
    // Advancing comes before the new readings, so they are compared with the value due now. A fall
    // from -10 to -60 therefore still shows -10 in the tick that starts it and about -12.1 in the
    // next, at 48 kHz.
    compressorLevel.skip (samplesPerTick);
    deEsserLevel.skip (samplesPerTick);
    float compressorReduction = levels.compressorReduction;
    float deEsserReduction = levels.deEsserReduction;

    follow (compressorLevel, levels.compressorInput);
    follow (deEsserLevel, levels.deEsserInput);

    // Comes after the readings so that it overrides them: the bars drop to the floor at once
    // instead of gliding.
    if (isPoweredOff() || masterBypassed())
    {
        compressorLevel.setCurrentAndTargetValue (-60.0f);
        deEsserLevel.setCurrentAndTargetValue (-60.0f);
        compressorReduction = deEsserReduction = 0.0f;
    }

    const auto show = [] (CompressorGainandGRMeter& strip, float level, float reduction)
    {
        strip.gainMeter.level = level;
        strip.gainReductionMeter.gainReduction = reduction;
        return strip.refresh();
    };
    // Both results are taken before they are combined; calling show() inside the || would skip the
    // second strip whenever the first one moved.
    const bool deEsserShown = show (deEsserMeter, deEsserLevel.getCurrentValue(), deEsserReduction);
    const bool compressorShown = show (compressorMeter, compressorLevel.getCurrentValue(), compressorReduction);
    return deEsserShown || compressorShown || compressorLevel.isSmoothing() || deEsserLevel.isSmoothing();
}

void SimpleTab_1::applyPowerState (bool poweredOff)
{
    const bool enabled = ! poweredOff;
    // Within the strips just the threshold faders are switched; the meters beside them go on being
    // fed by tick().
    for (auto* control : {&toneSlider, &mixSlider, &deEsserMeter.slider, &compressorMeter.slider})
        control->setEnabled (enabled);
    enableCommonControls (enabled);
}

void SimpleTab_1::applyTheme (bool dark)
{
    DynamicsPageBase::applyTheme (dark);
    deEsserMeter.setDarkUI (dark);
    compressorMeter.setDarkUI (dark);
    toneLAF.setDarkUI (dark);
    mixLAF.setDarkUI (dark);
    toneSlider.repaint();
    mixSlider.repaint();
}
