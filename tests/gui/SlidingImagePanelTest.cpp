/*
 * Exercises the image carousel against real choice parameters held in a value tree with an undo
 * manager. The fixture builds the parameters and a carousel bound to one of them or to none; tests
 * then click arrows, write from other threads, undo, rebind or destroy, and compare index,
 * parameter and pixels. Changes reach the carousel through the message loop, so a test has to run
 * that loop between an action and its check. The last fixture uses the real pointer and is skipped
 * unless the environment allows it.
 */
#include "CatalogueCarouselAndHistory.h"
#include "GuiTestSupport.h"
#include "gui/widgets/SlidingImagePanel.h"

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
using GuiTests::argbAt;
using GuiTests::render;
using GuiTests::runMessageLoop;

// Both colours are opaque, so a pixel read from a render can be compared exactly.
constexpr juce::uint32 pictureArgb = 0xff20406a;
constexpr juce::uint32 dotArgb = 0xfff35b04;

// All pictures look the same, so a render does not tell which one is showing; tests read the index
// for that. A count of 0 gives an empty list.
std::vector<juce::Image> solidPictures (int count)
{
    std::vector<juce::Image> pictures;
    for (int i = 0; i < count; ++i)
    {
        juce::Image image (juce::Image::ARGB, 201, 135, true);
        juce::Graphics (image).fillAll (juce::Colour (pictureArgb));
        pictures.push_back (image);
    }
    return pictures;
}

/** Counts what reaches a parameter: value changes (from any thread) and gestures. */
struct ParameterWatch : juce::AudioProcessorParameter::Listener
{
    // Counting starts here, so create the watch after any setup writes. It keeps a reference, so
    // the parameter has to outlive it.
    explicit ParameterWatch (juce::AudioProcessorParameter& p)
        : parameter (p)
    {
        parameter.addListener (this);
    }
    ~ParameterWatch() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool starting) override { ++(starting ? gestureStarts : gestureEnds); }

    juce::AudioProcessorParameter& parameter;
    // Atomic because JUCE calls parameter listeners on the thread that writes the value, which in
    // some tests is not the test's own.
    std::atomic<int> changes{0}, gestureStarts{0}, gestureEnds{0};
};

class Carousel : public ::testing::Test
{
protected:
    // The first two have four choices and the third has seven, so rebinding between them shows in
    // the choice count.
    Snapshot::ChoiceParameterHolder holder{{
        {"style", {"Clean", "Analogue", "Tube", "Dynamic"}, 0},
        {"eq", {"Classic", "Pop", "Modern", "Vintage"}, 0},
        {"reverb", {"Room", "Hall", "Chamber", "Small", "Medium", "Large", "Huge"}, 0},
    }};

    /** A one-choice parameter stands alone: JUCE asserts that a choice range has some
        width, while building it and whenever a tree normalises it. */
    std::unique_ptr<juce::AudioParameterChoice> single = []
    {
        GuiTests::ScopedExpectedAssertions oneChoiceRange;
        return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID{"single", 1}, "single",
                                                             juce::StringArray{"Only"}, 0);
    }();

    juce::AudioParameterChoice& choice (const char* id)
    {
        auto* p = holder.choice (id);
        // An id for which the holder returns null ends up here, which is how "single" is reached.
        // A mistyped id would land here too.
        return p != nullptr ? *p : *single;
    }

    static void setIndex (juce::AudioParameterChoice& p, int index)
    {
        // Index 2 of four choices is sent as 2/3. Listeners are called before this returns, and no
        // gesture is opened, so gestures counted by a watch come from elsewhere.
        p.setValueNotifyingHost (p.convertTo0to1 ((float) index));
    }

    /** A carousel the size the pages give it, arrows hidden so that pixels show only its
        own drawing. */
    std::unique_ptr<SlidingImagePanel> makeCarousel (int pictures, juce::AudioParameterChoice* bindTo)
    {
        auto c = std::make_unique<SlidingImagePanel> (solidPictures (pictures), holder.apvts);
        c->setSize (160, 110);
        c->activeDotColour = juce::Colour (dotArgb);
        // Null leaves the carousel unbound, and its arrows then step through the pictures.
        c->setPresetChoices (bindTo);
        return c;
    }

    static void click (juce::Button& arrow)
    {
        arrow.triggerClick(); // through the button, as a click reaches its listeners
        // triggerClick() only posts a message, so the click takes effect while the loop runs here.
        runMessageLoop (5);
    }

    /** The value the tree holds for the parameter, once the tree has caught up (the undo
        manager records changes when they reach the tree). */
    bool treeReaches (const juce::String& id, int index)
    {
        // Polls in steps of 10 ms for about 3 s, because the tree is updated some time after the
        // parameter.
        for (int waited = 0; waited < 3000; waited += 10)
        {
            const auto stored = holder.apvts.state.getChildWithProperty ("id", id).getProperty ("value");
            // A missing entry gives a void value, which would convert to 0 and pass for index 0,
            // hence the first check.
            if (! stored.isVoid() && (int) stored == index)
                return true;
            runMessageLoop (10);
        }
        return false;
    }
};

void hideArrows (SlidingImagePanel& c)
{
    // The arrows lie over the outer 30 px on both sides, so tests that read pixels call this after
    // makeCarousel().
    c.leftArrow.setVisible (false);
    c.rightArrow.setVisible (false);
}
} // namespace

TEST_F (Carousel, ArrowsStepWithWrapAroundAndWriteTheParameter)
{
    struct Case
    {
        const char* name;
        const char* parameter; // null: unbound
        int pictures;
        int startIndex;
        bool right;
        int expectedIndex;
        const char* expectedChoice; // the parameter's choice afterwards (bound cases)
    };
    // Bound cases wrap over the parameter's choices and unbound ones over the pictures, so left
    // from 0 gives 3 with four of either. With one choice or no pictures there is nowhere to go
    // and the index stays 0.
    const Case cases[] = {
        {"4 choices, right at the last wraps to the first", "style", 4, 3, true, 0, "Clean"},
        {"4 choices, left at the first wraps to the last", "style", 4, 0, false, 3, "Dynamic"},
        {"4 choices, right in the middle", "style", 4, 1, true, 2, "Tube"},
        {"4 choices, left in the middle", "style", 4, 2, false, 1, "Analogue"},
        {"1 choice, right stays and writes nothing", "single", 1, 0, true, 0, "Only"},
        {"1 choice, left stays and writes nothing", "single", 1, 0, false, 0, "Only"},
        {"unbound, right walks the pictures", nullptr, 4, 0, true, 1, nullptr},
        {"unbound, left wraps over the pictures", nullptr, 4, 0, false, 3, nullptr},
        {"unbound without pictures stays at 0", nullptr, 0, 0, false, 0, nullptr},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& style = choice ("style");
        setIndex (style, 2); // unbound cases must leave this alone
        juce::AudioParameterChoice* parameter = c.parameter != nullptr ? &choice (c.parameter) : nullptr;
        // The write is skipped when the index already fits. This matters for the one-choice
        // parameter, where converting a value over a range without width would raise a JUCE
        // assertion.
        if (parameter != nullptr && parameter->getIndex() != c.startIndex)
            setIndex (*parameter, c.startIndex);

        auto carousel = makeCarousel (c.pictures, parameter);
        ASSERT_EQ (carousel->getCurrentIndex(), c.startIndex);
        // Created after the start index is set, so just the click is counted. Unbound cases watch
        // "style" to show that it is not written.
        ParameterWatch watch (parameter != nullptr ? (juce::AudioProcessorParameter&) *parameter : style);

        click (c.right ? carousel->rightArrow : carousel->leftArrow);

        EXPECT_EQ (carousel->getCurrentIndex(), c.expectedIndex);
        if (parameter != nullptr)
        {
            EXPECT_EQ (parameter->getIndex(), c.expectedIndex);
            EXPECT_EQ (parameter->getCurrentChoiceName(), juce::String (c.expectedChoice));
            // A step from 3 to 0 counts as one change inside one gesture; staying at 0 must
            // produce neither, not even an empty gesture.
            const int expectedChanges = c.expectedIndex != c.startIndex ? 1 : 0;
            EXPECT_EQ (watch.changes.load(), expectedChanges);
            EXPECT_EQ (watch.gestureStarts.load(), expectedChanges);
            EXPECT_EQ (watch.gestureEnds.load(), expectedChanges);
        }
        else
        {
            EXPECT_EQ (style.getIndex(), 2);
            EXPECT_EQ (watch.changes.load(), 0);
        }
    }
}

TEST_F (Carousel, BindingReadsTheParameterAndNullOrRebindingLeavesTheOldOneAlone)
{
    auto& eq = choice ("eq");
    auto& reverb = choice ("reverb");
    setIndex (eq, 2);
    setIndex (reverb, 5);

    auto carousel = makeCarousel (4, &eq);
    EXPECT_EQ (carousel->getParameterID(), "eq");
    EXPECT_EQ (carousel->getChoiceCount(), 4);
    EXPECT_EQ (carousel->getChoiceNames(), (std::vector<juce::String>{"Classic", "Pop", "Modern", "Vintage"}));
    EXPECT_EQ (carousel->getCurrentIndex(), 2);

    carousel->setPresetChoices (&reverb);
    // There are still only four pictures, so index 5 shows that a bound carousel counts choices,
    // not pictures.
    EXPECT_EQ (carousel->getChoiceCount(), 7);
    EXPECT_EQ (carousel->getCurrentIndex(), 5);
    setIndex (eq, 0);
    // The click also runs the message loop, which would deliver a late change from the old
    // parameter. Reaching 6 = 5 + 1 shows that the write of 0 to "eq" was ignored.
    click (carousel->rightArrow);
    EXPECT_EQ (carousel->getCurrentIndex(), 6);
    EXPECT_EQ (reverb.getIndex(), 6);
    EXPECT_EQ (eq.getIndex(), 0);

    carousel->setPresetChoices (nullptr); // a build without the parameter
    EXPECT_TRUE (carousel->getParameterID().isEmpty());
    EXPECT_EQ (carousel->getChoiceCount(), 0);
    setIndex (reverb, 1);
    runMessageLoop (20);
    EXPECT_EQ (carousel->getCurrentIndex(), 6); // no longer follows
    click (carousel->rightArrow);
    // The click may move the carousel's own index, but the parameter it was detached from has to
    // keep the 1 set above.
    EXPECT_EQ (reverb.getIndex(), 1);
    EXPECT_EQ (render (*carousel).getWidth(), 160); // paints without a parameter
}

TEST_F (Carousel, FollowsAChangeFromAnotherThreadOnTheMessageThreadWithoutWritingBack)
{
    auto& eq = choice ("eq");
    auto carousel = makeCarousel (4, &eq);
    hideArrows (*carousel);
    ParameterWatch watch (eq);

    std::thread host ([&] { setIndex (eq, 3); });
    // After the join the write is complete, yet the message loop has not run, so the carousel must
    // still show the old index.
    host.join();
    EXPECT_EQ (carousel->getCurrentIndex(), 0) << "nothing may happen on the host's thread";

    runMessageLoop (50);
    EXPECT_EQ (carousel->getCurrentIndex(), 3);
    // The one change is the thread's own write; a carousel that echoed the value would make it
    // two, or open a gesture.
    EXPECT_EQ (watch.changes.load(), 1) << "the carousel sent the value back";
    EXPECT_EQ (watch.gestureStarts.load(), 0);

    const auto image = render (*carousel);
    for (int i = 0; i < 4; ++i)
    {
        const auto centre = SlidingImagePanel::dotBounds (i, 4, 160, 110).getCentre().toInt();
        EXPECT_EQ (argbAt (image, centre.x, centre.y), i == 3 ? dotArgb : SlidingImagePanel::inactiveDotArgb)
            << "dot " << i;
    }

    // The name drawn is the new choice in capitals: the picture without a name, with
    // "VINTAGE" written over it, is what the carousel paints.
    const auto textColour = carousel->textColour;
    // With the text transparent, the render holds everything except the name and serves as the
    // base for both comparison images.
    carousel->textColour = juce::Colours::transparentBlack;
    auto expected = render (*carousel);
    // Copies of a juce::Image share their pixels, so a deep copy is needed, taken before the
    // capitals are drawn.
    auto lowerCase = expected.createCopy();
    {
        juce::Graphics g (expected);
        g.setFont (carousel->getFont());
        g.setColour (textColour);
        g.drawFittedText ("VINTAGE", SlidingImagePanel::nameArea (160), juce::Justification::centred, 1);
        // The mixed-case version is a control: it must differ from the carousel, or the match with
        // the capitals would prove little.
        juce::Graphics h (lowerCase);
        h.setFont (carousel->getFont());
        h.setColour (textColour);
        h.drawFittedText ("Vintage", SlidingImagePanel::nameArea (160), juce::Justification::centred, 1);
    }
    carousel->textColour = textColour;
    EXPECT_TRUE (GuiTests::samePixels (render (*carousel), expected));
    EXPECT_FALSE (GuiTests::samePixels (render (*carousel), lowerCase));
}

TEST_F (Carousel, TwoClicksThenOneUndoReturnToTheFirstClicksChoice)
{
    auto& eq = choice ("eq");
    // The starting value has to be in the tree before the history is cleared; otherwise its late
    // arrival could become an undo step of its own.
    ASSERT_TRUE (treeReaches ("eq", 0));
    holder.undoManager.clearUndoHistory();

    auto carousel = makeCarousel (4, &eq);
    std::vector<int> parameterBefore, indexBefore, indexAfter, parameterAfter;
    // The two callbacks bracket a step: in the first, parameter and index must both hold the old
    // value, in the second both the new one.
    carousel->onBeforeChange = [&]
    {
        parameterBefore.push_back (eq.getIndex());
        indexBefore.push_back (carousel->getCurrentIndex());
    };
    carousel->onChoiceChanged = [&] (int index)
    {
        indexAfter.push_back (index);
        parameterAfter.push_back (eq.getIndex());
    };

    click (carousel->rightArrow);
    // Waiting here lets the tree see 1 before the next click. Two quick clicks could reach it as a
    // single change from 0 to 2, and one undo would then skip the middle choice.
    ASSERT_TRUE (treeReaches ("eq", 1));
    click (carousel->rightArrow);
    ASSERT_TRUE (treeReaches ("eq", 2));

    ASSERT_TRUE (holder.undoManager.undo());
    // Gives the undone value time to travel from the tree to the parameter and on to the carousel.
    runMessageLoop (20);
    EXPECT_EQ (eq.getIndex(), 1);
    EXPECT_EQ (carousel->getCurrentIndex(), 1);

    // Checked after the undo, so two entries in each list also show that undoing calls neither
    // callback.
    EXPECT_EQ (parameterBefore, (std::vector<int>{0, 1}));
    EXPECT_EQ (indexBefore, (std::vector<int>{0, 1}));
    EXPECT_EQ (indexAfter, (std::vector<int>{1, 2}));
    EXPECT_EQ (parameterAfter, (std::vector<int>{1, 2}));

    ASSERT_TRUE (holder.undoManager.undo());
    runMessageLoop (20);
    EXPECT_EQ (eq.getIndex(), 0);
    EXPECT_EQ (carousel->getCurrentIndex(), 0);
}

TEST_F (Carousel, DestroyedWithAChangeInFlightOrRebuiltWhileAutomatedStaysSafe)
{
    auto& eq = choice ("eq");
    auto& reverb = choice ("reverb");

    {
        auto carousel = makeCarousel (4, &eq);
        std::thread host ([&] { setIndex (eq, 2); });
        host.join();
        // The loop has not run since the write, so any message still queued has to cope with the
        // carousel being gone when the loop runs next.
        carousel.reset(); // the hand-over is still pending
        runMessageLoop (30);
    }
    {
        // Rebinding drops what was on its way from the old parameter.
        setIndex (reverb, 5);
        auto carousel = makeCarousel (4, &eq);
        std::thread host ([&] { setIndex (eq, 1); });
        host.join();
        carousel->setPresetChoices (&reverb);
        runMessageLoop (30);
        // The old parameter's 1 was pending when the binding changed; if it were delivered late,
        // the index would be 1 instead of the new parameter's 5.
        EXPECT_EQ (carousel->getCurrentIndex(), 5);
    }

    // Atomic because the main thread clears it while the automation thread reads it.
    std::atomic<bool> automating{true};
    std::thread automation (
        [&]
        {
            for (int i = 0; automating.load(); ++i)
            {
                // The remainders keep each index inside its parameter's 4 or 7 choices.
                setIndex (eq, i % 4);
                setIndex (reverb, i % 7);
                std::this_thread::sleep_for (std::chrono::microseconds (50));
            }
        });
    // Even cycles bind "eq" and odd ones "reverb"; every third swaps to the other, and every fifth
    // also clicks, so cycle 0 does all of it. Each carousel is destroyed at the end of its cycle
    // while values keep arriving.
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        auto carousel = makeCarousel (7, cycle % 2 == 0 ? &eq : &reverb);
        if (cycle % 3 == 0)
            carousel->setPresetChoices (cycle % 2 == 0 ? &reverb : &eq);
        runMessageLoop (1);
        if (cycle % 5 == 0)
            click (carousel->leftArrow);
    }
    automating = false;
    // The join must come before the final check, so that nothing else writes "eq", and before the
    // thread object goes, since destroying a joinable std::thread ends the program.
    automation.join();

    // The automation leaves "eq" at an unknown index. If that is already 3 the carousel reads it
    // on binding, otherwise it follows the write, so the result is the same.
    auto carousel = makeCarousel (4, &eq);
    setIndex (eq, 3);
    runMessageLoop (20);
    EXPECT_EQ (carousel->getCurrentIndex(), 3);
}

TEST_F (Carousel, DrawsDisabledBoxDotsAndNameAtThePagesSize)
{
    auto& reverb = choice ("reverb");
    setIndex (reverb, 2);
    auto carousel = makeCarousel (7, &reverb);
    hideArrows (*carousel);

    // Seven dots from x 41 to 119 on y 92..98, centred as a group.
    EXPECT_EQ (SlidingImagePanel::dotBounds (0, 7, 160, 110), juce::Rectangle<float> (41.0f, 92.0f, 6.0f, 6.0f));
    // Seven 6 px dots at a 12 px pitch take 6 * 12 + 6 = 78 px, which leaves (160 - 78) / 2 = 41
    // on each side.
    EXPECT_EQ (SlidingImagePanel::dotBounds (6, 7, 160, 110).getRight(), 119.0f);

    auto image = render (*carousel);
    // The first dot's centre is 41 + 3 = 44 across and 92 + 3 = 95 down; the others follow every
    // 12 px.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (argbAt (image, 44 + 12 * i, 95), i == 2 ? dotArgb : SlidingImagePanel::inactiveDotArgb)
            << "dot " << i;
    // Two pixels beyond either end of the row, to catch an extra or shifted dot. The sample at 50
    // below lies between the first dot, ending at 47, and the second, starting at 53.
    EXPECT_EQ (argbAt (image, 39, 95), pictureArgb);
    EXPECT_EQ (argbAt (image, 121, 95), pictureArgb);
    EXPECT_EQ (argbAt (image, 50, 95), pictureArgb) << "a gap between dots";

    carousel->setEnabled (false);
    image = render (*carousel);
    EXPECT_EQ (argbAt (image, 80, 55), SlidingImagePanel::disabledFillArgb);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (argbAt (image, 44 + 12 * i, 95), SlidingImagePanel::disabledFillArgb) << "dot " << i;
    // Scans the whole block because text covers few pixels, and a single sample could miss a name
    // that is still visible.
    for (int y = 63; y < 88; ++y)
        for (int x = 30; x < 130; ++x)
            ASSERT_EQ (argbAt (image, x, y), SlidingImagePanel::disabledFillArgb) << "name at " << x << ", " << y;

    // A disabled parent disables the carousel's drawing too.
    carousel->setEnabled (true);
    juce::Component page;
    page.setSize (200, 200);
    page.addAndMakeVisible (*carousel);
    // The carousel's own flag was set back to true above, so the disabled look can come only from
    // the parent.
    page.setEnabled (false);
    EXPECT_EQ (argbAt (render (*carousel), 80, 55), SlidingImagePanel::disabledFillArgb);
    // The page does not own its child; the unique_ptr does, so this detaches it without deleting
    // it.
    page.removeChildComponent (carousel.get());
}

TEST_F (Carousel, ArrowsCoverBothEdgesAtAnyWidth)
{
    struct Case
    {
        int width;
        juce::Rectangle<int> left, right;
    };
    // The left arrow takes up to 30 px first and the right one up to 30 of what remains: a width
    // of 45 gives 30 and 15, and a width of 20 gives 20 and 0, with the right arrow starting at x
    // 20.
    const Case cases[] = {
        {160, {0, 0, 30, 110}, {130, 0, 30, 110}},
        {45, {0, 0, 30, 110}, {30, 0, 15, 110}},
        {20, {0, 0, 20, 110}, {20, 0, 0, 110}},
        {0, {0, 0, 0, 110}, {0, 0, 0, 110}},
    };
    auto carousel = makeCarousel (4, &choice ("style"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        carousel->setSize (c.width, 110);
        EXPECT_EQ (carousel->leftArrow.getBounds(), c.left);
        EXPECT_EQ (carousel->rightArrow.getBounds(), c.right);
        // The static layout must agree with the real button bounds. One carousel is resized
        // throughout, so stale bounds from the previous width would show.
        EXPECT_EQ (SlidingImagePanel::layoutFor (c.width, 110).leftArrow, c.left);
        render (*carousel); // and paints at that width
    }
}

/** Holding a button is judged against the real pointer (a held arrow asks where the
    pointer is at every repeat), so these warp it and run alone: the serial CTest entry
    gui_carousel_hold_live sets QOR_SERIAL_DISPLAY. */
class CarouselLive : public Carousel
{
protected:
    void SetUp() override
    {
        // Only the variable's presence counts, its value is not read. A skip in SetUp() also keeps
        // the test body from running, so the pointer is not moved.
        if (std::getenv ("QOR_SERIAL_DISPLAY") == nullptr)
            GTEST_SKIP() << "runs serially (QOR_SERIAL_DISPLAY=1)";
        if (! GuiTests::hasDisplay())
            GTEST_SKIP() << "needs a display for real mouse events";
    }
};

TEST_F (CarouselLive, HoldingAnArrowRepeatsAfter300msThenEvery100ms)
{
    auto& style = choice ("style");
    auto carousel = makeCarousel (4, &style);
    std::vector<double> stepTimes;
    carousel->onChoiceChanged = [&] (int) { stepTimes.push_back (juce::Time::getMillisecondCounterHiRes()); };
    ParameterWatch watch (style);

    GuiTests::OnDesktop desktop (*carousel);
    const auto pointerBefore = juce::Desktop::getMousePosition();
    // The centre of the left arrow, which covers 30 by 110 px.
    const juce::Point<float> onLeftArrow (15.0f, 55.0f);
    juce::Desktop::setMousePosition (carousel->localPointToGlobal (onLeftArrow.toInt()));
    runMessageLoop (30);

    // Held until it has repeated four times, however slowly a loaded machine runs the loop.
    const auto pressed = juce::Time::getMillisecondCounterHiRes();
    desktop.press (onLeftArrow);
    ASSERT_TRUE (GuiTests::runMessageLoopUntil ([&] { return stepTimes.size() >= 4; })) << stepTimes.size();
    // The count is read again because the loop may have run past four repeats before it stopped.
    const auto repeats = stepTimes.size();
    desktop.release (onLeftArrow);
    EXPECT_EQ (stepTimes.size(), repeats + 1) << "the release clicks once more";

    // The first repeat comes no sooner than 300 ms after the press, the next ones 100 ms
    // apart; a repeat that came late is followed by one at half the pace (JUCE catching up),
    // never sooner. Each time is taken when its step's callback runs, a little after the
    // button restarted its timer, hence the margins.
    EXPECT_GE (stepTimes[0] - pressed, 290.0);
    for (size_t i = 1; i < repeats; ++i)
    {
        const double gap = stepTimes[i] - stepTimes[i - 1];
        // The first gap has no gap before it, so 0 selects the stricter 70 ms limit. After a gap
        // of 250 ms, 30 ms is enough; after one of 150 ms it is still 70.
        const double lateBefore = i >= 2 ? stepTimes[i - 1] - stepTimes[i - 2] : 0.0;
        EXPECT_GE (gap, lateBefore > 200.0 ? 30.0 : 70.0) << "repeat " << i;
    }
    const int steps = (int) stepTimes.size();
    // Steps go left from 0, and % keeps the sign in C++, so 4 is added before the second
    // remainder: five steps give -5 % 4 = -1, then 3.
    EXPECT_EQ (carousel->getCurrentIndex(), ((-steps) % 4 + 4) % 4);
    EXPECT_EQ (style.getIndex(), carousel->getCurrentIndex());
    EXPECT_EQ (watch.gestureStarts.load(), watch.changes.load()) << "one gesture per step";

    // A short click is one step.
    stepTimes.clear();
    desktop.click (onLeftArrow);
    // The button is released before the first repeat is due, so only the click itself counts.
    EXPECT_EQ (stepTimes.size(), 1u);

    juce::Desktop::setMousePosition (pointerBefore); // the display is shared with later tests
}
