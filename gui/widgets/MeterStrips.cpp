/*
 * Builds the fader strips of the mixer-like controls: a vertical fader combined with level display
 * and a name that turns into the fader's value while it is pressed. Two strips share
 * MeterFaderStrip, which styles the members they own and draws ticks and a readout box behind
 * their bars; the third carries its level in its look-and-feel and paints only a caption. New
 * levels go into the bars, then refresh() repaints what changed. The bars move their held peaks
 * only while painting, so a readout shows the state left by the last paint. Each strip detaches
 * its look-and-feel before that member is destroyed.
 */
#include "gui/widgets/MeterStrips.h"

#include "gui/laf/FontOptions.h"
#include "gui/laf/UtilityFonts.h"
#include "gui/widgets/Backdrop.h"
#include "gui/widgets/ValueText.h"

#include <cmath>

namespace Gui::Detail
{
// The fader is the derived strip's member and is gone by now, with its listener list.
MeterFaderStrip::~MeterFaderStrip() = default;

// The order is a contract with the users of themeColours: entry 0 is the bar background, 1 the
// ticks and level bars, 2 the readout box, 3 the label text that setDarkUI() applies.
std::array<juce::Colour, 4> MeterFaderStrip::themeColoursFor (bool dark)
{
    if (dark)
        return {juce::Colour (0xff555d6a), juce::Colour (0xffbfc8d4), juce::Colour (0xff555d6a),
                juce::Colour (0xff929aa5)};
    return {juce::Colour (0xffbbc5d4), juce::Colour (0xff4c596a), juce::Colour (0xffccd5e0), juce::Colour (0xff555d6a)};
}

// Takes members of the derived strip by reference, so it has to run from that strip's constructor
// body, when they exist. The bars must already have been added by then, so that the fader ends up
// above them.
void MeterFaderStrip::finishConstruction (juce::Slider& fader, juce::Label& name, juce::Label& readout,
                                          juce::LookAndFeel& style)
{
    // The base is a container: no text box of its own (a default slider would add one).
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

    addAndMakeVisible (name);
    addAndMakeVisible (readout);
    fader.setSliderStyle (juce::Slider::LinearVertical);
    fader.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

    name.setJustificationType (juce::Justification::centred);
    name.setFont (Gui::FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (10.0f).withKerningFactor (0.08f));
    // Starting colours only: setDarkUI() later gives both labels entry 3.
    name.setColour (juce::Label::textColourId, themeColours[1]);
    name.setInterceptsMouseClicks (false, false);

    readout.setJustificationType (juce::Justification::centred);
    readout.setFont (Gui::FontOptions (Utility::getInterBoldFont()).withPointHeight (9.0f));
    readout.setColour (juce::Label::textColourId, juce::Colour (0xff8f9bac));
    readout.setInterceptsMouseClicks (false, false);

    // Set on the strip alone; the fader and labels find it through their parent. The strip keeps
    // only a reference to it, which is why the derived destructors clear it.
    setLookAndFeel (&style);
    // Added last, so it lies in front of the bars it overlaps.
    addAndMakeVisible (fader);
    // The name text is chosen in paint(), so a value change during a drag becomes visible only
    // through a repaint of the strip.
    fader.onValueChange = [this] { repaint(); };
    // Presses on the fader reach mouseDown/mouseUp too, so the name follows the button.
    fader.addMouseListener (this, false);
}

// Does not call the base slider's handler, which would start a drag on the strip's own unused
// value. The repaint is enough, because paint() reads the fader's button state through nameText().
void MeterFaderStrip::mouseDown (const juce::MouseEvent&)
{
    repaint();
}

// The repaint happens after this call returns, when the button counts as released, so the name
// comes back.
void MeterFaderStrip::mouseUp (const juce::MouseEvent&)
{
    repaint();
}

// Wheel moves over the fader also arrive here, since the strip listens to it, but with the fader
// as eventComponent. They are dropped, or the page would scroll while the fader moves.
void MeterFaderStrip::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The fader handles its own wheel; one that reaches the strip itself goes on to the
    // parent (a scrolling page) instead of moving the unused base value.
    if (e.eventComponent == this)
        juce::Component::mouseWheelMove (e, wheel);
}

std::unique_ptr<juce::AccessibilityHandler> MeterFaderStrip::createAccessibilityHandler()
{
    // Only the fader is a control; the base would announce a second, meaningless slider.
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::group);
}

// Draws a tick at both side edges for each step from -60 to 0 dB, both ends included; stepDb must
// be above 0. With a bar at y 25, 110 high, the scale runs from y 132 up to y 28, so a 12 dB step
// gives six ticks a side and -36 dB lands at 132 - 24 * 104 / 60 = 90.4.
void MeterFaderStrip::drawTicks (juce::Graphics& g, const juce::Component& referenceBar, float inset,
                                 float stepDb) const
{
    g.setColour (themeColours[1].withAlpha (static_cast<juce::uint8> (0xb2)));
    const auto w = static_cast<float> (juce::jmax (getWidth(), 0));
    // The 3 px margin at each end is the one LinearGainMeter::barSpan() leaves; change one without
    // the other and the ticks no longer match the bar.
    const auto top = static_cast<float> (referenceBar.getY()) + 3.0f;
    const auto bottom = top + static_cast<float> (juce::jmax (referenceBar.getHeight() - 6, 0));
    const auto steps = juce::roundToInt (-Gui::Meters::floorDb / stepDb);
    for (int i = 0; i <= steps; ++i)
    {
        const auto levelDb = Gui::Meters::floorDb + static_cast<float> (i) * stepDb;
        const auto y = bottom + (levelDb - Gui::Meters::floorDb) * (top - bottom) / -Gui::Meters::floorDb;
        g.drawLine (inset, y, inset + 2.75f, y, 1.0f);
        g.drawLine (w - inset - 2.75f, y, w - inset, y, 1.0f);
    }
}

void MeterFaderStrip::drawReadoutBox (juce::Graphics& g) const
{
    // Sits 2 px below the top once the strip is at least 20 high, and follows the strip's width,
    // unlike the compressor strip's readout label, which has a fixed x.
    g.setColour (themeColours[2]);
    g.fillRoundedRectangle (static_cast<float> (getWidth() / 2) - 19.5f,
                            static_cast<float> (juce::jmin (getHeight(), 20)) - 18.0f, 39.0f, 16.0f, 5.0f);
}

juce::String MeterFaderStrip::nameText (const juce::Slider& fader)
{
    return fader.isMouseButtonDown() ? Gui::wholeValueWithUnit (fader.getValue(), "dB") : fader.getName();
}
} // namespace Gui::Detail

namespace
{
/** Gives a readout its text; true when the text changed (the label repaints only then). */
bool showText (juce::Label& label, const juce::String& text)
{
    // An equal text has to report false, because refresh() passes the result on as a change.
    if (label.getText() == text)
        return false;
    label.setText (text, juce::dontSendNotification);
    return true;
}
} // namespace

//==============================================================================
CompressorGainandGRMeter::CompressorGainandGRMeter (juce::String name)
    : slider (name)
    , nameLabel (name, name)
{
    addAndMakeVisible (gainMeter);
    addAndMakeVisible (gainReductionMeter);
    gainMeter.backgroundColour = themeColours[0];
    gainReductionMeter.backgroundColour = themeColours[0];
    // Puts the reduction on the same 60 dB range as the level bar beside it: -15 dB on a 110 px
    // bar is 27.5 px long, where the meter's default full scale of -20 would give 82.5.
    gainReductionMeter.fullScaleReduction = -60.0f;
    gainReductionMeter.barColour = juce::Colour (reductionBarArgb);
    finishConstruction (slider, nameLabel, readoutLabel, laf);
}

CompressorGainandGRMeter::~CompressorGainandGRMeter()
{
    // The look-and-feel is a member of this class and is destroyed before the base component, so
    // the base must let go of it here.
    setLookAndFeel (nullptr);
}

CompressorGainandGRMeter::Layout CompressorGainandGRMeter::layoutFor (int w, int h)
{
    // Only the fader follows the size, and its height stops at 0 for strips under 38 high. Both
    // bars share y and height, so one set of ticks fits both.
    return {{18, 25, 6, 110}, {26, 25, 6, 110}, {0, 15, w, juce::jmax (h - 38, 0)}, {0, 143, w, 20}, {5, -2, 39, 25}};
}

void CompressorGainandGRMeter::resized()
{
    const auto l = layoutFor (getWidth(), getHeight());
    gainMeter.setBounds (l.gainMeter);
    gainReductionMeter.setBounds (l.gainReductionMeter);
    slider.setBounds (l.slider);
    nameLabel.setBounds (l.nameLabel);
    readoutLabel.setBounds (l.readoutLabel);
}

juce::String CompressorGainandGRMeter::readoutText() const
{
    return Gui::wholeValueWithUnit (gainReductionMeter.maxGainReduction, "dB");
}

bool CompressorGainandGRMeter::refresh()
{
    // Each result is stored first: joining the calls directly with || would skip the later ones as
    // soon as one returned true.
    const bool level = gainMeter.repaintIfChanged();
    const bool reduction = gainReductionMeter.repaintIfChanged();
    const bool readout = showText (readoutLabel, readoutText());
    return level || reduction || readout;
}

void CompressorGainandGRMeter::paint (juce::Graphics& g)
{
    Gui::Backdrop::dropUnder (*this, g); // the bars paint a copy of the ticks and the box
    // A parent paints before its children, so this is the depth held after the bar's previous
    // paint; a depth first held in this pass reaches the label at the next refresh().
    readoutLabel.setText (readoutText(), juce::dontSendNotification);
    drawTicks (g, gainMeter, tickInset, tickStepDb);
    drawReadoutBox (g);
    nameLabel.setText (nameText (slider), juce::dontSendNotification);
}

void CompressorGainandGRMeter::setDarkUI (bool dark)
{
    themeColours = themeColoursFor (dark);
    readoutLabel.setColour (juce::Label::textColourId, themeColours[3]);
    nameLabel.setColour (juce::Label::textColourId, themeColours[3]);
    gainMeter.backgroundColour = themeColours[0];
    gainMeter.barColour = themeColours[1];
    // The meter's own needsRepaint() compares levels, not colours, so a theme change has to ask
    // for the repaint itself.
    gainMeter.repaint();
    // The reduction bar keeps the colour from the constructor in both themes.
    gainReductionMeter.backgroundColour = themeColours[0];
    laf.darkUI = dark;
    repaint();
}

//==============================================================================
LinearDualMeterWithSlider::LinearDualMeterWithSlider (juce::String name)
    : slider (name)
    , nameLabel (name, name)
{
    addAndMakeVisible (leftMeter);
    addAndMakeVisible (rightMeter);
    leftMeter.backgroundColour = themeColours[0];
    rightMeter.backgroundColour = themeColours[0];
    finishConstruction (slider, nameLabel, readoutLabel, laf);
}

LinearDualMeterWithSlider::~LinearDualMeterWithSlider()
{
    setLookAndFeel (nullptr);
}

LinearDualMeterWithSlider::Layout LinearDualMeterWithSlider::layoutFor (int w, int h)
{
    // The top 20 px hold the readout and the rest hangs below it. At a height of 283 the fader
    // runs from y 20 to 263 and the name fills 263 to 283; the bars stay 229 high whatever the
    // size.
    const auto t = juce::jmin (h, 20);
    return {{20, t + 5, 6, 229},
            {28, t + 5, 6, 229},
            {0, t, w, juce::jmax (h - t - 20, 0)},
            {0, t + 243, w, 20},
            {0, 0, w, t}};
}

void LinearDualMeterWithSlider::resized()
{
    const auto l = layoutFor (getWidth(), getHeight());
    leftMeter.setBounds (l.leftMeter);
    rightMeter.setBounds (l.rightMeter);
    slider.setBounds (l.slider);
    nameLabel.setBounds (l.nameLabel);
    readoutLabel.setBounds (l.readoutLabel);
}

juce::String LinearDualMeterWithSlider::readoutText() const
{
    // The quieter side decides: peaks of -12 and -20 show -20, and one silent side is enough for
    // "-inf". Exactly -59 still reads as "-inf".
    const auto lower = juce::jmin (leftMeter.peakLevel, rightMeter.peakLevel);
    return lower > -59.0f ? Gui::wholeValueWithUnit (lower, "dB") : juce::String ("-inf");
}

bool LinearDualMeterWithSlider::refresh()
{
    const bool left = leftMeter.repaintIfChanged();
    const bool right = rightMeter.repaintIfChanged();
    const bool readout = showText (readoutLabel, readoutText());
    return left || right || readout;
}

void LinearDualMeterWithSlider::paint (juce::Graphics& g)
{
    Gui::Backdrop::dropUnder (*this, g); // the bars paint a copy of the ticks and the box
    readoutLabel.setText (readoutText(), juce::dontSendNotification);
    drawTicks (g, leftMeter, tickInset, tickStepDb);
    drawReadoutBox (g);
    nameLabel.setText (nameText (slider), juce::dontSendNotification);
}

void LinearDualMeterWithSlider::setDarkUI (bool dark)
{
    themeColours = themeColoursFor (dark);
    readoutLabel.setColour (juce::Label::textColourId, themeColours[3]);
    nameLabel.setColour (juce::Label::textColourId, themeColours[3]);
    for (auto* meter : {&leftMeter, &rightMeter})
    {
        meter->backgroundColour = themeColours[0];
        meter->barColour = themeColours[1];
        meter->repaint();
    }
    laf.darkUI = dark;
    repaint();
}

//==============================================================================
LinearSliderWithMeter::LinearSliderWithMeter (const juce::String& name)
    : captionFont (Gui::FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (9.5f).withKerningFactor (0.07f))
    , slider (name)
{
    setLookAndFeel (&laf);
    addAndMakeVisible (slider);
    slider.setSliderStyle (juce::Slider::LinearVertical);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.onValueChange = [this] { repaint(); };
    slider.addMouseListener (this, false);
}

LinearSliderWithMeter::~LinearSliderWithMeter()
{
    // The slider is a member and still alive in the destructor body, so the listener can be taken
    // off before both go.
    slider.removeMouseListener (this);
    setLookAndFeel (nullptr);
}

LinearSliderWithMeter::Layout LinearSliderWithMeter::layoutFor (int w, int h)
{
    // The caption gets the bottom 12 px first and the slider the rest: a height of 100 gives 88
    // and 12, a height of 8 leaves the slider none.
    const auto c = juce::jmin (h, 12);
    return {{0, 0, w, h - c}, {0, h - c, w, c}};
}

void LinearSliderWithMeter::resized()
{
    slider.setBounds (layoutFor (getWidth(), getHeight()).slider);
}

void LinearSliderWithMeter::paint (juce::Graphics& g)
{
    g.setFont (captionFont);
    g.setColour (juce::Colour (isDarkUI ? 0xff929aa5 : 0xff555d6a));
    // The flag is set by presses on the slider and on the strip itself, so holding the caption
    // shows the value too.
    const auto text = isMouseDown ? Gui::wholeValueWithUnit (slider.getValue(), "dB") : slider.getName();
    g.drawText (text, layoutFor (getWidth(), getHeight()).caption, juce::Justification::centred, true);
}

void LinearSliderWithMeter::mouseDown (const juce::MouseEvent&)
{
    isMouseDown = true;
    repaint();
}

void LinearSliderWithMeter::mouseUp (const juce::MouseEvent&)
{
    isMouseDown = false;
    repaint();
}

bool LinearSliderWithMeter::setMeterLevel (float levelDb)
{
    // The line is drawn limited to the scale (anything not finite as silence): a change
    // that stays below the floor, or a level that did not move, draws the same line.
    const auto shown = [] (float db) { return std::isfinite (db) ? juce::jlimit (-60.0f, 0.0f, db) : -60.0f; };
    // Has to be compared before the new level is stored. Going from -70 to -80 shows -60 both
    // times and repaints nothing; -70 to -30 does. Without the mapping, a NaN would differ from
    // itself and repaint on every call.
    const bool moved = shown (laf.levelDb) != shown (levelDb);
    // Stored unlimited, even when nothing moved; the limit is applied again at the next
    // comparison.
    laf.levelDb = levelDb;
    if (moved)
        slider.repaint();
    return moved;
}

void LinearSliderWithMeter::setDarkUI (bool dark)
{
    isDarkUI = dark;
    laf.setDarkUI (dark);
    repaint();
}
