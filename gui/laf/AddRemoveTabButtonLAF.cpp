/*
 * Paints the round plus and minus knobs through one shared template, so the two styles differ only
 * in the sign and in where their gradients end. setDarkUI copies a theme's five colours into the
 * style's public fields, and drawButtonBackground later reads them together with the shadow
 * pictures loaded by the constructor. Until setDarkUI has run, a style paints with its field
 * initialisers, which match neither theme exactly. The setter asks for no repaint, so a button
 * shows the new theme the next time it is painted.
 */
#include "AddRemoveTabButtonLAF.h"

#include "EmbeddedArt.h"
#include "Palette.h"

namespace Gui
{
TabKnobTheme TabKnobTheme::forTheme (bool dark)
{
    if (dark)
        return {Palette::darkThemeText(), juce::Colour (0xff1f2229), Palette::darkThemeText(),
                juce::Colour (0xff434951), juce::Colour (0xff212429)};
    return {juce::Colour (0xffffffff), juce::Colour (0xff949eac), juce::Colour (0xff646464), juce::Colour (0xffe5ebf4),
            juce::Colour (0xffced6e0)};
}

namespace
{
enum class Sign
{
    plus,
    minus
};

// A template because the two styles share no base class holding these fields; a type passed here
// needs all six under the same names.
template <typename Knob>
void applyTheme (Knob& knob, bool dark)
{
    const auto theme = TabKnobTheme::forTheme (dark);
    knob.darkUI = dark;
    knob.outerTopColour = theme.outerTop;
    knob.outerBottomColour = theme.outerBottom;
    knob.signColour = theme.sign;
    knob.innerTopColour = theme.innerTop;
    knob.innerBottomColour = theme.innerBottom;
}

/** Both knobs: shadow, rim, face and sign sink by the pressed offset; the gradients
    stay put, so a pressed knob also looks lit from a little higher. */
template <typename Knob>
void paintKnob (const Knob& knob, juce::Graphics& g, const juce::Button& button, bool highlighted, bool down, Sign sign)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // Pressed is tested first because a button under the mouse is usually highlighted as well.
    const auto o = down ? 3.0f : (highlighted ? 1.0f : 0.0f);

    EmbeddedArt::draw (knob.darkUI ? knob.shadowDark : knob.shadowLight, g, {5.0f, 5.0f + o, w + 2.0f, h + 2.0f});

    // A margin of 10 px on each side leaves room for the shadow, and jmax keeps the size from
    // going negative on a button under 20 px. A 60 by 60 button gives a knob 40 px across with its
    // centre at 30.
    const auto aw = juce::jmax (w - 20.0f, 0.0f);
    const auto ah = juce::jmax (h - 20.0f, 0.0f);
    const auto cx = 10.0f + aw / 2.0f;
    const auto cy = 10.0f + ah / 2.0f;
    // Past its end a gradient keeps its last colour, so the plus knob's lower half is one flat
    // colour. At 60 px the plus gradient runs from 10 to 30, the minus gradient from 10 to 50.
    const auto gradientEnd = sign == Sign::plus ? cy : 10.0f + ah;

    g.setGradientFill (
        juce::ColourGradient::vertical (knob.outerTopColour, 10.0f, knob.outerBottomColour, gradientEnd));
    g.fillEllipse (10.0f, 10.0f + o, aw, ah);
    g.setGradientFill (
        juce::ColourGradient::vertical (knob.innerTopColour, 10.0f, knob.innerBottomColour, gradientEnd));
    // The face is inset by 1 px, which leaves the outer ellipse visible as the rim.
    g.fillEllipse (11.0f, 11.0f + o, juce::jmax (aw - 2.0f, 0.0f), juce::jmax (ah - 2.0f, 0.0f));

    // Both bars take their length from the width alone, so the plus stays symmetrical on a button
    // that is not square. A 40 px knob gets arms of 12 px, from 24 to 36.
    const auto armLength = 0.3f * aw;
    g.setColour (knob.signColour);
    g.fillRect (juce::Rectangle<float> (cx - armLength / 2.0f, cy - 1.0f + o, armLength, 2.0f));
    if (sign == Sign::plus)
        g.fillRect (juce::Rectangle<float> (cx - 1.0f, cy - armLength / 2.0f + o, 2.0f, armLength));
}
} // namespace

AddTabButtonLAF::AddTabButtonLAF()
    : shadowLight (EmbeddedArt::loadImage ("smallSlider_Shadow_png"))
    , shadowDark (EmbeddedArt::loadImage ("smallSlider_Shadow_DARK_png"))
{
}

AddTabButtonLAF::~AddTabButtonLAF() = default;

void AddTabButtonLAF::setDarkUI (bool dark)
{
    applyTheme (*this, dark);
}

void AddTabButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool highlighted, bool down)
{
    paintKnob (*this, g, button, highlighted, down, Sign::plus);
}

// Left empty on purpose: the base class would otherwise print the button's text across the sign.
void AddTabButtonLAF::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

RemoveTabButtonLAF::RemoveTabButtonLAF()
    : shadowLight (EmbeddedArt::loadImage ("smallSlider_Shadow_png"))
    , shadowDark (EmbeddedArt::loadImage ("smallSlider_Shadow_DARK_png"))
{
}

RemoveTabButtonLAF::~RemoveTabButtonLAF() = default;

void RemoveTabButtonLAF::setDarkUI (bool dark)
{
    applyTheme (*this, dark);
}

void RemoveTabButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool highlighted, bool down)
{
    paintKnob (*this, g, button, highlighted, down, Sign::minus);
}

void RemoveTabButtonLAF::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

} // namespace Gui
