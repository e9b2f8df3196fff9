// The units as one graph: the joins agree with the factors, every quantity
// is connected, and chains stay within their quantity.
#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <charconv>
#include <vector>

#include "naming/names.h"
#include "naming/units.h"

namespace {

bool IsFormula(int row) { return conversions[row].multiplier < 0; }

// The significant digits of the shortest text of `value`.
int WrittenDigits(double value)
{
    char text[32];
    char *end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    int digits = 0;
    for (char *p = text; p < end && *p != 'e'; ++p)
        digits += *p >= '0' && *p <= '9';
    return digits;
}

// Half a unit in the last written digit of `value`, relative to it.
double HalfLastDigit(double value)
{
    double exponent = floor(log10(fabs(value)));
    return 0.5 * pow(10, exponent - WrittenDigits(value) + 1) / fabs(value);
}

// How far a row's multiplier may be from the truth. A pair is written
// once, as m or as 1/x: the one of fewer digits is the written one.
double RowPrecision(int row)
{
    double m = conversions[row].multiplier;
    return WrittenDigits(m) <= WrittenDigits(1 / m) ? HalfLastDigit(m) : HalfLastDigit(1 / m);
}

// Each unit's size in one unit of its quantity (the first reached), by a
// tree of rows from it, and how far that may be off.
struct Sizes {
    std::vector<double> size, error;
    std::vector<int> root;
};

Sizes MeasureUnits()
{
    Sizes s{std::vector<double>(UnitCount(), 0), std::vector<double>(UnitCount(), 0),
            std::vector<int>(UnitCount(), -1)};
    for (int root = 0; root < UnitCount(); ++root) {
        if (s.root[root] >= 0)
            continue;
        s.root[root] = root;
        s.size[root] = 1;
        std::vector<int> queue{root};
        for (size_t head = 0; head < queue.size(); ++head) {
            int u = queue[head];
            for (int row = 0; row < NUM_CONVERSIONS; ++row) {
                int v = RowTarget(row);
                if (RowSource(row) != u || s.root[v] >= 0)
                    continue;
                s.root[v] = root;
                // A formula has no size: its units are only joined.
                s.size[v] = IsFormula(row) ? 1 : s.size[u] / conversions[row].multiplier;
                s.error[v] = IsFormula(row) ? 0 : s.error[u] + RowPrecision(row);
                queue.push_back(v);
            }
        }
    }
    return s;
}

TEST(Units, EveryRowAgreesWithEveryOtherPathToWithinTheTablesPrecision)
{
    // Every cycle of rows, joins included, closes: each row against the
    // tree of the others. A join of two different units fails here.
    Sizes s = MeasureUnits();
    for (int row = 0; row < NUM_CONVERSIONS; ++row) {
        if (IsFormula(row))
            continue;
        int u = RowSource(row), v = RowTarget(row);
        ASSERT_EQ(s.root[u], s.root[v]) << Label(row);
        double ratio = s.size[u] / s.size[v] / conversions[row].multiplier;
        EXPECT_LE(fabs(ratio - 1), s.error[u] + s.error[v] + RowPrecision(row)) << Label(row);
    }
}

TEST(Units, EachQuantityIsOneGraphAndJoinsStayWithinIt)
{
    Sizes s = MeasureUnits();
    for (int a = 0; a < UnitCount(); ++a)
        for (int b = a + 1; b < UnitCount(); ++b)
            EXPECT_EQ(UnitQuantity(a) == UnitQuantity(b), s.root[a] == s.root[b])
                << UnitName(a) << " / " << UnitName(b);
    for (size_t j = 0; j < JOIN_COUNT; ++j) {
        int a = UnitNamed(JOINS[j].category, JOINS[j].unit);
        int b = UnitNamed(JOINS[j].sameCategory, JOINS[j].sameUnit);
        ASSERT_GE(a, 0) << JOINS[j].unit;
        EXPECT_EQ(a, b) << JOINS[j].unit;
    }
}

TEST(Units, ChainsJoinEveryTwoUnitsOfAQuantityAndNoOthers)
{
    for (int a = 0; a < UnitCount(); ++a)
        for (int b = 0; b < UnitCount(); ++b) {
            Reading r;
            bool found = FindChain(a, b, &r);
            ASSERT_EQ(found, UnitQuantity(a) == UnitQuantity(b)) << UnitName(a) << " / " << UnitName(b);
            if (!found)
                continue;
            int at = a;
            for (int i = 0; i < r.rowCount; ++i) {
                ASSERT_EQ(RowSource(r.rows[i]), at) << UnitName(a) << " / " << UnitName(b);
                EXPECT_TRUE(!IsFormula(r.rows[i]) || r.rowCount == 1);
                at = RowTarget(r.rows[i]);
            }
            EXPECT_EQ(at, b);
        }
}

TEST(Units, ChainsAreTheShortestAndTheSameEachTime)
{
    Reading r, again;
    ASSERT_TRUE(FindChain(UnitNamed("Length", "Miles (UK and US)"), UnitNamed("Length", "Kilometres"), &r));
    ASSERT_EQ(r.rowCount, 2);
    EXPECT_STREQ(Label(r.rows[0]), "Miles (UK and US) to Metres -- Length");
    EXPECT_STREQ(Label(r.rows[1]), "Metres to Kilometres -- Length");
    ASSERT_TRUE(FindChain(r.from, r.to, &again));
    EXPECT_EQ(memcmp(r.rows, again.rows, sizeof r.rows[0] * r.rowCount), 0);
    // A row of its own is a chain of one, the first such row.
    ASSERT_TRUE(FindChain(UnitNamed("Length/UK", "Inches"), UnitNamed("Length/US", "Feet"), &r));
    ASSERT_EQ(r.rowCount, 1);
    EXPECT_EQ(r.rows[0], 48);
}

}  // namespace
