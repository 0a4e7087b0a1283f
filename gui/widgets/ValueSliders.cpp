#include "gui/widgets/ValueSliders.h"

#include "gui/laf/FontOptions.h"
#include "gui/laf/UtilityFonts.h"
#include "gui/widgets/ValueText.h"

namespace Gui::Detail
{
namespace
{
constexpr juce::uint32 darkCaptionArgb = 0xff929aa5, lightCaptionArgb = 0xff555d6a;

juce::Font horizontalCaptionFont()
{
    return Gui::FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (10.5f).withKerningFactor (0.08f);
}
} // namespace

CaptionedSlider::Layout horizontalCaptionLayout (int w, int h)
{
    const auto c = juce::jmax (juce::jmin (h, 40), 0);
    return {{5, h - c, juce::jmax (w - 10, 0), c}, {0, 7, w, 20}};
}

CaptionedSlider::Layout verticalCaptionLayout (int w, int h)
{
    const auto c = juce::jmax (juce::jmin (h, 12), 0);
    return {{0, 0, w, h - c}, {0, h - c, w, c}};
}

CaptionedSlider::CaptionedSlider (const juce::String& name, juce::Slider::SliderStyle style, juce::String unitText,
                                  Layout (*layoutFunction) (int, int))
    : unit (std::move (unitText))
    , layout (layoutFunction)
{
    // The base is a container: no text box of its own (a default slider would add one).
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setName (name);
    addAndMakeVisible (slider);
    slider.setSliderStyle (style);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.onValueChange = [this] { repaint(); };
    // Presses on the slider reach mouseDown/mouseUp too, so the caption follows the button.
    slider.addMouseListener (this, false);
}

CaptionedSlider::~CaptionedSlider()
{
    slider.removeMouseListener (this);
}

void CaptionedSlider::mouseEnter (const juce::MouseEvent& e)
{
    // Heard before any listener further up (an editor's help line): the slider the pointer
    // entered already carries the text the owner gave the widget, however it was set.
    if (e.eventComponent == &slider)
        slider.setHelpText (getHelpText());
    juce::Slider::mouseEnter (e);
}

void CaptionedSlider::mouseDown (const juce::MouseEvent&)
{
    isMouseDown = true;
    repaint();
}

void CaptionedSlider::mouseUp (const juce::MouseEvent&)
{
    isMouseDown = false;
    repaint();
}

void CaptionedSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The slider handles its own wheel; one that reaches the widget itself goes on to the
    // parent instead of moving the unused base value.
    if (e.eventComponent == this)
        juce::Component::mouseWheelMove (e, wheel);
}

std::unique_ptr<juce::AccessibilityHandler> CaptionedSlider::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::group);
}

juce::String CaptionedSlider::captionText() const
{
    return isMouseDown ? Gui::wholeValueWithUnit (slider.getValue(), unit) : slider.getName();
}

void CaptionedSlider::paint (juce::Graphics& g)
{
    g.setColour (currentCaptionColour());
    g.setFont (font());
    g.drawText (captionText(), currentLayout().caption, juce::Justification::centred, true);
}

void CaptionedSlider::resized()
{
    slider.setBounds (currentLayout().slider);
}
} // namespace Gui::Detail

//==============================================================================
LowCutSlider::LowCutSlider (juce::String name)
    : CaptionedSlider (name, juce::Slider::LinearHorizontal, "Hz", &Gui::Detail::horizontalCaptionLayout)
    , captionFont (Gui::Detail::horizontalCaptionFont())
{
    slider.setLookAndFeel (&laf);
}

LowCutSlider::~LowCutSlider()
{
    slider.setLookAndFeel (nullptr);
}

juce::Colour LowCutSlider::currentCaptionColour() const
{
    return juce::Colour (isDarkUI ? Gui::Detail::darkCaptionArgb : Gui::Detail::lightCaptionArgb);
}

void LowCutSlider::setDarkUI (bool dark)
{
    isDarkUI = dark;
    laf.setDarkUI (dark);
    repaint();
}

//==============================================================================
EQVerticalSliders::EQVerticalSliders (const juce::String& name)
    : CaptionedSlider (name, juce::Slider::LinearVertical, "dB", &Gui::Detail::verticalCaptionLayout)
    , captionFont (Gui::FontOptions (Utility::getInterSemiBoldFont()).withPointHeight (9.0f).withKerningFactor (0.07f))
{
    // On the widget: the slider draws with it as its child.
    setLookAndFeel (&laf);
}

EQVerticalSliders::~EQVerticalSliders()
{
    setLookAndFeel (nullptr);
}

juce::Colour EQVerticalSliders::currentCaptionColour() const
{
    return juce::Colour (isDarkUI ? Gui::Detail::darkCaptionArgb : Gui::Detail::lightCaptionArgb);
}

void EQVerticalSliders::setDarkUI (bool dark)
{
    isDarkUI = dark;
    laf.setDarkUI (dark);
    repaint();
}

//==============================================================================
PhoneFreqSlider::PhoneFreqSlider (juce::String name)
    : CaptionedSlider (name, juce::Slider::LinearHorizontal, "Hz", &Gui::Detail::horizontalCaptionLayout)
    , captionFont (Gui::Detail::horizontalCaptionFont())
{
    slider.setLookAndFeel (&laf);
}

PhoneFreqSlider::~PhoneFreqSlider()
{
    slider.setLookAndFeel (nullptr);
}

void PhoneFreqSlider::setDarkUI (bool dark)
{
    captionColour = juce::Colour (dark ? Gui::Detail::darkCaptionArgb : Gui::Detail::lightCaptionArgb);
    laf.setDarkUI (dark);
    repaint();
}
