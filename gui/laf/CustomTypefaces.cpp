#include "CustomTypefaces.h"

#include "MyBinaryData.h"

namespace
{
juce::Typeface::Ptr loadTypeface (const char* data, int size)
{
    auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    // An embedded font that does not parse is a packaging fault; the font getters
    // fall back to the default face rather than follow a null typeface.
    jassert (typeface != nullptr);
    return typeface;
}
} // namespace

CustomTypefaces::CustomTypefaces()
    : baiJamjureeRegular (loadTypeface (MyBinaryData::BaiJamjureeRegular_ttf, MyBinaryData::BaiJamjureeRegular_ttfSize))
    , baiJamjureeBold (loadTypeface (MyBinaryData::BaiJamjureeBold_ttf, MyBinaryData::BaiJamjureeBold_ttfSize))
    , syncopateBold (loadTypeface (MyBinaryData::SyncopateBold_ttf, MyBinaryData::SyncopateBold_ttfSize))
    , syncopateRegular (loadTypeface (MyBinaryData::SyncopateRegular_ttf, MyBinaryData::SyncopateRegular_ttfSize))
    , interRegular (loadTypeface (MyBinaryData::InterRegular_otf, MyBinaryData::InterRegular_otfSize))
    , interBold (loadTypeface (MyBinaryData::InterBold_otf, MyBinaryData::InterBold_otfSize))
    , interSemiBold (loadTypeface (MyBinaryData::InterSemiBold_otf, MyBinaryData::InterSemiBold_otfSize))
    , interMedium (loadTypeface (MyBinaryData::InterMedium_otf, MyBinaryData::InterMedium_otfSize))
{
}
