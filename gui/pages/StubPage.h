/*
 * Fills a module page with one centred caption, built from the two template arguments, on top of
 * the shared frame; the constructor sets it up, and resized() and applyTheme() keep it placed and
 * coloured.
 */
#pragma once

#include "gui/laf/FontOptions.h"
#include "gui/laf/Palette.h"
#include "gui/laf/UtilityFonts.h"
#include "gui/pages/ModulePageFrame.h"

namespace Gui
{
/** A module page that so far shows only the frame and a caption naming its module and
    kind; each module's own page replaces it. */
template <Params::ModuleKind Module, bool Simple>
class StubPage : public ModulePageFrame
{
public:
    StubPage (EditorContext& c, Params::Variant v)
        : ModulePageFrame (c, v, Module)
    {
        caption.setText (captionText(), juce::dontSendNotification);
        caption.setJustificationType (juce::Justification::centred);
        caption.setFont (FontOptions (Utility::getBaiJamjureeBold()).withPointHeight (11.0f).withKerningFactor (0.05f));
        caption.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (caption);
        // Inside the constructor this runs StubPage's own applyTheme(), so the caption has its
        // theme colour before it is first painted.
        applyTheme (isDarkUI());
    }

    static juce::String captionText()
    {
        static constexpr const char* names[] = {"COMPRESSOR", "EQ", "DISTORTION", "TIME", "FX"};
        // The enum value is the index, so the names must stay in the order of Params::ModuleKind.
        return juce::String (names[static_cast<int> (Module)]) + (Simple ? " - SIMPLE" : " - ADVANCED");
    }

    void resized() override
    {
        ModulePageFrame::resized();
        caption.setBounds (PageFrameLayout::panel (getLocalBounds()).withSizeKeepingCentre (getWidth(), 24));
    }

protected:
    void applyTheme (bool dark) override { caption.setColour (juce::Label::textColourId, Palette::text (dark)); }

private:
    juce::Label caption;
};

} // namespace Gui
