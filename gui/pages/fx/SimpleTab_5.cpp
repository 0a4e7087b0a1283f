/*
 * Runs the simple FX page by keeping one level knob per effect, all bound for the page's whole
 * life and stacked in one place, and showing only the chosen one. A changed choice reaches
 * `updateVisibleControls` through the base page, which swaps visibility and lays out again without
 * touching any attachment.
 */
#include "gui/pages/fx/SimpleTab_5.h"

#include "gui/widgets/Attachments.h"

using Gui::FxPage::Effect;

namespace
{
// `none` and unknown values share the doubler's row so that the returned reference always has
// something to refer to.
const Params::ParameterRow& levelRow (Effect effect)
{
    const auto& fx = Params::sets.fx;
    switch (effect)
    {
    case Effect::phone:
        return fx.phoneLevel;
    case Effect::chorus:
        return fx.chorusLevel;
    case Effect::amplifier:
        return fx.ampLevel;
    case Effect::harmony:
        return fx.harmonyLevel;
    case Effect::phaser:
        return fx.phaserLevel;
    case Effect::doubler:
    case Effect::none:
    default:
        return fx.doublerLevel;
    }
}
} // namespace

SimpleTab_5::SimpleTab_5 (Gui::EditorContext& c, Params::Variant v)
    : FxPageBase (c, v)
{
    const auto& rows = Gui::EditorContext::sets().fx;

    juce::Array<juce::Slider*> sliders{&scaleSlider};
    for (size_t i = 0; i < levels.size(); ++i)
    {
        auto& knob = levels[i];
        // The array index doubles as the effect's value, here and in `updateVisibleControls` and
        // `levelSlider`, so the six effects must keep the values 0 to 5.
        const auto fxEffect = static_cast<Effect> (i);
        knob.setName ("LEVEL");
        Gui::FxPage::setUpKnob (knob);
        styles[i] = std::make_unique<Gui::LookAndFeelBinding> (knob, knobLAF);
        knob.setHelpText (Gui::FxPage::HelpText::levelOf (fxEffect));
        // Added hidden; the call at the end of the constructor reveals the chosen knob.
        addChildComponent (knob);
        Utility::attachSliders (levelAttachments[i], idOf (levelRow (fxEffect)), knob, context.parameters());
        sliders.add (&knob);
    }

    addChildComponent (scaleSlider);
    scaleSlider.setHelpText (Gui::FxPage::HelpText::simpleScale);
    Utility::attachSliders (scaleAttachment, idOf (rows.scale), scaleSlider, context.parameters());

    fillComboBox (keyComboBox, rows.key, "Key");
    Utility::attachComboBox (keyAttachment, idOf (rows.key), keyComboBox, context.parameters());

    finishSetUp (sliders, {}, {});
    updateVisibleControls();
}

SimpleTab_5::~SimpleTab_5()
{
    // Comes first so that no choice notification can reach the knobs while they are being taken
    // down.
    stopFollowing();
    for (auto& a : levelAttachments)
        a.reset();
}

void SimpleTab_5::updateVisibleControls()
{
    const auto chosen = currentEffect();
    // For `none` no index matches, so all the knobs are hidden.
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i].setVisible (static_cast<Effect> (i) == chosen);
    scaleSlider.setVisible (chosen == Effect::harmony);
    keyComboBox.setVisible (chosen == Effect::harmony);
    resized();
}

void SimpleTab_5::resized()
{
    FxPageBase::resized();
    // Hidden knobs get the same square too: a page 189 px wide gives each 189 - 58 = 131 px.
    for (auto& knob : levels)
        knob.setBounds (Gui::FxPage::SimpleLayout::levelKnob (getWidth()));
    keyComboBox.setBounds (Gui::FxPage::SimpleLayout::keyComboBox());
    scaleSlider.setBounds (Gui::FxPage::SimpleLayout::scaleSlider());
}

void SimpleTab_5::applyTheme (bool dark)
{
    FxPageBase::applyTheme (dark);
    knobLAF.setDarkUI (dark);
    for (auto& knob : levels)
        knob.repaint();
}
