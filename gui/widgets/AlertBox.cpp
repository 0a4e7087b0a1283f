/*
 * Repaints the windows under a dialog as it uncovers them, and lays out an alert box with its own
 * line breaks where they save lines. The repainter listens to the dialog, remembers its last shown
 * screen area and repaints that area when the dialog moves, hides or goes. The box first lets its
 * base class build everything, then layOut() chooses between two text layouts. Whether ownLayout
 * holds a value carries that choice to paint() and shownText().
 */
#include "AlertBox.h"

#include <algorithm>
#include <cmath>

namespace Gui
{
//==============================================================================
UncoveredAreaRepainter::UncoveredAreaRepainter (juce::Component& w)
    : window (&w)
{
    w.addComponentListener (this);
}

UncoveredAreaRepainter::~UncoveredAreaRepainter()
{
    // The pointer is already null if windowGoes() ran earlier, so the listener is not removed
    // twice.
    if (window != nullptr)
        window->removeComponentListener (this);
}

std::optional<juce::Rectangle<int>> UncoveredAreaRepainter::shownAt() const
{
    if (window == nullptr || ! window->isOnDesktop() || ! window->isVisible())
        return std::nullopt;
    return window->getScreenBounds();
}

void UncoveredAreaRepainter::uncover()
{
    // The old area is repainted before the new one is recorded. On the first showing covered is
    // empty, so nothing is repainted; after hiding, shownAt() gives nothing and covered is empty
    // again.
    if (covered.has_value())
        repaintUnder (*covered, window.getComponent());
    covered = shownAt();
}

void UncoveredAreaRepainter::windowGoes()
{
    if (window == nullptr)
        return;
    window->removeComponentListener (this);
    if (covered.has_value())
        repaintUnder (*covered, window.getComponent());
    covered.reset();
    // Clearing the pointer makes a second call return at once, as when the box's destructor is
    // followed by this object's own.
    window = nullptr;
}

void UncoveredAreaRepainter::componentVisibilityChanged (juce::Component&)
{
    // Shown: only remembered. Hidden: what it covered is uncovered.
    uncover();
}

void UncoveredAreaRepainter::componentMovedOrResized (juce::Component&, bool, bool)
{
    // The windows underneath repaint all the old place: the box hides what now lies under it.
    uncover();
}

void UncoveredAreaRepainter::componentBeingDeleted (juce::Component&)
{
    windowGoes();
}

void UncoveredAreaRepainter::repaintUnder (juce::Rectangle<int> screenArea, const juce::Component* except)
{
    if (screenArea.isEmpty())
        return;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* other = desktop.getComponent (i);
        if (other == nullptr || other == except || ! other->isShowing())
            continue;
        // Brings the screen area into the other window's coordinates and clips it, so a window
        // that doesn't overlap it is left alone.
        const auto local = other->getLocalArea (nullptr, screenArea).getIntersection (other->getLocalBounds());
        if (! local.isEmpty())
            other->repaint (local);
    }
}

//==============================================================================
namespace
{
// JUCE's own measures of an alert window's layout (juce_AlertWindow.cpp, updateLayout).
constexpr int titleHeight = 24, iconWidth = 80, edgeGap = 10, buttonGap = 16;

juce::AttributedString titleAndMessage (juce::AlertWindow& box, const juce::String& message, juce::LookAndFeel& lf)
{
    juce::AttributedString both;
    both.append (box.getName(), lf.getAlertWindowTitleFont());
    if (message.isNotEmpty())
        both.append ("\n\n" + message, lf.getAlertWindowMessageFont());
    both.setColour (box.findColour (juce::AlertWindow::textColourId));
    both.setJustification (box.getAlertType() == juce::MessageBoxIconType::NoIcon ? juce::Justification::centredTop
                                                                                  : juce::Justification::topLeft);
    return both;
}
} // namespace

AlertBox::AlertBox (const juce::String& title, const juce::String& messageText, juce::MessageBoxIconType icon,
                    juce::Component* centreOver, juce::LookAndFeel& style,
                    std::initializer_list<ButtonSpec> buttonSpecs)
    : juce::AlertWindow (title, messageText, icon, centreOver)
    , message (messageText)
    , associated (centreOver)
{
    // Before the buttons: the style's fonts size the box.
    setLookAndFeel (&style);
    for (const auto& b : buttonSpecs)
    {
        addButton (b.text, b.result, b.key1, b.key2);
        // The new button is picked out as the text button among the children that isn't in the
        // list yet, which keeps the list in the order of the specs.
        for (auto* child : getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                if (std::find (buttonsInOrder.begin(), buttonsInOrder.end(), button) == buttonsInOrder.end())
                    buttonsInOrder.push_back (button);
    }
    // setLookAndFeel() above already triggers lookAndFeelChanged(); until this flag is set, that
    // call doesn't lay out a box still lacking its buttons.
    constructed = true;
    layOut();
}

AlertBox::~AlertBox()
{
    uncover.windowGoes();
}

const juce::TextLayout& AlertBox::shownText() const
{
    return ownLayout.has_value() ? *ownLayout : juceLayout;
}

void AlertBox::lookAndFeelChanged()
{
    juce::AlertWindow::lookAndFeelChanged();
    if (constructed)
        layOut();
}

void AlertBox::paint (juce::Graphics& g)
{
    if (! ownLayout.has_value())
    {
        juce::AlertWindow::paint (g);
        return;
    }
    getLookAndFeel().drawAlertBox (g, *this, ownTextArea, *ownLayout);
}

void AlertBox::layOut()
{
    // Cleared first, so the early return below leaves the box on JUCE's layout and painting.
    ownLayout.reset();
    auto& lf = getLookAndFeel();
    const auto shown = titleAndMessage (*this, message, lf);

    // The widest JUCE lets the text grow, from the message's length.
    const auto messageFont = lf.getAlertWindowMessageFont();
    const auto longest = juce::jmax (messageFont.getStringWidth (message), messageFont.getStringWidth (getName()));
    const auto spread = (int) std::sqrt (messageFont.getHeight() * (float) longest);
    const auto widestAllowed = (int) ((float) getParentWidth() * 0.7f);
    // With a font height of 16 and a longest text of 400, spread is sqrt(6400) = 80 and the limit
    // 300 + 160 = 460, unless 70% of the parent's width is less.
    const auto widest = (float) juce::jmin (300 + spread * 2, widestAllowed);

    juceLayout.createLayoutWithBalancedLineLengths (shown, widest);
    juce::TextLayout plain;
    plain.createLayout (shown, widest);
    // Only a box of text and buttons, and only when JUCE's layout broke more lines.
    if (containsAnyExtraComponents() || plain.getNumLines() >= juceLayout.getNumLines())
    {
        repaint();
        return;
    }
    // As few lines as at the widest, as even as that many lines can be: the narrowest
    // width that still needs no more lines.
    for (auto narrower = widest - 1.0f; narrower > widest / 2.0f; narrower -= 1.0f)
    {
        juce::TextLayout tried;
        tried.createLayout (shown, narrower);
        if (tried.getNumLines() > plain.getNumLines())
            break;
        plain = std::move (tried);
    }

    // JUCE's sizes for that layout.
    const int iconSpace = getAlertType() == juce::MessageBoxIconType::NoIcon ? 0 : iconWidth;
    // Text 300 wide with an icon gives 300 + 80 + 40 = 420; text 200 wide without one gives 240,
    // raised to 350.
    int w = juce::jmin (juce::jmax (350, (int) plain.getWidth() + iconSpace + edgeGap * 4), widestAllowed);
    int h = 16 + titleHeight + (int) plain.getHeight();
    int buttonsWidth = 40;
    for (auto* button : buttonsInOrder)
        buttonsWidth += buttonGap + button->getWidth();
    // Two buttons 80 wide need 40 + 2 * 96 = 232, so the row widens the box only when it outgrows
    // the text, and never past widestAllowed.
    w = juce::jmin (juce::jmax (buttonsWidth, w), widestAllowed);
    if (! buttonsInOrder.empty())
        h += 20 + buttonsInOrder.front()->getHeight();
    h = juce::jmin (getParentHeight() - 50, h);

    // A hidden box is centred over its associated component; one already showing keeps its present
    // centre, so a style change doesn't move it back.
    if (! isVisible())
        centreAroundComponent (associated.getComponent(), w, h);
    else
        setBounds (getBounds().withSizeKeepingCentre (w, h));

    ownLayout = std::move (plain);
    ownTextArea = {edgeGap, edgeGap, w - edgeGap * 2, h - edgeGap};

    // Starts one gap below zero because n buttons have n - 1 gaps: two 80 wide give -16 + 96 + 96
    // = 176, and in a box 350 wide the first starts at x = 87.
    int totalWidth = -buttonGap;
    for (auto* button : buttonsInOrder)
        totalWidth += button->getWidth() + buttonGap;
    int x = (w - totalWidth) / 2;
    for (auto* button : buttonsInOrder)
    {
        // Puts each button's bottom edge at 95% of the box's height, so the new bounds must be set
        // before this loop.
        button->setTopLeftPosition (x, proportionOfHeight (0.95f) - button->getHeight());
        x += button->getWidth() + buttonGap;
    }
    repaint();
}

} // namespace Gui
