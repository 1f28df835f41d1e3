// Builders and comparisons shared by the colour tests.
#ifndef KXCOLORTESTSUPPORT_H
#define KXCOLORTESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KxColors.h"
#include "KxString.h"
#include "KxVector.h"

namespace kxtest {

// A three-value colour of the given type.
inline KxVector Vec3(uint32_t type, double v0, double v1, double v2)
{
    return KxVector(3, type, v0, v1, v2);
}

inline KxVector Lab(double L, double a, double b)
{
    return Vec3(kKxTypeLab, L, a, b);
}

inline KxVector XYZ(double X, double Y, double Z)
{
    return Vec3(kKxTypeXYZ, X, Y, Z);
}

// Each value of actual within its own tolerance of the expected one; the
// dimensions must agree.
inline void ExpectValuesNear(const std::vector<double>& expected, const KxVector& actual,
                             const std::vector<double>& tolerances, const std::string& what = {})
{
    ASSERT_EQ(expected.size(), tolerances.size()) << what;
    ASSERT_EQ(static_cast<int>(expected.size()), actual.GetDim()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        const int index = static_cast<int>(i);
        EXPECT_NEAR(expected[i], actual(index), tolerances[i])
            << what << " value " << i << ": " << actual.GetString().c_str();
    }
}

// Each value of actual within tolerance of the expected one.
inline void ExpectValuesNear(const std::vector<double>& expected, const KxVector& actual,
                             double tolerance, const std::string& what = {})
{
    ExpectValuesNear(expected, actual, std::vector<double>(expected.size(), tolerance), what);
}

// The values of a vector, for comparing with ExpectValuesNear.
inline std::vector<double> ValuesOf(const KxVector& v)
{
    std::vector<double> values;
    for (int i = 0; i < v.GetDim(); ++i) values.push_back(v(i));
    return values;
}

// actual has the type of expected and each of its values lies within
// tolerance of the expected one.
inline void ExpectVectorNear(const KxVector& expected, const KxVector& actual, double tolerance,
                             const std::string& what = {})
{
    EXPECT_EQ(expected.GetType(), actual.GetType()) << what;
    ExpectValuesNear(ValuesOf(expected), actual, tolerance, what);
}

}  // namespace kxtest

#endif
