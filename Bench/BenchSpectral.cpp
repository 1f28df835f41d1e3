// Spectral conversion throughput: a measured 36-sample remission to XYZ
// under the D50 white and the 2-degree observer, as every measured patch is.
#include <benchmark/benchmark.h>

#include "KxColors.h"
#include "KxSpectralConversion.h"
#include "KxVector.h"

namespace {

// A smooth remission: a mid grey that rises towards the red end.
KxVector SampleRemission()
{
    KxVector r(36, kKxTypeRemission, nullptr);
    for (int i = 0; i < 36; ++i) r[i] = 0.2 + 0.6 * i / 35.0;
    return r;
}

void BM_Remission2XYZ(benchmark::State& state)
{
    const KxVector remission = SampleRemission();
    const KxVector white = D50Emission();
    const KxMatrix observer = Observer2Deg();
    for (auto _ : state) {
        const KxVector xyz = KxSpectralConversion::Remission2XYZ(remission, white, observer);
        benchmark::DoNotOptimize(xyz.GetValuePtr());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Remission2XYZ);

}  // namespace
