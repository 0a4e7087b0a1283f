/*
 * Holds what the dynamics pages share: it binds the power switch and style picker to the
 * parameters, turns the processors' readings into levels ready to draw, and runs the page's tick
 * while the page is on screen. A page's constructor builds its own controls and then calls
 * finishSetUp, which pushes the power state and the theme through virtual calls. From then on the
 * ticker calls the page's tick, which can draw on currentLevels and, when sampleRateChanged
 * reports a new rate, on retakeRamp.
 */
#include "gui/pages/dynamics/DynamicsPageBase.h"

#include "gui/laf/EmbeddedArt.h"

namespace Gui
{
std::vector<juce::Image> DynamicsLayout::styleImages()
{
    // Four pages of every dynamics tab show the same pictures: decode them once and share
    // them through JUCE's image cache.
    std::vector<juce::Image> images;
    for (auto* symbol : {"compClean_png", "compAnalogue_png", "compTube_png", "compDynamics_png"})
    {
        int size = 0;
        const auto* data = EmbeddedArt::find (symbol, size);
        // A picture that is not found still takes its place as a null Image, so the later ones
        // keep the index of their style: without the third, the fourth stays at index 3.
        images.push_back (data != nullptr ? juce::ImageCache::getFromMemory (data, size) : juce::Image());
    }
    return images;
}

DynamicsPageBase::DynamicsPageBase (EditorContext& c, Params::Variant v)
    : ModulePageFrame (c, v, Params::ModuleKind::dynamics)
    , stylePicker (DynamicsLayout::styleImages(), c.parameters())
    , ticker (
          *this, [this] { return tick(); }, c.telemetry().host)
{
    // What the tick shows besides the readings: the curve of the threshold and style,
    // the meters of a processor switched off (also by the master bypass).
    ticker.follow (c.parameters(), EditorContext::sets().compressor, v);
    ticker.follow (c.parameters(), EditorContext::sets().deEsser, v);
    // The extra tab follows the master bypass of the main variant too, as it has none of its own;
    // the module plug-in follows none.
    if (v != Params::Variant::module)
        ticker.follow (c.parameter (EditorContext::sets().master.bypass, Params::Variant::main));

    bypassButton.setName ("bypassButton");
    bypassButton.setHelpText (DynamicsLayout::HelpText::power);
    bypassButton.setLookAndFeel (&powerButtonLAF);
    getResetButton().setHelpText (DynamicsLayout::HelpText::reset);
    stylePicker.activeDotColour = juce::Colour (DynamicsLayout::currentChoiceDotArgb);
    // The picker writes the style itself, as one gesture; the page only opens the undo
    // step first, so that one click is one step.
    stylePicker.onBeforeChange = [this] { context.undoManager().beginNewTransaction(); };
}

DynamicsPageBase::~DynamicsPageBase()
{
    // The derived page is already destroyed here, so a further tick would call the pure virtual
    // tick(). The toggle goes next for the same reason: its callback leads to applyPowerState.
    ticker.stop();
    power.reset();
    bypassButton.setLookAndFeel (nullptr);
}

// Must run from the derived constructor, after its controls exist: applyPowerState and applyTheme
// are virtual and touch them. Called from this class's own constructor, they would not reach the
// page's overrides.
void DynamicsPageBase::finishSetUp()
{
    const auto& compressor = EditorContext::sets().compressor;
    const auto& deEsser = EditorContext::sets().deEsser;

    addAndMakeVisible (bypassButton);
    auto* compressorBypass = context.parameter (compressor.bypass, variant());
    auto* deEsserBypass = context.parameter (deEsser.bypass, variant());
    // One switch drives both bypasses, so without either parameter it stays visible but unbound.
    if (compressorBypass != nullptr && deEsserBypass != nullptr)
    {
        power = std::make_unique<TwoParameterToggle> (bypassButton, *compressorBypass, *deEsserBypass,
                                                      &context.undoManager());
        power->onStateShown = [this] (bool on) { applyPowerState (on); };
    }

    stylePicker.setPresetChoices (context.choiceParameter (compressor.style, variant()));
    addAndMakeVisible (stylePicker);

    // The callback above is set only after the toggle is built, so the opening state is passed on
    // here; this also covers a page without a toggle.
    applyPowerState (bypassButton.getToggleState());
    applyTheme (isDarkUI());
}

void DynamicsPageBase::enableCommonControls (bool enabled)
{
    getResetButton().setEnabled (enabled);
    stylePicker.setEnabled (enabled);
    stylePicker.leftArrow.setEnabled (enabled);
    stylePicker.rightArrow.setEnabled (enabled);
    stylePicker.repaint();
    // The power switch is how the module comes back: it never greys out.
    bypassButton.setEnabled (true);
}

void DynamicsPageBase::resized()
{
    ModulePageFrame::resized();
    bypassButton.setBounds (DynamicsLayout::power());
    stylePicker.setBounds (DynamicsLayout::stylePicker());
}

void DynamicsPageBase::applyTheme (bool dark)
{
    powerButtonLAF.darkUI = dark;
    // Colours are ARGB: the light theme's "on" colour has alpha 0x99, 153 of 255, so 60 % of it
    // covers what lies behind.
    powerButtonLAF.onColour = juce::Colour (dark ? 0xff5b6067 : 0x99bbc5d4);
    powerButtonLAF.offColour = juce::Colour (dark ? 0xff929aa5 : 0xff4c596a);
    stylePicker.setDarkUI (dark);
    // Assigning fields of a look-and-feel redraws nothing by itself.
    bypassButton.repaint();
}

const CompressorReadings* DynamicsPageBase::compressorReadings() const noexcept
{
    return context.telemetry().of (variant()).compressor;
}

const DeEsserReadings* DynamicsPageBase::deEsserReadings() const noexcept
{
    return context.telemetry().of (variant()).deEsser;
}

DynamicsPageBase::Levels DynamicsPageBase::currentLevels() const noexcept
{
    const auto& sets = EditorContext::sets();
    const auto switchedOff = [this] (const Params::ParameterRow& row)
    {
        const auto* bypass = context.parameter (row, variant());
        // getValue() is normalised to 0..1, so a switch counts as on from the half. A parameter
        // that does not exist counts as not bypassed.
        return bypass != nullptr && bypass->getValue() >= 0.5f;
    };

    Levels levels;
    // The host stopped running blocks: the readings are the last block's, and silence is
    // what the meters show.
    if (ticker.blocksStopped())
        return levels;
    if (const auto* compressor = compressorReadings())
    {
        // Only non-finite readings become -60: minus infinity turns into -60, while a finite -80
        // stays -80.
        levels.compressorInput = levelOrFloor (compressor->inputLevelDb());
        if (compressor->isBypassed() || switchedOff (sets.compressor.bypass))
        {
            // With an input of -12 dB and a last reduction of -4 dB, a bypassed compressor yields
            // -12 in, 0 reduction and -12 out.
            levels.compressorOutput = levels.compressorInput;
        }
        else
        {
            levels.compressorReduction = reductionOrNone (compressor->gainReductionDb());
            levels.compressorOutput = levelOrFloor (compressor->outputLevelDb());
        }
    }
    if (const auto* deEsser = deEsserReadings())
    {
        if (! deEsser->isBypassed() && ! switchedOff (sets.deEsser.bypass))
        {
            levels.deEsserInput = levelOrFloor (deEsser->inputLevelDb());
            levels.deEsserReduction = reductionOrNone (deEsser->gainReductionDb());
            levels.deEsserOutput = levelOrFloor (deEsser->outputLevelDb());
        }
    }
    return levels;
}

double DynamicsPageBase::sampleRate() const noexcept
{
    const auto* host = context.telemetry().host;
    const double rate = host != nullptr ? host->sampleRate() : 0.0;
    return std::isfinite (rate) && rate > 0.0 ? rate : 0.0;
}

int DynamicsPageBase::blockSize() const noexcept
{
    const auto* host = context.telemetry().host;
    return host != nullptr ? juce::jmax (host->blockSize(), 0) : 0;
}

// Reports and consumes the change in one go, so a second call in the same tick returns false. The
// stored rate starts at -1, which sampleRate() never returns, so the first call is true even while
// the rate is still unknown (0).
bool DynamicsPageBase::sampleRateChanged() noexcept
{
    const double rate = sampleRate();
    if (rate == lastSampleRate)
        return false;
    lastSampleRate = rate;
    return true;
}

void DynamicsPageBase::retakeRamp (juce::SmoothedValue<float>& smoother, int steps)
{
    // Read before reset(), which jumps to the target: a bar at -30 on its way to -60 would
    // otherwise drop at once. Afterwards the target is -30 as well, so the caller has to set its
    // target again. With 0 steps, later targets are reached immediately.
    const float shown = smoother.getCurrentValue();
    smoother.reset (juce::jmax (steps, 0));
    smoother.setCurrentAndTargetValue (shown);
}

void DynamicsPageBase::visibilityChanged()
{
    ModulePageFrame::visibilityChanged();
    updateTimer();
}

void DynamicsPageBase::parentHierarchyChanged()
{
    ModulePageFrame::parentHierarchyChanged();
    updateTimer();
}

// Showing depends on the parents as well as on the page's own visibility, hence the call from both
// callbacks. A ticker that already runs is left alone.
void DynamicsPageBase::updateTimer()
{
    if (isShowing())
    {
        if (! ticker.isRunning())
            ticker.start();
    }
    else
    {
        ticker.stop();
    }
}

} // namespace Gui
