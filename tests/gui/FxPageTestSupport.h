#pragma once

#include "gui/pages/fx/AdvancedTab_5.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <map>
#include <vector>

/** What the FX page tests of every build share: a host's view of parameter changes and
    the advanced page's shown controls with their rectangles. */
namespace FxPageTests
{
/** Counts host notifications (what a host records as automation). */
struct HostWatch : juce::AudioProcessorListener
{
    explicit HostWatch (juce::AudioProcessor& p)
        : processor (p)
    {
        processor.addListener (this);
    }
    ~HostWatch() override { processor.removeListener (this); }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        ++count;
        lastIndex = index;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    juce::AudioProcessor& processor;
    std::atomic<int> count{0}, lastIndex{-1};
};

/** The advanced page's shown effect controls with their rectangles. */
inline std::map<Gui::FxPage::Control, juce::Rectangle<int>> shown (AdvancedTab_5& page)
{
    std::map<Gui::FxPage::Control, juce::Rectangle<int>> result;
    for (int i = 0; i < static_cast<int> (Gui::FxPage::Control::count); ++i)
        if (auto& c = page.component (static_cast<Gui::FxPage::Control> (i)); c.isVisible())
            result[static_cast<Gui::FxPage::Control> (i)] = c.getBounds();
    return result;
}

/** The button of an open confirmation window with this text; null when there is none. */
inline juce::TextButton* dialogButton (juce::AlertWindow& window, const juce::String& text)
{
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child);
            button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}
} // namespace FxPageTests
