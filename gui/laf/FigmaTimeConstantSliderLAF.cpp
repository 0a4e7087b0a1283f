/*
 * Draws two kinds of slider as three-segment selectors that differ in labels, offsets and font
 * size. Both classes forward to the same two templates: applySelectorTheme copies a theme into the
 * object's public fields, and drawSelector reads those fields together with the class's static
 * look to lay out and paint. As the templates stand in for a base class, both classes must keep
 * the same member names.
 */
#include "FigmaTimeConstantSliderLAF.h"

#include "EmbeddedArt.h"
#include "FontOptions.h"
#include "UtilityFonts.h"

namespace
{
// Style needs no common base, only these public members; a class that lacks one fails to compile
// here.
template <typename Style>
void applySelectorTheme (Style& style, bool dark)
{
    const auto theme = Gui::SelectorTheme::forTheme (dark);
    style.darkUI = theme.darkUI;
    style.trackColour = theme.trackColour;
    style.thumbColour = theme.thumbColour;
    style.selectedTextColour = theme.selectedTextColour;
    style.labelColour = theme.labelColour;
}

template <typename Style>
void drawSelector (const Style& style, juce::Graphics& g, const juce::Slider& slider)
{
    // The selectors lay themselves out from the slider's own size: the bounds JUCE passes
    // are inset for a thumb the selectors do not have.
    const auto geometry =
        Gui::SegmentedSelector::geometry (Style::look, slider.getWidth(), slider.getHeight(), slider.getValue());
    // The braces fill the values by position, and four neighbours are all colours, so a swapped
    // pair would still compile and paint the wrong parts.
    Gui::SegmentedSelector::draw (g, Style::look, geometry,
                                  {style.darkUI, style.trackColour, style.thumbColour, style.selectedTextColour,
                                   style.labelColour, style.font, style.shadow});
}
} // namespace

// One look serves all instances, since it holds no theme and no slider state.
const Gui::SegmentedSelector::Look FigmaTimeConstantSliderLAF::look{{"Fast", "Slow", "Auto"}, -40.0f, -15.0f, 18.0f};

FigmaTimeConstantSliderLAF::FigmaTimeConstantSliderLAF()
    : font (Gui::FontOptions (Utility::getInterBoldFont()).withPointHeight (8.5f).toFont())
    , shadow (Gui::EmbeddedArt::loadImage ("mainSliderKnobShadow_png"))
{
}

FigmaTimeConstantSliderLAF::~FigmaTimeConstantSliderLAF() = default;

void FigmaTimeConstantSliderLAF::setDarkUI (bool dark)
{
    applySelectorTheme (*this, dark);
}

// The bounds, thumb positions and slider style are ignored; the selection comes from the slider's
// value, not from its pixel position.
void FigmaTimeConstantSliderLAF::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                   juce::Slider::SliderStyle, juce::Slider& slider)
{
    drawSelector (*this, g, slider);
}

const Gui::SegmentedSelector::Look FigmaScaleSliderLAF::look{{"Major", "Minor", "H. Minor"}, -66.0f, -25.0f, 34.0f};

FigmaScaleSliderLAF::FigmaScaleSliderLAF()
    : font (Gui::FontOptions (Utility::getInterBoldFont()).withPointHeight (10.0f).toFont())
    , shadow (Gui::EmbeddedArt::loadImage ("mainSliderKnobShadow_png"))
{
}

FigmaScaleSliderLAF::~FigmaScaleSliderLAF() = default;

// Changes the fields only: the default colours hold until the first call, and new ones show at the
// next paint.
void FigmaScaleSliderLAF::setDarkUI (bool dark)
{
    applySelectorTheme (*this, dark);
}

void FigmaScaleSliderLAF::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                            juce::Slider::SliderStyle, juce::Slider& slider)
{
    drawSelector (*this, g, slider);
}
