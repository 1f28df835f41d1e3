#include "KxCIETrafo.h"

#include "KxCIEBaseConversion.h"
#include "KxColorTestSupport.h"
#include "KxColors.h"
#include "KxObject.h"
#include "KxSpectralConversion.h"
#include "KxTestSupport.h"
#include "KxVector.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using kxtest::ExpectVectorNear;
using kxtest::Vec3;

constexpr uint32_t kXYZ = KxFourCC("XYZ ");
constexpr uint32_t kLab = KxFourCC("Lab ");
constexpr uint32_t kLabX = KxFourCC("LabX");
constexpr uint32_t kLuv = KxFourCC("Luv ");
constexpr uint32_t kJab = KxFourCC("Jab ");
constexpr uint32_t kLcs = KxFourCC("Lcs ");
constexpr uint32_t kRGB = KxFourCC("RGB ");
constexpr uint32_t kRefl = KxFourCC("refl");
constexpr uint32_t kTran = KxFourCC("tran");
constexpr uint32_t kEmis = KxFourCC("emis");
constexpr uint32_t kDens = KxFourCC("dens");
constexpr uint32_t kKelv = KxFourCC("kelv");

using CIE = KxCIEBaseConversion;
using Spectral = KxSpectralConversion;

KxVector Spectrum(uint32_t type, double value)
{
    KxVector s(36, type);
    s.Fill(value);
    return s;
}

// A smooth remission: greenish, between 0.1 and 0.7.
KxVector GreenRemission()
{
    KxVector s(36, kRefl);
    for (int i = 0; i < 36; ++i) {
        const double x = (i - 17.0) / 8.0;
        s(i) = 0.1 + 0.6 / (1.0 + x * x);
    }
    return s;
}

// fn must throw WrongDataType from the CIE transform at the given line.
void ExpectWrongType(int line, const std::function<void()>& fn, const std::string& what)
{
    try {
        fn();
        ADD_FAILURE() << what << ": no error";
    } catch (const KxError& e) {
        EXPECT_EQ(KxErr::WrongDataType, e.GetCode()) << what;
        EXPECT_EQ(line, e.GetLine()) << what;
        EXPECT_EQ(0, std::strncmp(e.GetFile() ? e.GetFile() : "", "CIETrafo", 8)) << what;
        EXPECT_EQ(nullptr, e.GetText()) << what;
    }
}

class KxCIETrafoTest : public ::testing::Test {
protected:
    KxCIETrafo trafo{0, 0};
    const KxVector white = Spectral::Emission2XYZ(D50Emission(), Observer2Deg());
};

// Each request is checked against the chain of formulas it must take and,
// where there is one, against an independent expectation.
TEST_F(KxCIETrafoTest, WorkedPathsFollowTheSteps)
{
    const KxMatrix o = Observer2Deg();
    const KxVector lab = Vec3(kLab, 52.0, 31.0, -18.0);
    const KxVector xyz = Vec3(kXYZ, 30.0, 25.0, 20.0);
    const KxVector jab = Vec3(kJab, 40.0, 12.0, -7.0);
    struct Case {
        const char* path;
        KxVector input;
        uint32_t type;
        KxVector expected;
    } cases[] = {
        {"Lab, XYZ, Luv", lab, kLuv, CIE::XYZ2Luv(CIE::Lab2XYZ(lab, white), white)},
        {"refl, XYZ, Lab", GreenRemission(), kLab,
         CIE::XYZ2Lab(Spectral::Remission2XYZ(GreenRemission(), D50Emission(), o), white)},
        {"XYZ, emis, refl, dens", xyz, kDens,
         Spectral::Remission2Density(
             Spectral::Emission2Remission(Spectral::XYZ2Emission(xyz, o), D50Emission()))},
        {"Jab, JCh, XYZ", jab, kXYZ, CIE::CIECAM02ToXYZ(CIE::Jab2JCh(jab), white, KxVector())},
    };
    for (const Case& c : cases)
        ExpectVectorNear(c.expected, trafo.Convert(c.type, c.input), 1e-12, c.path);

    // Independent of the formulas: a perfect white is the white, a density
    // spectrum reflects the colour it was made from, CIECAM02 nearly
    // inverts.
    ExpectVectorNear(Vec3(kLab, 100, 0, 0), trafo.Convert(kLab, Spectrum(kRefl, 1.0)), 1e-9,
                     "white remission");
    ExpectVectorNear(xyz, trafo.Convert(kXYZ, trafo.Convert(kDens, xyz)), 1e-3,
                     "density back to XYZ");
    // The CIECAM02 inverse works with five-digit coefficients.
    ExpectVectorNear(jab, trafo.Convert(kJab, trafo.Convert(kXYZ, jab)), 1e-3, "Jab round trip");
    // Lab and Luv share their lightness.
    EXPECT_NEAR(52.0, trafo.Convert(kLuv, lab)(0), 1e-9);
}

TEST_F(KxCIETrafoTest, ErrorsCarryTheirFixedLines)
{
    const KxVector rgb = Vec3(kRGB, 10, 20, 30);
    struct Case {
        const char* what;
        int line;
        std::function<void()> fn;
    } cases[] = {
        {"white from XYZ", 2453, [&] { trafo.SetWhiteBase(white, 100); }},
        {"reference from Lab", 2468, [&] { trafo.SetRefXYZ(Vec3(kLab, 100, 0, 0), false); }},
        {"kelv to RGB", 2557, [&] { trafo.Convert(kRGB, KxVector(1, kKelv, 5000.0)); }},
        {"refl to RGB", 2581, [&] { trafo.Convert(kRGB, Spectrum(kRefl, 0.5)); }},
        {"emis to RGB", 2605, [&] { trafo.Convert(kRGB, D50Emission()); }},
        {"tran to RGB", 2629, [&] { trafo.Convert(kRGB, Spectrum(kTran, 0.5)); }},
        {"XYZ to RGB", 2660, [&] { trafo.Convert(kRGB, white); }},
        {"Lab to RGB (through XYZ)", 2660, [&] { trafo.Convert(kRGB, Vec3(kLab, 50, 0, 0)); }},
        {"RGB to Lab, at once", 2724, [&] { trafo.Convert(kLab, rgb); }},
        {"untyped to XYZ", 2724, [&] { trafo.Convert(kXYZ, KxVector(3, 0, 1.0, 2.0, 3.0)); }},
    };
    for (const Case& c : cases) ExpectWrongType(c.line, c.fn, c.what);
    // The failed setters changed nothing.
    ExpectVectorNear(Vec3(kLab, 100, 0, 0), trafo.Convert(kLab, white), 1e-12, "white kept");
}

TEST_F(KxCIETrafoTest, SameTypeLabXAndMatrices)
{
    const KxVector xyz = Vec3(kXYZ, 30.0, 25.0, 20.0);
    EXPECT_EQ(xyz, trafo.Convert(kXYZ, xyz));

    const KxVector lab = Vec3(kLab, 52.0, 31.0, -18.0);
    const KxVector labx = trafo.Convert(kLabX, lab);
    ExpectVectorNear(KxVector(4, kLabX, 52.0, 31.0, -18.0, 0.0), labx, 0, "Lab to LabX");
    EXPECT_EQ(lab, trafo.Convert(kLab, labx));
    // From XYZ, LabX goes through Lab.
    ExpectVectorNear(KxVector(4, kLabX, 100.0, 0.0, 0.0, 0.0), trafo.Convert(kLabX, white), 1e-12,
                     "XYZ to LabX");

    const KxMatrix empty = trafo.ConvertMatrix(kLab, KxMatrix(3, 0, kXYZ));
    EXPECT_EQ(0, empty.Width());
    EXPECT_EQ(kLab, empty.GetType());

    KxMatrix m(3, 2, kXYZ);
    m.SetColVector(0, white);
    m.SetColVector(1, xyz);
    const KxMatrix labs = trafo.ConvertMatrix(kLabX, m);
    EXPECT_EQ(kLabX, labs.GetType());
    ASSERT_EQ(4, labs.Height());
    ASSERT_EQ(2, labs.Width());
    EXPECT_EQ(trafo.Convert(kLabX, xyz), labs.GetColVector(1));
}

TEST_F(KxCIETrafoTest, ColourTemperature)
{
    // D50 is 5000 K daylight: the temperature comes back as the white.
    ExpectVectorNear(white, trafo.Convert(kXYZ, KxVector(1, kKelv, 5000.0)), 1e-9, "5000 K");
    const KxVector t = trafo.Convert(kKelv, Spectral::Emission2XYZ(D65Emission(), Observer2Deg()));
    ASSERT_EQ(1, t.GetDim());
    EXPECT_NEAR(6502.4, t(0), 0.05);
    // A daylight spectrum as remission relative to its own white is 1.
    ExpectVectorNear(Spectrum(kRefl, 1.0), trafo.Convert(kRefl, KxVector(1, kKelv, 5000.0)), 1e-9,
                     "5000 K as remission");

    // Below the 'kelv' range there is no illuminant to convert to.
    for (double kelvin : {999.0, 0.0, -50.0})
        EXPECT_EQ(KxErr::ArgErr,
                  kxtest::ErrorCodeOf([&] { trafo.Convert(kXYZ, KxVector(1, kKelv, kelvin)); }))
            << kelvin;
}

TEST_F(KxCIETrafoTest, SpectralTypesBetweenEachOther)
{
    const KxVector refl = GreenRemission();
    // Remission and transmission are the same numbers.
    KxVector tran(refl);
    tran.SetType(kTran);
    EXPECT_EQ(tran, trafo.Convert(kTran, refl));
    EXPECT_EQ(refl, trafo.Convert(kRefl, tran));
    // Remission to emission under the white and back.
    ExpectVectorNear(refl, trafo.Convert(kRefl, trafo.Convert(kEmis, refl)), 1e-12,
                     "refl, emis, refl");
    ExpectVectorNear(trafo.Convert(kXYZ, refl), trafo.Convert(kXYZ, tran), 0, "tran as refl");
    ExpectVectorNear(refl, trafo.Convert(kRefl, trafo.Convert(kDens, refl)), 1e-12,
                     "refl, dens, refl");
}

TEST_F(KxCIETrafoTest, NewWhites)
{
    const KxMatrix o = Observer2Deg();
    const KxVector d65 = Spectral::Emission2XYZ(D65Emission(), o);

    // The Lcs conversion, once built, follows the white.
    EXPECT_NEAR(100.0, trafo.Convert(kLcs, white)(0), 1e-9);
    trafo.SetRefXYZ(d65, false);
    EXPECT_NEAR(100.0, trafo.XYZ2Lcs(d65)(0), 1e-9);
    ExpectVectorNear(Vec3(kLab, 100, 0, 0), trafo.Convert(kLab, d65), 1e-12,
                     "Lab against the new white");
    // Without alsoEmission the spectral white stays D50.
    ExpectVectorNear(white, trafo.Convert(kXYZ, Spectrum(kRefl, 1.0)), 1e-9, "spectral white kept");

    // A white from an emission, scaled to Y.
    KxCIETrafo scaled(0, 0);
    scaled.SetWhiteBase(D65Emission() * 3.0, 50.0);
    const KxVector refl = scaled.Convert(kXYZ, Spectrum(kRefl, 1.0));
    ExpectVectorNear(d65 * 0.5, refl, 1e-9, "white base scaled to 50");
    ExpectVectorNear(Vec3(kLab, 100, 0, 0), scaled.Convert(kLab, refl), 1e-12,
                     "Lab of the scaled white");
    // Y <= 0 keeps the emission as given.
    scaled.SetWhiteBase(D65Emission() * 2.0, 0.0);
    ExpectVectorNear(d65 * 2.0, scaled.Convert(kXYZ, Spectrum(kRefl, 1.0)), 1e-9,
                     "unscaled white base");
}

TEST(KxCIETrafo, NamesCastAndTransform)
{
    KxCIETrafo trafo(kXYZ, kLab);
    EXPECT_STREQ("KxCIETrafo", trafo.GetTypeName());
    EXPECT_EQ(&trafo, trafo.Cast("KxCIETrafo"));
    EXPECT_EQ(&trafo, trafo.Cast("KxTrafo"));
    EXPECT_EQ(nullptr, trafo.Cast("KxColorTrafo"));
    EXPECT_EQ(3, trafo.GetSrcDim());
    EXPECT_EQ(kLab, trafo.GetDstType(kRGB));
    const KxVector d50 = D50XYZ();
    EXPECT_NEAR(100.0, trafo.Transform(d50)(0), 1e-2);
    EXPECT_EQ(kLab, trafo.Transform(d50).GetType());

    trafo.SetDstType(0);
    EXPECT_EQ(kRGB, trafo.GetDstType(kRGB));
    trafo.SetSrcType(kLuv);
    EXPECT_EQ(kLuv, trafo.GetSrcType());
}

// The Lcs conversion is built by whichever thread asks first; threads that
// ask at the same moment must all get the one finished conversion. Run
// under the sanitizers: a second build would leak, a torn read would race.
TEST(KxCIETrafo, ConcurrentFirstUseOfLcs)
{
    const std::vector<KxVector> colours = {D50XYZ(), Vec3(kXYZ, 20, 20, 20),
                                           Vec3(kXYZ, 41.24, 21.26, 1.93), Vec3(kXYZ, 50, 40, 10)};
    KxCIETrafo reference(0, 0);
    std::vector<KxVector> expected;
    for (const KxVector& c : colours) expected.push_back(reference.XYZ2Lcs(c));

    constexpr int kThreads = 4;
    for (int round = 0; round < 25; ++round) {
        KxCIETrafo trafo(0, 0);
        std::atomic<int> ready{0};
        std::vector<std::vector<KxVector>> results(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                ready.fetch_add(1);
                while (ready.load() < kThreads) {
                }
                for (size_t i = 0; i < colours.size(); ++i) {
                    const size_t k = (i + static_cast<size_t>(t)) % colours.size();
                    results[static_cast<size_t>(t)].push_back(trafo.Convert(kLcs, colours[k]));
                }
            });
        }
        for (std::thread& thread : threads) thread.join();
        for (int t = 0; t < kThreads; ++t)
            for (size_t i = 0; i < colours.size(); ++i)
                EXPECT_EQ(expected[(i + static_cast<size_t>(t)) % colours.size()],
                          results[static_cast<size_t>(t)][i]);
    }
}

}  // namespace
