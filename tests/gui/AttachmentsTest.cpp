/*
 * Exercises the Utility attach helpers by moving one end of a binding and reading the other. The
 * fixture gives each test a fresh processor whose tree holds four parameters. Calls on the message
 * thread update controls before they return, so no message loop has to run. The first test covers
 * slider, button and combo box and reuses one attachment pointer to rebind; the second shows that
 * an unknown ID leaves the slider's own range and value in place.
 */
#include "GuiTestSupport.h"
#include "gui/widgets/Attachments.h"
#include "params/MetaParameter.h"
#include "tests/support/NullAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
class TreeProcessor : public testsupport::NullAudioProcessor
{
public:
    static juce::AudioProcessorValueTreeState::ParameterLayout layout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout l;
        l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID{"gain", 1}, "Gain",
                                                            juce::NormalisableRange<float> (-24.0f, 24.0f), 0.0f));
        l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID{"mix", 1}, "Mix",
                                                            juce::NormalisableRange<float> (0.0f, 100.0f), 100.0f));
        l.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID{"bypass", 1}, "Bypass", false));
        l.add (std::make_unique<Utility::MetaParameter<juce::AudioParameterChoice>> (
            juce::ParameterID{"style", 1}, "Style", juce::StringArray{"A", "B", "C"}, 0));
        return l;
    }

    juce::AudioProcessorValueTreeState tree{*this, nullptr, "parameters", layout()};

    // Takes a value in the parameter's own units and normalises it, as setValueNotifyingHost
    // expects: gain 6 becomes (6 + 24) / 48 = 0.625. The ID must exist in the tree, because the
    // pointer is used unchecked.
    void set (const juce::String& id, float plainValue)
    {
        auto* p = tree.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plainValue));
    }
};

class Attachments : public ::testing::Test
{
protected:
    // Declared before the processor so that JUCE's message manager exists before the tree and
    // outlives it.
    juce::ScopedJuceInitialiser_GUI gui;
    TreeProcessor processor;
};
} // namespace

TEST_F (Attachments, BindControlsAndReplaceEarlierBindings)
{
    juce::Slider slider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachment;
    Utility::attachSliders (sliderAttachment, "gain", slider, processor.tree);
    EXPECT_EQ (slider.getMinimum(), -24.0);
    EXPECT_EQ (slider.getMaximum(), 24.0);
    processor.set ("gain", 6.0f);
    EXPECT_NEAR (slider.getValue(), 6.0, 1.0e-3);
    // The synchronous notification runs the attachment's listener inside this call, so the
    // parameter can be read on the next line.
    slider.setValue (-12.0, juce::sendNotificationSync);
    EXPECT_NEAR (processor.tree.getRawParameterValue ("gain")->load(), -12.0f, 1.0e-3f);

    // Rebinding the same slider: the first parameter no longer moves it.
    Utility::attachSliders (sliderAttachment, "mix", slider, processor.tree);
    EXPECT_EQ (slider.getMaximum(), 100.0);
    EXPECT_NEAR (slider.getValue(), 100.0, 1.0e-3);
    // 3 also fits the mix range, so a leftover gain binding would visibly pull the slider away
    // from 100.
    processor.set ("gain", 3.0f);
    EXPECT_NEAR (slider.getValue(), 100.0, 1.0e-3);

    juce::ToggleButton button;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachment;
    Utility::attachButtons (buttonAttachment, "bypass", button, processor.tree);
    processor.set ("bypass", 1.0f);
    EXPECT_TRUE (button.getToggleState());

    juce::ComboBox combo;
    combo.addItemList ({"A", "B", "C"}, 1);
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> comboAttachment;
    Utility::attachComboBox (comboAttachment, "style", combo, processor.tree);
    // Item IDs start at 1 but the selected index counts from 0: value 2 selects "C", whose ID is
    // 3.
    processor.set ("style", 2.0f);
    EXPECT_EQ (combo.getSelectedItemIndex(), 2);
}

TEST_F (Attachments, UnknownIdLeavesTheControlUnbound)
{
    juce::Slider slider;
    // Neither this range nor the value 4 matches gain, so any binding would show up in the checks
    // below.
    slider.setRange (0.0, 10.0);
    slider.setValue (4.0);
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    {
        // JUCE asserts on an ID its tree doesn't know: that is the case under test.
        const GuiTests::ScopedExpectedAssertions unknownId;
        Utility::attachSliders (attachment, "GAIN", slider, processor.tree);
    }

    processor.set ("gain", 12.0f);
    EXPECT_EQ (slider.getValue(), 4.0);
    EXPECT_EQ (slider.getMaximum(), 10.0);
}
