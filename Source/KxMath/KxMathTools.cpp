#include "KxMathTools.h"

#include <cmath>

#include "KxSystem.h"

namespace {

// Scales x from [lo, hi] to 0..top with rounding half up. The scale factor is
// top itself (not top + 1), so every integer survives a round trip through
// the inverse scaling.
template <class T>
T ScaleToInteger(double x, double lo, double hi, double top)
{
    const double t = (x - lo) * top / (hi - lo);
    // x = lo = hi gives 0/0; a NaN must never reach the integer conversion.
    if (std::isnan(t) || t < 0.0)
        return 0;
    if (t >= top - 0.5)
        return static_cast<T>(top);
    return static_cast<T>(t + 0.5);
}

}  // namespace

unsigned short double2ushort(double x, double lo, double hi)
{
    return ScaleToInteger<unsigned short>(x, lo, hi, 65535.0);
}

unsigned char double2uchar(double x, double lo, double hi)
{
    return ScaleToInteger<unsigned char>(x, lo, hi, 255.0);
}

double ushort2double(unsigned short u, double lo, double hi)
{
    return (hi - lo) * (u / 65535.0) + lo;
}

double uchar2double(unsigned char u, double lo, double hi)
{
    return (hi - lo) * (u / 255.0) + lo;
}

double InterpolateLinear(double x0, double y0, double x1, double y1, double x)
{
    if (std::fabs(x1 - x0) <= 1e-8)
        return (y0 + y1) / 2.0;
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

int KxSolveQuadraticEquation(double a, double b, double c, double* r1, double* r2)
{
    if (a != 0.0) {  // a NaN takes this branch as well
        const double d = b * b - 4.0 * a * c;
        if (b < 0.0) {
            // Keeps b >= 0 so that b + sqrt(d) never cancels.
            a = -a;
            b = -b;
            c = -c;
        }
        if (d >= 0.0) {
            const double q = -0.5 * (b + std::sqrt(d));
            // q = 0 only for b = c = 0: a*x^2 = 0 has the double root 0,
            // where c/q would be 0/0.
            const double root1 = q == 0.0 ? 0.0 : q / a;
            const double root2 = q == 0.0 ? 0.0 : c / q;
            if (r1)
                *r1 = root1;
            if (r2)
                *r2 = root2;
            return d == 0.0 ? 1 : 2;
        }
        if (r1)
            *r1 = -b / (2.0 * a);
        if (r2)
            *r2 = std::sqrt(-d) / (2.0 * a);
        return 0;
    }
    if (b != 0.0) {
        const double root = -c / b;
        if (r1)
            *r1 = root;
        if (r2)
            *r2 = root;
        return 1;
    }
    if (c == 0.0) {
        if (r1)
            *r1 = 0.0;
        if (r2)
            *r2 = 0.0;
        return 1;
    }
    return 0;
}

KxStatistic& KxStatistic::Init()
{
    count = 0;
    maxId = -1;
    minId = -1;
    firstTick = 0;
    lastTick = 0;
    sum = 0.0;
    sumSq = 0.0;
    max = 0.0;
    min = 0.0;
    return *this;
}

int KxStatistic::AddValue(double x)
{
    const uint32_t now = KxSystem::TickCount();
    if (count <= 0)
        firstTick = now;
    lastTick = now;
    sum += x;
    sumSq += x * x;
    if (count <= 0) {
        min = x;
        max = x;
    } else {
        if (x < min) {
            min = x;
            minId = count;
        }
        if (x > max) {
            max = x;
            maxId = count;
        }
    }
    return ++count;
}
