#pragma once

#include "params/ParameterSets.h"
#include "tests/host/EmbeddedState.h"
#include "tests/support/HostHarness.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

/** One module of one product as a host test drives it: the module plug-in, the main
    plug-in's tab of that module, or the main plug-in's extra tab holding it. */
namespace unittest
{
struct UnitUnderTest
{
    const char* name;
    const char* target;
    Params::Variant variant;
    Params::ModuleKind kind;

    juce::String id (const Params::ParameterRow& row) const { return row.id (variant); }
};

inline const UnitUnderTest eqModule{"EqModule", "QOREQModule", Params::Variant::module, Params::ModuleKind::eq};
inline const UnitUnderTest mainEq{"MainEq", "QORMelisna", Params::Variant::main, Params::ModuleKind::eq};
inline const UnitUnderTest extraEq{"ExtraEq", "QORMelisna", Params::Variant::extra, Params::ModuleKind::eq};
inline const UnitUnderTest timeModule{"TimeModule", "QORTimeModule", Params::Variant::module, Params::ModuleKind::time};
inline const UnitUnderTest mainTime{"MainTime", "QORMelisna", Params::Variant::main, Params::ModuleKind::time};
inline const UnitUnderTest extraTime{"ExtraTime", "QORMelisna", Params::Variant::extra, Params::ModuleKind::time};

/** A new, prepared instance whose signal path holds only the unit: in the main plug-in
    every other module and both de-essers are bypassed and, for the extra tab, the session
    puts the unit into the sixth tab (as a saved project does). */
inline std::unique_ptr<hosttest::LoadedPlugin> loadWithOnly (hosttest::PluginHost& host, const UnitUnderTest& unit,
                                                             hosttest::Format format, double rate, int block)
{
    juce::String error;
    auto plugin = host.load (unit.target, format, error, rate, block);
    EXPECT_NE (plugin, nullptr) << error;
    if (plugin == nullptr || ! plugin->prepare (rate, block))
        return nullptr;
    if (unit.variant == Params::Variant::module)
        return plugin;

    struct Bypass
    {
        const char* id;
        Params::ModuleKind kind;
    };
    const Bypass mainBypasses[] = {{"compressorBypass", Params::ModuleKind::dynamics},
                                   {"eqBypass", Params::ModuleKind::eq},
                                   {"distBypass", Params::ModuleKind::distortion},
                                   {"timeBypass", Params::ModuleKind::time},
                                   {"fxBypassParam", Params::ModuleKind::fx}};
    juce::StringArray bypassed{"deEsserBypass", "extraDeEssBypass"};
    for (const auto& b : mainBypasses)
        if (unit.variant == Params::Variant::extra || b.kind != unit.kind)
            bypassed.add (b.id);
    for (const auto& id : bypassed)
    {
        auto* p = plugin->parameter (id);
        EXPECT_NE (p, nullptr) << id;
        if (p != nullptr)
        {
            p->beginChangeGesture();
            p->setValueNotifyingHost (1.0f);
            p->endChangeGesture();
        }
    }
    plugin->process (testsupport::makeSilence (block), block);

    if (unit.variant == Params::Variant::extra)
    {
        auto state = plugin->saveState();
        const bool edited = embeddedstate::editEmbeddedState (
            state,
            [&unit] (juce::ValueTree& tree)
            {
                tree.setProperty ("hasExtraProcessor", true, nullptr);
                tree.setProperty ("extraProcessorType", static_cast<int> (unit.kind), nullptr);
            });
        EXPECT_TRUE (edited) << "no session with the extra tab";
        plugin->restoreState (state);
    }
    return plugin;
}
} // namespace unittest
