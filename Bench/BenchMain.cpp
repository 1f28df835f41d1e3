// The benchmark program's entry point; the benchmarks register themselves
// from the other files of this folder.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
