#pragma once

#include "gui/laf/ArrowLAF.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/** The style picker at the top of a module page: the picture of the current choice of a
    choice parameter, its name in capitals, one dot per choice, and two arrows that step
    through the choices with wrap-around (holding an arrow repeats after 300 ms, then
    every 100 ms).

    It follows its parameter through a parameter attachment it owns, so changes made
    elsewhere (host, automation, preset, undo) arrive on the message thread and die with
    the carousel. A click writes the parameter as one complete gesture, which is one
    undo step. Pages react to a click through onBeforeChange and onChoiceChanged rather
    than by listening to the arrows: JUCE calls button listeners newest first, so a page
    listening to an arrow would run before the carousel has stepped. */
class SlidingImagePanel : public juce::Component, public juce::Button::Listener
{
public:
    SlidingImagePanel (const std::vector<juce::Image>& images, juce::AudioProcessorValueTreeState& apvts);
    ~SlidingImagePanel() override;

    /** Binds the carousel to a choice parameter of the tree (moving away from any earlier
        one, and dropping what was still on its way from it). Null unbinds. */
    void setPresetChoices (juce::AudioParameterChoice* parameter);

    /** Writes the theme flag and the name and panel colours every page gives its
        carousel (dark: light grey name on a dark panel fading to white at alpha 0x26;
        light: pale name on grey-blue fading to white), and repaints. The current-choice
        dot colour is the page's own and stays. */
    void setDarkUI (bool dark);

    void paint (juce::Graphics&) override;
    void resized() override;
    void enablementChanged() override;
    void buttonClicked (juce::Button*) override;

    /** Called on an arrow click before anything changes: a page starts its undo step here. */
    std::function<void()> onBeforeChange;
    /** Called on an arrow click after the step and the parameter write, with the new index. */
    std::function<void (int index)> onChoiceChanged;

    int getCurrentIndex() const noexcept { return currentIndex; }
    int getChoiceCount() const noexcept { return choiceCount; }
    const std::vector<juce::String>& getChoiceNames() const noexcept { return choiceNames; }
    const juce::String& getParameterID() const noexcept { return parameterID; }
    const juce::Font& getFont() const noexcept { return font; }

    /** The index an arrow click moves to, with wrap-around; 0 when there is nothing to step. */
    static int steppedIndex (int current, int count, bool forward);

    /** Where the arrows go in a carousel of the given size. */
    struct Layout
    {
        juce::Rectangle<int> leftArrow, rightArrow;
    };
    static Layout layoutFor (int width, int height);

    /** The dot of choice `index` among `count` in a carousel of the given size. */
    static juce::Rectangle<float> dotBounds (int index, int count, int width, int height);
    /** The box the choice name is fitted into. */
    static juce::Rectangle<int> nameArea (int width) { return {0, 63, width, 25}; }

    static constexpr juce::uint32 disabledFillArgb = 0xff1f2229;
    static constexpr juce::uint32 inactiveDotArgb = 0xff4c596a;

    bool isDarkUI = true;
    juce::ToggleButton rightArrow;
    juce::ToggleButton leftArrow;

    juce::Colour activeDotColour{0xff808080};
    juce::Colour textColour{0xffe5ebf4};
    juce::Colour gradientTop{0xffc1cbd8};
    juce::Colour gradientBottom{0xffffffff};

private:
    void followParameter();
    int stepCount() const;

    std::vector<juce::Image> images;
    Gui::ArrowLAF leftArrowLAF;
    Gui::ArrowLAF rightArrowLAF;
    juce::String parameterID;
    int choiceCount = 0;
    std::vector<juce::String> choiceNames;
    juce::AudioProcessorValueTreeState& apvts;
    juce::Font font;
    int currentIndex = 0;

    juce::AudioParameterChoice* boundParameter = nullptr;
    std::unique_ptr<juce::ParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlidingImagePanel)
};
