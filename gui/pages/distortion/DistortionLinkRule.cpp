/*
 * Watches the drive, the Link switch and the page's visibility, and answers a change in them with
 * apply(), the one place here that writes the output. The output itself is not followed, so a
 * write to it does not start another run.
 */
#include "gui/pages/distortion/DistortionLinkRule.h"

namespace Gui
{
DistortionLinkRule::DistortionLinkRule (juce::Component& pageToWatch, EditorContext& editorContext,
                                        Params::Variant variant)
    : juce::ComponentMovementWatcher (&pageToWatch)
    , page (pageToWatch)
    , context (editorContext)
{
    const auto& rows = EditorContext::sets().distortion;
    drive = editorContext.parameter (rows.drive, variant);
    output = editorContext.parameter (rows.output, variant);
    link = editorContext.parameter (rows.link, variant);

    if (drive != nullptr)
        driveFollower = follow (*drive, [this] (float) { apply(); });
    if (link != nullptr)
        linkFollower = follow (*link, [this] (float) { apply(); });
}

DistortionLinkRule::~DistortionLinkRule() = default;

bool DistortionLinkRule::isLinked() const
{
    // A missing Link parameter counts as off.
    return link != nullptr && link->getValue() >= 0.5f;
}

float DistortionLinkRule::linkedOutput (float driveValue, const juce::NormalisableRange<float>& outputRange)
{
    // In an output range of -24 to 24, a drive of 10 gives -10, while 30 gives -30 and is held at
    // -24.
    return outputRange.snapToLegalValue (juce::jlimit (outputRange.start, outputRange.end, -driveValue));
}

bool DistortionLinkRule::apply()
{
    if (drive == nullptr || output == nullptr || ! page.isShowing() || ! isLinked())
        return false;

    // The range's width also sets the tolerance below: across 48 units, a gap of up to 0.0048
    // counts as equal.
    const auto& range = output->getNormalisableRange();
    const auto target = linkedOutput (drive->convertFrom0to1 (drive->getValue()), range);
    const auto current = output->convertFrom0to1 (output->getValue());
    // An output already there sends nothing: no host notification, no undo entry.
    if (std::abs (current - target) <= 1.0e-4f * (range.end - range.start))
        return false;

    context.writeBack (*output, target);
    return true;
}

void DistortionLinkRule::componentVisibilityChanged()
{
    // What changed while no page showed is brought in line as soon as one does.
    if (page.isShowing())
        apply();
}

} // namespace Gui
