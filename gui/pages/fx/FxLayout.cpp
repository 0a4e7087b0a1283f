/*
 * Turns the FX choice into what the pages show: a choice text becomes an effect, and the effect
 * selects a list of controls with their rectangles and a help text. The base page gets the text
 * from `choiceTextAt` and hands it to `effectOf`; the resulting effect is the key for
 * `AdvancedLayout::placed` and `HelpText::levelOf`. The functions keep no state between calls, so
 * they need no particular order. A choice that matches nothing is not an error: it travels on as
 * `Effect::none`, which yields an empty control list and a null help text.
 */
#include "gui/pages/fx/FxLayout.h"

#include "gui/laf/EmbeddedArt.h"
#include "params/ParameterIDs.h"

namespace Gui::FxPage
{
// Compares the text with the six effect names in turn. Any other text, such as the name of an
// effect the module does not run, falls through to `none`, so callers need no check of their own
// before using the result.
Effect effectOf (const juce::String& text)
{
    namespace C = Params::FXIDs::Choices;
    if (text == C::phone)
        return Effect::phone;
    if (text == C::doubler)
        return Effect::doubler;
    if (text == C::chorus)
        return Effect::chorus;
    if (text == C::amplifier)
        return Effect::amplifier;
    if (text == C::harmony)
        return Effect::harmony;
    if (text == C::phaser)
        return Effect::phaser;
    return Effect::none;
}

juce::String choiceTextAt (const juce::StringArray& choices, int index)
{
    // Rejects negative indexes as well as those past the end: with six choices, 0 to 5 give a
    // text, while -1 and 6 give the empty string.
    return juce::isPositiveAndBelow (index, choices.size()) ? choices[index] : juce::String();
}

// Builds the list afresh on each call and touches no component. Only the controls in the list
// belong on the page, so a caller has to hide the rest itself. The rectangles are moved by the
// origin but never scaled: with the origin (2, 45), which `effectOrigin` gives for a page 500 px
// high, the doubler's level knob at (52, 135) lands at (54, 180) and stays 82 by 113.
std::vector<Placed> AdvancedLayout::placed (Effect effect, juce::Point<int> o, bool dryLevelShown)
{
    const auto at = [o] (int x, int y, int w, int h) { return juce::Rectangle<int> (o.x + x, o.y + y, w, h); };
    using C = Control;
    switch (effect)
    {
    case Effect::doubler:
        return {{C::doublerLevel, at (52, 135, 82, 113)},
                {C::doublerVariation, at (61, 257, 63, 74)},
                {C::doublerWidth, at (61, 337, 63, 74)}};
    // The level knob's rectangle ends at 135 + 113 = 248, 8 px below the top of DIRT at 240, so
    // the stacking order of the two decides which one gets a press in that strip.
    case Effect::phone:
        // DIRT and RES overlap by 4 px, as drawn.
        return {{C::phoneLevel, at (52, 135, 82, 113)},
                {C::phoneDirt, at (61, 240, 63, 74)},
                {C::phoneResonance, at (61, 310, 63, 74)},
                {C::phoneFrequency, at (21, 395, 144, 64)}};
    case Effect::chorus:
        return {{C::chorusLevel, at (52, 135, 82, 113)},
                {C::chorusRate, at (61, 257, 63, 74)},
                {C::chorusDepth, at (18, 337, 65, 74)},
                {C::chorusDelay, at (103, 337, 65, 74)}};
    // The model box takes the top of the area down to 164, so the level knob starts at 177 instead
    // of 135 and is 96 px high instead of 113. The three tone knobs share a row without gaps: 9 to
    // 65, 65 to 121 and 121 to 179.
    case Effect::amplifier:
        return {{C::ampComboBox, at (13, 128, 159, 36)}, {C::amplifierLevel, at (52, 177, 82, 96)},
                {C::ampDrive, at (61, 272, 63, 74)},     {C::ampLows, at (9, 355, 56, 48)},
                {C::ampMids, at (65, 355, 56, 48)},      {C::ampHighs, at (121, 355, 58, 48)}};
    // Level and dry level use one rectangle, and just one of them is in the list, so the two are
    // never placed together. The list has nine entries either way; switching the flag changes
    // which knob is named and moves nothing else.
    case Effect::harmony:
        return {{C::keyComboBox, at (13, 128, 159, 36)},
                {dryLevelShown ? C::dryLevel : C::harmonyLevel, at (52, 177, 82, 96)},
                {C::voice1Button, at (23, 249, 22, 31)},
                {C::voice2Button, at (139, 249, 22, 31)},
                {C::spread, at (61, 277, 63, 70)},
                {C::voice1Interval, at (9, 355, 56, 48)},
                {C::cents, at (65, 355, 58, 48)},
                {C::voice2Interval, at (123, 355, 56, 48)},
                {C::scale, at (17, 418, 150, 35)}};
    case Effect::phaser:
        return {{C::phaserLevel, at (52, 135, 82, 113)},
                {C::phaserRate, at (61, 257, 63, 74)},
                {C::phaserDepth, at (18, 337, 65, 74)},
                {C::phaserFeedback, at (103, 337, 65, 74)}};
    case Effect::none:
    default:
        return {};
    }
}

namespace HelpText
{
// The one source of the level texts for both pages: the simple page asks for them by effect, and
// `of` passes its level controls on to here. The strings are literals, so the pointers stay valid
// and nobody has to free them.
const char* levelOf (Effect effect)
{
    switch (effect)
    {
    case Effect::doubler:
        return "Controls the level of the doubler effect.";
    case Effect::phone:
        return "Controls the level of the phone effect.";
    case Effect::chorus:
        return "Controls the level of the chorus effect.";
    case Effect::amplifier:
        return "Controls the level of the amplifier effect.";
    case Effect::harmony:
        return "Controls the level of the harmonizer effect.";
    case Effect::phaser:
        return "Controls the level of the phaser effect.";
    case Effect::none:
    default:
        return nullptr;
    }
}

// A control added to the enum needs its own case here; without one it drops to the default and
// gets null, just like `count`.
const char* of (Control control)
{
    using C = Control;
    switch (control)
    {
    case C::doublerLevel:
        return levelOf (Effect::doubler);
    case C::doublerVariation:
        return "Controls the amount of pitch and time variation between voices for a more natural doubling effect.";
    case C::doublerWidth:
        return "Adjusts how wide the doubled voices spread across the stereo field (Only on Stereo Tracks).";
    case C::phoneLevel:
        return levelOf (Effect::phone);
    case C::phoneDirt:
        return "Adds analog-style distortion and noise to simulate telephone line imperfections.";
    case C::phoneResonance:
        return "Controls the intensity of the telephone frequency peak for more or less pronounced phone effect.";
    case C::phoneFrequency:
        return "Sets the center frequency of the telephone filter.";
    case C::chorusLevel:
        return levelOf (Effect::chorus);
    case C::chorusRate:
        return "Controls the speed of the chorus modulation effect.";
    case C::chorusDepth:
        return "Adjusts how much the chorus effect varies in time - higher values create wider modulation.";
    case C::chorusDelay:
        return "Sets the base delay time of the chorus - affects the character of the modulation.";
    case C::amplifierLevel:
        return levelOf (Effect::amplifier);
    case C::ampDrive:
        return "Controls the amount of saturation for added warmth and character.";
    case C::ampLows:
        return "Controls the low frequency response of the amplifier simulation.";
    case C::ampMids:
        return "Adjusts the midrange frequency response of the amplifier simulation.";
    case C::ampHighs:
        return "Adjusts the high frequency response of the amplifier simulation.";
    case C::ampComboBox:
        return "Select from different amplifier models, each with its own unique tonal character.";
    case C::harmonyLevel:
        return levelOf (Effect::harmony);
    case C::dryLevel:
        return nullptr;
    case C::keyComboBox:
        return key;
    // Differs from the simple page's text for the same parameter, because this one also names
    // Harmonic Minor.
    case C::scale:
        return advancedScale;
    case C::spread:
        return "Controls how wide the harmonized voices spread across the stereo field (Only on Stereo Tracks).";
    case C::cents:
        return "Fine-tunes the pitch shift and detection in case the song is not perfectly in tune.";
    case C::voice1Interval:
        return "Sets the interval for the first harmonized voice.";
    case C::voice2Interval:
        return "Sets the interval for the second harmonized voice.";
    case C::voice1Button:
        return "Enables or disables the first harmonized voice.";
    case C::voice2Button:
        return "Enables or disables the second harmonized voice.";
    case C::phaserLevel:
        return levelOf (Effect::phaser);
    case C::phaserRate:
        return "Controls the speed of the phaser's frequency sweep.";
    case C::phaserDepth:
        return "Adjusts how dramatic the phaser effect is - higher values create more pronounced sweeps.";
    case C::phaserFeedback:
        return "Controls how much of the phased signal is fed back into the effect for a more resonant sound.";
    case C::count:
    default:
        return nullptr;
    }
}
} // namespace HelpText

std::vector<juce::Image> effectImages()
{
    // A picture is tied to its effect by position alone, so reordering this list or the FX choice
    // without the other would show the wrong picture for a choice.
    return {EmbeddedArt::loadImage ("doubler_png"), EmbeddedArt::loadImage ("phone_png"),
            EmbeddedArt::loadImage ("chorus_png"),  EmbeddedArt::loadImage ("amplifier_png"),
            EmbeddedArt::loadImage ("harmony_png"), EmbeddedArt::loadImage ("phaser_png")};
}

void setUpKnob (juce::Slider& knob)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // The distance is for the whole travel, so a drag of 125 px turns the knob by a quarter,
    // whatever size the knob is drawn at.
    knob.setMouseDragSensitivity (500);
}
} // namespace Gui::FxPage
