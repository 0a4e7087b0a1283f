#include "TabbedBarLAF.h"

namespace Gui
{
TabbedBarLAF::TabbedBarLAF() = default;
TabbedBarLAF::~TabbedBarLAF() = default;

void TabbedBarLAF::drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics& g, int, int)
{
    // Transparent: leaves whatever is behind the bar as it is.
    g.fillAll (juce::Colours::transparentBlack);
}

} // namespace Gui
