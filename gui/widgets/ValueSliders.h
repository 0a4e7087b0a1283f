#pragma once

#include "gui/laf/EQSliderLAF.h"
#include "gui/laf/HorizontalFigmaSliderLAF.h"

/* Small sliders with a caption: the child `slider` does the work and is what the owning
   page attaches; the widget draws the slider's name, or its value and unit while a mouse
   button is held on the widget or the slider. The juce::Slider base is only a container
   (so tooltips and styles find a slider): its value is never drawn, attached or dragged.
   Owners set the help text on the widget and enable or disable the widget as a whole.
   The pointer is over the child slider nearly everywhere on the widget, so the child
   takes the widget's help text each time the pointer enters it: an editor that shows
   the help text of the slider under the pointer shows the widget's. */

namespace Gui::Detail
{
class CaptionedSlider : public juce::Slider
{
public:
    struct Layout
    {
        juce::Rectangle<int> slider, caption;
    };

    ~CaptionedSlider() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** The text the caption shows now. */
    juce::String captionText() const;
    Layout currentLayout() const { return layout (getWidth(), getHeight()); }

    bool isMouseDown = false;
    juce::Slider slider;

protected:
    CaptionedSlider (const juce::String& name, juce::Slider::SliderStyle style, juce::String unitText,
                     Layout (*layoutFunction) (int, int));
    virtual juce::Colour currentCaptionColour() const = 0;
    virtual const juce::Font& font() const = 0;

private:
    juce::String unit;
    Layout (*layout) (int, int);
};

/** The horizontal widgets' layout: the caption in a 20-pixel band 7 pixels from the top,
    the slider in the bottom 40 pixels (all of a lower widget), 5 pixels in from each side. */
CaptionedSlider::Layout horizontalCaptionLayout (int width, int height);
/** The vertical widget's layout: the slider above a 12-pixel caption band. */
CaptionedSlider::Layout verticalCaptionLayout (int width, int height);
} // namespace Gui::Detail

/** The EQ pages' low-cut frequency slider, in Hz. */
class LowCutSlider : public Gui::Detail::CaptionedSlider
{
public:
    explicit LowCutSlider (juce::String name);
    ~LowCutSlider() override;

    static Layout layoutFor (int width, int height) { return Gui::Detail::horizontalCaptionLayout (width, height); }
    /** The caption's theme and the style's theme column. */
    void setDarkUI (bool dark);

    bool isDarkUI = false;
    juce::Font captionFont;
    HorizontalFigmaSliderLAF laf;

private:
    juce::Colour currentCaptionColour() const override;
    const juce::Font& font() const override { return captionFont; }
};

/** One of the EQ advanced page's band gain sliders, in dB. */
class EQVerticalSliders : public Gui::Detail::CaptionedSlider
{
public:
    explicit EQVerticalSliders (const juce::String& name);
    ~EQVerticalSliders() override;

    static Layout layoutFor (int width, int height) { return Gui::Detail::verticalCaptionLayout (width, height); }
    void setDarkUI (bool dark);

    EQSliderLAF laf{false};
    juce::Font captionFont;
    bool isDarkUI = false;

private:
    juce::Colour currentCaptionColour() const override;
    const juce::Font& font() const override { return captionFont; }
};

/** The phone effect's centre frequency slider, in Hz. */
class PhoneFreqSlider : public Gui::Detail::CaptionedSlider
{
public:
    explicit PhoneFreqSlider (juce::String name);
    ~PhoneFreqSlider() override;

    static Layout layoutFor (int width, int height) { return Gui::Detail::horizontalCaptionLayout (width, height); }
    /** The caption colour of the theme and the style's theme column. */
    void setDarkUI (bool dark);

    juce::Colour captionColour{0xff555d6a};
    juce::Font captionFont;
    HorizontalFigmaSliderLAF laf;

private:
    juce::Colour currentCaptionColour() const override { return captionColour; }
    const juce::Font& font() const override { return captionFont; }
};
