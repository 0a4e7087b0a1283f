#pragma once

#include "gui/laf/EQSliderLAF.h"
#include "gui/laf/LinearSliderMeterLAF.h"
#include "gui/widgets/LevelMeters.h"

#include <array>

/* The fader strips that carry meters: the compressor and de-esser strip (a level bar, a
   gain-reduction bar and the threshold fader over them), the editor's IN/OUT strips (two
   level bars under the gain fader) and the de-esser threshold slider with a level line in
   its track. Owners attach a parameter to `slider`, write the bars' levels from their
   timers and call refresh(); message thread only.

   The two strips keep a juce::Slider base so that code looking for sliders (the tooltip
   line, styles) finds them, but the base is only a container: its value is never shown,
   attached or dragged, and mouse events that reach it are not handed to it. */

namespace Gui::Detail
{
/** The part the two fader strips share: a child fader, the readout and name labels, the
    theme colours, the tick scale and the mouse handling that leaves the base alone. */
class MeterFaderStrip : public juce::Slider
{
public:
    ~MeterFaderStrip() override;

    /** [0] track, [1] bars and ticks, [2] readout box, [3] label text. */
    std::array<juce::Colour, 4> themeColours{juce::Colour (0xffbbc5d4), juce::Colour (0xff4c596a),
                                             juce::Colour (0xff4c596a), juce::Colour (0xff8f9bac)};

    static std::array<juce::Colour, 4> themeColoursFor (bool dark);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

protected:
    MeterFaderStrip() = default;

    /** Styles the labels and the fader and adds them; the bars must be children already. */
    void finishConstruction (juce::Slider& fader, juce::Label& name, juce::Label& readout, juce::LookAndFeel& style);

    /** Ticks every `stepDb` from -60 to 0 dB along the bar's span, `inset` from each side. */
    void drawTicks (juce::Graphics&, const juce::Component& referenceBar, float inset, float stepDb) const;
    void drawReadoutBox (juce::Graphics&) const;
    /** The fader's value while a button is down on it, its name otherwise. */
    static juce::String nameText (const juce::Slider& fader);
};
} // namespace Gui::Detail

/** Level and gain-reduction bars of a compressor or de-esser with its threshold fader
    over them, a tick every 6 dB, the held reduction in the readout and the strip's name
    (the threshold while the fader is held). */
class CompressorGainandGRMeter : public Gui::Detail::MeterFaderStrip
{
public:
    explicit CompressorGainandGRMeter (juce::String name);
    ~CompressorGainandGRMeter() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void setDarkUI (bool dark);
    /** After the owner wrote the bars' values at a tick: repaints the bars whose picture
        changes and updates the readout (which repaints only a changed text); a strip at
        rest repaints nothing. True when anything was repainted. */
    bool refresh();
    /** The readout's text for the held reduction. */
    juce::String readoutText() const;

    struct Layout
    {
        juce::Rectangle<int> gainMeter, gainReductionMeter, slider, nameLabel, readoutLabel;
    };
    static Layout layoutFor (int width, int height);
    static constexpr float tickInset = 9.0f, tickStepDb = 6.0f;
    static constexpr juce::uint32 reductionBarArgb = 0xfff35b04;

    juce::Slider slider;
    Gui::LinearGainMeter gainMeter;
    Gui::LinearGainReductionMeter gainReductionMeter;
    juce::Label nameLabel, readoutLabel;
    CompressorLinearSliderMeterLAF laf;
};

/** The editor's IN and OUT strips: left and right level bars under the gain fader, a tick
    every 3 dB, the lower held peak of the two in the readout and the strip's name (the
    gain while the fader is held). */
class LinearDualMeterWithSlider : public Gui::Detail::MeterFaderStrip
{
public:
    explicit LinearDualMeterWithSlider (juce::String name);
    ~LinearDualMeterWithSlider() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void setDarkUI (bool dark);
    /** As CompressorGainandGRMeter::refresh. */
    bool refresh();
    /** The readout's text: the lower held peak of the two bars, "-inf" near silence. */
    juce::String readoutText() const;

    struct Layout
    {
        juce::Rectangle<int> leftMeter, rightMeter, slider, nameLabel, readoutLabel;
    };
    static Layout layoutFor (int width, int height);
    static constexpr float tickInset = 8.0f, tickStepDb = 3.0f;

    juce::Slider slider;
    Gui::LinearGainMeter leftMeter, rightMeter;
    juce::Label nameLabel, readoutLabel;
    LinearSliderMeterLAF laf;
};

/** A vertical slider whose track shows a level line, over a caption with its name (its
    value while a button is held on it). Owners write the level through setMeterLevel. */
class LinearSliderWithMeter : public juce::Component
{
public:
    explicit LinearSliderWithMeter (const juce::String& name);
    ~LinearSliderWithMeter() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** The level line's level in dB (limited to -60..0 when drawn); repaints the slider
        when the drawn line moves, and says whether it did. */
    bool setMeterLevel (float levelDb);
    /** The caption's theme and the style's theme column. */
    void setDarkUI (bool dark);

    struct Layout
    {
        juce::Rectangle<int> slider, caption;
    };
    static Layout layoutFor (int width, int height);

    bool isMouseDown = false;
    juce::Font captionFont;
    juce::Slider slider;
    EQSliderLAF laf{true};
    bool isDarkUI = false;
};
