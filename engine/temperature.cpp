// The two temperature conversions that the catalogue names.
#include "engine/temperature.h"

#include <stdint.h>
#include <string.h>

#include "engine/request.h"

namespace {

const double ABSOLUTE_ZERO_CELSIUS = -273.15;
const double ABSOLUTE_ZERO_FAHRENHEIT = -459.67;
const double ONE_FIFTH = 0.2;
const double ONE_NINTH = 1.0 / 9;

const char BELOW_ZERO_CELSIUS[] =
    "Invalid temperature. Cannot be less than -273.15 degrees Celsius "
    "(absolute zero). Please re-enter.";
const char BELOW_ZERO_FAHRENHEIT[] =
    "Invalid temperature. Cannot be less than -459.67 degrees Fahrenheit "
    "(absolute zero). Please re-enter.";

// ---- x87 extended precision, with integers ----------------------------------
//
// The window has always run the formulas in the x87's extended format: a
// 64-bit significand, each step rounded to nearest (ties to even), and the
// result rounded to double at the end. Not every build has that format
// (WebAssembly's and arm64's long double has 113 bits, which rounds some
// results differently), so every build takes the same steps here in
// integers, bit for bit. The formulas' values stay far inside the format's
// exponent range, and a nonzero result is never below 2^-60, so neither the
// range's ends nor subnormal results are handled.

const uint64_t TOP_BIT = uint64_t{1} << 63;

// (-1)^negative * significand * 2^exponent; the significand's top bit is
// set, or it is 0 for zero.
struct Extended {
    bool negative;
    int exponent;
    uint64_t significand;
};

Extended Extend(double value)
{
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    Extended x{bits >> 63 != 0, 0, bits & ((uint64_t{1} << 52) - 1)};
    int biased = static_cast<int>(bits >> 52 & 0x7FF);
    if (biased != 0)
        x.significand |= uint64_t{1} << 52;
    if (x.significand == 0)
        return x;
    x.exponent = (biased != 0 ? biased : 1) - 1075;
    while (!(x.significand & TOP_BIT)) {
        x.significand <<= 1;
        --x.exponent;
    }
    return x;
}

// The value (high:low) * 2^exponent, high's top bit set, rounded to 64 bits.
Extended Round(bool negative, uint64_t high, uint64_t low, int exponent)
{
    Extended x{negative, exponent + 64, high};
    if (low > TOP_BIT || (low == TOP_BIT && (high & 1))) {
        if (++x.significand == 0) {
            x.significand = TOP_BIT;
            ++x.exponent;
        }
    }
    return x;
}

Extended Multiply(Extended a, Extended b)
{
    bool negative = a.negative != b.negative;
    if (a.significand == 0 || b.significand == 0)
        return {negative, 0, 0};
    // The exact 128-bit product from 32-bit halves: the 32-bit builds have
    // no wider integer.
    const uint64_t HALF = 0xFFFFFFFF;
    uint64_t aLow = a.significand & HALF, aHigh = a.significand >> 32;
    uint64_t bLow = b.significand & HALF, bHigh = b.significand >> 32;
    uint64_t lowest = aLow * bLow, crossA = aHigh * bLow, crossB = aLow * bHigh;
    uint64_t middle = (lowest >> 32) + (crossA & HALF) + (crossB & HALF);
    uint64_t low = middle << 32 | (lowest & HALF);
    uint64_t high = aHigh * bHigh + (crossA >> 32) + (crossB >> 32) + (middle >> 32);
    int exponent = a.exponent + b.exponent;
    if (!(high & TOP_BIT)) {  // both factors at least 2^63: one shift at most
        high = high << 1 | low >> 63;
        low <<= 1;
        --exponent;
    }
    return Round(negative, high, low, exponent);
}

Extended Add(Extended a, Extended b)
{
    if (a.significand == 0)
        return b;
    if (b.significand == 0)
        return a;
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
        Extended larger = b;
        b = a;
        a = larger;
    }
    // The smaller aligned to the larger in 128 bits. What falls off the end
    // is kept as a nonzero lowest bit: with 64 bits to spare below the
    // rounding position, that rounds as the exact value would.
    unsigned shift = static_cast<unsigned>(a.exponent - b.exponent);
    uint64_t high = 0, low = 0;
    if (shift == 0) {
        high = b.significand;
    } else if (shift < 64) {
        high = b.significand >> shift;
        low = b.significand << (64 - shift);
    } else if (shift == 64) {
        low = b.significand;
    } else if (shift < 128) {
        low = b.significand >> (shift - 64) | ((b.significand << (128 - shift)) != 0);
    } else {
        low = 1;
    }
    int exponent = a.exponent - 64;
    if (a.negative == b.negative) {
        high += a.significand;
        if (high < a.significand) {  // carried out: one bit more
            // The bit shifted out is 0: a carry needs a shift below 64.
            low = low >> 1 | high << 63;
            high = high >> 1 | TOP_BIT;
            ++exponent;
        }
    } else {
        high = a.significand - high - (low != 0);
        low = 0 - low;
        if (high == 0 && low == 0)
            return {false, 0, 0};  // x - x is +0
        while (!(high & TOP_BIT)) {
            high = high << 1 | low >> 63;
            low <<= 1;
            --exponent;
        }
    }
    return Round(a.negative, high, low, exponent);
}

// Rounded to double, to infinity beyond the largest one.
double ToDouble(Extended x)
{
    uint64_t significand = x.significand >> 11, rest = x.significand & 0x7FF;
    int biased = x.exponent + 11 + 52 + 1023;
    if (rest > 0x400 || (rest == 0x400 && (significand & 1))) {
        if (++significand >> 53) {
            significand >>= 1;
            ++biased;
        }
    }
    uint64_t bits = uint64_t{x.negative} << 63;
    if (biased >= 0x7FF)
        bits |= uint64_t{0x7FF} << 52;
    else if (significand != 0)
        bits |= uint64_t(biased) << 52 | (significand & ((uint64_t{1} << 52) - 1));
    double value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

// Shows the result of `formula` in the window, or refuses the input.
void ShowFormula(HWND hDlg, const char *(*formula)(double, double *), double value)
{
    double result;
    if (const char *refusal = formula(value, &result))
        RefuseInput(hDlg, refusal);
    else
        ShowResult(hDlg, result);
}

}  // namespace

// The formulas run in extended precision, rounded to double once at the end:
// an intermediate such as celsius * 9 may exceed the doubles even when the
// result does not, and only a result beyond them is an overflow. Each is
// what `(long double)celsius * 9 * 0.2 + 32` and
// `((long double)fahrenheit - 32) * 5 * (1.0 / 9)` give on the x87.

const char *FahrenheitFromCelsius(double celsius, double *fahrenheit)
{
    if (!(celsius >= ABSOLUTE_ZERO_CELSIUS))
        return BELOW_ZERO_CELSIUS;
    Extended product = Multiply(Multiply(Extend(celsius), Extend(9)), Extend(ONE_FIFTH));
    *fahrenheit = ToDouble(Add(product, Extend(32)));
    return nullptr;
}

const char *CelsiusFromFahrenheit(double fahrenheit, double *celsius)
{
    if (!(fahrenheit >= ABSOLUTE_ZERO_FAHRENHEIT))
        return BELOW_ZERO_FAHRENHEIT;
    Extended difference = Add(Extend(fahrenheit), Extend(-32));
    *celsius = ToDouble(Multiply(Multiply(difference, Extend(5)), Extend(ONE_NINTH)));
    return nullptr;
}

// The catalogue's only special rows are the two temperature rows.
const char *SpecialFormula(SpecialConversion routine, double value, double *result)
{
    return routine == CelsiusToFahrenheit ? FahrenheitFromCelsius(value, result)
                                          : CelsiusFromFahrenheit(value, result);
}

void CelsiusToFahrenheit(HWND hDlg, double celsius)
{
    ShowFormula(hDlg, FahrenheitFromCelsius, celsius);
}

void FahrenheitToCelsius(HWND hDlg, double fahrenheit)
{
    ShowFormula(hDlg, CelsiusFromFahrenheit, fahrenheit);
}
