// The captioned value sliders: caption texts, the layout at the edges, presses on the
// caption and on the slider through real mouse events, and the whole widget disabled.
#include "GuiTestSupport.h"

#include "gui/widgets/ValueSliders.h"

using namespace GuiTests;

namespace
{
// A widget behind its base type, paired with its class's layout function. The function is static,
// so the caption's place can be asked for any size without resizing a widget.
struct Built
{
    std::unique_ptr<Gui::Detail::CaptionedSlider> widget;
    Gui::Detail::CaptionedSlider::Layout (*layout) (int, int);
};

// 0 is the low cut, 1 the vertical EQ slider, and every other number the phone slider, so a
// further kind needs its own case above the default. The texts passed in become the inner sliders'
// names, which the captions show at rest.
Built build (int kind)
{
    switch (kind)
    {
    case 0:
        return {std::make_unique<LowCutSlider> ("Low Cut"), &LowCutSlider::layoutFor};
    case 1:
        return {std::make_unique<EQVerticalSliders> ("Mid"), &EQVerticalSliders::layoutFor};
    default:
        return {std::make_unique<PhoneFreqSlider> ("Freq"), &PhoneFreqSlider::layoutFor};
    }
}
} // namespace

TEST (ValueSliders, CaptionShowsTheTruncatedValueOnlyWhilePressed)
{
    struct Case
    {
        int kind;
        double min, max, value;
        const char* pressed;
    };
    // The cases pin truncation towards zero: 119.9 gives 119, -3.7 gives -3 and not -4, and -0.4
    // gives 0 without a minus sign.
    for (const auto& c :
         {Case{0, 20.0, 400.0, 119.9, "119Hz"}, Case{1, -12.0, 12.0, -3.7, "-3dB"}, Case{1, -12.0, 12.0, -0.4, "0dB"},
          Case{2, 500.0, 3000.0, 1200.0, "1200Hz"}, Case{1, -12.0, 12.0, 3.2, "3dB"}})
    {
        auto built = build (c.kind);
        auto& w = *built.widget;
        // The range goes first, because setValue clamps to the current range and a fresh slider's
        // 0 to 10 would cut 119.9 down to 10.
        w.slider.setRange (c.min, c.max);
        // A value change with no button down (automation, a preset) keeps the name.
        w.slider.setValue (c.value, juce::sendNotificationSync);
        EXPECT_EQ (w.captionText(), w.slider.getName());
        // The flag is set by hand instead of through a mouse press, so this test needs no display.
        w.isMouseDown = true;
        EXPECT_EQ (w.captionText(), c.pressed) << c.value;
        // The widget is a slider itself and has a value beside that of its inner slider; setting
        // the inner one must not leak into it.
        EXPECT_EQ (w.getValue(), 0.0) << "the base keeps its own value";
    }
}

TEST (ValueSliders, LayoutAtTheEdges)
{
    struct Case
    {
        int kind, w, h;
        juce::Rectangle<int> slider, caption;
    };
    // For kinds 0 and 2 the slider is inset by 5 on both sides and takes the bottom 40, so 64 puts
    // its top at 24. At height 30 it fills everything and overlaps the caption, and at width 8 the
    // inset leaves 0, not -2. Kind 1 gives the caption the bottom 12 first: 119 leaves 107 for the
    // slider, 10 leaves none.
    for (const auto& c :
         {Case{0, 144, 64, {5, 24, 134, 40}, {0, 7, 144, 20}}, Case{0, 144, 30, {5, 0, 134, 30}, {0, 7, 144, 20}},
          Case{0, 8, 64, {5, 24, 0, 40}, {0, 7, 8, 20}}, Case{2, 144, 64, {5, 24, 134, 40}, {0, 7, 144, 20}},
          Case{1, 34, 119, {0, 0, 34, 107}, {0, 107, 34, 12}}, Case{1, 34, 10, {0, 0, 34, 0}, {0, 0, 34, 10}}})
    {
        auto built = build (c.kind);
        built.widget->setSize (c.w, c.h);
        EXPECT_EQ (built.widget->slider.getBounds(), c.slider) << c.kind << " at " << c.w << "x" << c.h;
        // The caption is checked through the layout function, while the slider's bounds are read
        // from the resized widget.
        EXPECT_EQ (built.layout (c.w, c.h).caption, c.caption) << c.kind << " at " << c.w << "x" << c.h;
    }
}

TEST (ValueSliders, StylesThemesAndDisabling)
{
    LowCutSlider lowCut ("Low Cut");
    EQVerticalSliders gain ("Low");
    PhoneFreqSlider phone ("Freq");
    EXPECT_EQ (&lowCut.slider.getLookAndFeel(), &lowCut.laf);
    EXPECT_EQ (&phone.slider.getLookAndFeel(), &phone.laf);
    // The vertical slider's style is set on the widget as well as on the slider inside it.
    EXPECT_EQ (&gain.getLookAndFeel(), &gain.laf);
    EXPECT_EQ (&gain.slider.getLookAndFeel(), &gain.laf);
    EXPECT_FALSE (gain.laf.meterMode);
    EXPECT_EQ (lowCut.slider.getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ (gain.slider.getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (lowCut.slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (lowCut.getNumChildComponents(), 1) << "no text box of the base's own";

    // One call on the widget has to reach its own flag, its style and the colours checked below.
    lowCut.setDarkUI (true);
    gain.setDarkUI (true);
    phone.setDarkUI (true);
    EXPECT_TRUE (lowCut.isDarkUI && lowCut.laf.darkUI && gain.isDarkUI && gain.laf.darkUI && phone.laf.darkUI);
    EXPECT_EQ (phone.captionColour.getARGB(), 0xff929aa5u);
    EXPECT_EQ (lowCut.laf.trackColour.getARGB(), 0xff555d6au);
    phone.setDarkUI (false);
    EXPECT_EQ (phone.captionColour.getARGB(), 0xff555d6au);

    // Only the outer widget is switched. A JUCE component counts as enabled only while its parents
    // are, so the inner slider follows.
    lowCut.setEnabled (false);
    EXPECT_FALSE (lowCut.slider.isEnabled());
    lowCut.setEnabled (true);
    EXPECT_TRUE (lowCut.slider.isEnabled());
}

TEST (ValueSliders, PressesOnCaptionAndSliderThroughTheMouse)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";

    struct Case
    {
        int kind, w, h;
        juce::Point<float> caption, sliderFrom, sliderTo;
    };
    // Each case gives a point on the caption and a drag along the slider's track: rightwards for
    // the horizontal kinds, upwards for the vertical one.
    for (const auto& c :
         {Case{0, 144, 64, {72, 15}, {40, 44}, {110, 44}}, Case{1, 34, 119, {17, 113}, {17, 80}, {17, 20}},
          Case{2, 144, 64, {72, 15}, {40, 44}, {110, 44}}})
    {
        auto built = build (c.kind);
        auto& w = *built.widget;
        w.setSize (c.w, c.h);
        w.slider.setRange (0.0, 100.0);
        w.slider.setValue (50.0);
        // Read at rest, to compare with the caption once the button is up again.
        const auto name = w.slider.getName();
        OnDesktop desktop (w);

        // The caption area: the value shows while held, nothing moves, even when dragged.
        desktop.press (c.caption);
        EXPECT_TRUE (w.isMouseDown);
        EXPECT_EQ (w.captionText(), c.kind == 1 ? "50dB" : "50Hz");
        // For the vertical kind this move goes from y 113 to 83, which is over the slider. The
        // drag still belongs to the caption, where the press began, so the value must stay at 50.
        desktop.dragTo (c.caption + juce::Point<float> (0.0f, -30.0f));
        desktop.dragTo (c.caption + juce::Point<float> (30.0f, 0.0f));
        EXPECT_EQ (w.slider.getValue(), 50.0);
        EXPECT_EQ (w.getValue(), 0.0);
        desktop.release (c.caption);
        EXPECT_FALSE (w.isMouseDown);
        EXPECT_EQ (w.captionText(), name);

        // The slider: dragged for real, the caption follows the value while the button is down.
        desktop.press (c.sliderFrom);
        desktop.dragTo (c.sliderTo);
        EXPECT_TRUE (w.isMouseDown);
        EXPECT_NE (w.slider.getValue(), 50.0);
        const auto dragged = w.slider.getValue();
        // The cast truncates like the caption does, so the expected text holds for fractional
        // values too.
        EXPECT_EQ (w.captionText(), juce::String ((int) dragged) + (c.kind == 1 ? "dB" : "Hz"));
        desktop.release (c.sliderTo);
        EXPECT_FALSE (w.isMouseDown);
        EXPECT_EQ (w.getValue(), 0.0);

        // Disabled as a whole: a drag on the slider changes nothing.
        w.setEnabled (false);
        desktop.press (c.sliderFrom);
        // The end point is 5 pixels further along than in the first drag, so a slider that still
        // reacted would land on another value than the one kept.
        desktop.dragTo (c.sliderTo + juce::Point<float> (5.0f, -5.0f));
        desktop.release (c.sliderTo);
        EXPECT_EQ (w.slider.getValue(), dragged) << c.kind;
    }
}

TEST (ValueSliders, DestroyedWhileShownAndHeld)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";
    // One window serves all three rounds and is declared before the desktop helper, so it is
    // destroyed after it.
    juce::Component window;
    window.setSize (200, 140);
    OnDesktop desktop (window);
    for (int kind = 0; kind < 3; ++kind)
    {
        auto built = build (kind);
        window.addAndMakeVisible (*built.widget);
        built.widget->setBounds (10, 10, kind == 1 ? 34 : 144, kind == 1 ? 119 : 64);
        desktop.move ({50.0f, 40.0f});
        desktop.press ({50.0f, 40.0f});
        // The widget goes away between the press and the release, so the release is delivered when
        // it no longer exists.
        built.widget.reset();
        desktop.release ({50.0f, 40.0f});
        // Gives messages posted before the destruction a chance to run while the test can still
        // notice a crash.
        runMessageLoop (30);
    }
    // A JUCE component takes itself out of its parent when destroyed, so no child may be left
    // behind.
    EXPECT_EQ (window.getNumChildComponents(), 0);
}
