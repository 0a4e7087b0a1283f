#pragma once

// What the EQ page tests of every build share: the controls of a page with the rows they
// bind, what a bypass greys out, the curve, and a page shown in a window of its own.
#include "PageTestSupport.h"

#include "gui/pages/eq/AdvancedTab_2.h"
#include "gui/pages/eq/EqPageBase.h"
#include "gui/pages/eq/SimpleTab_2.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <utility>
#include <vector>

namespace GuiTests
{
/** An EQ page, at the size it was given, inside a window of its own, as its editor or tab
    shows it: mouse events go through the window's peer. */
using ShownPage = ShownPageOf<Gui::EqPageBase>;

namespace EqPageTests
{
inline const auto& rows()
{
    return Params::sets.eq;
}

/** Every control of a page with the row it binds: a reading and a user action. */
inline std::vector<std::pair<const Params::ParameterRow*, juce::Component*>> controlsOf (Gui::EqPageBase& page)
{
    std::vector<std::pair<const Params::ParameterRow*, juce::Component*>> list{
        {&rows().lowCut, &page.lowCutSlider.slider},
        {&rows().bypass, &page.bypassButton},
        {&rows().style, &page.stylePicker}};
    if (auto* simple = dynamic_cast<SimpleTab_2*> (&page))
        list.push_back ({&rows().master, &simple->masterKnob});
    if (auto* advanced = dynamic_cast<AdvancedTab_2*> (&page))
    {
        list.push_back ({&rows().lowPeakGain, &advanced->lowGainSlider.slider});
        list.push_back ({&rows().lowMidGain, &advanced->midGainSlider.slider});
        list.push_back ({&rows().midHighGain, &advanced->highGainSlider.slider});
        list.push_back ({&rows().highShelfGain, &advanced->airGainSlider.slider});
        list.push_back ({&rows().lowPeakFreq, &advanced->lowFreqSlider});
        list.push_back ({&rows().lowMidFreq, &advanced->midFreqSlider});
        list.push_back ({&rows().midHighFreq, &advanced->highFreqSlider});
        list.push_back ({&rows().highShelfFreq, &advanced->airFreqSlider});
    }
    return list;
}

/** What a control shows: a slider's value, a button's state, the picker's index. */
inline double reading (juce::Component& c)
{
    if (auto* s = dynamic_cast<juce::Slider*> (&c))
        return s->getValue();
    if (auto* b = dynamic_cast<juce::Button*> (&c))
        return b->getToggleState() ? 1.0 : 0.0;
    if (auto* picker = dynamic_cast<SlidingImagePanel*> (&c))
        return picker->getCurrentIndex();
    return -1.0;
}

/** A user's action on a control: a slider flipped, a button clicked, the picker stepped. */
inline void operate (juce::Component& c)
{
    if (auto* s = dynamic_cast<juce::Slider*> (&c))
        flipSlider (*s);
    else if (auto* b = dynamic_cast<juce::Button*> (&c))
        b->triggerClick();
    else if (auto* picker = dynamic_cast<SlidingImagePanel*> (&c))
        picker->rightArrow.triggerClick();
    runMessageLoop (10);
}

/** A filter frequency or band gain of the build: what the EQ's style and master macros write. */
inline bool isBand (const juce::String& id, Params::Variant v)
{
    for (const auto* row :
         {&rows().lowCut, &rows().lowPeakFreq, &rows().lowPeakGain, &rows().lowMidFreq, &rows().lowMidGain,
          &rows().midHighFreq, &rows().midHighGain, &rows().highShelfFreq, &rows().highShelfGain})
        if (id == row->id (v))
            return true;
    return false;
}

/** One of the four band gains of the build: all the master macro writes. */
inline bool isBandGain (const juce::String& id, Params::Variant v)
{
    for (const auto* row : {&rows().lowPeakGain, &rows().lowMidGain, &rows().midHighGain, &rows().highShelfGain})
        if (id == row->id (v))
            return true;
    return false;
}

/** The controls each page greys out under bypass (the frequency sliders are hidden). */
inline std::vector<juce::Component*> bypassedControlsOf (Gui::EqPageBase& page)
{
    std::vector<juce::Component*> controls{&page.lowCutSlider, &page.getResetButton(), &page.stylePicker,
                                           &page.stylePicker.leftArrow, &page.stylePicker.rightArrow};
    if (auto* s = dynamic_cast<SimpleTab_2*> (&page))
        controls.push_back (&s->masterKnob);
    if (auto* a = dynamic_cast<AdvancedTab_2*> (&page))
    {
        for (auto* gain : a->gainSliders())
            controls.push_back (gain);
        for (auto* hidden : {&a->lowFreqSlider, &a->midFreqSlider, &a->highFreqSlider, &a->airFreqSlider})
            controls.push_back (hidden);
    }
    return controls;
}

/** The simple page's response curve or the advanced page's analyzer. */
inline juce::Component& curveOf (Gui::EqPageBase& page)
{
    if (auto* s = dynamic_cast<SimpleTab_2*> (&page))
        return s->responseCurve;
    return dynamic_cast<AdvancedTab_2&> (page).analyzer;
}
} // namespace EqPageTests
} // namespace GuiTests
