/*
 * Binds five knobs and the Link switch to the distortion parameters of the page's variant. The
 * constructor adds its own controls first and ends with finishSetUp(), which stacks the power
 * switch and the picker above them and takes the list that a bypass greys out. Afterwards the
 * attachments keep controls and parameters in step, and the inherited link rule corrects the
 * output when a drag of it ends.
 */
#include "gui/pages/distortion/AdvancedTab_3.h"

#include "gui/laf/EmbeddedArt.h"
#include "gui/widgets/Attachments.h"

namespace Help = Gui::DistortionPage::HelpText;

AdvancedTab_3::AdvancedTab_3 (Gui::EditorContext& c, Params::Variant v)
    : DistortionPageBase (c, v, false)
    , makeupLineLeft (Gui::EmbeddedArt::loadDrawable ("distMakeupLeftLine_svg"))
    , makeupLineRight (Gui::EmbeddedArt::loadDrawable ("distMakeupRightLine_svg"))
{
    const auto& rows = Gui::EditorContext::sets().distortion;
    auto& tree = context.parameters();

    // Each row ties a knob to its parameter row and to the attachment member that will bind them.
    // References are enough, because the table lives only as long as the constructor runs.
    struct Knob
    {
        juce::Slider& slider;
        const char* name;
        const Params::ParameterRow& row;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>& attachment;
        const char* help;
    };
    const Knob knobs[] = {{driveSlider, "DRIVE", rows.drive, driveAttachment, Help::drive},
                          {mixSlider, "MIX", rows.mix, mixAttachment, Help::mix},
                          {outputSlider, "OUTPUT", rows.output, outputAttachment, Help::output},
                          {biasSlider, "BIAS", rows.bias, biasAttachment, Help::bias},
                          {toneSlider, "TONE", rows.tone, toneAttachment, Help::tone}};
    for (const auto& knob : knobs)
    {
        knob.slider.setName (knob.name);
        Gui::DistortionPage::setUpKnob (knob.slider);
        knob.slider.setHelpText (knob.help);
        addAndMakeVisible (knob.slider);
        Utility::attachSliders (knob.attachment, idOf (knob.row), knob.slider, tree);
    }

    // While Link holds the output, a drag of it is put back once the user lets go, not
    // fought on every move.
    outputSlider.onDragEnd = [this] { linkRule.apply(); };

    autoGainButton.setHelpText (Help::link);
    addAndMakeVisible (autoGainButton);
    Utility::attachButtons (autoGainAttachment, idOf (rows.link), autoGainButton, tree);

    // A drawing that did not load is null and is skipped; one that did lets clicks through to
    // whatever lies below it.
    for (auto* line : {makeupLineLeft.get(), makeupLineRight.get()})
        if (line != nullptr)
        {
            line->setInterceptsMouseClicks (false, false);
            addAndMakeVisible (line);
        }

    // The two lines are not in this list, so a bypass does not disable them.
    finishSetUp ({&driveSlider, &mixSlider, &outputSlider, &biasSlider, &toneSlider, &autoGainButton});
}

AdvancedTab_3::~AdvancedTab_3()
{
    // The attachments listen to the switch and the knobs, so they go while those still exist.
    autoGainAttachment.reset();
    for (auto* attachment : {&driveAttachment, &outputAttachment, &mixAttachment, &biasAttachment, &toneAttachment})
        attachment->reset();
}

void AdvancedTab_3::resized()
{
    using Layout = Gui::DistortionLayout;
    DistortionPageBase::resized();
    driveSlider.setBounds (Layout::advancedDrive());
    outputSlider.setBounds (Layout::advancedOutput());
    autoGainButton.setBounds (Layout::linkButton());
    biasSlider.setBounds (Layout::bias());
    toneSlider.setBounds (Layout::tone());
    mixSlider.setBounds (Layout::mix());

    if (makeupLineLeft != nullptr)
        makeupLineLeft->setTransformToFit (Layout::makeupLineLeft().toFloat(), juce::RectanglePlacement::stretchToFit);
    if (makeupLineRight != nullptr)
        makeupLineRight->setTransformToFit (Layout::makeupLineRight().toFloat(),
                                            juce::RectanglePlacement::stretchToFit);
}

void AdvancedTab_3::applyTheme (bool dark)
{
    DistortionPageBase::applyTheme (dark);
    // DRIVE and OUTPUT share this one look, so a single call covers both large knobs.
    knobLAF.setDarkUI (dark);
    for (auto* small : {&biasLAF, &mixLAF, &toneLAF})
        small->setDarkUI (dark);
    autoGainLAF.darkUI = dark;
    // The make-up lines have no theme variant.
    repaint();
}
