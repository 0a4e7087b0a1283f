// Ways of building a processor without WholeProcessor, each of which must not compile
// (tests/misuse/cases.cmake names the diagnostic each one gives). Case 0 is the way
// that does compile: it shows the other cases fail for what they do, not for a header
// or flag this file lacks.
#include "modules/eq/PluginProcessor.h"
#include "processor/PluginProcessor.h"

#include <memory>

#if QOR_MISUSE_CASE == 0
void buildWhole()
{
    WholeProcessor<QORBasePluginAudioProcessor> main;
    auto module = makeWhole<EqModule::AudioPluginAudioProcessor>();
}
#elif QOR_MISUSE_CASE == 1
void buildMainAlone()
{
    QORBasePluginAudioProcessor main;
}
#elif QOR_MISUSE_CASE == 2
void buildModuleAlone()
{
    auto module = std::make_unique<EqModule::AudioPluginAudioProcessor>();
}
#elif QOR_MISUSE_CASE == 3
// A subclass that makes the key itself, to be built without the leaf.
struct OwnMain : QORBasePluginAudioProcessor
{
    OwnMain()
        : QORBasePluginAudioProcessor (WholeKey{})
    {
    }
};
#elif QOR_MISUSE_CASE == 4
// A new module that makes the key itself.
struct NewModule : Modules::ModuleProcessor
{
    NewModule()
        : Modules::ModuleProcessor (WholeKey{}, Params::ModuleKind::eq, "New", {}, false)
    {
    }
};
#elif QOR_MISUSE_CASE == 5
// A processor that runs the start step itself.
struct StartsItself : EqModule::AudioPluginAudioProcessor
{
    void start() { constructed(); }
};
#elif QOR_MISUSE_CASE == 6
// Something wrapped around the leaf, which then is not the last to be built.
struct AroundTheLeaf : WholeProcessor<QORBasePluginAudioProcessor>
{
};
#endif
