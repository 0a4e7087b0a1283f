/*
 * Draws a live spectrum with a response line over it, and lets round thumbs set the frequency and
 * gain of an EQ's bands. A drag reaches the registered sliders through thumbMoved(); a slider's
 * change comes back through sliderValueChanged() and moves the thumb, unless the mouse is on it,
 * which keeps the two from chasing each other. The conversions between pixels and values come in
 * pairs and must stay inverse, or thumbs drift. A press opens parameter gestures that the release
 * closes. Both refresh() and paint() take blocks from the analyzer feed, so either may advance the
 * spectrum.
 */
#include "gui/widgets/SpectrumAnalyzer.h"

#include <cmath>

namespace Gui
{
//==============================================================================
SpectrumAnalyzer::Thumb::Thumb()
{
    // Each amount is larger than the 12 px thumb, so this constrainer keeps the whole thumb inside
    // its parent. It matters only in the fallback of mouseDrag(), when the drag limits are empty.
    constrainer.setMinimumOnscreenAmounts (20, 20, 20, 20);
}

SpectrumAnalyzer::Thumb::~Thumb() = default;

void SpectrumAnalyzer::Thumb::mouseDown (const juce::MouseEvent& e)
{
    // Stores where in the thumb the mouse went down. dragComponent() works from that offset, so
    // this has to run before the first drag step.
    dragger.startDraggingComponent (this, e);

    // Measured once per press and kept for the whole drag. Only the width and height are used
    // later, since the thumb's own position already counts from the parent's corner. The jmin()
    // stops the height at 0 for a parent lower than the label strip, which sends mouseDrag() to
    // its fallback.
    if (auto* parent = getParentComponent())
        dragLimits = {parent->getX(), parent->getY(), parent->getWidth(),
                      parent->getHeight() - juce::jmin (parent->getHeight(), EqCurvePanel::labelStripHeight)};

    if (onPress)
        onPress();
}

void SpectrumAnalyzer::Thumb::mouseDrag (const juce::MouseEvent& e)
{
    if (dragLimits.getWidth() > 0 && dragLimits.getHeight() > 0)
    {
        // Moves freely first and clamps afterwards, so the thumb stops one thumb size before the
        // right and bottom limits: with limits 300 px wide and a 12 px thumb, x ends at 288.
        dragger.dragComponent (this, e, nullptr);
        const auto x = getX() < 0 ? 0 : juce::jmin (getX(), dragLimits.getWidth() - getWidth());
        const auto y = getY() < 0 ? 0 : juce::jmin (getY(), dragLimits.getHeight() - getHeight());
        setTopLeftPosition (x, y);
    }
    else
    {
        dragger.dragComponent (this, e, &constrainer);
    }

    // Called after the clamping, so the listener gets the place where the thumb really is, not
    // where the mouse is.
    if (onMove)
        onMove (getPosition());
}

void SpectrumAnalyzer::Thumb::mouseUp (const juce::MouseEvent&)
{
    if (onRelease)
        onRelease();
}

// JUCE calls this after the mouseUp() of the second click, so onRelease has already ended the
// press's gestures when a reset opens its own.
void SpectrumAnalyzer::Thumb::mouseDoubleClick (const juce::MouseEvent&)
{
    if (onDoubleClick)
        onDoubleClick();
}

void SpectrumAnalyzer::Thumb::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    const auto centre = (float) (w / 2);

    g.setGradientFill (
        juce::ColourGradient (outerTopColour, centre, 0.0f, outerBottomColour, centre, (float) h, false));
    g.fillEllipse (0.0f, 0.0f, (float) w, (float) h);

    g.setGradientFill (
        juce::ColourGradient (innerTopColour, centre, 0.0f, innerBottomColour, centre, (float) h, false));
    // Inset by 4 px on each side, so a 12 px thumb shows a 4 px core. The jmax() keeps the size
    // from going negative in a thumb under 8 px.
    g.fillEllipse (4.0f, 4.0f, (float) juce::jmax (w - 8, 0), (float) juce::jmax (h - 8, 0));
}

void SpectrumAnalyzer::Thumb::setDarkUI (bool dark)
{
    outerTopColour = juce::Colour (dark ? 0xffbfc8d4 : 0xff4c596a);
    outerBottomColour = juce::Colour (dark ? 0xffccd5e0 : 0xff1b1f29);
    innerTopColour = juce::Colour (dark ? 0xff4c596a : 0xffe5ebf4);
    innerBottomColour = juce::Colour (dark ? 0xff1b1f29 : 0xffccd5e0);
    repaint();
}

//==============================================================================
namespace
{
/** The advanced page's line: everything the EQ runs except its style peaks. */
constexpr EqCurvePanel::SettingsEdit wholeEq = nullptr;

constexpr double lowestFrequency = 20.0, frequencySpan = 19980.0;

/** Slider value <-> band frequency: the slider's range spans 20 Hz to 20 kHz. */
double frequencyOf (const juce::Slider& s)
{
    // Linear, unlike the thumbs' logarithmic columns: on a slider from 0 to 1, the value 0.5 is 20
    // + 0.5 x 19980 = 10010 Hz. An empty range would divide by zero and gives 20 Hz instead.
    const auto span = s.getMaximum() - s.getMinimum();
    return span > 0.0 ? lowestFrequency + (s.getValue() - s.getMinimum()) * frequencySpan / span : lowestFrequency;
}
double sliderValueFor (const juce::Slider& s, double frequency)
{
    // Limited before the conversion, so a frequency outside the span lands on the nearer end of
    // the slider's range.
    frequency = juce::jlimit (lowestFrequency, lowestFrequency + frequencySpan, frequency);
    return s.getMinimum() + (s.getMaximum() - s.getMinimum()) * (frequency - lowestFrequency) / frequencySpan;
}
} // namespace

SpectrumAnalyzer::SpectrumAnalyzer (const EditorContext& editorContext, Params::Variant v)
    : context (editorContext)
    , variant (v)
    , eq (editorContext.telemetry().of (v).eq)
    , panel (editorContext, v, wholeEq)
{
    setOpaque (true);
    // Without an EQ there is no feed to read. The producer then stays empty, which refresh(),
    // paint() and spectrum() test before they use it.
    if (eq != nullptr)
        producer.emplace (eq->analyzerFeed());

    // Listens to itself for the sake of its children: with true, the thumbs' mouse events arrive
    // in this component's handlers too, so hovering over a thumb or dragging it repaints the
    // panel.
    addMouseListener (this, true);

    const auto& s = EditorContext::sets().eq;
    // The order here is the thumb index used by every list in this class. Index 3 has no
    // parameters, so its band stays null and beginDrag() opens no gesture for it.
    const Params::ParameterRow* rows[numThumbs][2] = {{&s.lowPeakFreq, &s.lowPeakGain},
                                                      {&s.lowMidFreq, &s.lowMidGain},
                                                      {&s.midHighFreq, &s.midHighGain},
                                                      {nullptr, nullptr},
                                                      {&s.highShelfFreq, &s.highShelfGain}};

    for (int k = 0; k < numThumbs; ++k)
    {
        auto& t = thumbs[(size_t) k];
        if (rows[k][0] != nullptr)
            bands[(size_t) k] = {context.parameter (*rows[k][0], variant), context.parameter (*rows[k][1], variant)};

        t.onMove = [this, k] (juce::Point<int> topLeft) { thumbMoved (k, topLeft); };
        t.onPress = [this, k] { beginDrag (k); };
        t.onRelease = [this] { endDrag(); };
        // Thumbs 4 and 5 are never shown and get no reset.
        if (k < 3 && bands[(size_t) k].frequency != nullptr && bands[(size_t) k].gain != nullptr)
            t.onDoubleClick = [this, k] { resetBand (k); };

        addAndMakeVisible (t);
    }
}

SpectrumAnalyzer::~SpectrumAnalyzer()
{
    // A drag may still be running when the analyzer goes. Its gestures are ended here, or they
    // would stay open on parameters that live on.
    endDrag();
    removeMouseListener (this);

    // Sliders destroyed earlier have turned their SafePointer null and are skipped. Those that
    // live on must drop this listener, or their next change would call a destroyed object.
    for (auto* lists : {&horizontalSliders, &verticalSliders})
        for (auto& list : *lists)
            for (auto& slider : list)
                if (slider != nullptr)
                    slider->removeListener (this);
}

void SpectrumAnalyzer::registerSlider (int thumbIndex, Axis axis, juce::Slider& slider)
{
    if (! juce::isPositiveAndBelow (thumbIndex, numThumbs))
    {
        jassertfalse;
        return;
    }

    // JUCE keeps a listener only once per slider, so a slider that joins several lists still sends
    // one callback per change; sliderValueChanged() then looks for it under every thumb.
    slider.addListener (this);
    auto& list = (axis == Axis::horizontal ? horizontalSliders : verticalSliders)[(size_t) thumbIndex];
    list.emplace_back (&slider);

    // Registered after the layout: the thumb takes its place now, not at the next change.
    if (list.size() == 1 && thumbIndex < 3 && ! getLocalBounds().isEmpty())
        placeThumbFromSlider (thumbIndex, slider, true);
}

int SpectrumAnalyzer::numRegisteredSliders (int thumbIndex, Axis axis) const noexcept
{
    if (! juce::isPositiveAndBelow (thumbIndex, numThumbs))
        return 0;
    return (int) (axis == Axis::horizontal ? horizontalSliders : verticalSliders)[(size_t) thumbIndex].size();
}

void SpectrumAnalyzer::setDarkUI (bool dark)
{
    panel.setDarkUI (dark);
    for (auto& t : thumbs)
        t.setDarkUI (dark);
    repaint();
}

// Compares the spectrum's path before and after the new blocks, then asks the panel about the
// curve. panel.refresh() stands on the left of the || because it has to run even when the spectrum
// has already changed; otherwise the curve would wait for the next paint.
bool SpectrumAnalyzer::refresh (int stoppedMilliseconds)
{
    bool changed = false;
    if (producer.has_value())
    {
        const auto* host = context.telemetry().host;
        const auto sampleRate = host != nullptr ? host->sampleRate() : 0.0;
        if (const auto factor =
                releaseFactorFor (sampleRate, host != nullptr ? host->blockSize() : 0, producer->generator.releaseTime))
            producer->generator.releaseFactor = *factor;
        const auto before = producer->path();
        const auto area = analysisArea().toFloat();
        producer->process (area, sampleRate);
        // The silence the stopped host no longer sends, as one block of the tick's length.
        const auto silentSamples = (int) std::fmin ((double) stoppedMilliseconds * sampleRate / 1000.0, 1.0e6);
        // Silence is fed only if the waiting blocks left the path alone. A 20 ms tick at 48000 Hz
        // counts as 960 samples, and the factor is worked out for that length, not for the host's
        // block size. The cap of 1.0e6 bounds the cast to int; fmin() also picks it for a NaN
        // rate, which releaseFactorFor() then refuses.
        if (silentSamples > 0 && producer->path() == before)
            if (const auto factor = releaseFactorFor (sampleRate, silentSamples, producer->generator.releaseTime))
                producer->processSilence (area, sampleRate, silentSamples, *factor);
        changed = ! (producer->path() == before);
    }
    // The curve's refresh says whether the EQ's settings moved it since it was last built.
    changed = panel.refresh (getWidth(), getHeight()) || changed;
    if (changed)
        repaint();
    return changed;
}

bool SpectrumAnalyzer::updateResponseCurve()
{
    return panel.refresh (getWidth(), getHeight());
}

juce::Rectangle<int> SpectrumAnalyzer::analysisArea() const noexcept
{
    return {0, 0, getWidth(), EqCurvePanel::analysisHeight (getHeight())};
}

int SpectrumAnalyzer::gainTravel() const noexcept
{
    // The number of rows a thumb's top edge can travel: row 0 is the gain's maximum, this row its
    // minimum. An analysis area of 200 px gives 188. In a panel lower than a thumb it is negative,
    // and thumbMoved() then writes no gain.
    return EqCurvePanel::analysisHeight (getHeight()) - thumbSize;
}

//==============================================================================
float SpectrumAnalyzer::styleFrequency (const juce::String& frequencyId, Params::Variant v, int style)
{
    static constexpr float table[3][4] = {
        {210.0f, 150.0f, 200.0f, 180.0f},     // low peak: Classic, Pop, Modern, Vintage
        {1000.0f, 495.0f, 6000.0f, 1500.0f},  // low-mid
        {4000.0f, 2000.0f, 14000.0f, 4300.0f} // mid-high
    };
    const auto& s = EditorContext::sets().eq;
    const Params::ParameterRow* rows[3] = {&s.lowPeakFreq, &s.lowMidFreq, &s.midHighFreq};

    // resetBand() passes -1 when there is no EQ to ask for its style, and gets 200 Hz here.
    if (! juce::isPositiveAndBelow (style, 4))
        return 200.0f;

    // has() comes before id(), so the id is asked only of a row this variant has. The low-mid id
    // with style 2 gives 6000 Hz.
    for (int band = 0; band < 3; ++band)
        if (rows[band]->has (v) && frequencyId == rows[band]->id (v))
            return table[band][style];

    return 200.0f;
}

std::optional<float> SpectrumAnalyzer::releaseFactorFor (double sampleRate, int blockSize, float releaseTime)
{
    // The comparisons are negated so that a NaN, which fails every comparison, is refused as well.
    if (! (sampleRate >= 1.0) || ! std::isfinite (sampleRate) || blockSize <= 0 || ! (releaseTime > 0.0f))
        return std::nullopt;

    // 48000 Hz in blocks of 480 makes 100 blocks a second; with a release time of 0.5 the factor
    // is exp (-1 / 50), about 0.98. Smaller blocks bring it nearer to 1, since more of them pass
    // in the same time.
    const auto blocksPerSecond = (float) (int) sampleRate / (float) blockSize;
    return std::exp (-1.0f / (releaseTime * blocksPerSecond));
}

int SpectrumAnalyzer::thumbXForFrequency (int thumbIndex, double frequencyHz) const noexcept
{
    const auto offset = thumbIndex == 0 ? -7.0 : -5.0;
    // 1000 Hz lies log10 (50) = 1.699 decades above 20 Hz. At a width of 600 and an offset of -5
    // that is 339.8 - 5 = 334.8, cut to column 334. At 20 Hz the result is the offset itself, left
    // of the panel.
    return (int) ((double) getWidth() * (std::log10 (frequencyHz) - std::log10 (lowestFrequency)) / 3.0 + offset);
}

double SpectrumAnalyzer::frequencyForThumbX (int thumbIndex, int x) const noexcept
{
    const auto offset = thumbIndex == 0 ? -7.0 : -5.0;
    // Before the first layout the width is 0, which would divide by zero. Going back from column
    // 334 at a width of 600: 3 x 339.5 / 600 = 1.6975 decades, about 997 Hz, which maps to 334.5
    // and so to column 334 again.
    const auto w = juce::jmax (1, getWidth());
    // The middle of the column, so that the thumb, placed back from this frequency
    // (truncating), lands on the same column and never jumps after a drag.
    return lowestFrequency * std::pow (10.0, 3.0 * ((double) x + 0.5 - offset) / (double) w);
}

//==============================================================================
void SpectrumAnalyzer::sliderValueChanged (juce::Slider* slider)
{
    // The search goes on after a hit, because one slider may be the first entry for several
    // thumbs. A slider that is first in no list moves nothing and only causes the repaint.
    for (int k = 0; k < numThumbs; ++k)
    {
        const auto& h = horizontalSliders[(size_t) k];
        const auto& v = verticalSliders[(size_t) k];
        const auto concerned = (! h.empty() && h.front() == slider) || (! v.empty() && v.front() == slider);

        // The thumb under the mouse is the one causing this change (or the user is
        // about to grab it): leave it, and everything else, where it is.
        if (concerned && ! placeThumbFromSlider (k, *slider, false))
            return;
    }

    repaint();
}

bool SpectrumAnalyzer::placeThumbFromSlider (int k, juce::Slider& slider, bool evenUnderMouse)
{
    auto& t = thumbs[(size_t) k];

    if (! evenUnderMouse && t.isMouseOverOrDragging (true))
        return false;

    const auto& h = horizontalSliders[(size_t) k];

    // The axis is told by the list, not by the caller: whatever is not the first horizontal entry
    // is taken for a vertical one. A slider that is first in both lists would move only the
    // column.
    if (! h.empty() && h.front() == &slider)
    {
        t.setTopLeftPosition (thumbXForFrequency (k, frequencyOf (slider)), t.getY());
        return true;
    }

    const auto span = slider.getMaximum() - slider.getMinimum();
    // There is nothing to divide by, so the thumb keeps its row. The result is still true, as
    // false is kept for a thumb under the mouse and would make sliderValueChanged() stop.
    if (span <= 0.0)
        return true;

    // With a travel of 188 and a range of -12 to 12, the value 0 gives 188 - 12 x 188 / 24 = row
    // 94; the maximum gives row 0.
    const auto e = (double) gainTravel();
    t.setTopLeftPosition (t.getX(), (int) (e + (slider.getValue() - slider.getMinimum()) * (0.0 - e) / span));
    return true;
}

void SpectrumAnalyzer::thumbMoved (int k, juce::Point<int> topLeft)
{
    // Each axis is written only when the thumb left the column (row) its slider's value
    // maps to, so a press, or a drag along one axis, never rewrites the other value.
    for (auto& slider : horizontalSliders[(size_t) k])
    {
        if (slider == nullptr || thumbXForFrequency (k, frequencyOf (*slider)) == topLeft.x)
            continue;
        // Synchronous, so sliderValueChanged() runs inside this call. It finds the thumb under the
        // mouse and returns without moving it.
        slider->setValue (sliderValueFor (*slider, frequencyForThumbX (k, topLeft.x)), juce::sendNotificationSync);
    }

    const auto e = gainTravel();
    for (auto& slider : verticalSliders[(size_t) k])
    {
        // A destroyed slider counts as an empty range, so the span test below skips it before
        // getValue() is reached.
        const auto min = slider == nullptr ? 0.0 : slider->getMinimum();
        const auto span = slider == nullptr ? 0.0 : slider->getMaximum() - min;

        if (span <= 0.0 || e <= 0 || (int) (e + (slider->getValue() - min) * (0.0 - e) / span) == topLeft.y)
            continue;

        // The ends are the range's ends; between them, the middle of the row.
        const auto fraction = topLeft.y <= 0 ? 1.0 : topLeft.y >= e ? 0.0 : (e - (topLeft.y + 0.5)) / e;
        // Row 94 of 188 gives the fraction 93.5 / 188 = 0.497, which is about -0.06 in a range of
        // -12 to 12 and maps back to row 94.
        slider->setValue (min + span * fraction, juce::sendNotificationSync);
    }

    repaint();
}

void SpectrumAnalyzer::beginDrag (int k)
{
    // Ends what an earlier press may have left open, so each begin keeps its own end. The new
    // transaction then separates this drag from the edits before it in the undo history.
    endDrag();
    context.undoManager().beginNewTransaction();

    const auto& band = bands[(size_t) k];
    for (auto* p : {band.frequency, band.gain})
    {
        if (p == nullptr)
            continue;
        p->beginChangeGesture();
        // Remembered one by one, so that endDrag() ends exactly the gestures begun here.
        inGesture.push_back (p);
    }
}

void SpectrumAnalyzer::endDrag()
{
    // Clearing the list makes a second call do nothing, which lets the release, the next press and
    // the destructor all call this.
    for (auto* p : inGesture)
        p->endChangeGesture();
    inGesture.clear();
}

void SpectrumAnalyzer::resetBand (int k)
{
    const auto& band = bands[(size_t) k];
    if (band.frequency == nullptr || band.gain == nullptr)
        return;

    const auto style = eq != nullptr ? static_cast<int> (eq->currentStyle()) : -1;
    const auto frequency = styleFrequency (band.frequency->getParameterID(), variant, style);
    // Already normalised to 0 ... 1, as setValueNotifyingHost() wants it. The frequency is in Hz
    // and needs convertTo0to1() first.
    const auto gainDefault = band.gain->getDefaultValue();

    // One edit of the user's, each value as a gesture of its own.
    band.gain->beginChangeGesture();
    band.gain->setValueNotifyingHost (gainDefault);
    band.gain->endChangeGesture();
    band.frequency->beginChangeGesture();
    band.frequency->setValueNotifyingHost (band.frequency->convertTo0to1 (frequency));
    band.frequency->endChangeGesture();

    // The mouse is still on the double-clicked thumb, so a slider's change would leave it in
    // place; it is moved directly. The normalised gain gives the row: 0.5 with a travel of 188 is
    // row 94.
    const auto e = (double) gainTravel();
    auto& t = thumbs[(size_t) k];
    t.setTopLeftPosition ((int) ((double) getWidth() * std::log10 (frequency / lowestFrequency) / 3.0 - 7.0),
                          (int) (e - e * (double) gainDefault));
    repaint();
}

//==============================================================================
void SpectrumAnalyzer::mouseEnter (const juce::MouseEvent& e)
{
    // The event may come from a thumb, with coordinates that count from the thumb's corner, so it
    // is converted before the test against this component's bounds.
    const auto p = e.getEventRelativeTo (this).getPosition();
    if (juce::isPositiveAndBelow (p.x, getWidth()) && juce::isPositiveAndBelow (p.y, getHeight()))
        repaint();
}

void SpectrumAnalyzer::mouseExit (const juce::MouseEvent&)
{
    repaint();
}

void SpectrumAnalyzer::mouseDrag (const juce::MouseEvent&)
{
    repaint();
}

void SpectrumAnalyzer::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    const auto area = analysisArea().toFloat();
    const auto* host = context.telemetry().host;
    const auto sampleRate = host != nullptr ? host->sampleRate() : 0.0;

    if (producer.has_value())
    {
        // Before the host prepared there is no rate to derive it from: keep the last one.
        if (const auto factor =
                releaseFactorFor (sampleRate, host != nullptr ? host->blockSize() : 0, producer->generator.releaseTime))
            producer->generator.releaseFactor = *factor;

        producer->process (area, sampleRate);
    }

    // Brought up to date here as well, so the line drawn below fits the present size and settings
    // even when no tick came before this paint.
    updateResponseCurve();

    // The panel's picture changes only with the theme and the size: it joins the copy of
    // what lies under the analyzer.
    under.paint (*this, g, panel.isDarkUI() ? 1 : 0,
                 [this, w, h] (juce::Graphics& background)
                 {
                     EqCurvePanel::clipToPanel (background, w, h);
                     panel.drawBackground (background, w, h);
                 });
    EqCurvePanel::clipToPanel (g, w, h);

    // Drained above either way: a disabled page must not leave blocks piling up.
    if (producer.has_value() && isEnabled() && ! producer->path().isEmpty())
    {
        // The closing corner is added to a copy, because refresh() compares the producer's own
        // path. The outline drops at the right edge to 2 px below the analysis area, and
        // closeSubPath() joins it to its start.
        spectrumArea = producer->path();
        spectrumArea.lineTo ((float) w, area.getHeight() + 2.0f);
        spectrumArea.closeSubPath();
        g.setColour (juce::Colour (spectrumArgb));
        g.fillPath (spectrumArea);
    }

    panel.drawLine (g);
}

void SpectrumAnalyzer::resized()
{
    updateResponseCurve();

    const auto w = getWidth();
    const auto analysisHeight = EqCurvePanel::analysisHeight (getHeight());

    for (int k = 0; k < 3; ++k)
    {
        auto& t = thumbs[(size_t) k];
        // Starts from the centre, where a thumb without sliders stays. setBounds() overwrites both
        // coordinates, so the row and the column both have to be set again from the sliders.
        t.setBounds ((w - thumbSize) / 2, (analysisHeight - thumbSize) / 2, thumbSize, thumbSize);

        // A new size places every shown thumb, the one under the mouse too.
        for (auto* lists : {&horizontalSliders, &verticalSliders})
        {
            const auto& list = (*lists)[(size_t) k];
            if (! list.empty() && list.front() != nullptr)
                placeThumbFromSlider (k, *list.front(), true);
        }
    }

    // The constructor makes all five visible, and the loop above gives these two no bounds.
    thumbs[3].setVisible (false);
    thumbs[4].setVisible (false);
}
} // namespace Gui
