// The page's C interface, natively: the window's Convert with the page's
// digits, and the list in the window's order.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "catalogue/catalogue.h"
#include "naming/naming.h"
#include "engine/request.h"
#include "tests/core/rows.h"
#include "tests/core/warning_texts.h"
#include "web/interface.h"

namespace {

// Holds what one mx_convert call leaves behind: its flag bits and three texts. Two results are
// equal only when all four agree.
struct Effects {
    int flags;
    std::string warning, input, output;
    bool operator==(const Effects &o) const
    {
        return flags == o.flags && warning == o.warning && input == o.input && output == o.output;
    }
};

// Brackets each text so that an empty warning, input or output is still visible in a failure
// message.
std::ostream &operator<<(std::ostream &out, const Effects &e)
{
    return out << e.flags << " [" << e.warning << "] [" << e.input << "] [" << e.output << "]";
}

// mx_convert reads the number from the shared buffer that mx_text() returns, so the buffer has to
// be written first. A text whose flag is clear is taken as empty, whatever its accessor would
// return.
Effects Convert(int row, const char *number, int digits)
{
    strcpy(mx_text(), number);
    int flags = mx_convert(row, digits);
    return {flags, flags & MX_WARNED ? mx_warning() : "", flags & MX_INPUT_SET ? mx_input() : "",
            flags & MX_OUTPUT_SET ? mx_output() : ""};
}

// These are the flags a refused number gives: a warning, both fields set (the cases expect both to
// be empty), and focus back on the input.
const int REFUSED = MX_WARNED | MX_INPUT_SET | MX_OUTPUT_SET | MX_FOCUS_INPUT;

TEST(PageConvert, DoesWhatTheWindowDoesWithThePagesDigits)
{
    const struct {
        int row;
        const char *number;
        int digits;
        Effects effects;
    } cases[] = {
        {INCHES_TO_FEET, "-5", WINDOW_DIGITS, {MX_OUTPUT_SET, "", "", "-0.416667"}},
        {INCHES_TO_FEET, "-5", 10, {MX_OUTPUT_SET, "", "", "-0.4166666667"}},
        {INCHES_TO_FEET, "-5", SHORTEST_DIGITS, {MX_OUTPUT_SET, "", "", "-0.41666666666666663"}},
        {C_TO_F, "-273.15", MAX_DIGITS, {MX_OUTPUT_SET, "", "", "-459.66999999999996"}},
        {C_TO_F, "-273.15", SHORTEST_DIGITS, {MX_OUTPUT_SET, "", "", "-459.66999999999996"}},
        // The field holds twelve characters, whatever their bytes
        {CM_TO_MM, "1234567890125", SHORTEST_DIGITS, {MX_OUTPUT_SET, "", "", "1.23456789012e+12"}},
        {CM_TO_MM, "\u00b5\u00b5\u00b5\u00b5\u00b5\u00b5\u00b5\u00b5\u00b5\u00b5\u00b5\u00b5" "5",
         WINDOW_DIGITS, {REFUSED, INVALID_INPUT_WARNING, "", ""}},
        {CM_TO_MM, "           5x", WINDOW_DIGITS, {MX_OUTPUT_SET, "", "", "50"}},
        // Overflow shows in the result field, with any digits
        {CM_TO_MM, "1e308", MAX_DIGITS, {MX_OUTPUT_SET, "", "", "conversion overflow"}},
        // Warnings, and what they leave
        {CM_TO_MM, "", MAX_DIGITS, {MX_WARNED | MX_FOCUS_INPUT, EMPTY_INPUT_WARNING, "", ""}},
        {-1, "5", WINDOW_DIGITS, {MX_WARNED, NO_SELECTION_WARNING, "", ""}},
        {CM_TO_MM, "abc", MAX_DIGITS, {REFUSED, INVALID_INPUT_WARNING, "", ""}},
        {CM_TO_MM, "1e309", SHORTEST_DIGITS, {REFUSED, INPUT_OVERFLOW_WARNING, "", ""}},
        {F_TO_C, "-459.68", SHORTEST_DIGITS, {REFUSED, BELOW_ZERO_FAHRENHEIT_WARNING, "", ""}},
    };
    // Each case is compared as a whole Effects. A failure prints the row and the quoted number
    // along with both Effects.
    for (const auto &c : cases)
        EXPECT_EQ(Convert(c.row, c.number, c.digits), c.effects) << c.row << " \"" << c.number << '"';
}

// The window sorts as Windows compares words: hyphens passed over, marks
// before letters (the whole order is checked against the window under Wine).
TEST(PageList, KeepsTheWindowsOrder)
{
    // mx_sorted_rows fills the buffer that mx_rows() returns, in the window's order, and returns
    // how many rows it wrote.
    ASSERT_EQ(mx_sorted_rows(), NUM_CONVERSIONS);
    const int *rows = mx_rows();
    EXPECT_EQ(rows[0], ACRES_TO_SQ_METRES);
    EXPECT_STREQ(Label(rows[NUM_CONVERSIONS - 1]), "Yards/second to Metres/second -- Speed");
    // Gives the label's index in the sorted list, or -1 if the label is absent. An absent label on
    // the left of EXPECT_LT would therefore pass.
    auto position = [&](const char *label) {
        for (int i = 0; i < NUM_CONVERSIONS; ++i)
            if (strcmp(Label(rows[i]), label) == 0)
                return i;
        return -1;
    };
    EXPECT_LT(position("Kilograms/square metre to Tons (US)/acre -- Spread Rate (by mass)"),
              position("Kilograms-force/square centimetre to Pascals -- Pressure or Stress"));
    // A label that is a prefix of another, such as "Mass" before "Mass or Weight", must sort
    // first.
    EXPECT_LT(position("Kilograms to Tonnes -- Mass"), position("Kilograms to Tonnes -- Mass or Weight"));
}

TEST(PageList, NarrowsByWords)
{
    // mx_matching_rows reads its words from the same text buffer. "celsius fahr" keeps just the
    // two temperature rows, with F_TO_C ahead of C_TO_F.
    strcpy(mx_text(), "celsius fahr");
    ASSERT_EQ(mx_matching_rows(), 2);
    EXPECT_EQ(mx_rows()[0], F_TO_C);
    EXPECT_EQ(mx_rows()[1], C_TO_F);
    // An empty text narrows nothing, so every row comes back.
    strcpy(mx_text(), "");
    EXPECT_EQ(mx_matching_rows(), NUM_CONVERSIONS);
}

}  // namespace
