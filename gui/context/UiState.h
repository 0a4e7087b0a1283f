#pragma once

#include "params/ParameterSets.h"

#include <atomic>

namespace Gui
{
/** Which page each module tab shows: true the simple page, false the advanced page. */
struct PageFlags
{
    std::atomic<bool> dynamics{true}, eq{true}, distortion{true}, time{true}, fx{true};

    std::atomic<bool>& of (Params::ModuleKind kind) noexcept
    {
        switch (kind)
        {
        case Params::ModuleKind::eq:
            return eq;
        case Params::ModuleKind::distortion:
            return distortion;
        case Params::ModuleKind::time:
            return time;
        case Params::ModuleKind::fx:
            return fx;
        case Params::ModuleKind::dynamics:
        default:
            return dynamics;
        }
    }
    const std::atomic<bool>& of (Params::ModuleKind kind) const noexcept
    {
        return const_cast<PageFlags&> (*this).of (kind);
    }
};

/** The editor's own state that outlives any editor: page choices, history choice,
    tooltips and theme. Owned by the processor, which saves the stored flags with the
    host state under their historical keys; editors read and write it from the message
    thread, and the audio thread never touches it. Atomics so a host thread saving the
    state reads whole values. */
class UiState
{
public:
    /** The main chain's tabs, or the module plug-in's one page pair. */
    PageFlags mainPages;
    /** The extra tab of the main plug-in. */
    PageFlags extraPages;

    /** The compressor advanced page shows the compressor's history (true) or the de-esser's. */
    std::atomic<bool> compressorHistory{true};
    std::atomic<bool> extraCompressorHistory{true};

    std::atomic<bool> showToolTips{false};
    /** True for the dark theme (stored under the historical key "isShowingLightMode"). */
    std::atomic<bool> darkTheme{true};
    /** The FX advanced pages show the dry-voice knob in place of the harmony level; shared
        by the main and the extra page and never saved. */
    std::atomic<bool> dryLevelVisible{false};

    PageFlags& pages (Params::Variant variant) noexcept
    {
        return variant == Params::Variant::extra ? extraPages : mainPages;
    }
    const PageFlags& pages (Params::Variant variant) const noexcept
    {
        return variant == Params::Variant::extra ? extraPages : mainPages;
    }

    std::atomic<bool>& simplePage (Params::ModuleKind kind, Params::Variant variant) noexcept
    {
        return pages (variant).of (kind);
    }

    std::atomic<bool>& compressorHistoryShown (Params::Variant variant) noexcept
    {
        return variant == Params::Variant::extra ? extraCompressorHistory : compressorHistory;
    }
};
} // namespace Gui
