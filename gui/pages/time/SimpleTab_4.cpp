/*
 * Builds the simple page on TimePageBase, whose resizing and theming run first, before this page
 * adds its own bounds and knob style.
 */
#include "gui/pages/time/SimpleTab_4.h"

SimpleTab_4::SimpleTab_4 (Gui::EditorContext& c, Params::Variant v)
    : TimePageBase (c, v, true)
    , meterSection (c, v)
{
    reverbSlider.setName ("REVERB");
    delaySlider.setName ("DELAY");
    // Must come last: it reaches meterSection through meterStrip() and ends by running
    // updateEnablement().
    finishSetUp ({}, {});
}

SimpleTab_4::~SimpleTab_4() = default;

void SimpleTab_4::resized()
{
    TimePageBase::resized();
    using L = Gui::TimeLayout::Simple;
    meterSection.setBounds (L::meterSection());
    reverbSlider.setBounds (L::reverb());
    delaySlider.setBounds (L::delay());
    rateSlider.setBounds (L::rate());
}

void SimpleTab_4::applyTheme (bool dark)
{
    TimePageBase::applyTheme (dark);
    knobLAF.setDarkUI (dark);
    reverbSlider.repaint();
    delaySlider.repaint();
}
