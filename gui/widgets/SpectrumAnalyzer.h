#pragma once

#include "gui/context/EditorContext.h"
#include "gui/widgets/Backdrop.h"
#include "gui/widgets/EqCurvePanel.h"
#include "gui/widgets/PathProducer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Gui
{
/** The EQ advanced page's panel: over the frequency and level grid, the live spectrum
    of the EQ's output as a translucent orange area and the EQ's overall response as a
    2-px line, with round thumbs for the low, low-mid and mid-high bands.

    A thumb drives the sliders the page registers for it: its left edge sets the band's
    frequency (three decades from 20 Hz across the width), its top edge the gain (maximum
    at the top of the analysis area, minimum 12 px above the label strip). A change of a
    registered slider moves its thumb back unless the mouse is on that thumb. A double
    click returns the band to its frequency in the current EQ style and to its default
    gain. A drag is one gesture on the band's two parameters and one undo step.

    Serves the main chain's EQ, the extra tab's or the EQ module's, by variant; reads the
    EQ only through the context: its analyzer feed, and its parameters' values turned
    into filter settings by the EQ's conversion (EqCurvePanel), so the line follows the
    controls whether or not audio runs. Draws only when repainted: the page repaints it
    every 20 ms, and every paint drains the analyzer feed, enabled or not. Opaque: it
    paints over a copy of what lies under it (Backdrop). */
class SpectrumAnalyzer : public juce::Component, public Backdrop::Owner, private juce::Slider::Listener
{
public:
    /** Which list of a thumb a slider joins: horizontal drives the frequency, vertical the gain. */
    enum class Axis
    {
        horizontal = 0,
        vertical = 1
    };

    static constexpr int numThumbs = 5;
    static constexpr int thumbSize = 12;
    static constexpr juce::uint32 spectrumArgb = 0x4cf19901;

    /** A round handle the user drags inside the analysis area. */
    class Thumb : public juce::Component
    {
    public:
        Thumb();
        ~Thumb() override;

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseDrag (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        void mouseDoubleClick (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;

        void setDarkUI (bool dark);

        std::function<void()> onDoubleClick;
        /** Called with the thumb's new top-left corner after each drag step. */
        std::function<void (juce::Point<int>)> onMove;
        std::function<void()> onPress, onRelease;

        juce::Colour outerTopColour{0xff4c596a}, outerBottomColour{0xff1b1f29};
        juce::Colour innerTopColour{0xffe5ebf4}, innerBottomColour{0xffccd5e0};

    private:
        juce::ComponentBoundsConstrainer constrainer;
        juce::ComponentDragger dragger;
        juce::Rectangle<int> dragLimits;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Thumb)
    };

    SpectrumAnalyzer (const EditorContext& context, Params::Variant variant);
    ~SpectrumAnalyzer() override;

    /** Adds a slider to a thumb's list (0 = thumb 1 ... 4 = thumb 5). The first slider
        of a list moves the thumb; the thumb writes every slider of its lists. The
        analyzer does not own the slider and stops listening when either goes. */
    void registerSlider (int thumbIndex, Axis axis, juce::Slider& slider);

    Thumb& thumb (int index) { return thumbs[(size_t) index]; }
    /** How many sliders a thumb drives on an axis (0 outside 0 ... numThumbs - 1). */
    int numRegisteredSliders (int thumbIndex, Axis axis) const noexcept;

    void setDarkUI (bool dark);
    bool isDarkUI() const noexcept { return panel.isDarkUI(); }
    juce::Colour curveColour() const noexcept { return panel.curveColour(); }

    /** Rebuilds the response line if the parameters' settings or the size changed; true
        when it did (the line then needs a repaint). */
    bool updateResponseCurve();
    /** One tick of the page's timer: takes the blocks the audio thread sent into the
        spectrum and rebuilds the curve, and repaints only when the spectrum or the curve
        changed (a silent stream once it has fallen, an untouched EQ: no repaint). True
        when it repainted. Paints take waiting blocks too, so a paint without ticks still
        shows the newest spectrum.

        `stoppedMilliseconds`: how long the tick stands for when the host has stopped
        running blocks (0 while it runs them); the spectrum then falls as that much
        silence would make it fall, and rests once it lies on the floor. */
    bool refresh (int stoppedMilliseconds = 0);
    const juce::Path& curve() const noexcept { return panel.line(); }
    /** The area the spectrum and the line use: the panel above its label strip. */
    juce::Rectangle<int> analysisArea() const noexcept;
    /** The spectrum stage, or null in a build without this EQ. */
    const PathProducer* spectrum() const noexcept { return producer.has_value() ? &*producer : nullptr; }

    /** The band frequency a double click restores: the style's frequency for the low,
        low-mid and mid-high band of the variant; 200 Hz for any other parameter or style. */
    static float styleFrequency (const juce::String& frequencyId, Params::Variant variant, int style);
    /** The factor by which a falling bin keeps its level per spectrum, one spectrum per
        block: exp (-1 / (releaseTime x blocks per second)); nothing before the host
        prepared (rate or block size 0). */
    static std::optional<float> releaseFactorFor (double sampleRate, int blockSize, float releaseTime);
    /** A thumb's left edge for a frequency (thumb 1 sits 7 px left of it, the others 5). */
    int thumbXForFrequency (int thumbIndex, double frequencyHz) const noexcept;
    /** The frequency that maps onto the middle of the thumb's pixel column x. */
    double frequencyForThumbX (int thumbIndex, int x) const noexcept;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    Backdrop& backdrop() noexcept override { return under; }

private:
    Backdrop under;
    struct Band
    {
        juce::RangedAudioParameter* frequency = nullptr;
        juce::RangedAudioParameter* gain = nullptr;
    };
    using SliderList = std::vector<juce::Component::SafePointer<juce::Slider>>;

    void sliderValueChanged (juce::Slider* slider) override;
    /** Places thumb k from `slider` (one of its lists' first entries); false when the
        thumb is under the mouse and stays where it is. */
    bool placeThumbFromSlider (int k, juce::Slider& slider, bool evenUnderMouse);
    void thumbMoved (int k, juce::Point<int> topLeft);
    void resetBand (int k);
    void beginDrag (int k);
    void endDrag();
    int gainTravel() const noexcept;

    const EditorContext& context;
    const Params::Variant variant;
    const EqReadings* const eq;

    std::array<Thumb, numThumbs> thumbs;
    std::array<SliderList, numThumbs> horizontalSliders, verticalSliders;
    std::array<Band, numThumbs> bands;
    /** The parameters whose gesture the thumb being dragged began. */
    std::vector<juce::RangedAudioParameter*> inGesture;

    EqCurvePanel panel;
    std::optional<PathProducer> producer;
    juce::Path spectrumArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumAnalyzer)
};
} // namespace Gui
