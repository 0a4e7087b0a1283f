// The combo box and menu styles in the catalogue: both selectors in every state,
// menu items of each style in every state, and a live owner whose menus open in a
// real window.
#include "CatalogueComboMenu.h"

#include "CatalogueSections.h"
#include "gui/laf/FontOptions.h"
#include "gui/laf/Palette.h"
#include "gui/laf/UtilityFonts.h"

namespace Snapshot
{
namespace
{
juce::Colour panelColour (bool dark)
{
    return dark ? juce::Colour (0xff1d2126) : juce::Colour (0xffdfe6ee);
}

void caption (juce::Graphics& g, bool dark, const juce::String& text, juce::Rectangle<int> area)
{
    g.setColour (Gui::Palette::text (dark));
    g.setFont (Gui::FontOptions (Utility::getInterSemiBoldFont()).withPointHeight (10.0f));
    // The last argument lets text that is too long for its area end in an ellipsis.
    g.drawText (text, area, juce::Justification::centredLeft, true);
}

/** Both selectors at their editor sizes: enabled and disabled, with a choice shown and
    with nothing chosen. */
class ComboSheet : public juce::Component
{
public:
    explicit ComboSheet (bool darkTheme)
        : dark (darkTheme)
    {
        // Four rows of 62 under a 30 px heading make the sheet 278 high. The row names are
        // initialised with the member, so their count is already known here.
        setSize (500, 30 + rowNames.size() * rowHeight);
        for (int row = 0; row < rowNames.size(); ++row)
        {
            for (int column = 0; column < 2; ++column)
            {
                const bool preset = column == 0;
                auto box = std::make_unique<juce::ComboBox>();
                box->addItemList (
                    preset ? juce::StringArray{"Warm Radio Vocal", "Airy Pop"} : juce::StringArray{"C#", "D", "D#"}, 1);
                // Row numbers encode the state and must match the order of rowNames: even rows
                // have a choice, odd rows have none, and the first two rows are enabled.
                if (row % 2 == 0)
                    box->setSelectedId (1, juce::dontSendNotification);
                box->setEnabled (row < 2);
                // The two styles are different classes, so one side is cast to the common base to
                // give the conditional a single type.
                box->setLookAndFeel (preset ? static_cast<juce::LookAndFeel*> (&presetStyle) : &generalStyle);
                // Each box starts 16 px below the top of its row, clear of the 14 px caption: row
                // 0 at y = 46, row 3 at y = 232.
                box->setBounds (preset ? 16 : 300, 30 + row * rowHeight + 16, preset ? 262 : 159, preset ? 27 : 36);
                addAndMakeVisible (*box);
                combos.push_back (std::move (box));
            }
        }
    }

    ~ComboSheet() override
    {
        // JUCE asserts if a look-and-feel is destroyed while a component still uses it, so the
        // boxes let go of both styles while these still exist.
        for (auto& box : combos)
            box->setLookAndFeel (nullptr);
    }

    void paint (juce::Graphics& g) override
    {
        // The theme changes the background and the captions only; neither combo style is given it
        // here.
        g.fillAll (panelColour (dark));
        caption (g, dark, "PresetManagerComboBoxLAF 262 x 27", {16, 6, 270, 18});
        caption (g, dark, "GeneralComboBoxLAF 159 x 36", {300, 6, 190, 18});
        for (int row = 0; row < rowNames.size(); ++row)
            caption (g, dark, rowNames[row], {16, 30 + row * rowHeight, 400, 14});
    }

private:
    static constexpr int rowHeight = 62;
    const juce::StringArray rowNames{"enabled", "enabled, nothing chosen", "disabled", "disabled, nothing chosen"};
    bool dark;
    PresetManagerComboBoxLAF presetStyle;
    GeneralComboBoxLAF generalStyle;
    // Declared after the styles, so the boxes are destroyed before them.
    std::vector<std::unique_ptr<juce::ComboBox>> combos;
};

/** Menu items of each style in every state, on the menu window's own background. */
class MenuSheet : public juce::Component
{
public:
    explicit MenuSheet (bool darkTheme)
        : dark (darkTheme)
    {
        // The one style of the three that is told the theme.
        menuStyle.setDarkUI (dark);
        // Three columns of 170 with 16 px gaps and edges give 574 x 214. The 7 is the number of
        // items paint() draws per column, so a new item means changing it here and in the menu
        // rectangle.
        setSize (3 * (columnWidth + 16) + 16, 34 + 7 * itemHeight + 12);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (panelColour (dark));
        // Pointers to the shared base class let one loop draw all three styles through the same
        // virtual calls.
        const std::pair<const char*, juce::LookAndFeel_V4*> columns[] = {
            {"GeneralComboBoxLAF", &generalStyle},
            {"PresetManagerComboBoxLAF", &presetStyle},
            {dark ? "PopupMenuLAF (dark)" : "PopupMenuLAF (light)", &menuStyle}};

        int x = 16;
        for (auto& [name, style] : columns)
        {
            caption (g, dark, name, {x, 6, columnWidth, 18});
            // 7 x 24 + 8 = 176 high; taking 4 px off the top and bottom below leaves exactly seven
            // item rows.
            auto menu = juce::Rectangle<int> (x, 30, columnWidth, 7 * itemHeight + 8);
            {
                // The background is drawn from (0, 0), so the origin moves to the menu's corner.
                // The clip is set first, while the rectangle still fits the sheet's coordinates,
                // and the saved state returns at the end of the block because the items are placed
                // in those coordinates.
                juce::Graphics::ScopedSaveState state (g);
                g.reduceClipRegion (menu);
                g.setOrigin (menu.getPosition());
                style->drawPopupMenuBackground (g, menu.getWidth(), menu.getHeight());
            }
            auto items = menu.reduced (0, 4);
            // Every call cuts the next row off the top of what is left, so the order of the calls
            // below is the order on the sheet.
            auto next = [&] { return items.removeFromTop (itemHeight); };
            // separator, active, highlighted, ticked, hasSubMenu
            style->drawPopupMenuItem (g, next(), false, true, false, false, false, "Plain item", {}, nullptr, nullptr);
            style->drawPopupMenuItem (g, next(), false, true, true, false, false, "Highlighted", {}, nullptr, nullptr);
            style->drawPopupMenuItem (g, next(), false, true, false, true, false, "Ticked", {}, nullptr, nullptr);
            style->drawPopupMenuItem (g, next(), false, false, false, false, false, "Inactive", {}, nullptr, nullptr);
            style->drawPopupMenuItem (g, next(), true, false, false, false, false, {}, {}, nullptr, nullptr);
            style->drawPopupMenuItem (g, next(), false, true, false, false, true,
                                      "A long preset name that does not fit the menu", "Ctrl+L", nullptr, nullptr);
            // Uses up a full row but draws in only 18 px of its width, with highlight and tick
            // both on, to show how a style copes with almost no room.
            style->drawPopupMenuItem (g, next().withWidth (18), false, true, true, true, false, "Narrow", {}, nullptr,
                                      nullptr);
            x += columnWidth + 16;
        }
    }

private:
    static constexpr int columnWidth = 170;
    static constexpr int itemHeight = 24;
    bool dark;
    GeneralComboBoxLAF generalStyle;
    PresetManagerComboBoxLAF presetStyle;
    PopupMenuLAF menuStyle;
};
} // namespace

ComboMenuOwnerSample::ComboMenuOwnerSample (bool dark)
{
    // The sub-menus go straight into the box's own menu, since ComboBox has no call of its own for
    // adding them.
    auto* root = presetBox.getRootMenu();
    // One counter runs through all sub-menus and the top level, because the box finds a selection
    // by ID and so each must be unique: Male gets 1 and 2, Female 3 to 5, Default 6 and the long
    // name 7.
    int id = 1;
    const std::pair<const char*, juce::StringArray> categories[] = {
        {"Male", {"Warm Radio Vocal", "Deep Narrator"}},
        {"Female", {"Airy Pop", "Bright Lead", "Soft Doubler"}},
        {"Rock", {}}};
    for (auto& [category, names] : categories)
    {
        juce::PopupMenu sub;
        for (auto& name : names)
            sub.addItem (id++, name);
        root->addSubMenu (category, sub);
    }
    presetBox.addItem ("Default", id++);
    presetBox.addItem ("Long Hall With Slow Attack And Tape", id++);
    // ID 1 is "Warm Radio Vocal", inside the Male sub-menu. The text set on the next line appears
    // only if the selection is cleared.
    presetBox.setSelectedId (1, juce::dontSendNotification);
    presetBox.setTextWhenNothingSelected ("Default");

    keyBox.addItemList ({"C", "C#", "D", "D#", "E", "F", "F#", "G"}, 1);
    // The IDs start at 1, so 2 selects "C#".
    keyBox.setSelectedId (2, juce::dontSendNotification);

    addTabButton.onClick = [this] { showAddTabMenu(); };
    for (auto* c : std::initializer_list<juce::Component*>{&presetBox, &keyBox, &addTabButton})
        addAndMakeVisible (c);

    setDark (dark);
    // Calls resized(), which lays out the three controls.
    setSize (440, 360);
}

// Members are destroyed in reverse order of declaration: the pop-up closer first, then the two
// bindings, the styles and last the controls. Moving a member in the class can break that order.
ComboMenuOwnerSample::~ComboMenuOwnerSample() = default;

void ComboMenuOwnerSample::setDark (bool dark)
{
    isDark = dark;
    menuStyle.setDarkUI (dark);
    repaint();
}

void ComboMenuOwnerSample::showAddTabMenu()
{
    juce::PopupMenu menu;
    // The menu stays open after this function has returned, so its style has to be a member and
    // not a local.
    menu.setLookAndFeel (&menuStyle);
    const juce::StringArray modules{"Dynamics", "EQ", "Saturation", "Time", "FX"};
    for (int i = 0; i < modules.size(); ++i)
        menu.addItem (i + 1, modules[i]);
    // The callback runs later, when this component may be gone, so it holds a SafePointer that
    // turns null and its own copy of the names. Choosing item 3 stores modules[2], "Saturation"; a
    // dismissed menu leaves addedTab as it was.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&addTabButton),
                        [safe = juce::Component::SafePointer<ComboMenuOwnerSample> (this), modules] (int chosen)
                        {
                            if (safe != nullptr && chosen > 0)
                                safe->addedTab = modules[chosen - 1];
                        });
}

void ComboMenuOwnerSample::paint (juce::Graphics& g)
{
    g.fillAll (panelColour (isDark));
}

void ComboMenuOwnerSample::resized()
{
    // Both boxes have the same sizes as on ComboSheet, 262 x 27 and 159 x 36.
    presetBox.setBounds (20, 20, 262, 27);
    keyBox.setBounds (20, 70, 159, 36);
    addTabButton.setBounds (300, 20, 110, 27);
}

void addComboMenuEntries (Catalogue& c)
{
    c.add ("laf-combo", [] (bool dark) { return std::make_unique<ComboSheet> (dark); });
    c.add ("laf-popup-menu", [] (bool dark) { return std::make_unique<MenuSheet> (dark); });
    c.addWindowOnly ("laf-combo-live", [] (bool dark) { return std::make_unique<ComboMenuOwnerSample> (dark); });
}

} // namespace Snapshot
