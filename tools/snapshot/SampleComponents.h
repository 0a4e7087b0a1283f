#pragma once

#include "gui/laf/EmbeddedArt.h"
#include "gui/laf/FontOptions.h"

/** A module-page-like panel that puts the suite's visual language together: the
    panel gradient of each theme, a carousel picture with its caption and dots, a
    medium knob with its tick ring and shadow, a vertical fader, the simple/advanced
    switch, the icon buttons and the embedded fonts. */
class ThemeSampleComponent : public juce::Component
{
public:
    explicit ThemeSampleComponent (bool dark);
    void paint (juce::Graphics&) override;

private:
    void paintKnob (juce::Graphics&, juce::Rectangle<float> area, float proportion, const juce::String& name);
    void paintFader (juce::Graphics&, juce::Rectangle<float> track, float proportion);
    void paintSwitch (juce::Graphics&, juce::Point<float> origin, bool simple);

    bool dark;
    std::unique_ptr<juce::Drawable> qorLogo, melisnaLogo, ticksLit, ticksTrack, fader, faderDark, switchTrack,
        switchThumb, undo, redo, save, reset, power, link, info, dragPlate, dragGrip;
    juce::Image picture, knobShadow, faderShadow, switchShadow;
    juce::Font caption, knobFont, body, bodySemiBold, bodyBold;
};

/** Every embedded typeface with its name and a sample line at three sizes. */
class FontSpecimenComponent : public juce::Component
{
public:
    explicit FontSpecimenComponent (bool dark);
    void paint (juce::Graphics&) override;

private:
    bool dark;
};

/** A contact sheet of every embedded picture and drawing, each fitted into a cell
    with its symbol underneath, on the theme's panel colour. */
class ResourceSheetComponent : public juce::Component
{
public:
    explicit ResourceSheetComponent (bool dark);
    void paint (juce::Graphics&) override;

private:
    bool dark;
    juce::StringArray symbols;
};
