#pragma once
#include <benchmark/benchmark.h>

#include <vector>

// Repeated runs that take turns in random order, so that a slower spell of
// the machine weighs on all benchmarks alike; the tables read the medians.
// Flags given on the command line come later and win.
inline void InitializeInterleavedRuns(int argc, char** argv)
{
    std::vector<char*> arguments(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=9";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    arguments.insert(arguments.begin() + 1, {repetitions, interleaving, aggregates});
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
}
