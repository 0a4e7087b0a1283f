// The benchmark program's entry point.
//
// Benchmarks of editors and pages hold JUCE's GUI initialiser in a function-local static,
// so JUCE shuts down (DeletedAtShutdown::deleteAll) while the program's statics are being
// destroyed. JUCE keeps its list of objects to delete at shutdown in a function-local
// static of its own, first made when a glyph cache or font list is; made after the
// initialiser, it would be destroyed before it and shutdown would walk a freed list.
// Making that list before any benchmark runs puts its destruction after every initialiser's.
#include <benchmark/benchmark.h>

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

namespace
{
void makeShutdownListFirst()
{
    struct First final : juce::DeletedAtShutdown
    {
    };
    delete new First();
}
} // namespace

int main (int argc, char** argv)
{
    makeShutdownListFirst();
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
