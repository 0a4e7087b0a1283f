#pragma once

#include "gui/context/EditorContext.h"
#include "gui/widgets/EqCurvePanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The EQ simple page's panel: the frequency and level grid and, over it, the response
    of the EQ's low peak, low-mid, mid-high, high shelf and low cut as the audio thread
    filters with them. The low shelf and the high cut are left out (they belong to the
    advanced page's line), as are the style peaks.

    Serves the main chain's EQ, the extra tab's or the EQ module's, by variant. It reads
    only the EQ's published settings; each paint rebuilds the line when they changed, so
    the page's repaint timer is all it needs. */
class ResponseCurve : public juce::Component
{
public:
    ResponseCurve (const EditorContext& context, Params::Variant variant);
    ~ResponseCurve() override;

    /** Theme: the picture and the line colour. */
    void setDarkUI (bool dark);
    bool isDarkUI() const noexcept { return panel.isDarkUI(); }

    /** Rebuilds the line if the EQ's settings or the size changed; true when it did. */
    bool updateResponseCurve();
    const juce::Path& curve() const noexcept { return panel.line(); }
    /** The settings the line shows: the EQ's, narrowed to this page's elements. */
    static void narrowSettings (EqFilterSettings& settings);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    EqCurvePanel panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResponseCurve)
};
} // namespace Gui
