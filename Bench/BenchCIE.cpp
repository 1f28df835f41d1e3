// CIE formulas and CIECAM02 side by side with Little CMS 2: XYZ to Lab and
// the CIECAM02 forward model, colours per second over the same colours.
#include <benchmark/benchmark.h>

#include <lcms2.h>

#include <random>
#include <vector>

#include "KxCIEBaseConversion.h"
#include "KxCIECAM02.h"
#include "KxColors.h"
#include "KxVector.h"

namespace {

constexpr int kColourCount = 256;  // a power of two (the loops wrap with a mask), in L1 for both

// Colours inside the box of the D50 white, 0..100 scale.
std::vector<KxVector> Colours()
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const KxVector w = D50XYZ();
    std::vector<KxVector> colours;
    for (int i = 0; i < kColourCount; ++i)
        colours.emplace_back(3, kKxTypeXYZ, w(0) * unit(rng), w(1) * unit(rng), w(2) * unit(rng));
    return colours;
}

// The same colours for Little CMS, scaled by factor.
std::vector<cmsCIEXYZ> LcmsColours(double factor)
{
    std::vector<cmsCIEXYZ> colours;
    for (const KxVector& c : Colours())
        colours.push_back(cmsCIEXYZ{c(0) * factor, c(1) * factor, c(2) * factor});
    return colours;
}

void BM_XYZ2Lab_Zenta(benchmark::State& state)
{
    const std::vector<KxVector> colours = Colours();
    const KxVector white = D50XYZ();
    size_t i = 0;
    for (auto _ : state) {
        const KxVector lab = KxCIEBaseConversion::XYZ2Lab(colours[i++ & (kColourCount - 1)], white);
        benchmark::DoNotOptimize(lab.GetValuePtr());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_XYZ2Lab_Zenta);

void BM_XYZ2Lab_LittleCMS(benchmark::State& state)
{
    // Little CMS works on the scale where the white's Y is 1.
    const std::vector<cmsCIEXYZ> colours = LcmsColours(0.01);
    const cmsCIEXYZ white = {0.9642, 1.0, 0.8249};
    size_t i = 0;
    for (auto _ : state) {
        cmsCIELab lab;
        cmsXYZ2Lab(&white, &lab, &colours[i++ & (kColourCount - 1)]);
        benchmark::DoNotOptimize(lab);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_XYZ2Lab_LittleCMS);

// Both models are built once, with the D50 white, LA 4, Yb 20 and the
// average surround (F 1, c 0.69, Nc 1).
void BM_CIECAM02Forward_Zenta(benchmark::State& state)
{
    const std::vector<KxVector> colours = Colours();
    const KxCIECAM02 model(D50XYZ(), 4.0, 20.0, 1.0, 0.69, 1.0);
    size_t i = 0;
    for (auto _ : state) {
        const KxVector jch = model.XYZ2JCh(colours[i++ & (kColourCount - 1)]);
        benchmark::DoNotOptimize(jch.GetValuePtr());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CIECAM02Forward_Zenta);

void BM_CIECAM02Forward_LittleCMS(benchmark::State& state)
{
    const std::vector<cmsCIEXYZ> colours = LcmsColours(1.0);
    cmsViewingConditions conditions;
    conditions.whitePoint = cmsCIEXYZ{96.42, 100.0, 82.49};
    conditions.Yb = 20.0;
    conditions.La = 4.0;
    conditions.surround = AVG_SURROUND;
    conditions.D_value = D_CALCULATE;
    cmsHANDLE model = cmsCIECAM02Init(nullptr, &conditions);
    size_t i = 0;
    for (auto _ : state) {
        cmsJCh jch;
        cmsCIECAM02Forward(model, &colours[i++ & (kColourCount - 1)], &jch);
        benchmark::DoNotOptimize(jch);
    }
    cmsCIECAM02Done(model);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CIECAM02Forward_LittleCMS);

}  // namespace
