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

} // namespace FxPageTests
