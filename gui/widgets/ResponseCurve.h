#pragma once

#include "gui/context/EditorContext.h"
#include "gui/widgets/EqCurvePanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Gui
{
/** The EQ simple page's panel: the frequency and level grid and, over it, the response
    of the EQ's low peak, low-mid, mid-high, high shelf and low cut as its parameters set
    them (whether or not audio runs). The low shelf and the high cut are left out (they
    belong to the advanced page's line), as are the style peaks.

    Serves the main chain's EQ, the extra tab's or the EQ module's, by variant. It reads
    the EQ's parameter values and the EQ's conversion of them (EqCurvePanel); each paint
    rebuilds the line when they changed, and the page's timer repaints it when
    updateResponseCurve reports a change. */
class ResponseCurve : public juce::Component
{
public:
    ResponseCurve (const EditorContext& context, Params::Variant variant);
    ~ResponseCurve() override;

    /** Theme: the picture and the line colour. */
    void setDarkUI (bool dark);
    bool isDarkUI() const noexcept { return panel.isDarkUI(); }

    /** Rebuilds the line if the parameters' settings or the size changed; true when it did. */
    bool updateResponseCurve();
    const juce::Path& curve() const noexcept { return panel.line(); }
    /** The settings the line shows: the parameters' settings, narrowed to this page's elements. */
    static void narrowSettings (EqFilterSettings& settings);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    EqCurvePanel panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResponseCurve)
};
} // namespace Gui
