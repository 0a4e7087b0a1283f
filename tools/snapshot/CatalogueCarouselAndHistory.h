#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace Snapshot
{
/** A tiny processor whose whole state is a few choice parameters in a tree with an undo
    manager: enough to bind carousels to without building a plug-in. Tests use it too. */
class ChoiceParameterHolder : public juce::AudioProcessor
{
public:
    struct Choice
    {
        juce::String id;
        juce::StringArray names;
        int defaultIndex = 0;
    };

    explicit ChoiceParameterHolder (const std::vector<Choice>& choices);
    ~ChoiceParameterHolder() override;

    /** The choice parameter of that ID; null when the tree holds none. */
    juce::AudioParameterChoice* choice (const juce::String& id) const;

    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState apvts;

    const juce::String getName() const override { return "Choice holder"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

/** The compressor styles and the reverb types, as the parameters name them. */
ChoiceParameterHolder::Choice compressorStyleChoice();
ChoiceParameterHolder::Choice reverbTypeChoice();

/** The carousel pictures of the compressor styles and of the reverb types, in choice order. */
std::vector<juce::Image> compressorStylePictures();
std::vector<juce::Image> reverbTypePictures();

} // namespace Snapshot
