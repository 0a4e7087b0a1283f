// Sample boards of the knob styles, the value readouts and the general slider style:
// every class at its minimum, middle and maximum, held and hovered (pinned, so the
// gallery shows them without a mouse), in both themes; and a live board for driving
// with a real pointer.
#include "CatalogueSections.h"

#include "gui/laf/DelayRateSliderLAF.h"
#include "gui/laf/FigmaSliderWhiteMediumLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallLAF.h"
#include "gui/laf/FigmaSliderWhiteSmallWithSmallTextLAF.h"
#include "gui/laf/FigmaVoiceIntervalSliderLAF.h"
#include "gui/laf/FirgmaSliderWhiteLargeLAF.h"
#include "gui/laf/FirgmaSliderWhiteMAINLAF.h"
#include "gui/laf/FirgmaSliderWhiteMediumLAF.h"
#include "gui/laf/PointerState.h"
#include "gui/laf/QORVocal_Slider_LAF.h"
#include "gui/laf/SliderWithScrollingTextLAF.h"
#include "gui/laf/TimeMeterSectionDuckSliderLAF.h"
#include "gui/laf/UtilityFonts.h"

namespace Snapshot
{
namespace
{
/** A themed panel of sliders, each with the style its owner would give it. Styles are
    declared before the sliders, and every slider lets go of its style before either goes. */
class StyleBoard : public juce::Component
{
public:
    StyleBoard (bool darkTheme, int width, int height)
        : dark (darkTheme)
    {
        setSize (width, height);
    }

    // Detaches every slider while all the styles are alive. JUCE asserts when a LookAndFeel is
    // deleted while a component still uses it.
    ~StyleBoard() override
    {
        for (auto& s : sliders)
            s->setLookAndFeel (nullptr);
    }

    // Builds a style that the board owns and returns it for further settings. The reference stays
    // valid as more styles are added, because the vector moves only the pointers and not the
    // styles themselves.
    template <typename Style, typename... Args>
    Style& style (Args&&... args)
    {
        auto owned = std::make_unique<Style> (std::forward<Args> (args)...);
        auto& ref = *owned;
        styles.push_back (std::move (owned));
        return ref;
    }

    // The slider keeps a plain reference to lf, so the style must live as long as the board; one
    // made by style() does. The returned slider stays at its address when later ones are added, so
    // callers may go on changing it.
    juce::Slider& add (juce::LookAndFeel& lf, juce::Rectangle<int> bounds, const juce::String& name, double min,
                       double max, double value,
                       juce::Slider::SliderStyle sliderStyle = juce::Slider::RotaryHorizontalVerticalDrag)
    {
        auto s = std::make_unique<juce::Slider> (sliderStyle, juce::Slider::NoTextBox);
        s->setName (name);
        // The range has to come before the value, since setValue clips to the current range: -12
        // for a -20 to 0 slider would otherwise be cut off at the default range's 0.
        s->setRange (min, max);
        s->setValue (value, juce::dontSendNotification);
        // A drag of 500 pixels covers the full range.
        s->setMouseDragSensitivity (500);
        s->setLookAndFeel (&lf);
        s->setBounds (bounds);
        addAndMakeVisible (*s);
        sliders.push_back (std::move (s));
        return *sliders.back();
    }

    // Labels are only drawn in paint() and are not components, so they take no mouse events from
    // the sliders.
    void label (const juce::String& text, juce::Rectangle<int> area) { labels.push_back ({text, area}); }

    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (juce::ColourGradient::vertical (
            dark ? juce::Colour (0xff2b2f35) : juce::Colour (0xfff0f6ff), 0.0f,
            dark ? juce::Colour (0xff16191d) : juce::Colour (0xffdde4ee), (float) getHeight()));
        g.fillAll();
        g.setColour (dark ? juce::Colour (0xff929aa5) : juce::Colour (0xff555d6a));
        g.setFont (Utility::getInterFont().withHeight (11.0f));
        for (auto& [text, area] : labels)
            g.drawText (text, area, juce::Justification::centredLeft, true);
    }

    const bool dark;

private:
    std::vector<std::unique_ptr<juce::LookAndFeel_V4>> styles;
    std::vector<std::unique_ptr<juce::Slider>> sliders;
    std::vector<std::pair<juce::String, juce::Rectangle<int>>> labels;
};

/** One row of a knob class: minimum, middle, maximum, held, and non-square. */
void knobRow (StyleBoard& b, juce::LookAndFeel& lf, int y, int w, int h, const juce::String& title,
              const juce::String& name, double min = 0.0, double max = 1.0, double interval = 0.0)
{
    b.label (title, {10, y, 150, h});
    int x = 160;
    // Each p is a fraction of the range: for -2 to 2 the four values are -2, 0, 2 and -0.52.
    for (double p : {0.0, 0.5, 1.0, 0.37})
    {
        auto& s = b.add (lf, {x, y, w, h}, name, min, max, min + p * (max - min));
        // add() sets a continuous range, so the interval follows here, and the slider snaps its
        // value to the new steps. In a 0 to 5 row with interval 1, 2.5 becomes 3 and 1.85 becomes
        // 2.
        s.setRange (min, max, interval);
        // The exact comparison holds because p is a copy of the same literal in the list above.
        if (p == 0.37)
            Gui::PointerState::show (s, Gui::PointerState::held());
        x += w + 16;
    }
    // For a 60 x 80 knob this is 90 x 60, moved down by 20 so that its lower edge lines up with
    // the row. It keeps the continuous range, so a 0 to 5 row shows 3.5 here whatever its
    // interval.
    b.add (lf, {x, y + h / 4, w * 3 / 2, h * 3 / 4}, name, min, max, min + 0.7 * (max - min)); // wide and low
}

std::unique_ptr<juce::Component> knobsBoard (bool dark)
{
    auto board = std::make_unique<StyleBoard> (dark, 900, 1000);
    auto& b = *board;
    // Each row moves y on by its knob height plus 15: 95 after an 80 high knob, 115 after 100 and
    // 135 after 120. A new row also needs a taller board.
    int y = 10;
    // The unit and the 0 to 100 go to the style only; the slider itself runs from 0 to 1,
    // knobRow's default.
    auto& small = b.style<Gui::FigmaSliderWhiteSmallLAF> (true, juce::String ("%"), 0.0f, 100.0f);
    small.setDarkUI (dark);
    knobRow (b, small, y, 60, 80, "Small", "BIAS");
    y += 95;
    auto& smallDark = b.style<Gui::FigmaSliderWhiteSmallLAF> (false, juce::String ("dB"), -2.0f, 2.0f);
    smallDark.setDarkUI (dark);
    knobRow (b, smallDark, y, 60, 80, "Small, no white knob", "TONE", -2.0, 2.0);
    y += 95;
    auto& spread = b.style<Gui::FigmaSliderWhiteSmallLAF> (true, juce::String ("%"), 0.0f, 100.0f);
    // Affects this row alone, because every row has a style object of its own.
    spread.tickPadding = 5.0f;
    spread.setDarkUI (dark);
    knobRow (b, spread, y, 60, 80, "Small, tick padding 5", "SPREAD");
    y += 95;
    auto& smallText = b.style<Gui::FigmaSliderWhiteSmallWithSmallTextLAF> (true, juce::String ("Hz"), 300.0f, 15000.0f);
    smallText.setDarkUI (dark);
    knobRow (b, smallText, y, 60, 80, "Small text", "Damping");
    y += 95;
    auto& voice = b.style<Gui::FigmaVoiceIntervalSliderLAF>();
    voice.setDarkUI (dark);
    knobRow (b, voice, y, 60, 80, "Voice interval", "Voice 1", 0.0, 5.0, 1.0);
    y += 95;
    auto& medium = b.style<Gui::FigmaSliderWhiteMediumLAF>();
    medium.setDarkUI (dark);
    knobRow (b, medium, y, 90, 100, "Medium", "DRIVE");
    y += 115;
    auto& moduleMedium = b.style<Gui::FirgmaSliderWhiteMediumLAF>();
    moduleMedium.setDarkUI (dark);
    knobRow (b, moduleMedium, y, 90, 100, "Module medium", "OUTPUT");
    y += 115;
    auto& large = b.style<Gui::FirgmaSliderWhiteLargeLAF>();
    large.setDarkUI (dark);
    knobRow (b, large, y, 110, 120, "Large", "LEVEL");
    y += 135;
    auto& mix = b.style<Gui::FirgmaSliderWhiteMAINLAF>();
    mix.setDarkUI (dark);
    // By now y is 850, so the 150 high knobs end exactly at the board's height of 1000.
    b.label ("MIX", {10, y, 150, 20});
    b.add (mix, {160, y, 150, 150}, "MIX", 0.0, 100.0, 64.0);
    Gui::PointerState::show (b.add (mix, {330, y, 150, 150}, "MIX", 0.0, 100.0, 73.9), Gui::PointerState::held());
    return board;
}

std::unique_ptr<juce::Component> readoutsBoard (bool dark)
{
    auto board = std::make_unique<StyleBoard> (dark, 560, 300);
    auto& b = *board;
    auto& rangeH = b.style<Gui::SliderWithScrollingTextLAF> (true);
    auto& rangeV = b.style<Gui::SliderWithScrollingTextLAF> (false);
    auto& rateH = b.style<Gui::DelayRateSliderLAF> (true);
    auto& rateV = b.style<Gui::DelayRateSliderLAF> (false);
    auto& duck = b.style<Gui::TimeMeterSectionDuckSliderLAF>();
    // Two loops, because pointers to different style classes cannot share one braced list.
    for (auto* s : {&rangeH, &rangeV})
        s->setDarkUI (dark);
    for (auto* s : {&rateH, &rateV})
        s->setDarkUI (dark);
    duck.setDarkUI (dark);

    b.label ("at rest", {200, 5, 100, 20});
    b.label ("hovered", {380, 5, 100, 20});
    struct Item
    {
        juce::LookAndFeel* lf;
        const char* title;
        const char* name;
        double min, max, value;
        int w, h;
    };
    // Every item is drawn twice with the same values, so the two columns differ only in the pinned
    // hover. The rows start at y = 30, 75, 140, 185 and 250, and the last ends at 270 on the 300
    // high board.
    const Item items[] = {{&rangeH, "Range, horizontal", "Range", -40, 0, -10.7, 110, 25},
                          {&rangeV, "Range, vertical", "Range", -20, 0, -6, 70, 45},
                          {&rateH, "Rate, horizontal", "Rate", 0, 11, 10, 110, 25},
                          {&rateV, "Rate, vertical", "Rate", 0, 11, 5, 70, 45},
                          {&duck, "Duck", "Duck", -20, 0, -12, 100, 20}};
    int y = 30;
    for (const auto& item : items)
    {
        b.label (item.title, {10, y, 180, item.h});
        b.add (*item.lf, {200, y, item.w, item.h}, item.name, item.min, item.max, item.value);
        auto& hovered = b.add (*item.lf, {380, y, item.w, item.h}, item.name, item.min, item.max, item.value);
        Gui::PointerState::show (hovered, Gui::PointerState::hovered());
        y += item.h + 20;
    }
    return board;
}

std::unique_ptr<juce::Component> generalBoard (bool dark)
{
    auto board = std::make_unique<StyleBoard> (dark, 620, 330);
    auto& b = *board;
    auto& general = b.style<Gui::QORVocal_Slider_LAF>();
    b.label ("knobs", {10, 5, 100, 20});
    b.add (general, {10, 30, 100, 100}, "Gain", -60.0, 0.0, -12.34);
    // Pins a state given by position, with the four flags all on, next to an unpinned knob of the
    // same value for comparison.
    Gui::PointerState::show (b.add (general, {120, 30, 100, 100}, "Gain", -60.0, 0.0, -12.34),
                             {true, true, true, true});
    b.add (general, {230, 30, 60, 100}, "Narrow", 0.0, 1.0, 0.6);
    b.add (general, {300, 30, 100, 100}, "Off", 0.0, 1.0, 0.7).setEnabled (false);

    b.label ("faders -60 / -30 / 0 dB", {10, 150, 200, 20});
    int x = 10;
    for (float level : {-60.0f, -30.0f, 0.0f})
    {
        // levelDb belongs to the style and not to the slider, so each fader needs its own. With a
        // shared style all three would show the last level, 0 dB. The slider value stays at 0.75
        // throughout.
        auto& fader = b.style<Gui::QORVocal_Slider_LAF>();
        fader.levelDb = level;
        b.add (fader, {x, 175, 30, 140}, "Level", 0.0, 1.0, 0.75, juce::Slider::LinearVertical);
        x += 50;
    }
    b.label ("range, enabled and disabled", {240, 150, 300, 20});
    auto& range = b.add (general, {240, 180, 300, 30}, "Range", 0.0, 1.0, 0.5, juce::Slider::TwoValueHorizontal);
    // A two-value slider keeps its two thumbs apart from the single value that add() sets, so they
    // are placed here, after the range is known.
    range.setMinAndMaxValues (0.2, 0.7, juce::dontSendNotification);
    auto& off = b.add (general, {240, 230, 300, 30}, "Range", 0.0, 1.0, 0.5, juce::Slider::TwoValueHorizontal);
    off.setMinAndMaxValues (0.35, 0.9, juce::dontSendNotification);
    off.setEnabled (false);
    return board;
}

/** Knobs nobody pins: pressing and holding one with a real pointer shows its value. */
std::unique_ptr<juce::Component> liveBoard (bool dark)
{
    auto board = std::make_unique<StyleBoard> (dark, 420, 200);
    auto& b = *board;
    auto& small = b.style<Gui::FigmaSliderWhiteSmallLAF> (true, juce::String ("%"), 0.0f, 100.0f);
    small.setDarkUI (dark);
    auto& medium = b.style<Gui::FigmaSliderWhiteMediumLAF>();
    medium.setDarkUI (dark);
    auto& duck = b.style<Gui::TimeMeterSectionDuckSliderLAF>();
    duck.setDarkUI (dark);
    // The knob covers x from 20 to 170 and y from 20 to 180. If its bounds change, the noted point
    // must still lie on it.
    b.add (medium, {20, 20, 150, 160}, "DRIVE", 0.0, 1.0, 0.42); // press at (95, 70)
    b.add (small, {200, 20, 90, 110}, "BIAS", 0.0, 1.0, 0.66);
    b.add (duck, {200, 150, 100, 20}, "Duck", -20.0, 0.0, -12.0);
    return board;
}
} // namespace

// The board functions already take the theme flag and return a component, so they are passed
// without a lambda. The live board is window only because it pins no state and needs a pointer to
// show one.
void addKnobEntries (Catalogue& c)
{
    c.add ("laf-knobs", knobsBoard);
    c.add ("laf-readouts", readoutsBoard);
    c.add ("laf-general-slider", generalBoard);
    c.addWindowOnly ("laf-knobs-live", liveBoard);
}

} // namespace Snapshot
