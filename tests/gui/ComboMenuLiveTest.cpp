// Combo boxes and the Add Tab menu in a real window, driven by mouse events through the
// window's peer: the menus and sub-menus draw with the right style, hovering highlights,
// and an owner that goes while its menus or dialogs are open leaves nothing behind.
#include "LiveMenuSupport.h"

#include "CatalogueComboMenu.h"

using namespace GuiTests;
using Owner = Snapshot::ComboMenuOwnerSample;

namespace
{
/** No window but the owner itself draws with any of the styles. */
bool nothingElseDrawsWith (const juce::Component& owner, const std::vector<const juce::LookAndFeel*>& styles)
{
    std::function<bool (juce::Component&)> uses = [&] (juce::Component& c)
    {
        if (std::find (styles.begin(), styles.end(), &c.getLookAndFeel()) != styles.end())
            return true;
        for (auto* child : c.getChildren())
            if (uses (*child))
                return true;
        return false;
    };
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (desktop.getComponent (i) != &owner && uses (*desktop.getComponent (i)))
            return false;
    auto& modal = *juce::ModalComponentManager::getInstance();
    for (int i = 0; i < modal.getNumModalComponents(); ++i)
        if (uses (*modal.getModalComponent (i)))
            return false;
    return true;
}

// The serial CTest entry gui_combo_menu_live runs these.
class ComboMenuLive : public LiveMenuTest
{
};
} // namespace

TEST_F (ComboMenuLive, MenusAndSubMenusDrawWithTheirComboStyleAndHoverHighlights)
{
    auto owner = std::make_unique<Owner> (true);
    struct Case
    {
        const char* name;
        juce::Point<float> click;
        juce::LookAndFeel* style;
        juce::uint32 highlightedFill;
    } cases[] = {{"preset", {60.0f, 33.0f}, &owner->presetStyle, 0xff5b5f69},
                 {"key", {60.0f, 88.0f}, &owner->generalStyle, 0xff5b5f69},
                 {"add tab", {350.0f, 33.0f}, &owner->menuStyle, 0xff52555a}};
    {
        OnDesktop desk (*owner);
        takeFocus (*owner);
        const auto withOwner = desktopComponents();
        for (auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            desk.click (c.click);
            runMessageLoopUntil ([&] { return ! newWindows (withOwner).empty(); });
            auto menus = newWindows (withOwner);
            ASSERT_EQ (menus.size(), 1u);
            auto menuWindow = menus.front();
            EXPECT_EQ (&menuWindow->getLookAndFeel(), c.style);

            // Hover the first item: it highlights (a preset category also opens its sub-menu).
            // The menu follows the pointer on its own timer: wait for the highlight.
            const auto item = centreOfItem (*menuWindow, 0);
            hover (*menuWindow, item);
            ASSERT_NE (menuWindow, nullptr) << "the menu closed by itself";
            auto& menu = *menuWindow;
            const auto right = menu.getChildComponent (0)->getRight() - 4;
            runMessageLoopUntil (
                [&] { return menuWindow == nullptr || argbAt (render (menu), right, item.y) == c.highlightedFill; });
            ASSERT_NE (menuWindow, nullptr) << "the menu closed by itself";
            const auto picture = render (menu);
            EXPECT_EQ (argbAt (picture, right, item.y), c.highlightedFill)
                << QOR_ARGB (argbAt (picture, right, item.y));

            if (c.style == &owner->presetStyle)
            {
                runMessageLoopUntil ([&] { return newWindows (withOwner).size() >= 2; });
                const auto open = newWindows (withOwner);
                ASSERT_EQ (open.size(), 2u) << "the category's sub-menu did not open";
                for (auto& window : open)
                    EXPECT_EQ (&window->getLookAndFeel(), c.style);
            }
            juce::PopupMenu::dismissAllActiveMenus();
            ASSERT_TRUE (runMessageLoopUntil ([&] { return newWindows (withOwner).empty(); }));
        }
    }
    owner.reset();
}

TEST_F (ComboMenuLive, ChoosingFromTheAddTabMenuReachesItsOwner)
{
    auto owner = std::make_unique<Owner> (false);
    {
        OnDesktop desk (*owner);
        takeFocus (*owner);
        const auto withOwner = desktopComponents();
        desk.click ({350.0f, 33.0f});
        // The menu opens from the message loop: give a slow (sanitized, loaded) run time.
        runMessageLoopUntil ([&] { return ! newWindows (withOwner).empty(); });
        auto menus = newWindows (withOwner);
        ASSERT_EQ (menus.size(), 1u);
        auto menu = menus.front();
        // Items: Dynamics, EQ, ...; click EQ through the menu's own peer.
        const auto eq = centreOfItem (*menu, 1);
        hover (*menu, eq);
        ASSERT_NE (menu, nullptr) << "the menu closed by itself";
        sendTo (*menu, eq, juce::ModifierKeys::leftButtonModifier);
        runMessageLoop (100);
        if (menu != nullptr && menu->isVisible())
            sendTo (*menu, eq, {});
        runMessageLoopUntil ([&] { return owner->addedTab == "EQ"; });
        EXPECT_EQ (owner->addedTab, "EQ");
    }
}

TEST_F (ComboMenuLive, TheHelperClosesTheOwnersMenusAndDialogsAndLeavesOthersOpen)
{
    auto owner = std::make_unique<Owner> (true);
    const std::vector<const juce::LookAndFeel*> styles{&owner->presetStyle, &owner->generalStyle, &owner->menuStyle};
    {
        OnDesktop desk (*owner);
        takeFocus (*owner);
        const auto withOwner = desktopComponents();

        // Someone else's menu is not the owner's business.
        juce::PopupMenu other;
        other.addItem (1, "Somebody else's");
        other.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({700, 500, 10, 10}));
        runMessageLoopUntil ([&] { return ! newWindows (withOwner).empty(); });
        ASSERT_EQ (newWindows (withOwner).size(), 1u);
        EXPECT_EQ (Gui::closeOwnedPopups (*owner, styles), 0);
        EXPECT_EQ (newWindows (withOwner).size(), 1u);
        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (runMessageLoopUntil ([&] { return newWindows (withOwner).empty(); }));

        // A preset menu with a category open, a dialog drawn by an owner's style on the
        // desktop, and a modal dialog inside the owner drawn by the default style.
        desk.click ({60.0f, 33.0f});
        runMessageLoopUntil ([&] { return ! newWindows (withOwner).empty(); });
        auto menus = newWindows (withOwner);
        ASSERT_EQ (menus.size(), 1u);
        hover (*menus.front(), centreOfItem (*menus.front(), 0));
        ASSERT_NE (menus.front(), nullptr) << "the menu closed by itself";
        runMessageLoopUntil ([&] { return newWindows (withOwner).size() >= 2; });
        ASSERT_EQ (newWindows (withOwner).size(), 2u);

        juce::AlertWindow styledDialog ("Reset", "Reset everything?", juce::MessageBoxIconType::NoIcon);
        styledDialog.addButton ("Yes", 1);
        styledDialog.setLookAndFeel (&owner->menuStyle);
        styledDialog.addToDesktop();
        styledDialog.setVisible (true);
        styledDialog.enterModalState (false);

        juce::AlertWindow innerDialog ("Reset", "Reset this module?", juce::MessageBoxIconType::NoIcon);
        innerDialog.addButton ("No", 0);
        owner->addChildComponent (innerDialog);
        innerDialog.setVisible (true);
        innerDialog.enterModalState (false);
        runMessageLoop (40);

        EXPECT_GE (Gui::closeOwnedPopups (*owner, styles), 3);
        // Straight away, before the message loop deletes anything: the styles may go now.
        EXPECT_TRUE (nothingElseDrawsWith (*owner, styles));
        EXPECT_FALSE (styledDialog.isCurrentlyModal (false));
        EXPECT_FALSE (innerDialog.isCurrentlyModal (false));
        EXPECT_FALSE (styledDialog.isVisible());
        EXPECT_FALSE (innerDialog.isVisible());
        EXPECT_FALSE (owner->presetBox.isPopupActive());
        EXPECT_TRUE (runMessageLoopUntil ([&] { return newWindows (withOwner).empty(); }));
        owner->removeChildComponent (&innerDialog);
    }
}

TEST_F (ComboMenuLive, DestroyingTheOwnerWithItsMenusOpenLeavesNothingBehind)
{
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        auto owner = std::make_unique<Owner> (cycle % 2 == 0);
        owner->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        owner->setVisible (true);
        switch (cycle % 3)
        {
        case 0:
            owner->presetBox.showPopup();
            break;
        case 1:
            owner->keyBox.showPopup();
            break;
        default:
            owner->showAddTabMenu();
            break;
        }
        ASSERT_GE (newWindows (before).size(), 2u) << "cycle " << cycle << ": no menu opened";
        if (cycle % 10 == 0)
            runMessageLoop (20);
        owner.reset();
    }
    EXPECT_TRUE (runMessageLoopUntil ([&] { return desktopComponents() == before; }));
    EXPECT_TRUE (
        runMessageLoopUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
}
