#pragma once

#include <juce_graphics/juce_graphics.h>

/** The typefaces the editors carry inside the plug-in, parsed once per process.

    Reach it through juce::SharedResourcePointer<CustomTypefaces> (the Utility font
    getters each hold one), so that however many editors, pages and look-and-feels
    exist, the font files are parsed only when the first pointer is made. The
    members never change after construction. */
class CustomTypefaces
{
public:
    CustomTypefaces();

    juce::Typeface::Ptr baiJamjureeRegular;
    juce::Typeface::Ptr baiJamjureeBold;
    juce::Typeface::Ptr syncopateBold;
    juce::Typeface::Ptr syncopateRegular;
    juce::Typeface::Ptr interRegular;
    juce::Typeface::Ptr interBold;
    juce::Typeface::Ptr interSemiBold;
    /** The module editors' dialog message face, which they ask for as "Inter-Medium". */
    juce::Typeface::Ptr interMedium;

    JUCE_DECLARE_NON_COPYABLE (CustomTypefaces)
};
