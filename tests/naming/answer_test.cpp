// Answers to requests as the faces show them: the result, what was read,
// and why nothing was converted.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "naming/naming.h"
#include "tests/core/warning_texts.h"

namespace {

struct Case {
    const char *request;
    AnswerKind kind;
    const char *result;  // converted: the result; else ""
    const char *said;    // the note when converted, else the message (a prefix of it)
};

const Case CASES[] = {
    // A row by number or label: the window's result and nothing said
    {"12 48", ANSWER_CONVERTED, "1", ""},
    {"12 Inches to Feet -- Length/UK", ANSWER_CONVERTED, "1", ""},
    {"12 inches  to feet -- LENGTH/US", ANSWER_CONVERTED, "1", ""},
    {"100 334", ANSWER_CONVERTED, "37.7778", ""},
    // Named units: the row, or the chain, said
    {"12 inch to feet uk", ANSWER_CONVERTED, "1", "Inches to Feet -- Length/UK"},
    {"3 miles to km", ANSWER_CONVERTED, "4.82803", "Miles (UK and US) to Kilometres, through Metres"},
    {"5ft in cm", ANSWER_CONVERTED, "152.4", "Feet (UK and US) to Centimetres, through Metres"},
    {"5 ft m", ANSWER_CONVERTED, "1.524", "Feet (UK and US) to Metres -- Length"},
    {"1 m to m", ANSWER_CONVERTED, "1", "Metres to Metres, the same unit"},
    {"2 pints to quarts", ANSWER_CONVERTED, "1",
     "Pints to Quarts -- Capacity/UK; Pints to Quarts -- Capacity (Liquid)/US gives the same"},
    // A reading people mean far more often, taken and said with the other
    {"100 F to C", ANSWER_CONVERTED, "37.7778",
     "Degree Fahrenheit to Degrees Celsius -- Temperature; not Furlongs to Chains -- Length/UK"},
    {"1 c to f", ANSWER_CONVERTED, "33.8",
     "Degrees Celsius to Degrees Fahrenheit -- Temperature; not Chains to Furlongs -- Length/UK"},
    {"20\xc2\xb0" "C to \xc2\xb0" "F", ANSWER_CONVERTED, "68", "Degrees Celsius to Degrees Fahrenheit"},
    // The number first, as the window reads it
    {"5x to metres", ANSWER_BAD_NUMBER, "", INVALID_INPUT_WARNING},
    {"1e309 miles to xyzzy", ANSWER_BAD_NUMBER, "", INPUT_OVERFLOW_WARNING},
    {"-300 c to f", ANSWER_REFUSED, "", BELOW_ZERO_CELSIUS_WARNING},
    {"1e308 1", ANSWER_REFUSED, "", "conversion overflow"},
    // A real choice: every reading with its result and the words that pick it
    {"1 gallon to litres", ANSWER_BAD_CONVERSION, "",
     "\"gallon to litres\" can be read 2 ways, with different results:\n"
     "  1. Gallons (UK) to Litres -- Volume or Capacity: 4.54609 (\"uk gallon to litres\")\n"
     "  2. Gallons (liquid, US) to Litres -- Volume or Capacity: 3.78541 (\"us gallon to litres\")"},
    {"1 cubit to m", ANSWER_BAD_CONVERSION, "",
     "\"cubit to m\" can be read 2 ways, with different results:\n"
     "  1. Cubits (0.45) to Metres -- Length: 0.45 (\"cubit 0.45 to m\")"},
    // What the catalogue cannot answer, and why
    {"300 K to C", ANSWER_BAD_CONVERSION, "",
     "the catalogue has no kelvins or degrees Rankine (\"K\"); its temperatures are "},
    {"1 h to m", ANSWER_BAD_CONVERSION, "", "the catalogue has no units of time (\"h\")"},
    {"5 kg to m", ANSWER_BAD_CONVERSION, "",
     "Kilograms measure mass and Metres length: no conversion joins them"},
    {"8 oz to ml", ANSWER_BAD_CONVERSION, "",
     "Ounces (avoirdupois) measure mass and Millilitres volume: no conversion joins them; "
     "did you mean Fluid ounces (UK) or Fluid ounces (US)?"},
    {"1 c to m", ANSWER_BAD_CONVERSION, "",
     "Degrees Celsius measure temperature and Metres length: no conversion joins them; "
     "for Chains (surveyors'), say \"chain\""},
    {"1 farenheit to c", ANSWER_BAD_CONVERSION, "",
     "no unit is named \"farenheit\"; did you mean \"fahrenheit\"?"},
    {"1 xyzzy to m", ANSWER_BAD_CONVERSION, "", "no unit is named \"xyzzy\""},
    {"1 mile", ANSWER_BAD_CONVERSION, "", "\"mile\" names Miles (UK and US); say what to convert"},
    {"1 sq ft", ANSWER_BAD_CONVERSION, "", "\"sq ft\" names Square feet (UK and US); say what"},
    {"1 mile to", ANSWER_BAD_CONVERSION, "", "\"mile\" names Miles (UK and US); say what to convert"},
    {"1 690", ANSWER_BAD_CONVERSION, "", "no row 690: the rows are 0 to 689"},
    {"1", ANSWER_BAD_CONVERSION, "", "no conversion given"},
};

TEST(AnswerRequest, ConvertsSaysWhatWasReadOrWhyNot)
{
    static Answer answer;
    for (const Case &c : CASES) {
        AnswerRequest(c.request, WINDOW_DIGITS, &answer);
        EXPECT_EQ(answer.kind, c.kind) << c.request << "\n" << answer.message;
        EXPECT_STREQ(answer.result, c.result) << c.request;
        std::string said = c.kind == ANSWER_CONVERTED ? answer.note : answer.message;
        EXPECT_EQ(said.substr(0, strlen(c.said)), c.said) << c.request;
        if (c.kind == ANSWER_CONVERTED && !*c.said) {
            EXPECT_EQ(said, "") << c.request;
        }
    }
}

TEST(AnswerRequest, RefusesARequestTooLongToReadWhole)
{
    // A number cut short would leave its last digits to name a row.
    static Answer answer;
    AnswerRequest((std::string(MAX_REQUEST_BYTES, '1') + "1").c_str(), WINDOW_DIGITS, &answer);
    EXPECT_EQ(answer.kind, ANSWER_BAD_CONVERSION);
    EXPECT_STREQ(answer.message, "request text too long");
}

TEST(AnswerRequest, TakesTheDigitsAsked)
{
    static Answer answer;
    AnswerRequest("1 mile to km", SHORTEST_DIGITS, &answer);
    EXPECT_STREQ(answer.result, "1.609344");
    AnswerRequest("1 48", 17, &answer);
    EXPECT_STREQ(answer.result, "0.083333333333333329");
}

TEST(AnswerRequest, SameWordsSameAnswer)
{
    // Resolution keeps no state between requests.
    static Answer first, again;
    for (const Case &c : CASES) {
        AnswerRequest(c.request, WINDOW_DIGITS, &first);
        AnswerRequest("1 gallon to pint", WINDOW_DIGITS, &again);
        AnswerRequest(c.request, WINDOW_DIGITS, &again);
        EXPECT_EQ(first.kind, again.kind) << c.request;
        EXPECT_STREQ(first.result, again.result) << c.request;
        EXPECT_STREQ(first.note, again.note) << c.request;
        EXPECT_STREQ(first.message, again.message) << c.request;
    }
}

TEST(NumberLength, SplitsANumberFromAUnitGluedToIt)
{
    const struct {
        const char *word;
        size_t number;
    } cases[] = {
        {"5", 1}, {"-2.5e3", 6}, {"5e", 2}, {" 5", 2},  // numbers, whole
        {"5ft", 1}, {"100km/h", 3}, {"20\xc2\xb0" "C", 2}, {"-40F", 3}, {"1e3m", 3},
        {"5em", 1},      // five ems: a bare exponent letter belongs to the unit
        {"10K", 2},      // a unit the catalogue lacks is still a unit
        {"5x", 2}, {"abc", 3}, {"5 ", 2}, {"1,5km", 5},  // no number and unit: all number
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberLength(c.word, strlen(c.word)), c.number) << c.word;
}

TEST(QuoteText, ShowsWhatWasTypedAsTyped)
{
    const struct {
        const char *text;
        const char *quoted;
    } cases[] = {
        {"km", "\"km\""},
        {"20\xc2\xb0" "C", "\"20\xc2\xb0" "C\""},            // UTF-8 passes through
        {"\xe6\x97\xa5\xe6\x9c\xac", "\"\xe6\x97\xa5\xe6\x9c\xac\""},
        {"a\tb\x7f", "\"a\\x09b\\x7f\""},                    // control bytes escaped
        {"\xb0" "C", "\"\\xb0C\""},                          // not UTF-8
        {"\xc2\x85", "\"\\xc2\\x85\""},                      // a C1 control
        {"\xe0\x80\xaf", "\"\\xe0\\x80\\xaf\""},              // overlong
        {"say \"hi\\\"", "\"say \\x22hi\\x5c\\x22\""},
    };
    char out[64];
    for (const auto &c : cases) {
        QuoteText(c.text, strlen(c.text), out, sizeof out);
        EXPECT_STREQ(out, c.quoted) << c.text;
    }
    QuoteText("\xc3\xa9\xc3\xa9\xc3\xa9", 6, out, 6);  // cut between characters only
    EXPECT_STREQ(out, "\"\xc3\xa9\xc3\xa9");
}

TEST(Lists, FindRowsByTheWordsOfLabelsOrByAUnit)
{
    static int rows[NUM_CONVERSIONS];
    ASSERT_EQ(MatchingRows("", rows), NUM_CONVERSIONS);
    EXPECT_EQ(std::vector<int>(rows, rows + MatchingRows("inch to feet", rows)),
              std::vector<int>({62, 126, 48, 114, 84, 152}));
    EXPECT_EQ(std::vector<int>(rows, rows + MatchingRows("temperature", rows)), std::vector<int>({334, 335}));
    EXPECT_EQ(MatchingRows("xyzzy", rows), 0);
    // Rows of the unit that the words name: Fahrenheit's two
    EXPECT_EQ(std::vector<int>(rows, rows + RowsOfUnit("\xc2\xb0" "F", rows)), std::vector<int>({334, 335}));
    EXPECT_EQ(RowsOfUnit("xyzzy", rows), 0);
}

TEST(NameWords, OfferEveryUnitWordOnce)
{
    std::vector<std::string> words;
    for (int i = 0; const char *word = NameWord(i); ++i)
        words.push_back(word);
    for (const char *wanted : {"to", "km", "miles", "fahrenheit", "psi", "imperial", "troy"})
        EXPECT_NE(std::find(words.begin(), words.end(), wanted), words.end()) << wanted;
    std::sort(words.begin(), words.end());
    EXPECT_EQ(std::adjacent_find(words.begin(), words.end()), words.end());
}

}  // namespace
