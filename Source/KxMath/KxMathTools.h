// Small numeric pieces shared by the colour code: scaling between doubles
// and 8/16-bit integers, linear interpolation, the roots of a quadratic
// equation and a running statistic of doubles.
#ifndef KXMATHTOOLS_H
#define KXMATHTOOLS_H

#include <cstdint>

// The circle constant and the factors between degrees and radians, for every
// formula that turns angles.
constexpr double kKxPi = 3.14159265358979323846;
constexpr double kKxDegToRad = kKxPi / 180.0;
constexpr double kKxRadToDeg = 180.0 / kKxPi;

// x scaled from [lo, hi] to 0..65535 (0..255), rounding half up and clamping.
// A NaN scaled value gives 0; with hi = lo, x above lo gives the top value.
unsigned short double2ushort(double x, double lo, double hi);
unsigned char double2uchar(double x, double lo, double hi);

// The inverse scaling: (hi - lo) * (u / 65535) + lo, resp. u / 255.
double ushort2double(unsigned short u, double lo, double hi);
double uchar2double(unsigned char u, double lo, double hi);

// The value at x of the line through (x0, y0) and (x1, y1); the mean of y0
// and y1 when the two points (nearly) coincide in x.
double InterpolateLinear(double x0, double y0, double x1, double y1, double x);

// Real roots of a*x^2 + b*x + c = 0 in the numerically stable form. Returns
// the number of distinct real roots (the equation 0 = 0 reports one root, 0).
// With no real roots and a != 0, r1 receives the real part and r2 the
// imaginary part of the complex pair. Null outputs are not written.
int KxSolveQuadraticEquation(double a, double b, double c, double* r1, double* r2);

// Running statistic of doubles: count, sum, sum of squares and the extremes
// with the 0-based index of the value that last set a new one.
class KxStatistic {
public:
    KxStatistic() { Init(); }

    KxStatistic& Init();
    // Adds x and returns the new count.
    int AddValue(double x);

    int GetCount() const { return count; }
    int GetMaxId() const { return maxId; }

    int32_t count;
    int32_t maxId;       // -1 until a later value exceeds the first
    int32_t minId;       // -1 until a later value falls below the first
    uint32_t firstTick;  // tick count (ms) of the first value
    uint32_t lastTick;   // tick count (ms) of the latest value
    double sum;
    double sumSq;
    double max;
    double min;
};

#endif
