// The temperature formulas, computed with integers on every build, against
// the x87's own extended arithmetic where this build has it (the native
// x86 builds and both Windows builds): the same double for every input.
#include <gtest/gtest.h>

#include <float.h>
#include <math.h>
#include <string.h>

#include <random>

#include "engine/temperature.h"

namespace {

#if LDBL_MANT_DIG == 64

// What the window has always computed, in the x87's own arithmetic.
double X87Fahrenheit(double celsius)
{
    return static_cast<double>(static_cast<long double>(celsius) * 9 * 0.2 + 32);
}

double X87Celsius(double fahrenheit)
{
    return static_cast<double>((static_cast<long double>(fahrenheit) - 32) * 5 * (1.0 / 9));
}

// Compares both formulas on `value`; false, with a failure, on the first
// difference.
bool SameAsX87(double value)
{
    double mine = 0;
    if (!FahrenheitFromCelsius(value, &mine)) {
        double x87 = X87Fahrenheit(value);
        if (memcmp(&mine, &x87, sizeof mine) != 0) {
            ADD_FAILURE() << "celsius " << std::hexfloat << value << ": " << mine << ", x87 " << x87;
            return false;
        }
    }
    if (!CelsiusFromFahrenheit(value, &mine)) {
        double x87 = X87Celsius(value);
        if (memcmp(&mine, &x87, sizeof mine) != 0) {
            ADD_FAILURE() << "fahrenheit " << std::hexfloat << value << ": " << mine << ", x87 "
                          << x87;
            return false;
        }
    }
    return true;
}

double FromBits(uint64_t bits)
{
    double value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(Temperature, EdgesGiveWhatTheX87Gives)
{
    const double edges[] = {
        0, -0.0, 32, -32, 100, -40, 212, -17.77777777777778, 1.0 / 3,
        -273.15, -459.67, nextafter(-273.15, 0), nextafter(-459.67, 0),
        DBL_MAX, -DBL_MAX, DBL_MAX / 1.8, nextafter(DBL_MAX / 1.8, DBL_MAX),
        nextafter(DBL_MAX / 1.8, 0), DBL_MAX / 1.8 - 32, DBL_MIN, 5e-324, -5e-324,
        nextafter(32, 0), nextafter(32, 64), 1e308, 5e307, 1e-300, 4503599627370496.0,
        9007199254740993.0, 0x1p63, 0x1p64 - 1, 0x1.fffffffffffffp1023 / 9};
    for (double value : edges)
        SameAsX87(value);
}

// Ranges where the formulas' roundings matter: the absolute-zero limits,
// results near zero (cancellation against 32), ordinary values, and the
// largest magnitudes, where the result overflows or only just does not.
// Bits drawn at random from each range, and from all the doubles.
TEST(Temperature, MillionsOfInputsGiveWhatTheX87Gives)
{
    const struct {
        double low, high;
    } ranges[] = {{-273.15, -273.0}, {-459.67, -459.5}, {-17.8, -17.7}, {31.9, 32.1},
                  {-500, 0},        {0, 500},          {1e6, 1e9},      {1e300, DBL_MAX},
                  {0, 1e-300}};
    std::mt19937_64 random(20260115);
    const int PER_RANGE = 1000000;
    for (const auto &range : ranges) {
        // Uniform in the bits between the ends, so that every scale of the
        // range is drawn.
        double low = range.low, high = range.high;  // of one sign
        bool negative = low < 0;
        uint64_t a, b;
        double from = negative ? fabs(high) : low, to = negative ? fabs(low) : high;
        memcpy(&a, &from, sizeof a);
        memcpy(&b, &to, sizeof b);
        std::uniform_int_distribution<uint64_t> bits(a, b);
        for (int i = 0; i < PER_RANGE; ++i) {
            double value = FromBits(bits(random));
            if (!SameAsX87(negative ? -value : value))
                return;
        }
    }
    // What people type: thousandths from absolute zero to a thousand degrees.
    for (int thousandths = -459670; thousandths <= 1000000; ++thousandths)
        if (!SameAsX87(thousandths / 1000.0))
            return;
    for (int i = 0; i < 4 * PER_RANGE; ++i) {
        double value = FromBits(random());
        if (isfinite(value) && !SameAsX87(value))
            return;
    }
}

#else

TEST(Temperature, MillionsOfInputsGiveWhatTheX87Gives)
{
    GTEST_SKIP() << "this build's long double is not the x87's extended format";
}

#endif

}  // namespace
