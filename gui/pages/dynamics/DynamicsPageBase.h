#pragma once

#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/PowerButtonLAF.h"
#include "gui/pages/ModulePageFrame.h"
#include "gui/pages/dynamics/DynamicsLayout.h"
#include "gui/widgets/PacedTick.h"
#include "gui/widgets/SlidingImagePanel.h"
#include "gui/widgets/TwoParameterToggle.h"

#include <memory>

namespace Gui
{
/** What both dynamics pages (de-esser and compressor) hold: the compressor style picker,
    the one power switch that bypasses both processors, the readings of the page's build
    and a meter tick that runs while the page shows: every 20 ms while its meters or
    histories move or audio runs, every 100 ms at rest (PacedTick); a change of one of the
    page's parameters on the message thread brings the quick pace back. One class serves
    the main chain, the extra tab and the module plug-in by its variant. */
class DynamicsPageBase : public ModulePageFrame
{
public:
    DynamicsPageBase (EditorContext& context, Params::Variant variant);
    ~DynamicsPageBase() override;

    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    /** One meter tick, as the page's ticker runs it while the page shows; true when it
        moved anything (a bar, a readout, a history, a smoothing still under way). */
    virtual bool tick() = 0;
    /** What runs the tick. */
    PacedTick& ticking() noexcept { return ticker; }

    /** Whether the power switch shows the module bypassed (both processors). */
    bool isPoweredOff() const noexcept { return bypassButton.getToggleState(); }

    PowerButtonLAF powerButtonLAF{powerButtonForm()};
    juce::ToggleButton bypassButton;
    SlidingImagePanel stylePicker;

protected:
    /** Binds the power switch and the picker and puts them on top of what the page
        added; called at the end of the page's constructor. */
    void finishSetUp();

    /** Enables or disables the page's controls for the power state shown. */
    virtual void applyPowerState (bool poweredOff) = 0;

    void applyTheme (bool dark) override;

    juce::String idOf (const Params::ParameterRow& row) const { return row.id (variant()); }

    const CompressorReadings* compressorReadings() const noexcept;
    const DeEsserReadings* deEsserReadings() const noexcept;
    /** 0 before the processor was prepared. */
    double sampleRate() const noexcept;
    int blockSize() const noexcept;

    /** True once per change of the processor's rate (and at the first call): ramp
        lengths taken from it are due again. */
    bool sampleRateChanged() noexcept;

    /** Picker, arrows and "Reset" follow the power state with the page's own controls. */
    void enableCommonControls (bool enabled);

    /** What the meters of both pages show this tick, in dB. A processor that is switched
        off reduces nothing: a bypassed compressor passes its input on unchanged, and a
        bypassed de-esser measures nothing at all (it stops publishing, so its last
        readings would otherwise stand still on the meters). Once the host has stopped
        running blocks (PacedTick::blocksStopped), all of it is silence. */
    struct Levels
    {
        float compressorInput = -60.0f, compressorReduction = 0.0f, compressorOutput = -60.0f;
        float deEsserInput = -60.0f, deEsserReduction = 0.0f, deEsserOutput = -60.0f;
    };
    Levels currentLevels() const noexcept;

    /** Readings the audio side could not measure count as silence / no reduction. */
    static float levelOrFloor (float db) noexcept { return std::isfinite (db) ? db : -60.0f; }
    static float reductionOrNone (float db) noexcept { return std::isfinite (db) ? juce::jmin (db, 0.0f) : 0.0f; }

    /** Resets a linear smoother to a new ramp length, keeping the value it shows. */
    static void retakeRamp (juce::SmoothedValue<float>& smoother, int steps);

private:
    void updateTimer();

    double lastSampleRate = -1.0;
    std::unique_ptr<TwoParameterToggle> power;
    PacedTick ticker;

    JUCE_DECLARE_NON_COPYABLE (DynamicsPageBase)
};

} // namespace Gui
