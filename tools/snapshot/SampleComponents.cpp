/*
 * Draws three fixed-size sheets in a dark or a light palette: sample controls, the embedded
 * typefaces, and the embedded pictures with their names. The control sheet loads its art,
 * recolours it and builds its fonts once in the constructor, and its paint code then draws from
 * those fields, handing knobs, faders and switches to helpers. The other two fetch typefaces and
 * pictures while painting. The theme flag is taken at construction and also steers which art is
 * loaded and how it is recoloured, so a sheet in the other theme needs a new component. Sizes set
 * in the constructors and positions used in painting belong together and must change together.
 */
#include "SampleComponents.h"

#include "MyBinaryData.h"
#include "gui/laf/UtilityFonts.h"

namespace
{
using Art = Gui::EmbeddedArt;
// The same in both themes: it shows behind the logos and as the thin margin round the panel.
const juce::Colour windowColour{0xff16181e};

// The gradient runs from r's own top to its bottom, so a panel of any height shows the full range.
// The corners outside the 17.5 radius are not painted and keep what was there before.
void fillPanel (juce::Graphics& g, juce::Rectangle<float> r, bool dark)
{
    g.setGradientFill (
        juce::ColourGradient::vertical (dark ? juce::Colour (0xff454a52) : juce::Colour (0xfff0f6ff), r.getY(),
                                        dark ? juce::Colour (0xff1d2126) : juce::Colour (0xffccd5e0), r.getBottom()));
    g.fillRoundedRectangle (r, 17.5f);
}
} // namespace

ThemeSampleComponent::ThemeSampleComponent (bool isDark)
    : dark (isDark)
{
    // Most positions in paint() are plain pixel values worked out for this size; only the panel
    // and the right-hand logo follow the component's size.
    setSize (560, 330);
    qorLogo = Art::loadDrawable ("qorLogoSVG_svg");
    // The strip behind the logo is dark in both themes, so black parts become white at 80% opacity
    // (0xcc of 0xff) whatever the theme.
    Art::replaceColour (qorLogo.get(), juce::Colours::black, juce::Colour (0xccffffff));
    melisnaLogo = Art::loadDrawable ("melisnaLogo_svg");

    // Two copies of one drawing, because recolouring changes the drawing it is given. One copy is
    // darkened: the unlit track in the dark theme, the lit ticks in the light one, so the lit part
    // stands out against either panel.
    ticksLit = Art::loadDrawable ("mediumSlider_Lines_svg");
    ticksTrack = Art::loadDrawable ("mediumSlider_Lines_svg");
    if (dark)
        Art::replaceColour (ticksTrack.get(), juce::Colour (0xffbfc8d4), juce::Colour (0xff5b6067));
    else
        Art::replaceColour (ticksLit.get(), juce::Colour (0xffbfc8d4), juce::Colour (0xff555d6a));
    knobShadow = Art::loadImage (dark ? "ReleaseSliderShadow_Dark_png" : "medium_slider_shadows_png");

    fader = Art::loadDrawable ("eqKnobVertical_svg");
    faderDark = Art::loadDrawable ("eqKnobVertical_Dark_svg");
    faderShadow = Art::loadImage (dark ? "eqKnobVertical_shadow_DARK_png" : "eqKnobVertical_shadow_png");

    switchTrack = Art::loadDrawable (dark ? "simpleAdv_bg_DARK_svg" : "simpleAdv_bg_svg");
    switchThumb = Art::loadDrawable (dark ? "simpleAdv_thumb_DARK_svg" : "simpleAdv_thumb_svg");
    switchShadow = Art::loadImage (dark ? "simpleAdvancedButton_shadow_DARK_png" : "simpleAdvancedButton_shadow_png");

    const auto iconColour = dark ? juce::Colour (0xff929aa5) : juce::Colour (0xff4c596a);
    undo = Art::loadDrawable ("undoButton_svg");
    redo = Art::loadDrawable ("redoButton_svg");
    save = Art::loadDrawable ("saveButton_svg");
    for (auto* d : {undo.get(), redo.get(), save.get()})
    {
        // The order matters. The first step brings the paler shade to 4c596a, so the second can
        // move both shades to the dark theme's colour at once: bbc5d4 becomes 4c596a, then 929aa5.
        // Swapped, the paler parts would stay at 4c596a in the dark theme. The light theme needs
        // no second step, as its iconColour is already 4c596a.
        Art::replaceColour (d, juce::Colour (0xffbbc5d4), juce::Colour (0xff4c596a));
        if (dark)
            Art::replaceColour (d, juce::Colour (0xff4c596a), iconColour);
    }
    reset = Art::loadDrawable (dark ? "resetIcon_DARK_svg" : "resetIcon_svg");
    if (! dark)
        Art::replaceColour (reset.get(), juce::Colour (0xffbbc5d4), juce::Colour (0xff4c596a));
    power = Art::loadDrawable ("masterBypassOn_svg");
    if (dark)
        Art::replaceColour (power.get(), juce::Colour (0xff555d6a), juce::Colour (0xff929aa5));
    link = Art::loadDrawable (dark ? "distMakeupButton_DARK_svg" : "distMakeupButton_svg");
    info = Art::loadDrawable ("showTooltips_svg");
    dragPlate = Art::loadDrawable (dark ? "dragBoundsBG_dark_svg" : "dragBoundsBG_svg");
    dragGrip = Art::loadDrawable ("dragBoundsPoints_svg");

    picture = Art::loadImage ("compAnalogue_png");

    // Kerning factors are fractions of the font height, so the letter spacing grows with the size.
    caption = Gui::FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (11.0f).withKerningFactor (0.07f);
    knobFont = Gui::FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (10.0f).withKerningFactor (0.08f);
    body = Gui::FontOptions (Utility::getInterTypeface()).withPointHeight (9.0f);
    bodySemiBold = Gui::FontOptions (Utility::getInterSemiBoldFont()).withPointHeight (9.0f);
    bodyBold = Gui::FontOptions (Utility::getInterBoldFont()).withPointHeight (9.0f);
}

// Paints back to front: window colour, panel, then the controls and text on it. Moving the panel
// later would cover them.
void ThemeSampleComponent::paint (juce::Graphics& g)
{
    const auto text = dark ? juce::Colour (0xff929aa5) : juce::Colour (0xff555d6a);
    g.fillAll (windowColour);
    Art::draw (qorLogo.get(), g, {18.0f, 11.0f, 62.0f, 19.0f});
    // Placed from the right edge: at width 560 it spans 450 to 543, which leaves 17 pixels.
    Art::draw (melisnaLogo.get(), g, {(float) getWidth() - 110.0f, 11.0f, 93.0f, 20.0f});

    // At 560 x 330 this is 554 x 287 at (3, 40): a 40 pixel strip above for the logos and 3 pixels
    // on the other sides.
    const auto panel = juce::Rectangle<float> (3.0f, 40.0f, (float) getWidth() - 6.0f, (float) getHeight() - 43.0f);
    fillPanel (g, panel, dark);
    Art::draw (dragPlate.get(), g, {panel.getCentreX() - 46.0f, panel.getY(), 92.0f, 31.0f});
    Art::draw (dragGrip.get(), g, {panel.getCentreX() - 8.5f, panel.getY() + 7.0f, 17.0f, 17.0f});

    // Carousel: picture, caption in capitals and the choice dots.
    const juce::Rectangle<float> carousel (20.0f, 60.0f, 160.0f, 110.0f);
    {
        // Confines the rounded clip to this block. Without the restore at its end, the knobs,
        // icons and text below would be cut to the carousel.
        juce::Graphics::ScopedSaveState state (g);
        juce::Path clip;
        clip.addRoundedRectangle (carousel, 15.0f);
        g.reduceClipRegion (clip);
        // The dark theme's lower colour is white at about 15% opacity, so the panel shows through
        // towards the bottom; the light theme's gradient is opaque.
        g.setGradientFill (juce::ColourGradient::vertical (
            dark ? juce::Colour (0xff2e343e) : juce::Colour (0xffc1cbd8), carousel.getY(),
            dark ? juce::Colour (0x26ffffff) : juce::Colours::white, carousel.getBottom()));
        g.fillRect (carousel);
        Art::draw (picture, g, carousel.reduced (2.0f));
        g.setFont (caption);
        g.setColour (dark ? juce::Colour (0xffc0cbda) : juce::Colour (0xffe5ebf4));
        g.drawFittedText ("ANALOGUE", carousel.withY (carousel.getY() + 63.0f).withHeight (25.0f).toNearestInt(),
                          juce::Justification::centred, 1);
        for (int i = 0; i < 4; ++i)
        {
            // Dots are 6 wide at a pitch of 12, so four of them span 42 pixels, and starting 21
            // left of the centre centres the row: 79 to 121 about x = 100. The second is drawn as
            // the chosen one.
            g.setColour (i == 1 ? juce::Colour (0xffd35500) : juce::Colour (0xff4c596a));
            g.fillEllipse (carousel.getCentreX() - 21.0f + 12.0f * (float) i, carousel.getBottom() - 18.0f, 6.0f, 6.0f);
        }
    }

    paintKnob (g, {200.0f, 58.0f, 110.0f, 110.0f}, 0.62f, "DRIVE");
    paintKnob (g, {320.0f, 72.0f, 84.0f, 84.0f}, 0.25f, "TONE");
    paintFader (g, {440.0f, 66.0f, 20.0f, 110.0f}, 0.7f);
    paintFader (g, {490.0f, 66.0f, 20.0f, 110.0f}, 0.35f);
    paintSwitch (g, {20.0f, 190.0f}, true);
    paintSwitch (g, {110.0f, 190.0f}, false);

    float x = 210.0f;
    for (auto* icon : {undo.get(), redo.get(), save.get(), reset.get(), power.get(), link.get(), info.get()})
    {
        Art::draw (icon, g, {x, 192.0f, 27.0f, 27.0f});
        x += 40.0f;
    }

    g.setColour (text);
    g.setFont (knobFont);
    g.drawText ("BAI JAMJUREE BOLD 10 PT  -  KNOB NAMES AND CAPTIONS", 20, 238, 520, 16, juce::Justification::left);
    g.setFont (bodyBold);
    g.drawText ("Inter Bold 9 pt - dialogs and meter readouts  -18.5 dB", 20, 258, 520, 14, juce::Justification::left);
    g.setFont (bodySemiBold);
    g.drawText ("Inter SemiBold 9 pt - histograms, EQ gains, the tooltip line  1.2 kHz", 20, 276, 520, 14,
                juce::Justification::left);
    g.setFont (body);
    g.drawText ("Inter Regular 9 pt - combo boxes, readouts and the preset bar  1/8 dotted", 20, 294, 520, 14,
                juce::Justification::left);
}

// Draws from the back: shadow, unlit ticks, lit ticks, rim, face, pointer, name. The proportion is
// expected in 0 to 1 and sweeps 270 degrees, from -135 to +135 with zero at the top. The lit wedge
// and the pointer both use that sweep, so a change to one must be made to the other.
void ThemeSampleComponent::paintKnob (juce::Graphics& g, juce::Rectangle<float> area, float proportion,
                                      const juce::String& name)
{
    // Scale taken from the width alone. At 110 wide s is about 0.57, which lifts the centre by 3.4
    // pixels and gives a disc radius of 33.1.
    const auto s = area.getWidth() / 192.73f;
    const auto centre = area.getCentre().translated (0.0f, -6.0f * s);
    Art::draw (
        knobShadow, g,
        area.withSizeKeepingCentre (area.getWidth() * 0.82f, area.getHeight() * 0.9f).translated (0.0f, 4.0f * s));

    const auto ring = juce::Rectangle<float> (area.getWidth() * 0.92f, area.getWidth() * 0.92f * 56.0f / 64.0f)
                          .withCentre ({centre.x, centre.y + area.getWidth() * 0.05f});
    Art::draw (ticksTrack.get(), g, ring);
    {
        // The wedge clip has to end before the disc is drawn, or the disc would be cut to the
        // wedge too.
        const juce::Graphics::ScopedSaveState state (g);
        juce::Path wedge;
        const auto start = juce::MathConstants<float>::pi * -0.75f;
        // Angles are in radians, clockwise from the top. A proportion of 0.62 lights -135 to 32.4
        // degrees. The oval is 10 pixels larger than the area on each side so that its edge does
        // not trim the ticks, and the inner size of 0 makes the wedge reach the centre.
        wedge.addPieSegment (area.expanded (10.0f), start, start + proportion * juce::MathConstants<float>::pi * 1.5f,
                             0.0f);
        g.reduceClipRegion (wedge);
        Art::draw (ticksLit.get(), g, ring);
    }

    const auto radius = 58.0f * s;
    const auto disc = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    g.setGradientFill (juce::ColourGradient::vertical (
        dark ? juce::Colour (0xff929aa5) : juce::Colour (0xfff2f8ff), disc.getY(),
        dark ? juce::Colour (0xff1f2229) : juce::Colour (0xff949eac), disc.getBottom()));
    g.fillEllipse (disc);
    // The inset leaves 12% of the radius showing as a rim, about 4 pixels on the 110 wide knob.
    const auto face = disc.reduced (radius * 0.12f);
    g.setGradientFill (juce::ColourGradient::vertical (
        dark ? juce::Colour (0xff434951) : juce::Colour (0xffe5ebf4), face.getY(),
        dark ? juce::Colour (0xff212429) : juce::Colour (0xffced6e0), face.getBottom()));
    g.fillEllipse (face);
    const auto angle = juce::MathConstants<float>::pi * (-0.75f + 1.5f * proportion);
    juce::Path pointer;
    // Built upright round the origin, from 0.8 to 0.5 of the radius above it, so the rotation
    // below turns it about the knob's centre. Translating first would swing it round the
    // component's corner instead.
    pointer.addRoundedRectangle (-2.0f, -radius * 0.8f, 4.0f, radius * 0.3f, 2.0f);
    g.setColour (dark ? juce::Colour (0xff929aa5) : juce::Colour (0xff555d6a));
    g.fillPath (pointer, juce::AffineTransform::rotation (angle).translated (centre));
    g.setFont (knobFont);
    // The 16 pixel band straddles the bottom edge, so the name reaches 8 pixels below the area and
    // the caller must leave room for it.
    g.drawText (name, area.withTop (area.getBottom() - 8.0f).withHeight (16.0f), juce::Justification::centred);
}

void ThemeSampleComponent::paintFader (juce::Graphics& g, juce::Rectangle<float> track, float proportion)
{
    const auto x = track.getCentreX();
    g.setColour (dark ? juce::Colour (0xff555d6a) : juce::Colour (0xffbfc8d4));
    g.drawLine (x, track.getY(), x, track.getBottom(), 2.0f);
    // Proportion 0 is the bottom and 1 the top: 0.7 on a track from 66 to 176 gives y = 99. The
    // second line covers the first from there down, as the filled part.
    const auto y = track.getBottom() - proportion * track.getHeight();
    g.setColour (dark ? juce::Colour (0xffbfc8d4) : juce::Colour (0xff555d6a));
    g.drawLine (x, y, x, track.getBottom(), 2.0f);
    // This rectangle is the size of the shadow picture. The 15 x 12 cap takes its place from the
    // same rectangle, so moving it moves both.
    const juce::Rectangle<float> thumb (x - 24.5f, y - 13.0f, 49.0f, 46.0f);
    Art::draw (faderShadow, g, thumb.translated (0.0f, 2.0f));
    if (dark)
        Art::draw (faderDark.get(), g, thumb.withSizeKeepingCentre (15.0f, 12.0f).translated (0.0f, -6.0f));
    else
        Art::draw (fader.get(), g, thumb.withSizeKeepingCentre (15.0f, 12.0f).translated (0.0f, -6.0f));
}

// The origin is the top left of the label; the track starts 33 pixels to its right.
void ThemeSampleComponent::paintSwitch (juce::Graphics& g, juce::Point<float> origin, bool simple)
{
    g.setFont (caption);
    g.setColour (dark ? juce::Colour (0xff929aa5) : juce::Colour (0xff555d6a));
    g.drawText ("ADV", juce::Rectangle<float> (origin.x, origin.y + 1.0f, 30.0f, 17.0f), juce::Justification::centred);
    Art::draw (switchTrack.get(), g, {origin.x + 33.0f, origin.y, 38.0f, 18.0f},
               juce::RectanglePlacement::stretchToFit);
    // The track spans 33 to 71 and the thumb is 17 wide, so the offsets 35 and 52 leave 2 pixels
    // at either end.
    const auto thumbX = origin.x + (simple ? 35.0f : 52.0f);
    Art::draw (switchShadow, g, {thumbX - 8.0f, origin.y - 7.0f, 34.0f, 32.0f});
    Art::draw (switchThumb.get(), g, {thumbX, origin.y, 17.0f, 18.0f});
}

FontSpecimenComponent::FontSpecimenComponent (bool isDark)
    : dark (isDark)
{
    // One 62 pixel step for each of the eight rows in paint(), plus 16 for the margins. A row
    // added there needs the 8 raised here, or it falls below the edge.
    setSize (640, 8 * 62 + 16);
}

void FontSpecimenComponent::paint (juce::Graphics& g)
{
    fillPanel (g, getLocalBounds().toFloat(), dark);
    // JUCE keeps one shared CustomTypefaces alive while any such pointer exists; this one holds it
    // for the length of the paint.
    juce::SharedResourcePointer<CustomTypefaces> faces;
    const std::pair<const char*, juce::Typeface::Ptr> rows[] = {
        {"Bai Jamjuree Regular", faces->baiJamjureeRegular},
        {"Bai Jamjuree Bold", faces->baiJamjureeBold},
        {"Syncopate Regular", faces->syncopateRegular},
        {"Syncopate Bold", faces->syncopateBold},
        {"Inter Regular", faces->interRegular},
        {"Inter Medium", faces->interMedium},
        {"Inter SemiBold", faces->interSemiBold},
        {"Inter Bold", faces->interBold},
    };
    float y = 10.0f;
    for (auto& [label, face] : rows)
    {
        g.setColour (dark ? juce::Colour (0xff929aa5) : juce::Colour (0xff555d6a));
        // The label uses the default font, so it stays readable when the face of its row is
        // missing. The name and style read from the face stand beside the expected label, which
        // makes a mix-up visible.
        g.setFont (Gui::FontOptions().withHeight (11.0f));
        g.drawText (juce::String (label) +
                        (face != nullptr ? "  (" + face->getName() + " / " + face->getStyle() + ")" : "  (missing)"),
                    juce::Rectangle<float> (12.0f, y, 600.0f, 14.0f), juce::Justification::left);
        g.setColour (dark ? juce::Colour (0xffe5ebf4) : juce::Colour (0xff1f2229));
        g.setFont (Gui::FontOptions (face).withPointHeight (10.0f));
        g.drawText ("COMPRESSOR  THRESHOLD -12 dB  RATE 1/8  1.2 kHz",
                    juce::Rectangle<float> (12.0f, y + 16.0f, 390.0f, 16.0f), juce::Justification::centredLeft);
        g.setFont (Gui::FontOptions (face).withPointHeight (14.0f));
        g.drawText ("Vocal chain 0123456789", juce::Rectangle<float> (12.0f, y + 32.0f, 390.0f, 22.0f),
                    juce::Justification::centredLeft);
        g.setFont (Gui::FontOptions (face).withPointHeight (22.0f));
        g.drawText ("Melisna 0.5 dB", juce::Rectangle<float> (400.0f, y + 12.0f, 230.0f, 38.0f),
                    juce::Justification::centredLeft);
        y += 62.0f;
    }
}

ResourceSheetComponent::ResourceSheetComponent (bool isDark)
    : dark (isDark)
{
    for (int i = 0; i < MyBinaryData::namedResourceListSize; ++i)
    {
        const juce::String symbol (MyBinaryData::namedResourceList[i]);
        // The symbols are file names with the dot turned into an underscore, so the ending tells
        // the picture type. Fonts and other data are left out.
        if (symbol.endsWith ("_png") || symbol.endsWith ("_svg"))
            symbols.add (symbol);
    }
    // Sorted without regard to case, so a picture's place does not depend on the order of the
    // embedded list.
    symbols.sort (true);
    const int columns = 10;
    // Rounds up to whole rows: 41 pictures take (41 + 9) / 10 = 5 rows, a sheet of 1310 x 610.
    // paint() repeats the 10 columns and the 130 x 120 step as plain numbers, so change both
    // places together. With no pictures the height is 10 and just the background is drawn.
    setSize (columns * 130 + 10, ((symbols.size() + columns - 1) / columns) * 120 + 10);
}

void ResourceSheetComponent::paint (juce::Graphics& g)
{
    g.fillAll (dark ? juce::Colour (0xff2a2e35) : juce::Colour (0xffdde4ed));
    for (int i = 0; i < symbols.size(); ++i)
    {
        // Index 23 lands in column 3 of row 2, at (400, 250). Cells are 10 smaller than the step
        // each way, which forms the gaps.
        juce::Rectangle<float> cell (10.0f + 130.0f * (float) (i % 10), 10.0f + 120.0f * (float) (i / 10), 120.0f,
                                     110.0f);
        g.setColour (dark ? juce::Colour (0xff1d2126) : juce::Colour (0xffccd5e0));
        g.fillRoundedRectangle (cell, 6.0f);
        // Leaves 108 x 80 for the picture, clear of the 18 pixel name band at the bottom of the
        // cell.
        const auto art = cell.reduced (6.0f).withTrimmedBottom (18.0f);
        // Pictures are loaded on each paint and not kept. The temporary drawing lives until its
        // draw call has returned, so the raw pointer stays valid for that long.
        if (symbols[i].endsWith ("_png"))
            Art::draw (Art::loadImage (symbols[i].toRawUTF8()), g, art);
        else
            Art::draw (Art::loadDrawable (symbols[i].toRawUTF8()).get(), g, art);
        g.setColour (dark ? juce::Colour (0xff929aa5) : juce::Colour (0xff555d6a));
        g.setFont (Gui::FontOptions().withHeight (9.0f));
        // removeFromBottom shrinks the cell itself, so this has to stay its last use. Long names
        // may be squeezed to 70% of their width to fit on one line.
        g.drawFittedText (symbols[i], cell.removeFromBottom (18.0f).toNearestInt(), juce::Justification::centred, 1,
                          0.7f);
    }
}
