// Vector arithmetic and matrix inversion throughput.
#include <benchmark/benchmark.h>

#include <random>

#include "KxMatrix.h"
#include "KxVector.h"

namespace {

// The seed is fixed, so each start of the program fills the same matrix, row by row, with values
// from -1 up to but not including 1.
KxMatrix RandomMatrix(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    KxMatrix m(n, n, 0);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) m(r, c) = value(rng);
    return m;
}

// Element i is 0.5 + i, so a vector of three holds 0.5, 1.5, 2.5 and no element is zero.
KxVector RampVector(int dim)
{
    KxVector v(dim, 0, nullptr);
    for (int i = 0; i < dim; ++i) v[i] = 0.5 + i;
    return v;
}

// a + b, scaled, element product and distance: the everyday colour maths.
void BM_VectorArithmetic(benchmark::State& state)
{
    const int dim = static_cast<int>(state.range(0));
    const KxVector a = RampVector(dim);
    const KxVector b = a * 0.25;
    for (auto _ : state) {
        // For the first element, 0.5 + 0.125 = 0.625, halved to 0.3125, times 0.125 gives
        // 0.0390625. Each step feeds the next, and handing over the distance keeps the compiler
        // from dropping the chain.
        KxVector sum = a + b;
        sum *= 0.5;
        const KxVector product = MulElems(sum, b);
        benchmark::DoNotOptimize(product.Distance(a));
    }
    // One iteration counts as one item whatever the dimension, so the rates for 3 and 36 are not
    // per element.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VectorArithmetic)->Arg(3)->Arg(8)->Arg(36);

void BM_MatrixInverse(benchmark::State& state)
{
    const KxMatrix m = RandomMatrix(static_cast<int>(state.range(0)), 1);
    // The inverse is a temporary that lives to the end of the statement, so its pointer still
    // holds when handed over; making and destroying it is part of the time.
    for (auto _ : state) benchmark::DoNotOptimize(m.Inv(KxMatrix::kInvThrow).Ptr());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatrixInverse)->Arg(3)->Arg(36);

void BM_MatrixPseudoInverseSVD(benchmark::State& state)
{
    // Seeds 1, 2 and 3 give each matrix benchmark its own matrix.
    const KxMatrix m = RandomMatrix(static_cast<int>(state.range(0)), 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(m.PseudoInv(KxMatrix::kPseudoSVD, 1e-12, nullptr).Ptr());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatrixPseudoInverseSVD)->Arg(3)->Arg(36);

void BM_MatrixPseudoInverseNormal(benchmark::State& state)
{
    const KxMatrix m = RandomMatrix(static_cast<int>(state.range(0)), 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(m.PseudoInv(KxMatrix::kPseudoNormal, 1e-12, nullptr).Ptr());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatrixPseudoInverseNormal)->Arg(3)->Arg(36);

}  // namespace
