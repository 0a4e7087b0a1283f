/*
 * Builds and runs the advanced compressor and de-esser page: controls bound to parameters, a
 * de-esser meter, and two level histories that share one place. The constructor sets up the
 * controls and binds them before it calls finishSetUp(). Afterwards tick() takes the current
 * readings, smooths them, feeds both histories and reports whether anything needs a repaint, while
 * mouseDown() picks the history to show through a flag in the UI state. The make-up knob depends
 * on two things, power and auto make-up, which meet in updateMakeupEnablement().
 */
#include "gui/pages/dynamics/AdvancedTab_1.h"

#include "gui/laf/EmbeddedArt.h"
#include "gui/laf/SliderShadows.h"
#include "gui/widgets/Attachments.h"

namespace
{
namespace Help = Gui::DynamicsLayout::HelpText;

// The values index historySmoothers as well as the readings and recorded arrays in tick(), so
// those must list their entries in this order; compressorOutput is 2, the third entry.
enum Smoother
{
    compressorInput,
    compressorReduction,
    compressorOutput,
    deEsserInput,
    deEsserReduction,
    deEsserOutput
};

// Tells gain reductions from levels: a reduction rests at 0 and grows downwards, a level rests at
// -60, so the two start and are bridged differently.
bool isReduction (int index) noexcept
{
    return index == compressorReduction || index == deEsserReduction;
}

// A press may land on a child of the control, so a parent of the pressed component counts as a
// match too; with nothing pressed the answer is false.
bool belongsTo (const juce::Component* control, const juce::Component* pressed) noexcept
{
    return pressed != nullptr && (control == pressed || control->isParentOf (pressed));
}
} // namespace

AdvancedTab_1::AdvancedTab_1 (Gui::EditorContext& c, Params::Variant v)
    : DynamicsPageBase (c, v)
    , deEsserShadow (Gui::EmbeddedArt::loadImage ("eqKnobVertical_shadow_png"))
{
    const auto& compressor = Gui::EditorContext::sets().compressor;
    const auto& deEsser = Gui::EditorContext::sets().deEsser;

    // Each smoother starts at its rest value with no ramp pending, so the levels begin in silence
    // instead of gliding down from 0.
    for (int i = 0; i < (int) historySmoothers.size(); ++i)
        historySmoothers[(size_t) i].setCurrentAndTargetValue (isReduction (i) ? 0.0f : -60.0f);
    deEsserMeterSmoother.setCurrentAndTargetValue (-60.0f);

    const std::pair<juce::Slider*, const char*> knobs[] = {
        {&thresholdSlider, "Threshold"},        {&makeupSlider, "Makeup"}, {&toneSlider, "Tone"},
        {&timeConstantSlider, "Time Constant"}, {&mixSlider, "Mix"},       {&compressorRangeSlider, "Range"},
        {&deEsserRangeSlider, "Range"},         {&frequencySlider, "Freq"}};
    for (auto& [slider, name] : knobs)
    {
        slider->setName (name);
        slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider->setMouseDragSensitivity (500);
        // With true the page also hears presses on the slider's children; they arrive in
        // mouseDown(), which picks the history from them.
        slider->addMouseListener (this, true);
        addAndMakeVisible (*slider);
    }
    // The loop has just made this slider rotary like the others, so its own style has to be set
    // afterwards.
    timeConstantSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    deEsserSlider.slider.addMouseListener (this, true);

    thresholdSlider.setHelpText (Help::compressorThreshold);
    frequencySlider.setHelpText (Help::frequency);
    autoMakeupButton.setHelpText (Help::autoMakeup);
    deEsserSlider.slider.setHelpText (Help::deEsserThreshold);
    compressorRangeSlider.setHelpText (Help::compressorRange);
    timeConstantSlider.setHelpText (Help::timeConstant);
    toneSlider.setHelpText (Help::tone);
    mixSlider.setHelpText (Help::mix);
    deEsserRangeSlider.setHelpText (Help::deEsserRange);

    addAndMakeVisible (autoMakeupButton);

    autoGainLineLeft = Gui::EmbeddedArt::loadDrawable ("compLeftAutoGainLine_svg");
    autoGainLineRight = Gui::EmbeddedArt::loadDrawable ("compRightAutoGainLine_svg");
    for (auto* line : {autoGainLineLeft.get(), autoGainLineRight.get()})
        if (line != nullptr)
        {
            line->setInterceptsMouseClicks (false, false);
            addAndMakeVisible (*line);
        }
    addAndMakeVisible (deEsserSlider);
    // Both histories start hidden; updateHistories() at the end of the constructor shows the one
    // the stored flag picks.
    addChildComponent (deEsserHistogram);
    addChildComponent (compressorHistogram);
    // The de-esser's knee and ratio stay fixed here and updateHistories() refreshes only its
    // threshold, while the compressor's knee and ratio follow its curve.
    deEsserHistogram.knee = 1.0f;
    deEsserHistogram.ratio = 20.0f;
    for (auto* histogram : {&compressorHistogram, &deEsserHistogram})
        histogram->setInterceptsMouseClicks (false, false);

    auto& tree = context.parameters();
    Utility::attachSliders (thresholdAttachment, idOf (compressor.threshold), thresholdSlider, tree);
    Utility::attachSliders (makeupAttachment, idOf (compressor.makeup), makeupSlider, tree);
    Utility::attachSliders (toneAttachment, idOf (compressor.tone), toneSlider, tree);
    Utility::attachSliders (timeConstantAttachment, idOf (compressor.timeConstants), timeConstantSlider, tree);
    Utility::attachSliders (mixAttachment, idOf (compressor.mix), mixSlider, tree);
    Utility::attachSliders (compressorRangeAttachment, idOf (compressor.range), compressorRangeSlider, tree);
    Utility::attachSliders (deEsserRangeAttachment, idOf (deEsser.range), deEsserRangeSlider, tree);
    Utility::attachSliders (frequencyAttachment, idOf (deEsser.crossover), frequencySlider, tree);
    Utility::attachSliders (deEsserThresholdAttachment, idOf (deEsser.threshold), deEsserSlider.slider, tree);
    Utility::attachButtons (autoMakeupAttachment, idOf (compressor.autoMakeup), autoMakeupButton, tree);
    // Registered after the attachment, so it hears a click before the attachment writes
    // (JUCE calls the newest listener first).
    autoMakeupButton.addListener (&autoMakeupClick);
    // Without the parameter there is no follower, and the make-up knob then behaves as if auto
    // make-up were off.
    if (auto* autoMakeup = context.parameter (compressor.autoMakeup, variant()))
        autoMakeupFollower = Gui::follow (*autoMakeup, [this] (float) { updateMakeupEnablement(); });

    finishSetUp();
    updateHistories();
}

AdvancedTab_1::~AdvancedTab_1()
{
    // Callbacks into this page stop first, then the attachments let go of the sliders and the
    // button, while all of those still exist.
    autoMakeupButton.removeListener (&autoMakeupClick);
    autoMakeupFollower.reset();
    autoMakeupAttachment.reset();
    deEsserThresholdAttachment.reset();
    frequencyAttachment.reset();
    deEsserRangeAttachment.reset();
    compressorRangeAttachment.reset();
    mixAttachment.reset();
    timeConstantAttachment.reset();
    toneAttachment.reset();
    makeupAttachment.reset();
    thresholdAttachment.reset();
    for (auto* slider : {&thresholdSlider, &makeupSlider, &timeConstantSlider, &mixSlider, &toneSlider,
                         &compressorRangeSlider, &deEsserRangeSlider, &frequencySlider, &deEsserSlider.slider})
        slider->removeMouseListener (this);
}

// The auto make-up button is in neither this list nor the de-esser's, so pressing it leaves the
// shown history alone.
juce::Array<juce::Component*> AdvancedTab_1::compressorControls() noexcept
{
    return {&thresholdSlider, &makeupSlider, &timeConstantSlider, &mixSlider, &toneSlider, &compressorRangeSlider};
}

juce::Array<juce::Component*> AdvancedTab_1::deEsserControls() noexcept
{
    return {&deEsserSlider.slider, &frequencySlider, &deEsserRangeSlider};
}

std::atomic<bool>& AdvancedTab_1::historyFlag() const noexcept
{
    return context.uiState().compressorHistoryShown (variant());
}

void AdvancedTab_1::mouseDown (const juce::MouseEvent& e)
{
    // The original component is the one really pressed, not the one listened to; a press outside
    // both lists leaves chosen false and the flag untouched.
    const auto* pressed = e.originalComponent;
    bool choice = false, chosen = false;
    for (auto* control : compressorControls())
        if (belongsTo (control, pressed))
            choice = chosen = true;
    for (auto* control : deEsserControls())
        if (belongsTo (control, pressed))
        {
            choice = false;
            chosen = true;
        }
    if (chosen)
    {
        historyFlag().store (choice);
        updateHistories();
    }
    DynamicsPageBase::mouseDown (e);
}

bool AdvancedTab_1::startedOnCompressorControl (const juce::MouseEvent& e) noexcept
{
    for (auto* control : compressorControls())
        if (belongsTo (control, e.originalComponent))
            return true;
    return false;
}

void AdvancedTab_1::mouseDrag (const juce::MouseEvent& e)
{
    // In the module plug-in a compressor knob keeps its drag to itself; a de-esser
    // control's drag goes on to the editor.
    if (variant() == Params::Variant::module && startedOnCompressorControl (e))
        return;
    DynamicsPageBase::mouseDrag (e);
}

void AdvancedTab_1::paint (juce::Graphics& g)
{
    DynamicsPageBase::paint (g);
    // A component paints before its children, so the shadow lies beneath the de-esser slider.
    auto box = Gui::DynamicsLayout::deEsserShadow (getHeight());
    if (deEsserShadow.isValid() && ! g.getClipBounds().isEmpty())
        Utility::drawVerticalSliderShadows (g, box, deEsserShadow, deEsserSlider.slider,
                                            Gui::DynamicsLayout::shadowTopInset,
                                            Gui::DynamicsLayout::shadowBottomInset);
}

bool AdvancedTab_1::updateHistories()
{
    const bool compressorShown = historyFlag().load();
    // Compared before setVisible(), since afterwards the two would be equal and a switch of
    // history would go unreported.
    bool changed = compressorHistogram.isVisible() != compressorShown;
    compressorHistogram.setVisible (compressorShown);
    deEsserHistogram.setVisible (! compressorShown);

    // The curve is what the parameters say, as the compressor turns them into a curve:
    // it follows the knobs whether or not audio runs.
    if (const auto* compressor = compressorReadings())
    {
        const auto& rows = Gui::EditorContext::sets().compressor;
        const auto curve = compressor->curveFor (context.rawValue (rows.threshold, variant()),
                                                 context.rawValue (rows.style, variant()));
        if (curve.thresholdDb != compressorHistogram.threshold || curve.kneeDb != compressorHistogram.knee ||
            curve.ratio != compressorHistogram.ratio)
        {
            compressorHistogram.threshold = curve.thresholdDb;
            compressorHistogram.knee = curve.kneeDb;
            compressorHistogram.ratio = curve.ratio;
            compressorHistogram.repaint();
            changed = true;
        }
    }
    if (const auto* deEsser = deEsserReadings())
        deEsserHistogram.threshold = deEsser->thresholdDb();
    return changed;
}

bool AdvancedTab_1::tick()
{
    const double rate = sampleRate();
    // Ramp lengths are counted in samples, so a new rate needs new lengths for the ramps to last
    // the same time.
    if (sampleRateChanged())
    {
        for (auto& smoother : historySmoothers)
            retakeRamp (smoother, static_cast<int> (historySmoothingSeconds * rate));
        retakeRamp (deEsserMeterSmoother, static_cast<int> (meterReleaseSeconds * rate));
    }

    // One tick stands for a fiftieth of a second: at 48000 Hz that is 960 samples, so a block of
    // 1024 counts as long and one of 512 does not.
    const int samplesPerTick = static_cast<int> (rate / 50.0);
    // A host block longer than a tick publishes the same reading for several ticks and
    // then jumps: the smoothers bridge those steps instead of drawing stairs.
    const bool longBlocks = blockSize() > rate / 50.0;

    const auto levels = currentLevels();
    const std::array<float, 6> readings{levels.compressorInput, levels.compressorReduction, levels.compressorOutput,
                                        levels.deEsserInput,    levels.deEsserReduction,    levels.deEsserOutput};
    float deEsserLevel = readings[deEsserInput];

    std::array<float, 6> recorded{};
    for (size_t i = 0; i < readings.size(); ++i)
    {
        auto& smoother = historySmoothers[i];
        // The smoother moves on even when blocks are short and its value goes unused, so it has
        // kept up with the readings if long blocks begin.
        smoother.setTargetValue (readings[i]);
        smoother.skip (samplesPerTick);
        recorded[i] = readings[i];
        // The stronger of reading and smoother wins, so an onset shows at once and only the way
        // back is drawn out. If the reduction jumps from -12 to 0 while the smoother stands at -6,
        // min(0, -6) records -6; a jump from 0 to -12 records -12 directly.
        if (longBlocks)
            recorded[i] = isReduction ((int) i) ? juce::jmin (readings[i], smoother.getCurrentValue())
                                                : juce::jmax (readings[i], smoother.getCurrentValue());
    }

    // Rest values replace whatever was measured, in the order of the enum, so a page that is off
    // or disabled records silence and no reduction.
    if (isPoweredOff() || ! isEnabled())
    {
        recorded = {-60.0f, 0.0f, -60.0f, -60.0f, 0.0f, -60.0f};
        deEsserLevel = -60.0f;
    }

    deEsserMeterSmoother.skip (meterSamplesPerTick);
    // Peaks register at once and falls glide. From -30, a level of -10 sets the meter to -10; a
    // following -50 only becomes the target, and the meter sinks towards it over later ticks.
    if (deEsserLevel > deEsserMeterSmoother.getCurrentValue())
        deEsserMeterSmoother.setCurrentAndTargetValue (deEsserLevel);
    else
        deEsserMeterSmoother.setTargetValue (deEsserLevel);
    bool moved = deEsserSlider.setMeterLevel (deEsserMeterSmoother.getCurrentValue());
    moved = deEsserMeterSmoother.isSmoothing() || moved;
    for (const auto& smoother : historySmoothers)
        moved = smoother.isSmoothing() || moved;

    // Both histories are written, the hidden one too, so switching between them shows an unbroken
    // record.
    compressorHistogram.inputHistory.write (recorded[compressorInput]);
    compressorHistogram.gainReductionHistory.write (recorded[compressorReduction]);
    compressorHistogram.outputHistory.write (recorded[compressorOutput]);
    deEsserHistogram.inputHistory.write (recorded[deEsserInput]);
    deEsserHistogram.gainReductionHistory.write (recorded[deEsserReduction]);
    deEsserHistogram.outputHistory.write (recorded[deEsserOutput]);

    // The call stands on the left because || stops at the first true: the other way round, a
    // moving meter would keep updateHistories() from running.
    moved = updateHistories() || moved;
    // Only the history shown counts: the hidden one never paints, so it would ask for a
    // repaint at every tick.
    const bool compressorRepainted = compressorHistogram.repaintIfChanged();
    const bool deEsserRepainted = deEsserHistogram.repaintIfChanged();
    return (compressorHistogram.isVisible() ? compressorRepainted : deEsserRepainted) || moved;
}

void AdvancedTab_1::resized()
{
    DynamicsPageBase::resized();
    const auto layout = Gui::DynamicsLayout::advanced (getHeight());
    // The two histories can share one rectangle, as updateHistories() shows one and hides the
    // other.
    compressorHistogram.setBounds (layout.histories);
    deEsserHistogram.setBounds (layout.histories);
    frequencySlider.setBounds (layout.frequency);
    deEsserSlider.setBounds (layout.deEsser);
    deEsserRangeSlider.setBounds (layout.deEsserRange);
    autoMakeupButton.setBounds (layout.autoMakeup);
    if (autoGainLineLeft != nullptr)
        autoGainLineLeft->setTransformToFit (layout.bracketLeft.toFloat(), juce::RectanglePlacement::stretchToFit);
    if (autoGainLineRight != nullptr)
        autoGainLineRight->setTransformToFit (layout.bracketRight.toFloat(), juce::RectanglePlacement::stretchToFit);
    thresholdSlider.setBounds (layout.threshold);
    makeupSlider.setBounds (layout.makeup);
    compressorRangeSlider.setBounds (layout.compressorRange);
    timeConstantSlider.setBounds (layout.timeConstant);
    toneSlider.setBounds (layout.tone);
    mixSlider.setBounds (layout.mix);
}

void AdvancedTab_1::autoMakeupPressed()
{
    // A user's click has toggled the switch but not yet written the parameter; a change
    // from elsewhere arrives with both already equal and opens no undo step.
    const auto* autoMakeup = autoMakeupFollower != nullptr ? &autoMakeupFollower->parameter() : nullptr;
    // If the parameter is at 1 and a click turns the switch off, the two differ, and a new undo
    // step opens before the attachment writes.
    if (autoMakeup != nullptr && (autoMakeup->getValue() >= 0.5f) != autoMakeupButton.getToggleState())
        context.undoManager().beginNewTransaction();
}

void AdvancedTab_1::updateMakeupEnablement()
{
    const auto* autoMakeup = autoMakeupFollower != nullptr ? &autoMakeupFollower->parameter() : nullptr;
    const bool automatic = autoMakeup != nullptr && autoMakeup->getValue() >= 0.5f;
    // The knob needs both power on and auto make-up off. A change of either comes through here, so
    // neither can lift the other's lock.
    makeupSlider.setEnabled (controlsEnabled && ! automatic);
}

void AdvancedTab_1::applyPowerState (bool poweredOff)
{
    // Stored first because updateMakeupEnablement() reads it at the end; the make-up knob is left
    // out of the list below, as it also depends on auto make-up.
    controlsEnabled = ! poweredOff;
    for (auto* control :
         {(juce::Component*) &thresholdSlider, (juce::Component*) &timeConstantSlider, (juce::Component*) &mixSlider,
          (juce::Component*) &toneSlider, (juce::Component*) &compressorRangeSlider,
          (juce::Component*) &deEsserRangeSlider, (juce::Component*) &frequencySlider,
          (juce::Component*) &deEsserSlider, (juce::Component*) &autoMakeupButton})
        control->setEnabled (controlsEnabled);
    enableCommonControls (controlsEnabled);
    updateMakeupEnablement();
}

void AdvancedTab_1::applyTheme (bool dark)
{
    DynamicsPageBase::applyTheme (dark);
    for (auto* histogram : {&compressorHistogram, &deEsserHistogram})
    {
        histogram->isDarkUI = dark;
        // The first byte of each colour is its alpha: 0xb2 is about 70 percent opaque, so what
        // lies beneath shows through.
        histogram->gridColour = juce::Colour (dark ? 0xb2929aa5 : 0xb2ffffff);
        histogram->labelColour = juce::Colour (dark ? 0xb2929aa5 : 0x80555d6a);
        histogram->thresholdColour = juce::Colour (dark ? 0xfff35b04 : 0xff4c596a);
        histogram->curveColour = juce::Colour (dark ? 0xff929aa5 : 0xff4c596a);
        histogram->inputFillColour = juce::Colour (dark ? 0x1affffff : 0xb2ffffff);
        histogram->outputFillColour = juce::Colour (dark ? 0x33bfc8d4 : 0xffbfc8d4);
        histogram->repaint();
    }
    for (auto* knob : {&thresholdLAF, &makeupLAF, &toneLAF, &mixLAF, &frequencyLAF})
        knob->setDarkUI (dark);
    autoMakeupLAF.setDarkUI (dark);
    deEsserSlider.setDarkUI (dark);
    rangeLAF.setDarkUI (dark);
    deEsserRangeLAF.setDarkUI (dark);
    timeConstantLAF.setDarkUI (dark);
    repaint();
}
