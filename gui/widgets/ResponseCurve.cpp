/*
 * Draws a mouse-transparent EQ curve by leaving settings, geometry and drawing to an EqCurvePanel,
 * which receives narrowSettings as the function that trims what the line shows.
 */
#include "gui/widgets/ResponseCurve.h"

namespace Gui
{
ResponseCurve::ResponseCurve (const EditorContext& context, Params::Variant variant)
    : panel (context, variant, &ResponseCurve::narrowSettings)
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
}

ResponseCurve::~ResponseCurve() = default;

void ResponseCurve::narrowSettings (EqFilterSettings& settings)
{
    settings.lowShelfBypassed = true;
    settings.highCutBypassed = true;
}

void ResponseCurve::setDarkUI (bool dark)
{
    panel.setDarkUI (dark);
    repaint();
}

bool ResponseCurve::updateResponseCurve()
{
    return panel.refresh (getWidth(), getHeight());
}

void ResponseCurve::paint (juce::Graphics& g)
{
    // Refreshed before drawing, so the line fits the current size and settings even when no timer
    // tick came first.
    updateResponseCurve();
    EqCurvePanel::clipToPanel (g, getWidth(), getHeight());
    panel.drawBackground (g, getWidth(), getHeight());
    panel.drawLine (g);
}

void ResponseCurve::resized()
{
    updateResponseCurve();
}
} // namespace Gui
