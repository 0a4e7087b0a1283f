// The style picker carousel and the level history, on a patch of page background in
// each theme, with the colours their pages give them.
#include "CatalogueCarouselAndHistory.h"
#include "CatalogueSections.h"

#include "gui/laf/EmbeddedArt.h"
#include "gui/widgets/Histogram.h"
#include "gui/widgets/SlidingImagePanel.h"

#include <cmath>

namespace Snapshot
{
namespace
{
// Each choice becomes one parameter whose ID doubles as its name. The holder's constructor passes
// the result straight to its tree, so the parameters exist before anything looks one up.
juce::AudioProcessorValueTreeState::ParameterLayout layoutOf (const std::vector<ChoiceParameterHolder::Choice>& choices)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (auto& c : choices)
        layout.add (
            std::make_unique<juce::AudioParameterChoice> (juce::ParameterID{c.id, 1}, c.id, c.names, c.defaultIndex));
    return layout;
}

// Keeps the order of the symbols, since a picture is matched to a choice only by position.
std::vector<juce::Image> picturesOf (std::initializer_list<const char*> symbols)
{
    std::vector<juce::Image> pictures;
    for (auto* symbol : symbols)
        pictures.push_back (Gui::EmbeddedArt::loadImage (symbol));
    return pictures;
}

/** A patch of page background with one widget on it, 10 px in. */
class OnPage : public juce::Component
{
public:
    OnPage (bool darkTheme, std::unique_ptr<juce::Component> widgetToShow)
        : dark (darkTheme)
        , widget (std::move (widgetToShow))
    {
        addAndMakeVisible (*widget);
        // The widget must have its size before it gets here, because the page is measured from it:
        // a 160 x 110 picker gives a 180 x 130 page. Setting the size also calls resized(), which
        // moves the widget in by the margin.
        setSize (widget->getWidth() + 2 * margin, widget->getHeight() + 2 * margin);
    }

    void paint (juce::Graphics& g) override
    {
        g.setGradientFill (juce::ColourGradient::vertical (
            dark ? juce::Colour (0xff454a52) : juce::Colour (0xfff0f6ff), 0.0f,
            dark ? juce::Colour (0xff1d2126) : juce::Colour (0xffccd5e0), (float) getHeight()));
        g.fillAll();
    }

    void resized() override { widget->setTopLeftPosition (margin, margin); }

private:
    static constexpr int margin = 10;
    bool dark;
    std::unique_ptr<juce::Component> widget;
};

std::unique_ptr<juce::Component> carousel (bool dark, ChoiceParameterHolder::Choice choice,
                                           std::vector<juce::Image> pictures, int index, juce::uint32 dotColour,
                                           bool enabled)
{
    // Shared so that a copy can go to the HolderComponent below. That copy is what is left holding
    // the tree once this function returns, and the picker is bound to that tree.
    auto holder = std::make_shared<ChoiceParameterHolder> (std::vector<ChoiceParameterHolder::Choice>{choice});
    // Not checked for null: the holder was built from this same choice, so the ID is there.
    auto* parameter = holder->choice (choice.id);
    // The host-facing setter takes 0 to 1, not an index. Index 1 of the four compressor styles
    // becomes 1/3, and of the seven reverb types 1/6.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) index));

    auto picker = std::make_unique<SlidingImagePanel> (pictures, holder->apvts);
    picker->setSize (160, 110); // the pages' picker size
    picker->setPresetChoices (parameter);
    picker->activeDotColour = juce::Colour (dotColour);
    picker->setDarkUI (dark);
    picker->setEnabled (enabled);

    return std::make_unique<HolderComponent> (std::vector<std::shared_ptr<void>>{holder},
                                              std::make_unique<OnPage> (dark, std::move (picker)));
}

// The colours are ARGB, so the first byte is the opacity: the input fill is white at about 10%
// (0x1a) in the dark theme and 70% (0xb2) in the light one.
void applyHistoryTheme (Gui::Meters::Histogram& h, bool dark)
{
    h.isDarkUI = dark;
    h.gridColour = juce::Colour (dark ? 0xb2929aa5 : 0xb2ffffff);
    h.labelColour = juce::Colour (dark ? 0xb2929aa5 : 0x80555d6a);
    h.thresholdColour = juce::Colour (dark ? 0xfff35b04 : 0xff4c596a);
    h.curveColour = juce::Colour (dark ? 0xff929aa5 : 0xff4c596a);
    h.inputFillColour = juce::Colour (dark ? 0x1affffff : 0xb2ffffff);
    h.outputFillColour = juce::Colour (dark ? 0x33bfc8d4 : 0xffbfc8d4);
}

/** A history fed with phrases of rising and falling level through a hard-knee
    compressor, as a page's timer would write it over a few seconds. */
std::unique_ptr<juce::Component> history (bool dark, float threshold, float knee, float ratio)
{
    auto h = std::make_unique<Gui::Meters::Histogram>();
    h->setSize (159, 72); // the advanced dynamics page's history size
    applyHistoryTheme (*h, dark);
    h->threshold = threshold;
    // Only the widget gets the knee; the levels written below bend sharply at the threshold.
    h->knee = knee;
    h->ratio = ratio;

    // One value per pixel column: 159 columns hold exactly three phrases of 53.
    for (int x = 0; x < h->getWidth(); ++x)
    {
        const auto phrase = std::fmod ((float) x, 53.0f) / 53.0f; // a ramp every 53 columns
        const auto swell = std::sin (juce::MathConstants<float>::pi * phrase);
        // The swell runs from 0 up to about 1 and back, and the faster sine scales it by 0.6 to 1.
        // The input so stays between -54 and -8.
        const auto input = -54.0f + 46.0f * swell * (0.8f + 0.2f * std::sin ((float) x * 0.7f));
        // Above the threshold the excess is divided by the ratio: -8 with threshold -20 and ratio
        // 4 gives -20 + 12 / 4 = -17. At or below it the level passes unchanged.
        const auto output = input > threshold ? threshold + (input - threshold) / ratio : input;
        h->inputHistory.write (input);
        h->outputHistory.write (output);
        // Zero or negative with the ratios used here; the example above writes -9. All three
        // histories get one value per column, which keeps them in step.
        h->gainReductionHistory.write (output - input);
    }
    return std::make_unique<OnPage> (dark, std::move (h));
}
} // namespace

// The tree takes the address of undoManager, which is declared before apvts in the class and so is
// built first and destroyed last.
ChoiceParameterHolder::ChoiceParameterHolder (const std::vector<Choice>& choices)
    : apvts (*this, &undoManager, "parameters", layoutOf (choices))
{
}

ChoiceParameterHolder::~ChoiceParameterHolder() = default;

juce::AudioParameterChoice* ChoiceParameterHolder::choice (const juce::String& id) const
{
    // The cast also gives null for a parameter that is not a choice.
    return dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (id));
}

ChoiceParameterHolder::Choice compressorStyleChoice()
{
    // The position of a name is its index, so a change of order here needs the same change in
    // compressorStylePictures().
    return {"comprPresetChoices", {"Clean", "Analogue", "Tube", "Dynamic"}, 0};
}

ChoiceParameterHolder::Choice reverbTypeChoice()
{
    return {"reverbChoices", {"Room", "Hall", "Chamber", "Small", "Medium", "Large", "Huge"}, 0};
}

std::vector<juce::Image> compressorStylePictures()
{
    return picturesOf ({"compClean_png", "compAnalogue_png", "compTube_png", "compDynamics_png"});
}

std::vector<juce::Image> reverbTypePictures()
{
    // Seven pictures for the seven names of reverbTypeChoice(); the last one, revOuterSpace_png,
    // goes with "Huge".
    return picturesOf ({"revRoom_png", "revHall_png", "revChamber_png", "revSmall_png", "revMedium_png", "revLarge_png",
                        "revOuterSpace_png"});
}

void addCarouselAndHistoryEntries (Catalogue& c)
{
    c.add ("carousel-compressor", [] (bool dark)
           { return carousel (dark, compressorStyleChoice(), compressorStylePictures(), 1, 0xfff35b04, true); });
    c.add ("carousel-reverb",
           [] (bool dark) { return carousel (dark, reverbTypeChoice(), reverbTypePictures(), 1, 0xff3aa3ff, true); });
    // Same as carousel-compressor but for the last argument, so the two differ only in the enabled
    // state.
    c.add ("carousel-disabled", [] (bool dark)
           { return carousel (dark, compressorStyleChoice(), compressorStylePictures(), 1, 0xfff35b04, false); });
    c.add ("histogram-compressor", [] (bool dark) { return history (dark, -20.0f, 6.0f, 4.0f); });
    // The low threshold and high ratio flatten the output almost to a line: an input of -8 comes
    // out at -30 + 22 / 20 = -28.9.
    c.add ("histogram-deesser", [] (bool dark) { return history (dark, -30.0f, 1.0f, 20.0f); });
}

} // namespace Snapshot
