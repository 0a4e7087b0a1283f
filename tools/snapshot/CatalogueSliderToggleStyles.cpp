// The meter faders, linear sliders, EQ band-type and voice toggles and the settings
// panel, each drawn by its style on real controls the way their owners set them up.
#include "CatalogueSections.h"

#include "gui/laf/AdvancedSettingsPanelLAF.h"
#include "gui/laf/EQSliderLAF.h"
#include "gui/laf/FigmaTimeConstantSliderLAF.h"
#include "gui/laf/FontOptions.h"
#include "gui/laf/HarmonizerBypassButtonLAF.h"
#include "gui/laf/HorizontalFigmaSliderLAF.h"
#include "gui/laf/LinearSliderMeterLAF.h"
#include "gui/laf/Palette.h"
#include "gui/laf/ShelfButtonLAF.h"
#include "gui/laf/UtilityFonts.h"

namespace Snapshot
{
namespace
{
/** A page-coloured sheet that owns controls and their styles, takes every style off its
    control before anything goes, and captions each control. */
class StyleSheet : public juce::Component
{
public:
    explicit StyleSheet (bool darkTheme)
        : dark (darkTheme)
    {
        caption = Gui::FontOptions (Utility::getInterFont()).withPointHeight (8.0f).toFont();
    }

    // JUCE asserts when a LookAndFeel is deleted while a component still refers to it, so both
    // lists are cleared here, before the members go. Clearing a control that was placed with a
    // null style does no harm.
    ~StyleSheet() override
    {
        for (auto& c : controls)
            c->setLookAndFeel (nullptr);
        for (auto& c : children)
            c->setLookAndFeel (nullptr);
    }

    void paint (juce::Graphics& g) override
    {
        const auto r = getLocalBounds().toFloat();
        g.setGradientFill (juce::ColourGradient::vertical (
            dark ? juce::Colour (0xff454a52) : juce::Colour (0xfff0f6ff), r.getY(),
            dark ? juce::Colour (0xff1d2126) : juce::Colour (0xffccd5e0), r.getBottom()));
        g.fillAll();
        // Same colour and corner radius as SettingsPanel::paint, at about 90 per cent opacity
        // (0xe6 is 230 of 255), so the gradient shows through a little. Change the two together.
        g.setColour (juce::Colour (0xe61a1d21));
        for (auto& plate : plates)
            g.fillRoundedRectangle (plate.toFloat(), 13.0f);
        g.setFont (caption);
        g.setColour (Gui::Palette::text (dark));
        for (auto& c : captions)
            g.drawText (c.text, c.area, juce::Justification::centredTop, true);
    }

    /** Keeps the style alive as long as the sheet. */
    template <typename Style>
    Style& own (std::unique_ptr<Style> style)
    {
        // The reference is taken before the move empties the pointer; the object itself stays
        // where it is, so the reference holds for the sheet's life. As shared_ptr<void> the list
        // can mix unrelated style classes and still call the right destructor.
        auto& s = *style;
        styles.push_back (std::move (style));
        return s;
    }

    /** Adds the control at `bounds` with the style, and a caption under it. */
    template <typename Control>
    Control& place (std::unique_ptr<Control> control, juce::LookAndFeel* style, juce::Rectangle<int> bounds,
                    const juce::String& text, juce::Component* parent = nullptr)
    {
        // With a parent, `bounds` are relative to it; otherwise to the sheet. A null style leaves
        // the control to inherit its parent's look and feel, which is how the meter faders get
        // theirs. The parent does not own the control, the sheet does, and an empty text means no
        // caption.
        auto& c = *control;
        (parent != nullptr ? *parent : (juce::Component&) *this).addAndMakeVisible (c);
        c.setLookAndFeel (style);
        c.setBounds (bounds);
        if (text.isNotEmpty())
        {
            // Captions are drawn by the sheet, so a parent's position is added; that is right for
            // a parent lying directly on the sheet. Bounds of {16, 16, 95, 24} have their centre
            // at 63 and bottom at 40, which puts the caption at {3, 44, 120, 12}.
            auto captionArea = (parent != nullptr ? bounds + parent->getPosition() : bounds);
            captions.push_back (
                {text, juce::Rectangle<int> (captionArea.getCentreX() - 60, captionArea.getBottom() + 4, 120, 12)});
        }
        controls.push_back (std::move (control));
        return c;
    }

    /** A composite that carries a style for its child controls (the meters, the panel). */
    juce::Component& holder (std::unique_ptr<juce::Component> component, juce::LookAndFeel* style,
                             juce::Rectangle<int> bounds)
    {
        // Goes into `children` rather than `controls`, so it outlives whatever place() puts inside
        // it. The style reaches child controls through JUCE's look-up along the parents; with null
        // the component has to be styled separately, as SettingsPanel is through setStyle().
        auto& c = *component;
        addAndMakeVisible (c);
        c.setLookAndFeel (style);
        c.setBounds (bounds);
        children.push_back (std::move (component));
        return c;
    }

    void addCaption (const juce::String& text, juce::Rectangle<int> area) { captions.push_back ({text, area}); }
    /** A dark backing like the settings panel's, for controls whose style has no theme. */
    void addPlate (juce::Rectangle<int> area) { plates.push_back (area); }

    const bool dark;

private:
    struct Caption
    {
        juce::String text;
        juce::Rectangle<int> area;
    };
    juce::Font caption;
    std::vector<Caption> captions;
    std::vector<juce::Rectangle<int>> plates;
    // Declared before the controls: destroyed after them.
    std::vector<std::shared_ptr<void>> styles;
    // Destroyed after `controls`: a fader inside a meter body goes while its parent still exists.
    std::vector<std::unique_ptr<juce::Component>> children;
    std::vector<std::unique_ptr<juce::Component>> controls;
};

std::unique_ptr<juce::Slider> slider (juce::Slider::SliderStyle style, double min, double max, double interval,
                                      double value)
{
    // An interval of 0 leaves the slider continuous, so a value such as 1.5 is kept. The range is
    // set before the value, which would otherwise be limited to JUCE's default 0 to 10.
    auto s = std::make_unique<juce::Slider> (style, juce::Slider::NoTextBox);
    s->setRange (min, max, interval);
    s->setValue (value, juce::dontSendNotification);
    return s;
}

std::unique_ptr<juce::ToggleButton> toggle (bool on, const juce::String& text = {})
{
    auto b = std::make_unique<juce::ToggleButton> (text);
    b->setToggleState (on, juce::dontSendNotification);
    return b;
}

/** A level meter's body as the meter widgets paint it, so that the handle is seen over it. */
class MeterBody : public juce::Component
{
public:
    MeterBody (bool darkTheme, float levelProportion)
        : dark (darkTheme)
        , level (levelProportion)
    {
    }
    void paint (juce::Graphics& g) override
    {
        auto r = getLocalBounds().toFloat().reduced (12.0f, 15.0f);
        g.setColour (dark ? juce::Colour (0xff14161a) : juce::Colour (0xffbfc8d4));
        g.fillRoundedRectangle (r, 4.0f);
        auto lit = r.reduced (3.0f);
        // removeFromBottom returns the slice it cuts off, so the bar grows upwards. For a 54 by
        // 284 body the track is 30 by 254 and the inner bar 24 by 248; a level of 0.7 lights the
        // lowest 173.6.
        lit = lit.removeFromBottom (lit.getHeight() * level);
        // The gradient spans the lit part, not the whole track, so the orange end sits at the top
        // of the bar at any level.
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xffd35500), lit.getY(),
                                                           juce::Colour (0xff88c565), lit.getBottom()));
        g.fillRoundedRectangle (lit, 2.0f);
    }

private:
    bool dark;
    float level;
};

std::unique_ptr<juce::Component> meterFaders (bool dark)
{
    auto sheet = std::make_unique<StyleSheet> (dark);
    auto& dual = sheet->own (std::make_unique<LinearSliderMeterLAF>());
    auto& compressor = sheet->own (std::make_unique<CompressorLinearSliderMeterLAF>());
    dual.setDarkUI (dark);
    compressor.setDarkUI (dark);

    int x = 16;
    for (auto value : {0.1, 0.6, 0.95})
    {
        // The dual meter's fader: (0, t, w, max(h - t, 20) - 20) with t = min(h, 20).
        auto& meter = sheet->holder (std::make_unique<MeterBody> (dark, 0.7f), &dual, {x, 16, 54, 284});
        // With w = 54 and h = 284, t is 20 and the height is max(264, 20) - 20 = 244. The bounds
        // are inside the meter, and the null style lets the fader take `dual` from it.
        sheet->place (slider (juce::Slider::LinearVertical, 0.0, 1.0, 0.0, value), nullptr, {0, 20, 54, 244}, {},
                      &meter);
        sheet->addCaption ("IN/OUT " + juce::String (value), {x - 20, 304, 94, 12});
        x += 84;
    }
    for (auto value : {0.1, 0.6, 0.95})
    {
        // The compressor meter's fader: (0, 15, w, max(h, 38) - 38).
        auto& meter = sheet->holder (std::make_unique<MeterBody> (dark, 0.45f), &compressor, {x, 16, 50, 164});
        sheet->place (slider (juce::Slider::LinearVertical, 0.0, 1.0, 0.0, value), nullptr, {0, 15, 50, 126}, {},
                      &meter);
        sheet->addCaption ("COMP " + juce::String (value), {x - 20, 184, 90, 12});
        x += 80;
    }
    // Set last, when x is known: 16 + 3 * 84 + 3 * 80 = 508.
    sheet->setSize (x, 324);
    return sheet;
}

std::unique_ptr<juce::Component> linearSliders (bool dark)
{
    auto sheet = std::make_unique<StyleSheet> (dark);
    auto& timeConstant = sheet->own (std::make_unique<FigmaTimeConstantSliderLAF>());
    auto& scale = sheet->own (std::make_unique<FigmaScaleSliderLAF>());
    auto& horizontal = sheet->own (std::make_unique<HorizontalFigmaSliderLAF>());
    auto& eqValue = sheet->own (std::make_unique<EQSliderLAF> (false));
    timeConstant.setDarkUI (dark);
    scale.setDarkUI (dark);
    horizontal.setDarkUI (dark);
    eqValue.setDarkUI (dark);

    const double positions[] = {0.0, 1.0, 2.0, 1.5};
    for (int i = 0; i < 4; ++i)
    {
        const auto v = positions[i];
        sheet->place (slider (juce::Slider::LinearHorizontal, 0.0, 2.0, 0.0, v), &timeConstant,
                      {16 + i * 120, 16, 95, 24}, juce::String (v));
        sheet->place (slider (juce::Slider::LinearHorizontal, 0.0, 2.0, 0.0, v), &scale, {16 + i * 170, 70, 149, 24},
                      juce::String (v));
    }

    // This pair shares style, range and value and differs in width, 200 against 84, so a
    // difference in the drawing comes from the width.
    sheet->place (slider (juce::Slider::LinearHorizontal, 20.0, 300.0, 0.0, 150.0), &horizontal, {16, 124, 200, 36},
                  "LOW CUT 200 wide");
    sheet->place (slider (juce::Slider::LinearHorizontal, 20.0, 300.0, 0.0, 150.0), &horizontal, {246, 124, 84, 36},
                  "84 wide: no thumb");

    // x runs on through both loops, so the metered sliders continue the row. Caption areas are 120
    // wide at a pitch of 60 and overlap, which works while the texts stay short.
    int x = 16;
    for (auto value : {-12.0, 0.0, 6.0})
    {
        sheet->place (slider (juce::Slider::LinearVertical, -12.0, 12.0, 0.0, value), &eqValue, {x, 186, 40, 150},
                      juce::String (value) + " dB");
        x += 60;
    }
    for (auto level : {-80.0f, -30.0f, -6.0f, 3.0f})
    {
        // A style for each level, because levelDb belongs to the style: one shared object would
        // show the last level, 3, four times. The levels -80 and 3 lie outside the slider's range
        // of -60 to 0, one beyond either end.
        auto& meterStyle = sheet->own (std::make_unique<EQSliderLAF> (true));
        meterStyle.setDarkUI (dark);
        meterStyle.levelDb = level;
        sheet->place (slider (juce::Slider::LinearVertical, -60.0, 0.0, 0.0, -20.0), &meterStyle, {x, 186, 40, 150},
                      "meter " + juce::String (level));
        x += 60;
    }
    // x ends at 16 + 7 * 60 = 436, but the last scale slider reaches 526 + 149 = 675, so 700 sets
    // the width.
    sheet->setSize (juce::jmax (x, 700), 366);
    return sheet;
}

std::unique_ptr<juce::Component> eqHarmonyToggles (bool dark)
{
    auto sheet = std::make_unique<StyleSheet> (dark);
    auto& lowShelf = sheet->own (std::make_unique<ShelfButtonLAF>());
    auto& highShelf = sheet->own (std::make_unique<ShelfButtonLAF>());
    // Unchanged, the style serves as the low shelf; this flag turns the second object into the
    // high one, hence two objects of one class.
    highShelf.lowShelf = false;
    auto& peak = sheet->own (std::make_unique<PeakButtonLAF>());

    int x = 20;
    for (auto on : {true, false})
    {
        sheet->place (toggle (on), &lowShelf, {x, 20, 32, 22}, on ? "low on" : "low off");
        sheet->place (toggle (on), &highShelf, {x + 60, 20, 32, 22}, on ? "high on" : "high off");
        sheet->place (toggle (on), &peak, {x + 120, 20, 32, 22}, on ? "peak on" : "peak off");
        x += 190;
    }

    x = 20;
    for (auto voice : {1, 2, 3})
    {
        // The voice number goes in at construction, so each voice needs its own object; its on and
        // off toggles share it.
        auto& style = sheet->own (std::make_unique<HarmonizerBypassButtonLAF> (voice));
        style.setDarkUI (dark);
        for (auto on : {true, false})
        {
            sheet->place (toggle (on), &style, {x, 76, 22, 31}, "v" + juce::String (voice) + (on ? " on" : " off"));
            x += 60;
        }
    }
    sheet->setSize (juce::jmax (x, 380), 130);
    return sheet;
}

/** The main editor's settings panel: its background, two switches and close button. */
class SettingsPanel : public juce::Component
{
public:
    SettingsPanel (bool darkOn, bool tooltipsOn)
    {
        darkTheme.setToggleState (darkOn, juce::dontSendNotification);
        showTooltips.setToggleState (tooltipsOn, juce::dontSendNotification);
        // Later children lie in front. The two switches overlap between y 35 and 42, and there
        // DARK THEME gets the mouse because it is added second.
        addAndMakeVisible (showTooltips);
        addAndMakeVisible (darkTheme);
        addAndMakeVisible (close);
    }
    // Clears the buttons here because the sheet knows the panel but not its members. The panel's
    // own style is taken off by the sheet.
    ~SettingsPanel() override
    {
        for (auto* c : {(juce::Component*) &darkTheme, (juce::Component*) &showTooltips, (juce::Component*) &close})
            c->setLookAndFeel (nullptr);
    }
    // The style must outlive the panel. `close` is not given it directly: it inherits the one set
    // on the panel.
    void setStyle (juce::LookAndFeel* style)
    {
        setLookAndFeel (style);
        darkTheme.setLookAndFeel (style);
        showTooltips.setLookAndFeel (style);
    }
    void paint (juce::Graphics& g) override
    {
        g.setColour (juce::Colour (0xe61a1d21));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 13.0f);
    }
    void resized() override
    {
        darkTheme.setBounds (41, 17, 100, 25);
        showTooltips.setBounds (41, 35, 130, 45);
        // The top right corner, 30 by 30 or less in a smaller panel: at a width of 171 it starts
        // at 141, just where the DARK THEME switch ends.
        close.setBounds (getWidth() - juce::jmin (getWidth(), 30), 0, juce::jmin (getWidth(), 30),
                         juce::jmin (getHeight(), 30));
    }
    juce::ToggleButton showTooltips{"SHOW TOOLTIPS"}, darkTheme{"DARK THEME"};
    juce::TextButton close{"X"};
};

std::unique_ptr<juce::Component> settingsPanel (bool dark)
{
    auto sheet = std::make_unique<StyleSheet> (dark);
    auto& mainStyle = sheet->own (std::make_unique<AdvancedSettingsPanelLAF>());

    struct PanelCase
    {
        bool darkOn, tooltipsOn, hovered;
        const char* text;
    };
    int x = 16;
    for (auto c : {PanelCase{true, false, false, "dark theme on"}, PanelCase{false, true, true, "hovered, off"}})
    {
        auto& holder =
            sheet->holder (std::make_unique<SettingsPanel> (c.darkOn, c.tooltipsOn), nullptr, {x, 16, 171, 95});
        auto& panel = static_cast<SettingsPanel&> (holder);
        panel.setStyle (&mainStyle);
        if (c.hovered)
        {
            panel.darkTheme.setState (juce::Button::buttonOver);
            panel.close.setState (juce::Button::buttonOver);
        }
        sheet->addCaption (c.text, {x, 116, 171, 12});
        x += 191;
    }

    const std::pair<juce::Colour, const char*> accents[] = {{Gui::Palette::dynamicsAccent(), "Dynamics"},
                                                            {Gui::Palette::eqAccent(), "EQ"},
                                                            {Gui::Palette::distortionAccent(), "Distortion"},
                                                            {Gui::Palette::timeAccent(), "Time"},
                                                            {Gui::Palette::fxAccent(), "FX"}};
    int y = 150;
    // Starts 8 above the first row and covers five rows of 36 plus a margin: y 142 to 336, with
    // the last switch ending at 329. Keep the 5 in step with `accents`.
    sheet->addPlate ({8, y - 8, 370, 5 * 36 + 14});
    for (auto [accent, name] : accents)
    {
        // accentColour belongs to the style, so a shared one would give all rows the last accent.
        auto& style =
            sheet->own (std::make_unique<AdvancedSettingsPanelLAF> (AdvancedSettingsPanelLAF::Form::moduleEditor));
        style.accentColour = accent;
        int tx = 16;
        for (auto on : {true, false})
        {
            auto& t = sheet->place (toggle (on, "DARK THEME"), &style, {tx, y, 130, 35}, {});
            if (! on && accent == Gui::Palette::timeAccent())
                t.setState (juce::Button::buttonOver);
            tx += 140;
        }
        sheet->addCaption (name, {tx, y + 17, 80, 12});
        y += 36;
    }
    sheet->setSize (juce::jmax (x, 400), y + 16);
    return sheet;
}

/** Live toggles for clicking in a real window: the EQ band types, both voices and the
    settings panel. */
std::unique_ptr<juce::Component> liveToggles (bool dark)
{
    // Nothing here listens to these toggles: JUCE's ToggleButton flips its own state on a click
    // and repaints in its style. Voice 2 starts on, so both voice states are in view at once.
    auto sheet = std::make_unique<StyleSheet> (dark);
    auto& lowShelf = sheet->own (std::make_unique<ShelfButtonLAF>());
    auto& highShelf = sheet->own (std::make_unique<ShelfButtonLAF>());
    highShelf.lowShelf = false;
    auto& peak = sheet->own (std::make_unique<PeakButtonLAF>());
    auto& voice1 = sheet->own (std::make_unique<HarmonizerBypassButtonLAF> (1));
    auto& voice2 = sheet->own (std::make_unique<HarmonizerBypassButtonLAF> (2));
    voice1.setDarkUI (dark);
    voice2.setDarkUI (dark);
    auto& mainStyle = sheet->own (std::make_unique<AdvancedSettingsPanelLAF>());

    sheet->place (toggle (false), &lowShelf, {20, 20, 32, 22}, "low shelf");
    sheet->place (toggle (false), &peak, {80, 20, 32, 22}, "peak");
    sheet->place (toggle (false), &highShelf, {140, 20, 32, 22}, "high shelf");
    sheet->place (toggle (false), &voice1, {200, 20, 22, 31}, "voice 1");
    sheet->place (toggle (true), &voice2, {250, 20, 22, 31}, "voice 2");
    auto& panel = static_cast<SettingsPanel&> (
        sheet->holder (std::make_unique<SettingsPanel> (false, false), nullptr, {20, 80, 171, 95}));
    panel.setStyle (&mainStyle);
    sheet->setSize (300, 195);
    return sheet;
}
} // namespace

// The sheet functions already take the dark flag and return a component, so they are passed as
// they are. The live one is registered for a window because a still picture cannot show a click.
void addSliderAndToggleStyleEntries (Catalogue& c)
{
    c.add ("laf-meter-faders", meterFaders);
    c.add ("laf-linear-sliders", linearSliders);
    c.add ("laf-eq-harmony-toggles", eqHarmonyToggles);
    c.add ("laf-settings-panel", settingsPanel);
    c.addWindowOnly ("laf-toggles-live", liveToggles);
}

} // namespace Snapshot
