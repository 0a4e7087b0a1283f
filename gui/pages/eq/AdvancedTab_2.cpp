/*
 * Joins a parameter, a slider and an analyzer thumb for each EQ band and axis. The constructor
 * binds the band sliders to their parameters and then registers those same sliders with the
 * analyzer, so a thumb and a gain slider work on one shared value. finishSetUp() from the base
 * class runs last, because it takes the finished list of controls that a bypass greys out.
 * Painting and layout both walk gainSliders(), so index k means the same band for a slider and for
 * its shadow.
 */
#include "gui/pages/eq/AdvancedTab_2.h"

#include "gui/laf/EmbeddedArt.h"
#include "gui/laf/SliderShadows.h"
#include "gui/widgets/Attachments.h"

AdvancedTab_2::AdvancedTab_2 (Gui::EditorContext& c, Params::Variant v)
    : EqPageBase (c, v)
    , analyzer (c, v)
    , sliderShadow (Gui::EmbeddedArt::loadImage ("eqKnobVertical_shadow_png"))
{
    // Thumb indexes start at 0, so this is thumb 4. Its colours must be read here, before
    // applyTheme() first runs, because applyTheme() writes these saved values back on each theme
    // change.
    auto& spare = analyzer.thumb (3);
    spareOuterTop = spare.outerTopColour;
    spareOuterBottom = spare.outerBottomColour;
    spareInnerTop = spare.innerTopColour;
    spareInnerBottom = spare.innerBottomColour;

    // The frequency sliders are never laid out: they only carry values between the
    // thumbs and the parameters. The spare pair exists for the main plug-in's tabs only.
    juce::Array<juce::Slider*> hiddenSliders{&lowFreqSlider, &midFreqSlider, &highFreqSlider, &airFreqSlider};
    if (hasSpareThumbSliders())
        hiddenSliders.addArray ({&spareFreqSlider, &spareGainSlider});
    for (auto* hidden : hiddenSliders)
    {
        hidden->setSliderStyle (juce::Slider::LinearVertical);
        hidden->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        addAndMakeVisible (hidden);
    }

    const auto& rows = Gui::EditorContext::sets().eq;
    auto& parameters = context.parameters();
    const std::array<const char*, 4> help{Gui::EqPage::HelpText::low, Gui::EqPage::HelpText::mid,
                                          Gui::EqPage::HelpText::high, Gui::EqPage::HelpText::air};
    for (size_t k = 0; k < 4; ++k)
    {
        auto* gain = gainSliders()[k];
        gain->setHelpText (help[k]);
        addAndMakeVisible (gain);
    }

    addAndMakeVisible (analyzer);

    // Slider names and parameter names are offset: Mid drives the lowMid rows, High the midHigh
    // rows and Air the highShelf rows. The gain widgets wrap a juce::Slider, so their inner slider
    // is what gets bound.
    Utility::attachSliders (lowFreqAttachment, idOf (rows.lowPeakFreq), lowFreqSlider, parameters);
    Utility::attachSliders (lowGainAttachment, idOf (rows.lowPeakGain), lowGainSlider.slider, parameters);
    Utility::attachSliders (midFreqAttachment, idOf (rows.lowMidFreq), midFreqSlider, parameters);
    Utility::attachSliders (midGainAttachment, idOf (rows.lowMidGain), midGainSlider.slider, parameters);
    Utility::attachSliders (highFreqAttachment, idOf (rows.midHighFreq), highFreqSlider, parameters);
    Utility::attachSliders (highGainAttachment, idOf (rows.midHighGain), highGainSlider.slider, parameters);
    Utility::attachSliders (airFreqAttachment, idOf (rows.highShelfFreq), airFreqSlider, parameters);
    Utility::attachSliders (airGainAttachment, idOf (rows.highShelfGain), airGainSlider.slider, parameters);

    using Axis = Gui::SpectrumAnalyzer::Axis;
    analyzer.registerSlider (0, Axis::horizontal, lowFreqSlider);
    analyzer.registerSlider (0, Axis::vertical, lowGainSlider.slider);
    analyzer.registerSlider (1, Axis::horizontal, midFreqSlider);
    analyzer.registerSlider (1, Axis::vertical, midGainSlider.slider);
    analyzer.registerSlider (2, Axis::horizontal, highFreqSlider);
    analyzer.registerSlider (2, Axis::vertical, highGainSlider.slider);
    if (hasSpareThumbSliders())
    {
        analyzer.registerSlider (3, Axis::horizontal, spareFreqSlider);
        analyzer.registerSlider (3, Axis::vertical, spareGainSlider);
    }
    // Air is the fourth band but takes thumb index 4, since index 3 is reserved for the spare
    // thumb even where no slider is registered for it.
    analyzer.registerSlider (4, Axis::horizontal, airFreqSlider);
    analyzer.registerSlider (4, Axis::vertical, airGainSlider.slider);

    juce::Array<juce::Component*> controls{&lowGainSlider, &midGainSlider, &highGainSlider, &airGainSlider};
    for (auto* hidden : hiddenSliders)
        controls.add (hidden);
    // The unseen frequency sliders go in too, so a bypass disables both axes of a band. The
    // analyzer is left out, so it stays enabled.
    finishSetUp (controls);
}

AdvancedTab_2::~AdvancedTab_2()
{
    // An attachment refers to its slider and listens to it, so each is released while the sliders
    // still exist.
    for (auto* attachment : {&lowFreqAttachment, &lowGainAttachment, &midFreqAttachment, &midGainAttachment,
                             &highFreqAttachment, &highGainAttachment, &airFreqAttachment, &airGainAttachment})
        attachment->reset();
}

void AdvancedTab_2::paint (juce::Graphics& g)
{
    EqPageBase::paint (g);

    const auto gains = gainSliders();
    for (int k = 0; k < Gui::EqPage::Layout::numGainSliders; ++k)
    {
        // Shadows are painted on the page itself, and JUCE paints children afterwards, so the
        // sliders lie on top. On a very narrow page an area can be empty: at width 54 the strip
        // has no width and nothing is drawn.
        auto area = Gui::EqPage::Layout::gainShadow (k, getWidth());
        if (area.isEmpty())
            continue;
        Utility::drawVerticalSliderShadows (g, area, sliderShadow, gains[(size_t) k]->slider,
                                            Gui::EqPage::Layout::shadowTopInset,
                                            Gui::EqPage::Layout::shadowBottomInset);
    }
}

void AdvancedTab_2::resized()
{
    EqPageBase::resized();
    analyzer.setBounds (Gui::EqPage::Layout::curve());
    const auto gains = gainSliders();
    for (int k = 0; k < Gui::EqPage::Layout::numGainSliders; ++k)
        gains[(size_t) k]->setBounds (Gui::EqPage::Layout::gainSlider (k, getWidth(), variant()));
}

void AdvancedTab_2::applyTheme (bool dark)
{
    EqPageBase::applyTheme (dark);
    analyzer.setDarkUI (dark);

    // This has to come after setDarkUI(), so that the saved colours have the last word on the
    // spare thumb whatever the theme gives the others.
    auto& spare = analyzer.thumb (3);
    spare.outerTopColour = spareOuterTop;
    spare.outerBottomColour = spareOuterBottom;
    spare.innerTopColour = spareInnerTop;
    spare.innerBottomColour = spareInnerBottom;

    for (auto* gain : gainSliders())
        gain->setDarkUI (dark);
}
