/*
 * Holds the controls of all the effects at once and shows those of the current one. The table in
 * sliderRows() drives the setup, the parameter binding and the teardown, while slider(),
 * component() and styleOf() turn a Control into its widget and its look. updateVisibleControls()
 * asks the layout which controls are placed, sets visibility to match and calls resized() to
 * position them. Mouse events from the sliders also reach the page, which uses a shift-press to
 * swap the harmony level and dry level knobs and passes other presses to the base class.
 */
#include "gui/pages/fx/AdvancedTab_5.h"

#include "gui/widgets/Attachments.h"

using Gui::FxPage::Control;
using Gui::FxPage::Effect;

namespace
{
struct Row
{
    Control control;
    const char* name;
    // A function instead of a reference, so the parameter row is looked up when the page is built
    // and not when the table is. The lambdas in the macro capture nothing, which is what lets them
    // convert to this plain pointer.
    const Params::ParameterRow& (*row)();
};

#define QOR_FX_ROW(c, n, member)                                                                                       \
    Row                                                                                                                \
    {                                                                                                                  \
        Control::c, n, []() -> const Params::ParameterRow& { return Params::sets.fx.member; }                          \
    }

/** The sliders in setup and attachment order, with their names and parameters. */
const std::array<Row, 27>& sliderRows()
{
    // Built on first use and shared by all pages. The array size must match the number of entries:
    // with too few, the remaining rows would hold null names and null functions.
    static const std::array<Row, 27> rows{
        QOR_FX_ROW (doublerLevel, "LEVEL", doublerLevel),
        QOR_FX_ROW (doublerVariation, "VAR", doublerVariation),
        QOR_FX_ROW (doublerWidth, "WIDTH", doublerWidth),
        QOR_FX_ROW (phoneLevel, "LEVEL", phoneLevel),
        QOR_FX_ROW (phoneDirt, "DIRT", phoneDirt),
        QOR_FX_ROW (phoneResonance, "RES", phoneResonance),
        QOR_FX_ROW (phoneFrequency, "CENTER-FREQ", phoneCentre),
        QOR_FX_ROW (chorusLevel, "LEVEL", chorusLevel),
        QOR_FX_ROW (chorusRate, "RATE", chorusRate),
        QOR_FX_ROW (chorusDepth, "DEPTH", chorusDepth),
        QOR_FX_ROW (chorusDelay, "DELAY", chorusDelay),
        QOR_FX_ROW (amplifierLevel, "LEVEL", ampLevel),
        QOR_FX_ROW (ampDrive, "DRIVE", ampDrive),
        QOR_FX_ROW (ampLows, "Lows", ampLows),
        QOR_FX_ROW (ampMids, "Mids", ampMids),
        QOR_FX_ROW (ampHighs, "Highs", ampHighs),
        QOR_FX_ROW (harmonyLevel, "LEVEL", harmonyLevel),
        QOR_FX_ROW (dryLevel, "DRY LEVEL", dryVoiceLevel),
        QOR_FX_ROW (spread, "SPREAD", harmonySpread),
        QOR_FX_ROW (voice1Interval, "Voice 1", voice1Interval),
        QOR_FX_ROW (voice2Interval, "Voice 2", voice2Interval),
        QOR_FX_ROW (cents, "Cents", cents),
        QOR_FX_ROW (scale, "Scale", scale),
        QOR_FX_ROW (phaserLevel, "LEVEL", phaserLevel),
        QOR_FX_ROW (phaserRate, "RATE", phaserRate),
        QOR_FX_ROW (phaserDepth, "DEPTH", phaserDepth),
        QOR_FX_ROW (phaserFeedback, "FDBK", phaserFeedback),
    };
    return rows;
}
#undef QOR_FX_ROW

size_t indexOf (Control c)
{
    // The enum value itself is the position in knobs and sliderAttachments, so reordering Control
    // moves the slots of both together.
    return static_cast<size_t> (c);
}
} // namespace

namespace
{
Gui::FigmaSliderWhiteSmallWithSmallTextLAF readoutKnob (const Gui::FxPage::Configuration::Readout& r)
{
    return Gui::FigmaSliderWhiteSmallWithSmallTextLAF (true, r.unit, r.minimum, r.maximum);
}
} // namespace

AdvancedTab_5::AdvancedTab_5 (Gui::EditorContext& c, Params::Variant v)
    : FxPageBase (c, v)
    , toneKnobLAF (readoutKnob (Gui::FxPage::Configuration::of (v).toneReadout))
    , centsKnobLAF (readoutKnob (Gui::FxPage::Configuration::of (v).centsReadout))
{
    const auto& rows = Gui::EditorContext::sets().fx;
    spreadKnobLAF.tickPadding = 5.0f;

    juce::Array<juce::Slider*> sliders;
    for (const auto& row : sliderRows())
    {
        // Dereferenced without a check, so a control listed in the table must be one that slider()
        // knows. The widget is added hidden, and updateVisibleControls() decides later whether it
        // shows.
        auto& s = *slider (row.control);
        s.setName (row.name);
        styles.push_back (std::make_unique<Gui::LookAndFeelBinding> (s, styleOf (row.control)));
        // The phone frequency widget hands presses on its inner slider on too.
        s.addMouseListener (this, row.control == Control::phoneFrequency);
        addChildComponent (s);
        Gui::FxPage::setUpKnob (s);
        // Set after setUpKnob(), so the linear style is the one that stays for these two.
        if (row.control == Control::phoneFrequency || row.control == Control::scale)
            s.setSliderStyle (juce::Slider::LinearHorizontal);
        if (auto* help = Gui::FxPage::HelpText::of (row.control))
            s.setHelpText (help);
        sliders.add (&s);
    }

    for (auto* b : {&voice1Button, &voice2Button})
    {
        addChildComponent (*b);
        // The cast gives both branches of the conditional the common base type, so the result is a
        // reference to the chosen look and not a copy.
        styles.push_back (std::make_unique<Gui::LookAndFeelBinding> (
            *b, b == &voice1Button ? static_cast<juce::LookAndFeel&> (voice1ButtonLAF) : voice2ButtonLAF));
    }
    voice1Button.setHelpText (Gui::FxPage::HelpText::of (Control::voice1Button));
    voice2Button.setHelpText (Gui::FxPage::HelpText::of (Control::voice2Button));

    // Both boxes are filled before their attachments are made below, because a JUCE combo box
    // attachment selects an item by the parameter's value at once and needs the items to be there.
    fillComboBox (keyComboBox, rows.key, "Key");
    fillComboBox (ampComboBox, rows.ampModel, Gui::FxPage::Configuration::of (v).ampPlaceholder);
    styles.push_back (std::make_unique<Gui::LookAndFeelBinding> (ampComboBox, comboBoxLAF));
    ampComboBox.setHelpText (Gui::FxPage::HelpText::of (Control::ampComboBox));

    auto& apvts = context.parameters();
    for (const auto& row : sliderRows())
    {
        // The phone frequency is a widget around an inner slider. The outer one carries the name,
        // look and visibility, while the parameter must be bound to the inner one that the user
        // moves.
        auto& target = row.control == Control::phoneFrequency ? phoneFrequencySlider.slider : *slider (row.control);
        // Scale has an attachment member of its own, so its slot in sliderAttachments stays empty.
        // Resetting that empty slot in the destructor does nothing.
        auto& attachment = row.control == Control::scale ? scaleAttachment : sliderAttachments[indexOf (row.control)];
        Utility::attachSliders (attachment, idOf (row.row()), target, apvts);
    }
    Utility::attachComboBox (ampAttachment, idOf (rows.ampModel), ampComboBox, apvts);
    Utility::attachComboBox (keyAttachment, idOf (rows.key), keyComboBox, apvts);
    Utility::attachButtons (voice1Attachment, idOf (rows.voice1Bypass), voice1Button, apvts);
    Utility::attachButtons (voice2Attachment, idOf (rows.voice2Bypass), voice2Button, apvts);

    finishSetUp (sliders, {&voice1Button, &voice2Button}, {slider (Control::spread), slider (Control::doublerWidth)});
    // Needs the widgets, looks and attachments above, and makes the first choice of visible
    // controls, since the sliders and voice buttons were added hidden.
    updateVisibleControls();
}

AdvancedTab_5::~AdvancedTab_5()
{
    // Following stops first, so no update from it arrives while the attachments are being taken
    // down.
    stopFollowing();
    for (auto& a : sliderAttachments)
        a.reset();
    voice1Attachment.reset();
    voice2Attachment.reset();
    ampAttachment.reset();
    for (const auto& row : sliderRows())
        slider (row.control)->removeMouseListener (this);
    // Each binding ties a widget to a look-and-feel, so they are dropped here, in the destructor's
    // body, while both sides still exist.
    styles.clear();
}

// The two special widgets are tested before the array lookup, since they live outside knobs.
// Controls that are not sliders, such as voice1Button, give nullptr, so callers must check or know
// what they ask for.
juce::Slider* AdvancedTab_5::slider (Control control)
{
    if (control == Control::phoneFrequency)
        return &phoneFrequencySlider;
    if (control == Control::scale)
        return &scaleSlider;
    return isSliderRow (control) ? &knobs[indexOf (control)] : nullptr;
}

juce::Component& AdvancedTab_5::component (Control control)
{
    if (control == Control::voice1Button)
        return voice1Button;
    if (control == Control::voice2Button)
        return voice2Button;
    if (control == Control::keyComboBox)
        return keyComboBox;
    if (control == Control::ampComboBox)
        return ampComboBox;
    // The buttons and boxes are handled above, so what remains must be a slider row. The assertion
    // only acts in debug builds, and any other value would dereference null below.
    jassert (isSliderRow (control));
    return *slider (control);
}

juce::LookAndFeel& AdvancedTab_5::styleOf (Control control)
{
    const auto is = [control] (std::initializer_list<Control> set)
    { return std::find (set.begin(), set.end(), control) != set.end(); };

    // The phone frequency's own slider base takes the level style but is never drawn.
    if (is ({Control::doublerLevel, Control::phoneLevel, Control::phoneFrequency, Control::chorusLevel,
             Control::amplifierLevel, Control::harmonyLevel, Control::dryLevel, Control::phaserLevel}))
        return levelKnobLAF;
    if (is ({Control::ampLows, Control::ampMids, Control::ampHighs}))
        return toneKnobLAF;
    if (control == Control::cents)
        return centsKnobLAF;
    if (control == Control::spread)
        return spreadKnobLAF;
    if (control == Control::chorusDelay)
        return delayKnobLAF;
    if (is ({Control::voice1Interval, Control::voice2Interval}))
        return intervalKnobLAF;
    if (control == Control::scale)
        return scaleSliderLAF;
    // The fallback for controls not named above, such as doublerVariation or chorusRate. A new
    // slider row gets this look unless it is added to a case.
    return smallKnobLAF;
}

void AdvancedTab_5::updateVisibleControls()
{
    const auto shown =
        Gui::FxPage::AdvancedLayout::placed (currentEffect(), Gui::FxPage::AdvancedLayout::effectOrigin (getHeight()),
                                             context.uiState().dryLevelVisible.load());
    // Walks all the controls, not just the placed ones, so that those of the previous effect are
    // hidden as well. A control is visible exactly when the layout has a place for it.
    for (size_t i = 0; i < controlCount; ++i)
    {
        const auto control = static_cast<Control> (i);
        const bool visible =
            std::any_of (shown.begin(), shown.end(), [control] (auto& p) { return p.control == control; });
        component (control).setVisible (visible);
    }
    // Needed after the visibility change because JUCE calls resized() by itself only when the size
    // changes, and a newly shown control may still have old or empty bounds.
    resized();
}

void AdvancedTab_5::resized()
{
    FxPageBase::resized();
    // Only the shown effect's controls move; hidden ones keep their last rectangles.
    for (const auto& p :
         Gui::FxPage::AdvancedLayout::placed (currentEffect(), Gui::FxPage::AdvancedLayout::effectOrigin (getHeight()),
                                              context.uiState().dryLevelVisible.load()))
        component (p.control).setBounds (p.bounds);
}

void AdvancedTab_5::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isShiftDown())
    {
        FxPageBase::mouseDown (e);
        return;
    }
    // A shift-press on any slider row arrives here through the mouse listeners, not only one on
    // the two knobs being swapped. If neither knob is visible, the flag keeps its value and the
    // final resized() just repeats the current layout.
    auto& level = component (Control::harmonyLevel);
    auto& dry = component (Control::dryLevel);
    if (level.isVisible())
    {
        // The flag must be stored before resized(), which reads it to decide which of the two
        // knobs gets the rectangle. It lives in the shared UI state, so the choice outlasts a
        // change of effect.
        context.uiState().dryLevelVisible.store (true);
        level.setVisible (false);
        dry.setVisible (true);
    }
    else if (dry.isVisible())
    {
        context.uiState().dryLevelVisible.store (false);
        dry.setVisible (false);
        level.setVisible (true);
    }
    // Both share one rectangle; the newly shown knob may not have been placed yet.
    resized();
}

void AdvancedTab_5::mouseDrag (const juce::MouseEvent& e)
{
    // The main tabs take drags from their grip only; the module's editor hears them all
    // but those of a shift-press, which belongs to the swap.
    if (Gui::FxPage::Configuration::of (variant()).forwardsEachEventAsItself && ! e.mods.isShiftDown())
        if (auto* parent = getParentComponent())
            parent->mouseDrag (e.getEventRelativeTo (parent));
}

void AdvancedTab_5::mouseUp (const juce::MouseEvent& e)
{
    if (! Gui::FxPage::Configuration::of (variant()).forwardsEachEventAsItself)
    {
        FxPageBase::mouseUp (e);
        return;
    }
    // The event may come from a slider that the page listens to, so its position is converted to
    // the parent's coordinates before it is passed on.
    if (auto* parent = getParentComponent())
        parent->mouseUp (e.getEventRelativeTo (parent));
}

void AdvancedTab_5::visibilityChanged()
{
    FxPageBase::visibilityChanged();
    // The visible set is not stored but worked out from the current effect and the dry level flag,
    // so it is computed afresh on each showing in case either changed while the page was hidden.
    if (isVisible())
        updateVisibleControls();
}

void AdvancedTab_5::applyTheme (bool dark)
{
    FxPageBase::applyTheme (dark);
    levelKnobLAF.setDarkUI (dark);
    // The braced list needs pointers of one type, so only looks of the same class can share this
    // loop.
    for (auto* laf : {&smallKnobLAF, &spreadKnobLAF, &delayKnobLAF})
        laf->setDarkUI (dark);
    toneKnobLAF.setDarkUI (dark);
    centsKnobLAF.setDarkUI (dark);
    intervalKnobLAF.setDarkUI (dark);
    voice1ButtonLAF.setDarkUI (dark);
    voice2ButtonLAF.setDarkUI (dark);
    phoneFrequencySlider.setDarkUI (dark);
    repaint();
}
