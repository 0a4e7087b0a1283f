// Catalogue entries of the icon button, toggle, dialog, scroll bar and tab bar styles:
// every style in each state it shows, on the panel of the theme, and a live window
// for driving them with a real pointer.
#include "CatalogueSections.h"

#include "gui/laf/AddRemoveTabButtonLAF.h"
#include "gui/laf/AlertWindowLAF.h"
#include "gui/laf/ArrowLAF.h"
#include "gui/laf/CogWheelLAF.h"
#include "gui/laf/DelayPingPongButtonLAF.h"
#include "gui/laf/FigmaDistortionAutoGainButtonLAF.h"
#include "gui/laf/FigmaMasterBypassButtonLAF.h"
#include "gui/laf/FigmaShowTooltipsButtonLAF.h"
#include "gui/laf/FigmaSimpleAdvancedButtonLAF.h"
#include "gui/laf/LookAndFeelBinding.h"
#include "gui/laf/OversamplingButtonLAF.h"
#include "gui/laf/PowerButtonLAF.h"
#include "gui/laf/PresetPanelButtonLAFs.h"
#include "gui/laf/ResetButtonLAFs.h"
#include "gui/laf/TabbedBarLAF.h"
#include "gui/laf/ViewPortLAF.h"
#include "gui/widgets/ConfirmDialog.h"

namespace Snapshot
{
namespace
{
// The shared background of the sheets, the alert preview and the live window, so that styles are
// judged against the same colour everywhere.
juce::Colour panel (bool dark)
{
    return juce::Colour (dark ? 0xff23272e : 0xffdfe5ee);
}
juce::Colour labelInk (bool dark)
{
    return juce::Colour (dark ? 0xff929aa5 : 0xff555d6a);
}

/** A sheet of labelled rows of controls on the theme's panel. Controls and their
    bindings are owned here; styles are owned by the sheet's subclass and outlive them. */
class Sheet : public juce::Component
{
public:
    explicit Sheet (bool isDark)
        : dark (isDark)
    {
    }
    ~Sheet() override
    {
        // Each binding was built on a reference to a control, so the bindings go while the
        // controls still exist.
        bindings.clear();
        controls.clear();
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (panel (dark));
        g.setColour (labelInk (dark));
        g.setFont (juce::Font (12.0f));
        // Labels are painted text rather than child components, so they lie beneath the controls.
        // The last argument shortens text that is too wide with an ellipsis.
        for (auto& label : labels)
            g.drawText (label.first, label.second, juce::Justification::centredLeft, true);
    }

protected:
    // Takes ownership of the control, shows it at the given bounds and binds the style to it. The
    // returned reference stays valid for the life of the sheet, because later additions move only
    // the owning pointers and not the control itself.
    template <typename Control>
    Control& place (std::unique_ptr<Control> control, juce::LookAndFeel& style, juce::Rectangle<int> bounds)
    {
        // Taken before the move below, which leaves the control pointer empty.
        auto& ref = *control;
        addAndMakeVisible (ref);
        ref.setBounds (bounds);
        bindings.push_back (std::make_unique<Gui::LookAndFeelBinding> (ref, style));
        controls.push_back (std::move (control));
        return ref;
    }

    // Only records the text for paint and asks for no repaint, which suits calls from a subclass
    // constructor, before the sheet is first drawn.
    void label (const juce::String& text, juce::Rectangle<int> area) { labels.push_back ({text, area}); }

    // Set before a subclass constructor body runs, so subclasses can pass it on to their styles.
    const bool dark;

private:
    std::vector<std::unique_ptr<juce::Component>> controls;
    std::vector<std::unique_ptr<Gui::LookAndFeelBinding>> bindings;
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> labels;
};

/** A text button fixed in one drawn state (offscreen there is no pointer to hover it). */
std::unique_ptr<juce::TextButton> buttonIn (int column, const juce::String& text = {})
{
    // The column numbers follow the headings of the icon button sheet: 0 is rest, 1 hover, 2
    // pressed and 3 disabled. Any other number gives a button at rest.
    auto b = std::make_unique<juce::TextButton> (text);
    if (column == 1)
        b->setState (juce::Button::buttonOver);
    if (column == 2)
        b->setState (juce::Button::buttonDown);
    if (column == 3)
        b->setEnabled (false);
    return b;
}

/** How a hover-recoloured icon looks under the pointer, through the style's own drawing. */
template <typename Style>
class HoveredIcon : public juce::Component
{
public:
    // Keeps only a reference, so the style must outlive this component. A style used here has to
    // offer drawIcon with a graphics context, a float rectangle and a hover flag.
    explicit HoveredIcon (Style& s)
        : style (s)
    {
    }
    void paint (juce::Graphics& g) override { style.drawIcon (g, getLocalBounds().toFloat(), true); }

private:
    Style& style;
};

class IconButtonSheet : public Sheet
{
public:
    explicit IconButtonSheet (bool isDark)
        : Sheet (isDark)
    {
        // Of the styles on this sheet, only these three are told the theme.
        add.setDarkUI (dark);
        remove.setDarkUI (dark);
        reset.setDarkUI (dark);
        const char* columns[] = {"rest", "hover", "pressed", "disabled"};
        for (int c = 0; c < 4; ++c)
            label (columns[c], {x (c), 6, 120, 16});

        // The top of the next row. Each row moves it down by its own height plus 12, so the first
        // row, 35 high at 28, puts the second at 75. The lambda captures y by reference, so the
        // order of the calls is the order on the sheet.
        int y = 28;
        auto row = [&] (const juce::String& name, int w, int h, juce::LookAndFeel& style, const juce::String& text,
                        std::function<std::unique_ptr<juce::Component>()> hovered = {})
        {
            label (name, {10, y, 150, h});
            for (int c = 0; c < 4; ++c)
            {
                if (c == 1 && hovered)
                {
                    // A row that supplies a hover factory shows its component in place of the
                    // hovered button. It is not a bound control, so it bypasses place and is kept
                    // in extras.
                    auto icon = hovered();
                    addAndMakeVisible (*icon);
                    icon->setBounds (x (c), y, w, h);
                    extras.push_back (std::move (icon));
                    continue;
                }
                place (buttonIn (c, text), style, {x (c), y, w, h});
            }
            y += h + 12;
        };
        row ("CogWheelLAF", 87, 35, cog, "SETTINGS");
        row ("AddTabButtonLAF", 55, 55, add, {});
        row ("RemoveTabButtonLAF", 55, 55, remove, {});
        row ("FigmaResetButtonLAF", 30, 25, reset, {});
        row ("FigmaResetALLButtonLAF", 101, 35, resetAll, {});
        // The factory captures this but is called before row returns; what it leaves behind is an
        // icon that refers to the undo member.
        row ("FigmaUndoButtonLAF", 27, 27, undo, {},
             [this] { return std::make_unique<HoveredIcon<Gui::FigmaUndoButtonLAF>> (undo); });
        row ("FigmaRedoButtonLAF", 27, 27, redo, {},
             [this] { return std::make_unique<HoveredIcon<Gui::FigmaRedoButtonLAF>> (redo); });
        row ("FigmaSaveButtonLAF", 27, 27, save, {},
             [this] { return std::make_unique<HoveredIcon<Gui::FigmaSaveButtonLAF>> (save); });
        row ("PreviousNextButtonLAF", 20, 27, previousNext, "<");
        // The width is where a fifth column would start, 190 + 4 * 125 = 690. The height is
        // whatever the rows used up, so a new row enlarges the sheet without further edits.
        setSize (x (4), y);
    }

    // The hover icons refer to styles that are members of this class, so they are removed before
    // any member is destroyed.
    ~IconButtonSheet() override { extras.clear(); }

private:
    // Columns start at 190, 315, 440 and 565, to the right of the row names, which end at 160. A
    // control wider than 125 would run into the next column.
    static int x (int column) { return 190 + column * 125; }

    Gui::CogWheelLAF cog;
    Gui::AddTabButtonLAF add;
    Gui::RemoveTabButtonLAF remove;
    Gui::FigmaResetButtonLAF reset;
    Gui::FigmaResetALLButtonLAF resetAll;
    Gui::FigmaUndoButtonLAF undo;
    Gui::FigmaRedoButtonLAF redo;
    Gui::FigmaSaveButtonLAF save;
    Gui::PreviousNextButtonLAF previousNext;
    std::vector<std::unique_ptr<juce::Component>> extras;
};

class ToggleSheet : public Sheet
{
public:
    explicit ToggleSheet (bool isDark)
        : Sheet (isDark)
    {
        simpleAdvanced.setDarkUI (dark);
        powerMain.setDarkUI (dark);
        powerModule.setDarkUI (dark);
        masterBypass.setDarkUI (dark);
        autoGain.setDarkUI (dark);
        pingPong.setDarkUI (dark);
        // Both arrows use the same style class, and this flag is what sets the left one apart. It
        // is therefore a property of the style and not of the button, and each direction needs its
        // own instance.
        leftArrow.pointsLeft = true;

        const char* columns[] = {"on", "off", "disabled (on)", "pressed"};
        for (int c = 0; c < 4; ++c)
            label (columns[c], {x (c), 6, 110, 16});

        int y = 28;
        auto row = [&] (const juce::String& name, int w, int h, juce::LookAndFeel& style, const juce::String& text,
                        bool withPressed = false)
        {
            label (name, {10, y, 200, h});
            // The pressed column is filled only for rows that ask for it, which here are the two
            // arrows; the other rows leave it blank.
            for (int c = 0; c < (withPressed ? 4 : 3); ++c)
            {
                auto t = std::make_unique<juce::ToggleButton> (text);
                t->setName (text);
                // Everything except the "off" column is switched on, so the disabled and pressed
                // examples show the on state too. No notification is sent, since nothing here
                // reacts to a click.
                t->setToggleState (c != 1, juce::dontSendNotification);
                t->setEnabled (c != 2);
                if (c == 3)
                    t->setState (juce::Button::buttonDown);
                place (std::move (t), style, {x (c), y, w, h});
            }
            y += h + 10;
        };
        row ("FigmaSimpleAdvancedButtonLAF", 83, 41, simpleAdvanced, {});
        row ("PowerButtonLAF (main)", 30, 30, powerMain, {});
        row ("PowerButtonLAF (module)", 30, 30, powerModule, {});
        row ("FigmaMasterBypassButtonLAF", 60, 60, masterBypass, {});
        row ("FigmaDistortionAutoGainButtonLAF", 26, 26, autoGain, {});
        row ("DelayPingPongButtonLAF", 60, 50, pingPong, "Ping-Pong");
        row ("OversamplingButtonLAF \"4x\"", 40, 24, oversampling, "4x");
        // The same style instance serves this row and the one above; only the button text differs.
        row ("OversamplingButtonLAF (no text)", 40, 24, oversampling, {});
        row ("ArrowLAF (left)", 30, 60, leftArrow, {}, true);
        row ("ArrowLAF (right)", 30, 60, rightArrow, {}, true);
        row ("FigmaShowTooltipsButtonLAF", 20, 20, tooltips, {});
        // Sized like the icon sheet: 240 + 4 * 110 = 680 wide, and as high as the rows require.
        setSize (x (4), y);
    }

private:
    static int x (int column) { return 240 + column * 110; }

    Gui::FigmaSimpleAdvancedButtonLAF simpleAdvanced;
    // The form is chosen at construction, so showing both forms takes two instances.
    Gui::PowerButtonLAF powerMain{Gui::PowerButtonLAF::Form::mainPlugin};
    Gui::PowerButtonLAF powerModule{Gui::PowerButtonLAF::Form::modulePlugin};
    Gui::FigmaMasterBypassButtonLAF masterBypass;
    Gui::FigmaDistortionAutoGainButtonLAF autoGain;
    Gui::DelayPingPongButtonLAF pingPong;
    Gui::OversamplingButtonLAF oversampling;
    Gui::ArrowLAF leftArrow, rightArrow;
    Gui::FigmaShowTooltipsButtonLAF tooltips;
};

/** A "Confirm Reset" dialog laid out as JUCE lays out an alert window, painted
    without one (an alert window needs a display). */
class DialogPreview : public juce::Component
{
public:
    // The style is held by reference and must outlive the preview. It draws the box and both
    // buttons, so one instance determines the whole look.
    DialogPreview (Gui::AlertWindowLAF& s, const juce::String& caption)
        : style (s)
        , heading (caption)
    {
        for (auto* b : {&yes, &no})
        {
            addAndMakeVisible (*b);
            b->setLookAndFeel (&style);
        }
        // A fixed state stands in for the pointer, so "Yes" appears hovered in every preview while
        // "No" stays at rest.
        yes.setState (juce::Button::buttonOver);
    }
    ~DialogPreview() override
    {
        // The buttons were given the style directly, without a binding, so it has to be detached
        // by hand before they or the style go away.
        yes.setLookAndFeel (nullptr);
        no.setLookAndFeel (nullptr);
    }

    void resized() override
    {
        // The buttons sit symmetrically about the centre with a gap of 20. In a 340 by 180
        // preview, "Yes" spans 60 to 160 and "No" 180 to 280, both starting at 130.
        const auto buttonsTop = getHeight() - 50;
        yes.setBounds (getWidth() / 2 - 110, buttonsTop, 100, 30);
        no.setBounds (getWidth() / 2 + 10, buttonsTop, 100, 30);
    }

    void paint (juce::Graphics& g) override
    {
        juce::AttributedString text;
        text.setJustification (juce::Justification::centred);
        const auto ink = style.findColour (juce::AlertWindow::textColourId);
        text.append ("Confirm Reset", style.getAlertWindowTitleFont(), ink);
        text.append ("\n\nReset this module to its defaults?", style.getAlertWindowMessageFont(), ink);
        // Keeps the text clear of the buttons: at a height of 180 the area runs from 12 to 122,
        // and the buttons begin at 130.
        const juce::Rectangle<int> textArea (0, 12, getWidth(), getHeight() - 70);
        juce::TextLayout layout;
        // The text wraps 60 px narrower than the box, at 280 for a width of 340. The lower limit
        // of 1 keeps the width positive when the component is very small or has no size yet.
        layout.createLayout (text, (float) juce::jmax (textArea.getWidth() - 60, 1));
        // The style paints the box and the prepared text. The two buttons are child components, so
        // they are drawn afterwards, on top.
        style.paintBox (g, getLocalBounds(), textArea, layout);
    }

    const juce::String heading;

private:
    Gui::AlertWindowLAF& style;
    juce::TextButton yes{"Yes"}, no{"No"};
};

class AlertSheet : public juce::Component
{
public:
    explicit AlertSheet (bool isDark)
        : dark (isDark)
    {
        addAndMakeVisible (mainDialog);
        addAndMakeVisible (moduleDialog);
        // Setting the size calls resized, which places both dialogs, so it comes after they are
        // added. The numbers depend on each other: two dialogs of 340 with margins and a gap of 20
        // make 740.
        setSize (740, 230);
    }
    void resized() override
    {
        mainDialog.setBounds (20, 30, 340, 180);
        moduleDialog.setBounds (380, 30, 340, 180);
    }
    void paint (juce::Graphics& g) override
    {
        g.fillAll (panel (dark));
        g.setColour (labelInk (dark));
        g.setFont (juce::Font (12.0f));
        g.drawText ("main plug-in (\"Yes\" hovered)", 20, 8, 340, 18, juce::Justification::centredLeft);
        g.drawText ("module plug-ins", 380, 8, 340, 18, juce::Justification::centredLeft);
    }

private:
    const bool dark;
    // The styles must stay declared before the dialogs. The dialogs take references to them on
    // construction and detach from them on destruction, and members are destroyed in reverse
    // order.
    Gui::AlertWindowLAF mainStyle{Gui::AlertWindowLAF::Fonts::mainPlugin};
    Gui::AlertWindowLAF moduleStyle{Gui::AlertWindowLAF::Fonts::modulePlugin};
    DialogPreview mainDialog{mainStyle, "main"}, moduleDialog{moduleStyle, "module"};
};

/** The editor's tab bar: every tab 188 px long. */
struct FixedLengthTab : juce::TabBarButton
{
    using juce::TabBarButton::TabBarButton;
    // Overriding this bypasses the look and feel, which JUCE would otherwise ask for the width, so
    // neither the style nor the length of the name affects it.
    int getBestTabLength (int) override { return 188; }
};
struct FixedLengthTabBar : juce::TabbedButtonBar
{
    FixedLengthTabBar()
        : juce::TabbedButtonBar (juce::TabbedButtonBar::TabsAtTop)
    {
    }
    // The bar takes ownership of the returned button, hence the plain new.
    juce::TabBarButton* createTabButton (const juce::String& name, int) override
    {
        return new FixedLengthTab (name, *this);
    }
};

class ScrollTabSheet : public Sheet
{
public:
    explicit ScrollTabSheet (bool isDark)
        : Sheet (isDark)
    {
        viewPort.setDarkUI (dark);
        auto horizontal = std::make_unique<juce::ScrollBar> (false);
        horizontal->setRangeLimits (0.0, 100.0);
        // The second argument is a size and not an end, so the thumb covers 10 to 45 of 100. The
        // limits are set first because the current range is clipped to them.
        horizontal->setCurrentRange (10.0, 35.0);
        label ("ViewPortLAF horizontal", {10, 10, 200, 16});
        place (std::move (horizontal), viewPort, {10, 30, 600, 8});

        auto vertical = std::make_unique<juce::ScrollBar> (true);
        vertical->setRangeLimits (0.0, 100.0);
        // Starts at 30 with a size of 70, so this thumb reaches the end of its track.
        vertical->setCurrentRange (30.0, 70.0);
        label ("vertical", {640, 10, 100, 16});
        place (std::move (vertical), viewPort, {640, 30, 14, 120});

        auto bar = std::make_unique<FixedLengthTabBar>();
        // The index -1 appends, so the tabs appear in the order of this list.
        for (auto name : {"COMPRESSOR", "EQ", "DISTORTION", "TIME", "FX", "EXTRA"})
            bar->addTab (name, juce::Colour (dark ? 0xff2d323b : 0xffcfd6e0), -1);
        // Indices count from zero, so "EQ" is the selected tab. This has to follow the loop, since
        // a tab must exist to be selected.
        bar->setCurrentTabIndex (1);
        label ("TabbedBarLAF: six 188-px tabs", {10, 160, 300, 16});
        // Six tabs of 188 need 1128 px; the bar gets 1134, so they fit at full length. The sheet
        // width below adds a margin of 10 on each side.
        place (std::move (bar), tabbedBar, {10, 180, 6 * 189, 34});
        setSize (6 * 189 + 20, 230);
    }

private:
    Gui::ViewPortLAF viewPort;
    Gui::TabbedBarLAF tabbedBar;
};

/** Buttons to drive with a real pointer: hover the undo icon, press the Add knob, and
    "Reset" opens the confirmation dialog. */
class LiveButtons : public juce::Component
{
public:
    explicit LiveButtons (bool isDark)
        : dark (isDark)
    {
        add.setDarkUI (dark);
        remove.setDarkUI (dark);
        reset.setDarkUI (dark);
        for (auto* b : {&undoButton, &redoButton, &saveButton, &addButton, &removeButton, &cogButton, &resetButton,
                        &resetAllButton})
            addAndMakeVisible (*b);
        resetAllButton.onClick = [this]
        {
            // The callback stores the answer in this component, so it must not run once the
            // component is gone; the destructor closes the dialog for that reason.
            dialog.show (
                "Confirm Reset", "Reset every module to its defaults?", [this] (bool yes) { answered = yes; }, this);
        };
        setSize (560, 360);
    }

    // The window can be closed while the dialog is still open, so the dialog is closed here, while
    // its style and the members its callback uses still exist.
    ~LiveButtons() override { dialog.close(); }

    void resized() override
    {
        undoButton.setBounds (20, 20, 27, 27);
        redoButton.setBounds (60, 20, 27, 27);
        saveButton.setBounds (100, 20, 27, 27);
        addButton.setBounds (20, 80, 55, 55);
        removeButton.setBounds (90, 80, 55, 55);
        cogButton.setBounds (20, 160, 87, 35);
        resetButton.setBounds (130, 165, 30, 25);
        resetAllButton.setBounds (20, 220, 101, 35);
    }

    void paint (juce::Graphics& g) override { g.fillAll (panel (dark)); }

    // Holds the latest answer from the dialog. It starts as false, so false alone does not tell a
    // "No" from a question not yet answered.
    bool answered = false;

private:
    const bool dark;
    Gui::FigmaUndoButtonLAF undo;
    Gui::FigmaRedoButtonLAF redo;
    Gui::FigmaSaveButtonLAF save;
    Gui::AddTabButtonLAF add;
    Gui::RemoveTabButtonLAF remove;
    Gui::CogWheelLAF cog;
    Gui::FigmaResetButtonLAF reset;
    Gui::FigmaResetALLButtonLAF resetAll;
    Gui::AlertWindowLAF dialogStyle;

    juce::TextButton undoButton, redoButton, saveButton, addButton{"Add Tab"}, removeButton{"Remove Tab"},
        cogButton{"SETTINGS"}, resetButton, resetAllButton{"Reset"};
    // Styles, buttons and bindings must be declared in this order. Each binding takes references
    // to a button and a style that already exist, and reverse destruction then removes the
    // bindings first, the buttons next and the styles last.
    Gui::LookAndFeelBinding undoBinding{undoButton, undo}, redoBinding{redoButton, redo}, saveBinding{saveButton, save},
        addBinding{addButton, add}, removeBinding{removeButton, remove}, cogBinding{cogButton, cog},
        resetBinding{resetButton, reset}, resetAllBinding{resetAllButton, resetAll};
    // Declared after its style for the same reason, and last of all, so it is the first member to
    // be destroyed.
    Gui::ConfirmDialog dialog{dialogStyle};
};
} // namespace

void addButtonStyleEntries (Catalogue& c)
{
    // Each factory captures nothing and builds a new component that owns its styles, so a light
    // and a dark copy of an entry share no state.
    c.add ("laf-icon-buttons", [] (bool dark) { return std::make_unique<IconButtonSheet> (dark); });
    c.add ("laf-toggles", [] (bool dark) { return std::make_unique<ToggleSheet> (dark); });
    c.add ("laf-alert-window", [] (bool dark) { return std::make_unique<AlertSheet> (dark); });
    c.add ("laf-scrollbar-tabbar", [] (bool dark) { return std::make_unique<ScrollTabSheet> (dark); });
    // Registered separately because hovering, pressing and the dialog only come into play with a
    // real pointer in an open window.
    c.addWindowOnly ("laf-buttons-live", [] (bool dark) { return std::make_unique<LiveButtons> (dark); });
}

} // namespace Snapshot
