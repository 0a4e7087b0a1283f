// The suite's message boxes: their messages keep the lines their text gives (no last word
// left alone on a line of its own), and closing one repaints what it covered in the
// window underneath at once.
#include "GuiTestSupport.h"

#include "gui/laf/AlertWindowLAF.h"
#include "gui/pages/ModulePageFrame.h"
#include "gui/widgets/AlertBox.h"

#include <memory>

using namespace GuiTests;

namespace
{
using Fonts = Gui::AlertWindowLAF::Fonts;

std::unique_ptr<Gui::AlertBox> questionBox (const juce::String& message, juce::LookAndFeel& style)
{
    return std::make_unique<Gui::AlertBox> ("Confirm Reset", message, juce::MessageBoxIconType::QuestionIcon, nullptr,
                                            style,
                                            std::initializer_list<Gui::AlertBox::ButtonSpec>{{"Yes", 1}, {"No", 0}});
}

/** The message's lines as the box lays them out (the title and the blank line after it
    are the layout's first two). */
juce::StringArray messageLines (const Gui::AlertBox& box, const juce::String& message)
{
    const auto all = "Confirm Reset\n\n" + message;
    juce::StringArray lines;
    const auto& layout = box.shownText();
    for (int i = 2; i < layout.getNumLines(); ++i)
    {
        const auto range = layout.getLine (i).stringRange;
        lines.add (all.substring (range.getStart(), range.getEnd()).trim());
    }
    return lines;
}

juce::TextButton* buttonNamed (juce::Component& box, const juce::String& text)
{
    for (auto* child : box.getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getButtonText() == text)
            return b;
    return nullptr;
}
} // namespace

TEST (AlertBoxLayout, ResetQuestionsKeepTheirLinesWithNoWordAlone)
{
    if (! displayAvailable())
        GTEST_SKIP() << "JUCE lays an alert window out on a screen";
    const Params::ModuleKind modules[] = {Params::ModuleKind::dynamics, Params::ModuleKind::eq,
                                          Params::ModuleKind::distortion, Params::ModuleKind::time,
                                          Params::ModuleKind::fx};
    for (const auto fonts : {Fonts::modulePlugin, Fonts::mainPlugin})
    {
        Gui::AlertWindowLAF style (fonts);
        // The EQ's question is two lines that JUCE lays out as written.
        const auto eqMessage = Gui::ModulePageFrame::resetMessageOf (Params::ModuleKind::eq);
        const auto eqBox = questionBox (eqMessage, style);
        ASSERT_EQ (messageLines (*eqBox, eqMessage).size(), 2);

        for (const auto module : modules)
        {
            const auto message = Gui::ModulePageFrame::resetMessageOf (module);
            SCOPED_TRACE ((fonts == Fonts::modulePlugin ? "module fonts: " : "main fonts: ") + message);
            const auto box = questionBox (message, style);
            const auto lines = messageLines (*box, message);

            // Every line the text breaks ends a line, and no line is a lone word.
            const auto written = juce::StringArray::fromLines (message);
            EXPECT_GE (lines.size(), written.size());
            EXPECT_LE (lines.size(), 2);
            for (const auto& line : written)
                EXPECT_TRUE (lines.contains (line) || written.size() == 1) << line;
            for (const auto& line : lines)
                EXPECT_TRUE (line.containsChar (' ')) << "alone on its line: " << line;

            // A two-line question is as tall as the EQ's, its buttons side by side at the
            // foot, centred in the box.
            if (lines.size() == 2)
            {
                EXPECT_EQ (box->getHeight(), eqBox->getHeight());
            }
            auto* yes = buttonNamed (*box, "Yes");
            auto* no = buttonNamed (*box, "No");
            ASSERT_NE (yes, nullptr);
            ASSERT_NE (no, nullptr);
            EXPECT_EQ (yes->getY(), no->getY());
            EXPECT_EQ (yes->getBottom(), box->proportionOfHeight (0.95f));
            EXPECT_EQ (no->getX() - yes->getRight(), 16);
            EXPECT_NEAR (yes->getX(), box->getWidth() - no->getRight(), 1);
            EXPECT_TRUE (box->getLocalBounds().contains (yes->getBounds().getUnion (no->getBounds())));
            box->setLookAndFeel (nullptr);
        }
        eqBox->setLookAndFeel (nullptr);
    }
}

TEST (AlertBoxLayout, AMessageJuceLaysOutAsWrittenKeepsJucesBox)
{
    if (! displayAvailable())
        GTEST_SKIP() << "JUCE lays an alert window out on a screen";
    Gui::AlertWindowLAF style (Fonts::modulePlugin);
    for (const auto module : {Params::ModuleKind::eq, Params::ModuleKind::fx})
    {
        const auto message = Gui::ModulePageFrame::resetMessageOf (module);
        const auto box = questionBox (message, style);
        juce::AlertWindow plain ("Confirm Reset", message, juce::MessageBoxIconType::QuestionIcon, nullptr);
        plain.setLookAndFeel (&style);
        plain.addButton ("Yes", 1);
        plain.addButton ("No", 0);
        EXPECT_FALSE (box->usesOwnLayout()) << message;
        EXPECT_EQ (box->getBounds(), plain.getBounds()) << message;
        EXPECT_TRUE (samePixels (render (*box), render (plain))) << message;
        plain.setLookAndFeel (nullptr);
        box->setLookAndFeel (nullptr);
    }
}

TEST (AlertBoxClosing, RepaintsWhatItCoveredInTheWindowUnderneath)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no display";
    Gui::AlertWindowLAF style (Fonts::modulePlugin);

    // Hidden (as the preset bar's dialogs go), deleted (as the reset questions go), and
    // moved while showing: the window underneath repaints every pixel the box left.
    enum class Close
    {
        hide,
        destroy,
        move
    };
    for (const auto close : {Close::hide, Close::destroy, Close::move})
    {
        SCOPED_TRACE ((int) close);
        struct Window : juce::Component
        {
            void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
        } window;
        window.setSize (600, 400);
        window.setOpaque (true);
        OnDesktop desktop (window, {60, 60});
        auto box = questionBox (Gui::ModulePageFrame::resetMessageOf (Params::ModuleKind::distortion), style);
        box->setTopLeftPosition (window.getScreenPosition() + juce::Point<int> (40, 100));
        box->setAlwaysOnTop (true);
        box->enterModalState (false);
        ASSERT_TRUE (box->isShowing());
        settleWindows();
        const auto covered = window.getLocalArea (nullptr, box->getScreenBounds());
        ASSERT_TRUE (window.getLocalBounds().contains (covered));

        RepaintCounter repaints (window);
        if (close == Close::hide)
            box->setVisible (false);
        else if (close == Close::move)
            box->setTopLeftPosition (window.getScreenPosition() + juce::Point<int> (40, 300));
        else
        {
            box->exitModalState (0);
            box.reset();
        }
        EXPECT_TRUE (repaints.covers (covered)) << repaints.bounds().toString() << " for " << covered.toString();
        if (box != nullptr)
        {
            box->exitModalState (0);
            box->setLookAndFeel (nullptr);
        }
    }
    runMessageLoopUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
}
