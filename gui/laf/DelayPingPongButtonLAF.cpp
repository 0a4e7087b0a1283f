/*
 * Paints a toggle as one ring, or two overlapping rings while on, with the component name below.
 * setDarkUI stores the theme's colours and the next paint picks them up; it does not ask for a
 * repaint itself.
 */
#include "DelayPingPongButtonLAF.h"

#include "FontOptions.h"
#include "UtilityFonts.h"

namespace Gui
{
DelayPingPongButtonLAF::DelayPingPongButtonLAF()
    : font (FontOptions (Utility::getInterSemiBoldFont()).withPointHeight (9.0f))
{
}

DelayPingPongButtonLAF::~DelayPingPongButtonLAF() = default;

void DelayPingPongButtonLAF::setDarkUI (bool dark)
{
    darkUI = dark;
    textColour = juce::Colour (dark ? 0xff949eac : 0xff4c596a);
    spareColour = juce::Colour (dark ? 0xcc949eac : 0xffbbc5d4);
}

void DelayPingPongButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = button.getHeight();
    const auto on = button.getToggleState();

    // This colour serves rings and caption alike. Full strength needs both on and enabled, so a
    // disabled toggle that is on is dimmed just like one that is off.
    g.setColour (on && button.isEnabled() ? textColour : textColour.withAlpha ((juce::uint8) 0xcc));

    const auto ringTop = (float) h / 4.0f + 5.0f;
    if (on)
    {
        g.drawEllipse (w / 2.0f - 9.0f, ringTop, 10.0f, 10.0f, 2.0f);
        g.drawEllipse (w / 2.0f - 2.0f, ringTop, 10.0f, 10.0f, 2.0f);
    }
    else
    {
        g.drawEllipse (w / 2.0f - 5.0f, ringTop, 10.0f, 10.0f, 2.0f);
    }

    // The caption is the component name, so the page can word it apart from the button text.
    const auto top = h / 2 + 5;
    // At a height of 40 the ring box spans 15 to 25 and the caption takes the remaining 15 from
    // there.
    g.setFont (font);
    g.drawText (button.getName(), juce::Rectangle<int> (0, top, button.getWidth(), juce::jmax (h - h / 2 - 5, 0)),
                juce::Justification::centred, true);
}

} // namespace Gui
