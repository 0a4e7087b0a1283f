/*
 * Shows input, output and ducking meters for a reverb and a delay side by side, each half with its
 * duck knob over a picture. One strip class holds all the parts; its two variants differ only in
 * the style they hand over, with pictures, heading size and layout functions. A ticker calls
 * tick(), which turns the readings into bar values, or into silence, and reports whether a bar
 * changed. updateRefreshing() starts and stops that ticker by visibility, and resized() passes the
 * style's rectangles on to the children.
 */
#include "gui/widgets/TimeMeterSections.h"

#include "gui/laf/EmbeddedArt.h"
#include "gui/laf/FontOptions.h"
#include "gui/laf/UtilityFonts.h"
#include "gui/widgets/Attachments.h"
#include "gui/widgets/Backdrop.h"
#include "gui/widgets/ReleaseCoefficient.h"

namespace Gui::Detail
{
namespace
{
// The text greys are also what setDarkUI() gives replaceColour() to look for in the knob's arrows.
// Changing one here means the arrows' drawing has to start out in the matching colour.
constexpr juce::uint32 darkTextArgb = 0xff929aa5, lightTextArgb = 0xff555d6a;
constexpr juce::uint32 darkBarArgb = 0xffbfc8d4, darkTrackArgb = 0xff555d6a;
// The light theme uses the same two greys as the dark one with bar and track exchanged.
constexpr juce::uint32 lightBarArgb = 0xff555d6a, lightTrackArgb = 0xffbfc8d4;

/** Visible up to a window. Not isShowing(): that also asks the window system whether the
    window is minimised, a round trip to the X server, and at every tick of a window at
    rest that is traffic of its own (the watcher hears what takes the strip away). */
bool isOnScreen (const juce::Component& strip)
{
    // Starts with the strip itself and climbs to the top, so one hidden ancestor is enough. A
    // chain that is visible throughout but belongs to no window has no peer, which the last test
    // catches.
    for (auto* c = &strip; c != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return false;
    return strip.getPeer() != nullptr;
}
} // namespace

TimeMeterStrip::TimeMeterStrip (Gui::EditorContext& context, Params::Variant v, const Style& s)
    : reverbLabel ("REVERB", "REVERB")
    , delayLabel ("DELAY", "DELAY")
    , reverbInLabel ("IN", "IN")
    , reverbOutLabel ("OUT", "OUT")
    , reverbDuckLabel ("DUCK", "DUCK")
    , delayInLabel ("IN", "IN")
    , delayOutLabel ("OUT", "OUT")
    , delayDuckLabel ("DUCK", "DUCK")
    , variant (v)
    , style (s)
    , readings (context.telemetry().of (v).time)
    , host (context.telemetry().host)
    , masterBypass (context.parameters().getRawParameterValue (Params::sets.master.bypass.id (Params::Variant::main)))
    , ticker (
          *this,
          [this]
          {
              // A strip that is no longer on screen ends its own ticking and reports no change.
              // updateRefreshing() can start the ticker again later.
              if (isOnScreen (*this))
                  return tick();
              ticker.stop(); // a change the watcher did not hear of took the strip away
              return false;
          },
          host)
{
    // The time parameters are followed for this strip's variant. The master bypass is looked up
    // under the main variant whatever the strip's own, and is followed by all but the module's
    // strip.
    ticker.follow (context.parameters(), Params::sets.time, v);
    if (v != Params::Variant::module)
        ticker.follow (context.parameters().getParameter (Params::sets.master.bypass.id (Params::Variant::main)));
    reverbDuckSlider.setName ("Duck");
    delayDuckSlider.setName ("Duck");
    backgroundImage = Gui::EmbeddedArt::loadImage (style.lightBackground);
    backgroundImageDark = Gui::EmbeddedArt::loadImage (style.darkBackground);

    // These lists point at members and own nothing. The two duck meters stay out of them: they
    // take a gain reduction instead of a level, so tick() and setDarkUI() handle them separately.
    meters = {&reverbInLeftMeter, &reverbInRightMeter, &reverbOutLeftMeter, &reverbOutRightMeter,
              &delayInLeftMeter,  &delayInRightMeter,  &delayOutLeftMeter,  &delayOutRightMeter};
    sliders = {&reverbDuckSlider, &delayDuckSlider};
    labels = {&reverbLabel,     &delayLabel,   &reverbInLabel, &reverbOutLabel,
              &reverbDuckLabel, &delayInLabel, &delayOutLabel, &delayDuckLabel};

    for (auto* meter : meters)
    {
        meter->meterWidth = 4.0f;
        meter->barX = 1.0f;
    }

    delayLabel.setJustificationType (juce::Justification::centred);
    reverbLabel.setJustificationType (juce::Justification::centred);
    reverbInLabel.setJustificationType (juce::Justification::left);
    reverbOutLabel.setJustificationType (juce::Justification::right);
    reverbDuckLabel.setJustificationType (juce::Justification::centred);

    const juce::Font heading = Gui::FontOptions (Utility::getBaiJamjureeBold())
                                   .withPointHeight (style.headingPointHeight)
                                   .withKerningFactor (0.07f);
    delayLabel.setFont (heading);
    reverbLabel.setFont (heading);
    // The advanced strip's headings are centred onto a half pixel: drawn so, they keep one
    // row whatever part of the window a repaint covers.
    delayLabel.setLookAndFeel (&headingLAF);
    reverbLabel.setLookAndFeel (&headingLAF);

    for (auto* label : labels)
    {
        addAndMakeVisible (label);
        // A starting colour only; setDarkUI() replaces it with the theme's.
        label->setColour (juce::Label::textColourId, juce::Colour (0xff55606a));
        // Clicks on a label go to whatever lies behind it. This matters because the caption boxes
        // overlap the bars and the knobs.
        label->setInterceptsMouseClicks (false, false);
    }

    const juce::Font caption = Gui::FontOptions (Utility::getInterSemiBoldFont()).withPointHeight (7.0f);
    for (auto* label :
         {&reverbInLabel, &reverbOutLabel, &reverbDuckLabel, &delayInLabel, &delayOutLabel, &delayDuckLabel})
        label->setFont (caption);

    for (auto* meter : meters)
        addAndMakeVisible (meter);
    addAndMakeVisible (reverbDuckMeter);
    addAndMakeVisible (delayDuckMeter);

    for (auto* knob : sliders)
    {
        addAndMakeVisible (knob);
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob->setLookAndFeel (&laf);
    }

    const auto& time = Params::sets.time;
    Utility::attachSliders (reverbDuckAttachment, time.reverbDuck.id (variant), reverbDuckSlider, context.parameters());
    Utility::attachSliders (delayDuckAttachment, time.delayDuck.id (variant), delayDuckSlider, context.parameters());
}

TimeMeterStrip::~TimeMeterStrip()
{
    // The ticker stops first, so no tick reaches a half-dismantled strip. The attachments then
    // release the knobs while both still exist. The look-and-feels come last: a component keeps
    // only a pointer to its look-and-feel, and JUCE asserts when one is destroyed while still in
    // use.
    ticker.stop();
    reverbDuckAttachment.reset();
    delayDuckAttachment.reset();
    for (auto* knob : sliders)
        knob->setLookAndFeel (nullptr);
    reverbLabel.setLookAndFeel (nullptr);
    delayLabel.setLookAndFeel (nullptr);
}

void TimeMeterStrip::updateRefreshing()
{
    // The full test, minimised windows included, which isOnScreen() leaves out to keep each tick
    // cheap.
    if (isShowing())
    {
        // A ticker that already runs is left alone, so repeated calls do not restart it.
        if (! ticker.isRunning())
            ticker.start();
    }
    else
    {
        ticker.stop();
    }
}

bool TimeMeterStrip::tick()
{
    // Read at every tick, so a new sample rate reaches the fall of the bars at once. Without a
    // host the rate is 0.0.
    const auto sampleRate = host != nullptr ? host->sampleRate() : 0.0;
    for (auto* meter : meters)
        meter->releaseCoefficient = Gui::Meters::releaseCoefficient (meter->releaseTime, sampleRate);

    // A host that stopped running blocks leaves the last block's readings behind: the bars
    // fall as they would with silence.
    const auto silent = (masterBypass != nullptr && masterBypass->load() >= 0.5f) || readings == nullptr ||
                        readings->isBypassed() || ticker.blocksStopped();

    bool moved = false;
    const auto show = [&moved] (auto& bar, float value)
    {
        // One lambda serves both kinds of bar. if constexpr drops the branch that does not fit, so
        // neither type needs the other's field.
        if constexpr (std::is_same_v<std::decay_t<decltype (bar)>, Gui::LinearGainMeter>)
            bar.level = value;
        else
            bar.gainReduction = value;
        // repaintIfChanged() stands on the left of the ||, so it runs for each bar. The other way
        // round, the bars after the first one that moved would be skipped and stand still.
        moved = bar.repaintIfChanged() || moved;
    };

    if (silent)
    {
        // Silence goes through show() like any reading, so the result still tells whether a bar
        // changed on its way down.
        for (auto* meter : {&reverbInLeftMeter, &reverbInRightMeter, &reverbOutLeftMeter, &reverbOutRightMeter})
            show (*meter, Gui::Meters::floorDb);
        // At rest, a level lies on the floor, but a gain reduction is 0 dB: nothing is being
        // turned down.
        show (reverbDuckMeter, 0.0f);
        for (auto* meter : {&delayInLeftMeter, &delayInRightMeter, &delayOutLeftMeter, &delayOutRightMeter})
            show (*meter, Gui::Meters::floorDb);
        show (delayDuckMeter, 0.0f);
        // The return is needed: missing readings count as silent, and the code below dereferences
        // the pointer without a test.
        return moved;
    }

    // One reading per value, in the order they are shown; a pair may come from different
    // blocks, which a meter cannot show anyway.
    const auto reverbIn = readings->reverbInput();
    show (reverbInLeftMeter, reverbIn.left);
    show (reverbInRightMeter, reverbIn.right);
    const auto reverbOut = readings->reverbOutput();
    show (reverbOutLeftMeter, reverbOut.left);
    show (reverbOutRightMeter, reverbOut.right);
    show (reverbDuckMeter, readings->reverbDuckReductionDb());
    const auto delayIn = readings->delayInput();
    show (delayInLeftMeter, delayIn.left);
    show (delayInRightMeter, delayIn.right);
    const auto delayOut = readings->delayOutput();
    show (delayOutLeftMeter, delayOut.left);
    show (delayOutRightMeter, delayOut.right);
    show (delayDuckMeter, readings->delayDuckReductionDb());
    return moved;
}

void TimeMeterStrip::paint (juce::Graphics& g)
{
    Backdrop::dropUnder (*this, g); // the bars paint a copy of the pictures
    // Chosen at each paint, so a change of theme needs no more than a repaint. A picture that
    // failed to load leaves the strip without one, while its meters and knobs go on working.
    const auto& image = isDarkUI ? backgroundImageDark : backgroundImage;
    if (! image.isValid())
        return;
    // Both halves show the same picture. `centred` keeps its proportions and fits it inside the
    // area, so a half of another shape gets margins. A strip too small for a picture yields empty
    // areas, which are skipped.
    const auto areas = style.imageAreas (getWidth(), getHeight());
    for (const auto& area : {areas.left, areas.right})
        if (! area.isEmpty())
            g.drawImage (image, area.toFloat(), juce::RectanglePlacement::centred);
}

void TimeMeterStrip::resized()
{
    const auto layout = style.layout (getWidth(), getHeight());
    // One lambda places both halves, so they cannot differ in which rectangle goes to which child.
    // Many neighbouring parameters share a type: two swapped arguments would still compile and
    // show only on screen.
    const auto place = [] (const Half& half, juce::Label& heading, juce::Component& inLeft, juce::Component& inRight,
                           juce::Component& duck, juce::Component& outLeft, juce::Component& outRight,
                           juce::Label& inCaption, juce::Label& duckCaption, juce::Label& outCaption,
                           juce::Slider& knob)
    {
        heading.setBounds (half.heading);
        inLeft.setBounds (half.inLeft);
        inRight.setBounds (half.inRight);
        duck.setBounds (half.duck);
        outLeft.setBounds (half.outLeft);
        outRight.setBounds (half.outRight);
        inCaption.setBounds (half.inCaption);
        duckCaption.setBounds (half.duckCaption);
        outCaption.setBounds (half.outCaption);
        knob.setBounds (half.knob);
    };
    place (layout.reverb, reverbLabel, reverbInLeftMeter, reverbInRightMeter, reverbDuckMeter, reverbOutLeftMeter,
           reverbOutRightMeter, reverbInLabel, reverbDuckLabel, reverbOutLabel, reverbDuckSlider);
    place (layout.delay, delayLabel, delayInLeftMeter, delayInRightMeter, delayDuckMeter, delayOutLeftMeter,
           delayOutRightMeter, delayInLabel, delayDuckLabel, delayOutLabel, delayDuckSlider);
}

void TimeMeterStrip::setDarkUI (bool dark)
{
    isDarkUI = dark;
    laf.darkUI = dark;
    laf.textColour = juce::Colour (dark ? darkTextArgb : lightTextArgb);
    // The colour to look for is the other theme's text colour, so setting the same theme twice
    // finds nothing more to replace. The arrows are changed in place, which is why both directions
    // are needed.
    if (dark)
        Gui::EmbeddedArt::replaceColour (laf.arrows.get(), juce::Colour (lightTextArgb), juce::Colour (darkTextArgb));
    else
        Gui::EmbeddedArt::replaceColour (laf.arrows.get(), juce::Colour (darkTextArgb), juce::Colour (lightTextArgb));

    labelColour = juce::Colour (dark ? darkTextArgb : lightTextArgb);
    for (auto* label : labels)
        label->setColour (juce::Label::textColourId, labelColour);

    for (auto* meter : meters)
    {
        meter->barColour = juce::Colour (dark ? darkBarArgb : lightBarArgb);
        // repaint() only marks the meter. It is drawn later from the message loop, when the track
        // colour set on the next line is in place too.
        meter->repaint();
        meter->backgroundColour = juce::Colour (dark ? darkTrackArgb : lightTrackArgb);
    }
    for (auto* duck : {&reverbDuckMeter, &delayDuckMeter})
    {
        duck->barColour = juce::Colour (dark ? darkBarArgb : lightBarArgb);
        duck->backgroundColour = juce::Colour (dark ? darkTrackArgb : lightTrackArgb);
    }
    for (auto* knob : sliders)
        knob->repaint();
    // Redraws the picture for the new theme. A repaint of the strip covers the children inside it
    // as well, which is how the duck meters, given no repaint of their own above, show their new
    // colours.
    repaint();
}

namespace
{
TimeMeterStrip::ImageAreas splitImageArea (juce::Rectangle<int> a)
{
    // The jmin() differs from a plain w / 2 only for a negative width, where -10 stays -10 instead
    // of becoming -5.
    const auto half = juce::jmin (a.getWidth(), a.getWidth() / 2);
    // Leaves 2 px free on each side of the middle. For an area of 301 px from x = 0, half is 150:
    // the left part runs from 0 to 148, the right one from 152 to 301, so the odd pixel goes to
    // the right. The jmax() calls stop narrow widths at 0. The top is always 0, whatever the
    // area's own.
    return {{a.getX(), 0, juce::jmax (half, 2) - 2, a.getHeight()},
            {a.getX() + half + 2, 0, juce::jmax (a.getWidth() - half - 2, 0), a.getHeight()}};
}
} // namespace
} // namespace Gui::Detail

//==============================================================================
namespace
{
using Half = Gui::Detail::TimeMeterStrip::Half;
using Layout = Gui::Detail::TimeMeterStrip::Layout;
using ImageAreas = Gui::Detail::TimeMeterStrip::ImageAreas;

const Gui::Detail::TimeMeterStrip::Style& simpleStyle()
{
    // Built at the first call and kept to the end of the program, so it outlasts every strip that
    // refers to it. The two picture names share a type, so only their order decides which theme
    // gets which.
    static const Gui::Detail::TimeMeterStrip::Style s{
        "SimpleTimeMeterSectionBackground_png", "SimpleTimeMeterSectionBackground_DARK_png", 8.5f,
        &SimpleTimeMeterSection::layoutFor, &SimpleTimeMeterSection::imageAreasFor};
    return s;
}

const Gui::Detail::TimeMeterStrip::Style& advancedStyle()
{
    static const Gui::Detail::TimeMeterStrip::Style s{"TimeMeterSectionBackground_png",
                                                      "TimeMeterSectionBackground_DARK_png", 8.0f,
                                                      &TimeMeterSection::layoutFor, &TimeMeterSection::imageAreasFor};
    return s;
}
} // namespace

// The layouts reach the base class as pointers to static functions. A virtual call from the base
// constructor would not arrive here, since this class does not exist yet at that point.
SimpleTimeMeterSection::SimpleTimeMeterSection (Gui::EditorContext& context, Params::Variant build)
    : TimeMeterStrip (context, build, simpleStyle())
{
}

// The height is ignored: the rows are fixed, and only the split between the halves follows the
// width.
Layout SimpleTimeMeterSection::layoutFor (int w, int)
{
    const auto half = juce::jmin (w, w / 2);
    // At w = 200, half is 100 and hw is 98: the left heading ends at 98 and the right one starts
    // at 102, the same 4 px gap as between the pictures.
    const auto hw = juce::jmax (half, 2) - 2;
    const auto d = half;
    Layout l;
    // The bars span rows 31 to 97, the captions 91 to 116 and the knob 114 to 139, so neighbouring
    // boxes overlap by a few pixels.
    l.reverb = {{0, 0, hw, 25},  {11, 31, 4, 66}, {17, 31, 4, 66},  {36, 31, 6, 66},  {57, 31, 4, 66},
                {63, 31, 4, 66}, {7, 91, 30, 25}, {24, 91, 30, 25}, {45, 91, 30, 25}, {8, 114, 68, 25}};
    // The offsets from d are 2 px larger than those of the left half, except the ninth
    // rectangle's, which is 7 px larger. This half therefore cannot be had by shifting the other.
    l.delay = {{d + 2, 0, hw, 25},   {d + 13, 31, 4, 66},  {d + 19, 31, 4, 66}, {d + 38, 31, 6, 66},
               {d + 59, 31, 4, 66},  {d + 65, 31, 4, 66},  {d + 9, 91, 30, 25}, {d + 26, 91, 30, 25},
               {d + 52, 91, 30, 25}, {d + 10, 114, 68, 25}};
    return l;
}

ImageAreas SimpleTimeMeterSection::imageAreasFor (int w, int h)
{
    // Keeps the lowest 31 px free of the picture: a height of 139 leaves 108. A strip lower than
    // 31 px gives 0, an empty area that paint() skips.
    return Gui::Detail::splitImageArea ({0, 0, w, h - juce::jmin (h, 31)});
}

TimeMeterSection::TimeMeterSection (Gui::EditorContext& context, Params::Variant build)
    : TimeMeterStrip (context, build, advancedStyle())
{
}

Layout TimeMeterSection::layoutFor (int w, int)
{
    // Takes off 5 px per side before halving. At w = 211, inner is 201, hi is 100 and rest is 101,
    // so the right half gets the odd pixel.
    const auto inner = juce::jmax (w - 10, 0);
    const auto hi = juce::jmin (inner, inner / 2);
    const auto rest = inner - hi;
    // Half of the full width, margins included; only the right knob is placed by it. At w = 211
    // that is x = 105, while the rest of that half counts from hi = 100.
    const auto half = juce::jmin (w, w / 2);
    Layout l;
    // The eighth rectangle is as wide as the whole half and lies across the two 30 px ones in its
    // row, so its text is centred on the half, not between its neighbours.
    l.reverb = {{5, 0, hi, 25},  {13, 25, 4, 56}, {20, 25, 4, 56}, {36, 25, 6, 56},  {52, 25, 4, 56},
                {59, 25, 4, 56}, {9, 75, 30, 25}, {5, 75, hi, 25}, {42, 75, 30, 25}, {0, 98, 68, 25}};
    l.delay = {{hi + 6, 0, rest, 25}, {hi + 15, 25, 4, 56}, {hi + 22, 25, 4, 56},  {hi + 37, 25, 6, 56},
               {hi + 54, 25, 4, 56},  {hi + 61, 25, 4, 56}, {hi + 11, 75, 30, 25}, {hi + 25, 75, rest, 25},
               {hi + 49, 75, 30, 25}, {half, 98, 68, 25}};
    return l;
}

ImageAreas TimeMeterSection::imageAreasFor (int w, int h)
{
    // The same 5 px margins as the layout, with the lowest 27 px kept free. A strip of 210 x 123
    // gives the pictures x = 5 and x = 107, each 98 wide and 96 high.
    return Gui::Detail::splitImageArea ({5, 0, juce::jmax (w - 10, 0), juce::jmax (h - 27, 0)});
}
