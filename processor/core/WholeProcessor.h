#pragma once

#include "processor/core/ProcessorCore.h"

#include <memory>
#include <type_traits>

/** A processor as hosts, tests, benchmarks and tools build it: the only class that can
    build one. Its constructor starts the processor once the processor's own constructor
    has run to the end, and its destructor stops it before the processor's own destructor
    and members go, so the parameter sync's ticks and posted messages run only on a whole
    processor. Nothing else can make the key every processor's constructor takes, and the
    leaf is final: a processor not built through it does not compile.

        createPluginFilter() { return new WholeProcessor<QORBasePluginAudioProcessor>(); }
*/
template <typename Processor>
class WholeProcessor final : public Processor
{
    static_assert (std::is_base_of_v<ProcessorCore, Processor>, "a processor derives from ProcessorCore");

public:
    WholeProcessor()
        : Processor (ProcessorCore::WholeKey{})
    {
        this->ProcessorCore::constructed();
    }

    ~WholeProcessor() override { this->ProcessorCore::destructing(); }
};

/** A new whole processor of that kind, owned: `auto processor = makeWhole<QORBasePluginAudioProcessor>();` */
template <typename Processor>
std::unique_ptr<WholeProcessor<Processor>> makeWhole()
{
    return std::make_unique<WholeProcessor<Processor>>();
}
