#pragma once

#include "PageTestSupport.h"

#include "gui/pages/fx/AdvancedTab_5.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <vector>

/** What the FX page tests of every build share: the advanced page's shown controls with
    their rectangles (the rest is in PageTestSupport.h). */
namespace FxPageTests
{
/** The advanced page's shown effect controls with their rectangles. */
inline std::map<Gui::FxPage::Control, juce::Rectangle<int>> shown (AdvancedTab_5& page)
{
    std::map<Gui::FxPage::Control, juce::Rectangle<int>> result;
    for (int i = 0; i < static_cast<int> (Gui::FxPage::Control::count); ++i)
        if (auto& c = page.component (static_cast<Gui::FxPage::Control> (i)); c.isVisible())
            result[static_cast<Gui::FxPage::Control> (i)] = c.getBounds();
    return result;
}

/** The six models with their names, in the order of the choice. */
inline const std::vector<std::pair<Gui::FxPage::Effect, const char*>>& effects()
{
    using Gui::FxPage::Effect;
    static const std::vector<std::pair<Effect, const char*>> list{
        {Effect::doubler, "Doubler"},     {Effect::phone, "Phone"},     {Effect::chorus, "Chorus"},
        {Effect::amplifier, "Amplifier"}, {Effect::harmony, "Harmony"}, {Effect::phaser, "Phaser"}};
    return list;
}

/** What each model shows on the advanced page of every build (from the top of a page at
    least 70 px high), with the harmony's level knob or its dry one. */
inline std::map<Gui::FxPage::Control, juce::Rectangle<int>> advancedLayoutOf (Gui::FxPage::Effect effect, bool dryLevel)
{
    using Gui::FxPage::Control;
    using Gui::FxPage::Effect;
    using R = juce::Rectangle<int>;
    switch (effect)
    {
    case Effect::doubler:
        return {{Control::doublerLevel, R (54, 180, 82, 113)},
                {Control::doublerVariation, R (63, 302, 63, 74)},
                {Control::doublerWidth, R (63, 382, 63, 74)}};
    case Effect::phone:
        return {{Control::phoneLevel, R (54, 180, 82, 113)},
                {Control::phoneDirt, R (63, 285, 63, 74)},
                {Control::phoneResonance, R (63, 355, 63, 74)},
                {Control::phoneFrequency, R (23, 440, 144, 64)}};
    case Effect::chorus:
        return {{Control::chorusLevel, R (54, 180, 82, 113)},
                {Control::chorusRate, R (63, 302, 63, 74)},
                {Control::chorusDepth, R (20, 382, 65, 74)},
                {Control::chorusDelay, R (105, 382, 65, 74)}};
    case Effect::amplifier:
        return {{Control::ampComboBox, R (15, 173, 159, 36)}, {Control::amplifierLevel, R (54, 222, 82, 96)},
                {Control::ampDrive, R (63, 317, 63, 74)},     {Control::ampLows, R (11, 400, 56, 48)},
                {Control::ampMids, R (67, 400, 56, 48)},      {Control::ampHighs, R (123, 400, 58, 48)}};
    case Effect::harmony:
        return {{Control::keyComboBox, R (15, 173, 159, 36)},
                {dryLevel ? Control::dryLevel : Control::harmonyLevel, R (54, 222, 82, 96)},
                {Control::voice1Button, R (25, 294, 22, 31)},
                {Control::voice2Button, R (141, 294, 22, 31)},
                {Control::spread, R (63, 322, 63, 70)},
                {Control::voice1Interval, R (11, 400, 56, 48)},
                {Control::cents, R (67, 400, 58, 48)},
                {Control::voice2Interval, R (125, 400, 56, 48)},
                {Control::scale, R (19, 463, 150, 35)}};
    case Effect::phaser:
        return {{Control::phaserLevel, R (54, 180, 82, 113)},
                {Control::phaserRate, R (63, 302, 63, 74)},
                {Control::phaserDepth, R (20, 382, 65, 74)},
                {Control::phaserFeedback, R (105, 382, 65, 74)}};
    case Effect::none:
    default:
        return {};
    }
}

} // namespace FxPageTests
