// CIEDE2000 side by side with Little CMS 2: 1,000,000 Lab pairs per
// iteration through KxColorDifference::Delta and through cmsCIE2000DeltaE,
// colours (pairs) per second over the same pairs.
#include <benchmark/benchmark.h>

#include <lcms2.h>

#include <random>
#include <vector>

#include "KxColorDifference.h"
#include "KxColors.h"
#include "KxVector.h"

namespace {

constexpr int kPairsPerIteration = 1000000;
constexpr int kDistinctPairs = 1024;  // a power of two, in L2 for both

struct LabPair {
    cmsCIELab first;
    cmsCIELab second;
};

// Reference colours over the Lab box and samples within a few units of
// them, as in tolerance checks.
std::vector<LabPair> Pairs()
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> lightness(0.0, 100.0);
    std::uniform_real_distribution<double> opponent(-100.0, 100.0);
    std::uniform_real_distribution<double> step(-5.0, 5.0);
    std::vector<LabPair> pairs;
    for (int i = 0; i < kDistinctPairs; ++i) {
        const cmsCIELab first = {lightness(rng), opponent(rng), opponent(rng)};
        const cmsCIELab second = {first.L + step(rng), first.a + step(rng), first.b + step(rng)};
        pairs.push_back({first, second});
    }
    return pairs;
}

void BM_CIEDE2000_Zenta(benchmark::State& state)
{
    std::vector<KxVector> firsts, seconds;
    for (const LabPair& p : Pairs()) {
        firsts.emplace_back(3, kKxTypeLab, p.first.L, p.first.a, p.first.b);
        seconds.emplace_back(3, kKxTypeLab, p.second.L, p.second.a, p.second.b);
    }
    const KxColorDifference de2000(kKxDiffDeltaE2000);
    for (auto _ : state) {
        for (int i = 0; i < kPairsPerIteration; ++i) {
            const int k = i & (kDistinctPairs - 1);
            benchmark::DoNotOptimize(de2000.Delta(firsts[k], seconds[k]));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPairsPerIteration);
}
BENCHMARK(BM_CIEDE2000_Zenta)->Unit(benchmark::kMillisecond);

void BM_CIEDE2000_LittleCMS(benchmark::State& state)
{
    const std::vector<LabPair> pairs = Pairs();
    for (auto _ : state) {
        for (int i = 0; i < kPairsPerIteration; ++i) {
            const LabPair& p = pairs[i & (kDistinctPairs - 1)];
            benchmark::DoNotOptimize(cmsCIE2000DeltaE(&p.first, &p.second, 1.0, 1.0, 1.0));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPairsPerIteration);
}
BENCHMARK(BM_CIEDE2000_LittleCMS)->Unit(benchmark::kMillisecond);

}  // namespace
