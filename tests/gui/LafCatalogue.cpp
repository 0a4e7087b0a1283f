/*
 * Keeps the shared list of rows and turns a single row into a picture. Registrations append to the
 * list while statics are initialised, and tests read it back later. drawRow picks a control (the
 * row's own factory first, then the menu sample, then the kind's default), gives it the style and
 * bounds, lets the row adjust it, renders it and detaches the style. The style stays the caller's
 * and must live until the call returns.
 */
#include "LafCatalogue.h"

#include "GuiTestSupport.h"

namespace GuiTests
{
std::vector<LafRow>& lafRows()
{
    // Being local to the function, the vector is built on the first call, so registrations in
    // other source files can append to it whatever order their static initialisers run in.
    static std::vector<LafRow> rows;
    return rows;
}

LafRegistration::LafRegistration (LafRow row)
{
    lafRows().push_back (std::move (row));
}

namespace
{
std::unique_ptr<juce::Component> defaultControl (LafKind kind)
{
    switch (kind)
    {
    case LafKind::rotary:
    {
        auto s = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        s->setRange (0.0, 1.0);
        s->setValue (0.5, juce::dontSendNotification);
        return s;
    }
    case LafKind::linear:
    {
        auto s = std::make_unique<juce::Slider> (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
        s->setRange (0.0, 1.0);
        s->setValue (0.5, juce::dontSendNotification);
        return s;
    }
    case LafKind::toggle:
    {
        auto b = std::make_unique<juce::ToggleButton> ("Toggle");
        b->setToggleState (true, juce::dontSendNotification);
        return b;
    }
    case LafKind::button:
        return std::make_unique<juce::TextButton> ("Button");
    case LafKind::combo:
    {
        auto c = std::make_unique<juce::ComboBox>();
        // Item ids count up from 1, giving "First" 1 and "Second" 2; a JUCE combo box reserves id
        // 0 for "nothing selected".
        c->addItemList ({"First", "Second"}, 1);
        c->setSelectedId (1, juce::dontSendNotification);
        return c;
    }
    case LafKind::popupMenu:
        return std::make_unique<juce::Component>();
    case LafKind::alert:
    {
        auto w = std::make_unique<juce::AlertWindow> ("Confirm Reset", "Reset this module to its defaults?",
                                                      juce::MessageBoxIconType::NoIcon);
        w->addButton ("Yes", 1);
        w->addButton ("No", 0);
        return w;
    }
    case LafKind::scrollBar:
    {
        auto s = std::make_unique<juce::ScrollBar> (true);
        s->setRangeLimits (0.0, 100.0);
        // The arguments are a start and a size, so the thumb covers 20 to 50 of the 0 to 100
        // limits.
        s->setCurrentRange (20.0, 30.0);
        return s;
    }
    case LafKind::tabBar:
    {
        auto t = std::make_unique<juce::TabbedButtonBar> (juce::TabbedButtonBar::TabsAtTop);
        for (auto name : {"Compressor", "EQ", "Distortion"})
            t->addTab (name, juce::Colours::transparentBlack, -1);
        return t;
    }
    }
    return std::make_unique<juce::Component>();
}

/** A component whose paint draws menu items through the style, the way a popup
    menu's window does. */
class MenuItemsSample : public juce::Component
{
public:
    void paint (juce::Graphics& g) override
    {
        auto& lf = getLookAndFeel();
        // At least one pixel per item, even at height 0. The third item takes what is left: a
        // height of 20 gives 6, 6 and 8.
        const auto h = juce::jmax (1, getHeight() / 3);
        auto area = getLocalBounds();
        lf.drawPopupMenuItem (g, area.removeFromTop (h), false, true, false, false, false, "Plain", {}, nullptr,
                              nullptr);
        lf.drawPopupMenuItem (g, area.removeFromTop (h), false, true, true, true, false, "Highlighted and ticked", {},
                              nullptr, nullptr);
        lf.drawPopupMenuItem (g, area, false, false, false, false, false, "Inactive", {}, nullptr, nullptr);
    }
};
} // namespace

juce::Image drawRow (const LafRow& row, juce::LookAndFeel_V4& style, juce::Rectangle<int> bounds, float scale)
{
    std::unique_ptr<juce::Component> control;
    if (row.createControl)
        control = row.createControl();
    else if (row.kind == LafKind::popupMenu)
        control = std::make_unique<MenuItemsSample>();
    else
        control = defaultControl (row.kind);

    control->setLookAndFeel (&style);
    control->setBounds (bounds);
    // Runs after the style and bounds are set, so the row's own set-up has the last word before
    // rendering.
    if (row.prepareControl)
        row.prepareControl (*control);

    juce::Image image = render (*control, scale);

    // Combo styles also draw the items of the menu they hand their style to.
    if (row.kind == LafKind::combo && bounds.getWidth() > 0 && bounds.getHeight() > 0)
    {
        MenuItemsSample items;
        items.setLookAndFeel (&style);
        // The minimum height of 3 leaves each of the three items a pixel when the combo itself is
        // lower.
        items.setBounds (0, 0, bounds.getWidth(), juce::jmax (3, bounds.getHeight()));
        // Drawn only to exercise the style's menu code: the picture is dropped, and the caller
        // gets the control's image.
        render (items, scale);
        items.setLookAndFeel (nullptr);
    }

    control->setLookAndFeel (nullptr);
    return image;
}

} // namespace GuiTests
