/*
 * Runs the advanced time page: it binds the reverb and delay knobs and the ping-pong toggle,
 * places them and draws the shadows under the two vertical sliders. The constructor sets up and
 * attaches its controls first and then hands them to the base through `finishSetUp`. After that,
 * enablement, painting, layout and theme each run the base's step first and add this page's part
 * on top.
 */
#include "gui/pages/time/AdvancedTab_4.h"

#include "gui/laf/EmbeddedArt.h"
#include "gui/laf/SliderShadows.h"
#include "gui/widgets/Attachments.h"

AdvancedTab_4::AdvancedTab_4 (Gui::EditorContext& c, Params::Variant v)
    : TimePageBase (c, v, false)
    , meterSection (c, v)
    , sliderShadow (Gui::EmbeddedArt::loadImage ("eqKnobVertical_shadow_png"))
{
    namespace Help = Gui::TimePage::HelpText;
    const auto& rows = Gui::EditorContext::sets().time;
    auto& tree = context.parameters();

    reverbSlider.setName ("Reverb");
    delaySlider.setName ("Delay");
    for (auto* vertical : {&reverbSlider, &delaySlider})
    {
        // A slider repaints only itself when its value changes, so without this callback the
        // shadow would stay behind at the old thumb position.
        vertical->setSliderStyle (juce::Slider::LinearVertical);
        // The shadows are the page's own drawing: they follow the thumbs at once.
        vertical->onValueChange = [this] { repaint(); };
    }

    // Each entry refers to members of the page, not copies, so the loop below fills the page's own
    // attachment pointers. The table itself can go when the constructor ends.
    const struct
    {
        juce::Slider& knob;
        const char* name;
        const char* help;
        const Params::ParameterRow& row;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>& attachment;
    } knobs[] = {
        {decaySlider, "Decay", Help::decay, rows.reverbDecay, decayAttachment},
        {roomSizeSlider, "Room Size", Help::roomSize, rows.reverbRoomSize, roomSizeAttachment},
        {dampingSlider, "Damping", Help::damping, rows.reverbDamping, dampingAttachment},
        {diffusionSlider, "Diffussion", Help::diffusion, rows.reverbDiffusion, diffusionAttachment},
        {widthSlider, "Width", Help::width, rows.delayWidth, widthAttachment},
        {feedbackSlider, "Feedback", Help::feedback, rows.delayFeedback, feedbackAttachment},
    };
    for (const auto& k : knobs)
    {
        k.knob.setName (k.name);
        k.knob.setHelpText (k.help);
        Gui::TimePage::setUpKnob (k.knob);
        addAndMakeVisible (k.knob);
        Utility::attachSliders (k.attachment, idOf (k.row), k.knob, tree);
    }
    // The unit belongs to the value text only; the knob's own readout is in percent.
    decaySlider.setTextValueSuffix (" Sec");

    pingPongButton.setName ("Ping-Pong");
    pingPongButton.setHelpText (Help::pingPong);
    addAndMakeVisible (pingPongButton);
    Utility::attachButtons (pingPongAttachment, idOf (rows.delayPingPong), pingPongButton, tree);

    finishSetUp ({&decaySlider, &roomSizeSlider, &dampingSlider, &diffusionSlider, &widthSlider, &feedbackSlider,
                  &pingPongButton},
                 {&pingPongButton});
}

// Releases the attachments in the reverse order of their creation, while every slider and button
// they listen to still exists.
AdvancedTab_4::~AdvancedTab_4()
{
    pingPongAttachment.reset();
    feedbackAttachment.reset();
    widthAttachment.reset();
    diffusionAttachment.reset();
    dampingAttachment.reset();
    roomSizeAttachment.reset();
    decayAttachment.reset();
}

// The order matters, as each step may override the one before. With ping-pong on and a mono track,
// the second step enables the width knob and the last one disables it again, together with the
// toggle.
void AdvancedTab_4::updateEnablement()
{
    TimePageBase::updateEnablement();
    // Width follows the toggle: with ping-pong off the knob is disabled. Under bypass this step is
    // skipped, because it could otherwise re-enable a knob the base had just greyed out.
    if (! isBypassedByToggle())
        widthSlider.setEnabled (pingPongButton.getToggleState());
    if (isMonoTrack())
    {
        pingPongButton.setEnabled (false);
        widthSlider.setEnabled (false);
    }
}

// JUCE paints child components after their parent, so the shadows lie over the base's background
// but under the slider thumbs.
void AdvancedTab_4::paint (juce::Graphics& g)
{
    TimePageBase::paint (g);
    using L = Gui::TimeLayout::Advanced;
    auto reverbArea = L::reverbShadow();
    auto delayArea = L::delayShadow();
    // Takes the slider itself, so the shadow is drawn from its state at this moment; both sliders
    // use the same insets and image.
    Utility::drawVerticalSliderShadows (g, reverbArea, sliderShadow, reverbSlider, L::shadowTopInset,
                                        L::shadowBottomInset);
    Utility::drawVerticalSliderShadows (g, delayArea, sliderShadow, delaySlider, L::shadowTopInset,
                                        L::shadowBottomInset);
}

void AdvancedTab_4::resized()
{
    TimePageBase::resized();
    using L = Gui::TimeLayout::Advanced;
    meterSection.setBounds (L::meterSection());
    reverbSlider.setBounds (L::reverb());
    delaySlider.setBounds (L::delay());
    decaySlider.setBounds (L::decay());
    roomSizeSlider.setBounds (L::roomSize());
    diffusionSlider.setBounds (L::diffusion());
    dampingSlider.setBounds (L::damping());
    feedbackSlider.setBounds (L::feedback());
    rateSlider.setBounds (L::rate());
    pingPongButton.setBounds (L::pingPong());
    widthSlider.setBounds (L::width());
}

void AdvancedTab_4::applyTheme (bool dark)
{
    TimePageBase::applyTheme (dark);
    // The braced list compiles only while the three styles share one type; a knob style of another
    // type needs its own call.
    for (auto* laf : {&percentKnobLAF, &widthKnobLAF, &dampingKnobLAF})
        laf->setDarkUI (dark);
    levelSliderLAF.setDarkUI (dark);
    pingPongLAF.setDarkUI (dark);
    // Repaints the whole page, children included, so no control needs a repaint of its own here.
    repaint();
}
