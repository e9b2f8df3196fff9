// The real mensurix program, run as a child process: what it writes on
// standard output and error and the status it exits with, for arguments and
// input. The same cases run natively and, against mensurix.exe, under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/cli/run_program.h"
#include "tests/core/warning_texts.h"

namespace {

using Args = std::vector<std::string>;

// Exit statuses, as --help documents them.
const int CONVERTED = 0;
const int REFUSED = 1;
const int TROUBLE = 2;

// The window's warnings as the program writes them for the same texts.
std::string Said(const char *warning, const std::string &where = "")
{
    return "mensurix: " + where + warning + "\n";
}
const std::string EMPTY = Said(EMPTY_INPUT_WARNING);
const std::string INVALID = Said(INVALID_INPUT_WARNING);
const std::string OVERFLOW_ = Said(INPUT_OVERFLOW_WARNING);
const std::string BELOW_CELSIUS = Said(BELOW_ZERO_CELSIUS_WARNING);
const std::string BELOW_FAHRENHEIT = Said(BELOW_ZERO_FAHRENHEIT_WARNING);

struct Case {
    Args args;
    std::string input;             // standard input
    std::string out;               // standard output, exactly
    std::vector<std::string> err;  // each appears in standard error; none: it stays empty
    int status;
};

std::string Program() { return ProgramBeside("mensurix"); }

void Check(const Case &c, const ProgramRun &run, const std::string &what)
{
    EXPECT_EQ(run.out, c.out) << what;
    EXPECT_EQ(run.status, c.status) << what << "\nstderr: " << run.err;
    if (c.err.empty()) {
        EXPECT_EQ(run.err, "") << what;
    }
    for (const std::string &fragment : c.err)
        EXPECT_NE(run.err.find(fragment), std::string::npos)
            << what << "\nstderr lacks: " << fragment << "\nstderr: " << run.err;
}

std::string Described(const Case &c)
{
    std::string text = "mensurix";
    for (const std::string &arg : c.args)
        text += " [" + arg + "]";
    return text + (c.input.empty() ? "" : " < " + c.input.substr(0, 60));
}

void RunCases(const std::vector<Case> &cases)
{
    for (const Case &c : cases)
        Check(c, RunProgram(Program(), c.args, c.input), Described(c));
}

TEST(Mensurix, ConvertsByRowLabelOrNamedUnitsAndSaysWhatItRead)
{
    RunCases({
        // A row by number or label: the result alone
        {{"12", "48"}, "", "1\n", {}, CONVERTED},
        {{"12", "Inches to Feet -- Length/UK"}, "", "1\n", {}, CONVERTED},
        {{"12", "Inches", "to", "Feet", "--", "Length/US"}, "", "1\n", {}, CONVERTED},
        // Units named as people write them: what was read on standard error
        {{"3", "miles", "to", "km"}, "", "4.82803\n",
         {"mensurix: Miles (UK and US) to Kilometres, through Metres\n"}, CONVERTED},
        {{"3 miles to km"}, "", "4.82803\n", {"through Metres\n"}, CONVERTED},
        {{"12", "inch", "to", "feet", "uk"}, "", "1\n", {"mensurix: Inches to Feet -- Length/UK\n"}, CONVERTED},
        {{"5ft", "in", "cm"}, "", "152.4\n", {"Feet (UK and US) to Centimetres"}, CONVERTED},
        {{"60", "mph", "to", "km/h"}, "", "96.5606\n", {"Miles/hour to Kilometres/hour"}, CONVERTED},
        {{"1", "atm", "to", "psi"}, "", "14.6959\n", {"Atmospheres to Pounds-force/square inch"}, CONVERTED},
        // The symbols people paste
        {{"20\xc2\xb0" "C", "to", "\xc2\xb0" "F"}, "", "68\n", {"Degrees Celsius to Degrees Fahrenheit"}, CONVERTED},
        {{"1", "\xce\xbcm", "to", "mm"}, "", "0.001\n", {"Microns to Millimetres"}, CONVERTED},
        {{"2", "m\xc2\xb2", "to", "sq", "ft"}, "", "21.5278\n", {"Square metres"}, CONVERTED},
        // --quiet keeps what was read to itself
        {{"-q", "3", "miles", "to", "km"}, "", "4.82803\n", {}, CONVERTED},
        {{"--quiet", "100 F to C"}, "", "37.7778\n", {}, CONVERTED},
    });
}

TEST(Mensurix, TakesTheReadingPeopleMeanOnlyWhenItIsFarMoreLikelyAndSaysSo)
{
    RunCases({
        {{"100", "F", "to", "C"}, "", "37.7778\n",
         {"mensurix: Degree Fahrenheit to Degrees Celsius -- Temperature; not Furlongs to Chains"},
         CONVERTED},
        {{"100", "f", "to", "c"}, "", "37.7778\n", {"not Furlongs to Chains"}, CONVERTED},
        {{"1", "c", "to", "f"}, "", "33.8\n", {"not Chains to Furlongs"}, CONVERTED},
        // A real choice: refused, every reading listed with its result
        {{"1", "gallon", "to", "litres"}, "", "",
         {"mensurix: \"gallon to litres\" can be read 2 ways, with different results:\n"
          "  1. Gallons (UK) to Litres -- Volume or Capacity: 4.54609 (\"uk gallon to litres\")\n"
          "  2. Gallons (liquid, US) to Litres -- Volume or Capacity: 3.78541 (\"us gallon to litres\")\n"},
         REFUSED},
        {{"1", "ton", "to", "kg"}, "", "", {"can be read 3 ways", "3. Tonnes to Kilograms"}, REFUSED},
        {{"1", "us", "gallon", "to", "liters"}, "", "3.78541\n", {"Gallons (liquid, US)"}, CONVERTED},
        // Words that name nothing the catalogue answers: refused, never a number
        {{"1", "h", "to", "m"}, "", "", {"the catalogue has no units of time (\"h\")"}, REFUSED},
        {{"300", "K", "to", "C"}, "", "", {"the catalogue has no kelvins"}, REFUSED},
        {{"5", "kg", "to", "m"}, "", "", {"Kilograms measure mass and Metres length"}, REFUSED},
        {{"1", "c", "to", "m"}, "", "", {"for Chains (surveyors'), say \"chain\""}, REFUSED},
        {{"1", "xyzzy", "to", "m"}, "", "", {"mensurix: no unit is named \"xyzzy\"\n"}, REFUSED},
        {{"1", "farenheit", "to", "c"}, "", "", {"did you mean \"fahrenheit\"?"}, REFUSED},
        {{"1", "690"}, "", "", {"no row 690: the rows are 0 to 689"}, REFUSED},
    });
}

TEST(Mensurix, ShowsResultsAsTheWindowDoesOrAsAsked)
{
    RunCases({
        // The window's six digits by default
        {{"-5", "48"}, "", "-0.416667\n", {}, CONVERTED},
        {{"1234565", "160"}, "", "1.23456e+06\n", {}, CONVERTED},
        {{"1234575", "160"}, "", "1.23458e+06\n", {}, CONVERTED},
        {{"0.00001", "160"}, "", "1e-05\n", {}, CONVERTED},
        {{"1", "226"}, "", "3.08568e+16\n", {}, CONVERTED},
        {{"-0", "1"}, "", "0\n", {}, CONVERTED},
        {{"-1e-400", "1"}, "", "0\n", {}, CONVERTED},
        {{" 5", "1"}, "", "50\n", {}, CONVERTED},
        {{"5e", "1"}, "", "50\n", {}, CONVERTED},
        {{"-40", "335"}, "", "-40\n", {}, CONVERTED},
        {{"-273.15", "335"}, "", "-459.67\n", {}, CONVERTED},
        {{"-459.67", "334"}, "", "-273.15\n", {}, CONVERTED},
        // Longer than the window's field holds: read whole
        {{"1234567890125", "1"}, "", "1.23457e+13\n", {}, CONVERTED},
        // More digits, or just enough to read back the same double
        {{"--digits", "17", "1", "48"}, "", "0.083333333333333329\n", {}, CONVERTED},
        {{"--digits=3", "1", "48"}, "", "0.0833\n", {}, CONVERTED},
        {{"1", "48", "--digits", "1"}, "", "0.08\n", {}, CONVERTED},
        {{"--exact", "1", "48"}, "", "0.08333333333333333\n", {}, CONVERTED},
        {{"--exact", "100000", "160"}, "", "100000\n", {}, CONVERTED},
        {{"--exact", "-40", "335"}, "", "-40.00000000000001\n", {}, CONVERTED},
        {{"--exact", "-q", "1", "mile", "to", "km"}, "", "1.609344\n", {}, CONVERTED},
        // The number is read first, with the window's warnings
        {{"", "1"}, "", "", {EMPTY}, REFUSED},
        {{"abc", "1"}, "", "", {INVALID}, REFUSED},
        {{"5 ", "1"}, "", "", {INVALID}, REFUSED},
        {{"1,5", "1"}, "", "", {INVALID}, REFUSED},
        {{"+INF", "1"}, "", "", {INVALID}, REFUSED},
        {{"5x", "to", "metres"}, "", "", {INVALID}, REFUSED},
        {{"5x", "to", "xyzzy"}, "", "", {INVALID}, REFUSED},
        {{"1e309", "1"}, "", "", {OVERFLOW_}, REFUSED},
        {{"9e4932", "1"}, "", "", {OVERFLOW_}, REFUSED},
        {{"-273.16", "335"}, "", "", {BELOW_CELSIUS}, REFUSED},
        {{"-459.68", "334"}, "", "", {BELOW_FAHRENHEIT}, REFUSED},
        {{"-300", "c", "to", "f"}, "", "", {"Degrees Celsius to Degrees Fahrenheit", BELOW_CELSIUS}, REFUSED},
        {{"1e308", "1"}, "", "", {"mensurix: conversion overflow\n"}, REFUSED},
        {{"--exact", "1e308", "335"}, "", "", {"mensurix: conversion overflow\n"}, REFUSED},
    });
}

TEST(Mensurix, ConvertsABatchLineForLine)
{
    std::string megabyte(1 << 20, '5');
    RunCases({
        {{"--batch"}, "12 48\n24 inch to feet uk\n", "1\n2\n",
         {"mensurix: line 2: Inches to Feet -- Length/UK\n"}, CONVERTED},
        // Bad lines: a message each with its line number, an empty output
        // line in their place, the good lines around them kept; blank lines
        // and comments pass
        {{"--batch"},
         "12 48\nabc 48\n\n   \n# a comment\n1 gallon to litres\n2 gallon to litres\n"
         "1e308 1\n-300 335\n7 48\n1 xyzzy\n2 xyzzy\n3\n5ft to m\n6 ft to m\n",
         "1\n\n\n\n\n\n\n\n\n0.583333\n\n\n\n1.524\n1.8288\n",
         {Said(INVALID_INPUT_WARNING, "line 2: "),
          "mensurix: line 6: \"gallon to litres\" can be read 2 ways, with different results:\n  1. ",
          "mensurix: line 7: \"gallon to litres\" can be read 2 ways, with different results "
          "(see line 6)\n",
          "mensurix: line 8: conversion overflow\n",
          Said(BELOW_ZERO_CELSIUS_WARNING, "line 9: "),
          "mensurix: line 11: no unit is named \"xyzzy\"",
          "mensurix: line 12: no unit is named \"xyzzy\" (see line 11)\n",
          "mensurix: line 13: no conversion given\n",
          // what was read is said once for each conversion text
          "mensurix: line 14: Feet (UK and US) to Metres -- Length\n"},
         REFUSED},
        // CR LF line ends, and a last line without one
        {{"--batch"}, "12 48\r\n24 48\r\n\r\n36 48", "1\n2\n\n3\n", {}, CONVERTED},
        // Blanks of any kind and count between the words
        {{"--batch", "-q"}, "\t12\t inch  to\tfeet  uk \n", "1\n", {}, CONVERTED},
        // A line of a megabyte, dropped, the lines around it kept
        {{"--batch"},
         "12 48\n" + megabyte + "\n24 48\n" + megabyte,
         "1\n\n2\n\n",
         {"mensurix: line 2: longer than 4096 bytes\n", "mensurix: line 4: longer than 4096 bytes\n"},
         REFUSED},
        // Binary bytes
        {{"--batch"},
         std::string("12 48\n\x00\x01\xff\n5 4\x00" "8\n\xfe\xff 48\n24 48\n\x7f\n", 30),
         "1\n\n\n\n2\n\n",
         {"mensurix: line 2: not text: byte 0x00 at column 1\n",
          "mensurix: line 3: not text: byte 0x00 at column 4\n", Said(INVALID_INPUT_WARNING, "line 4: "),
          "mensurix: line 6: not text: byte 0x7f at column 1\n"},
         REFUSED},
        // Output control applies to every line
        {{"--batch", "--exact"}, "1 48\n100 335\n", "0.08333333333333333\n212\n", {}, CONVERTED},
        {{"--digits", "2", "--batch", "-"}, "1 48\n", "0.083\n", {}, CONVERTED},
        // Nothing in, nothing out; without arguments and not at a terminal,
        // standard input is a batch
        {{"--batch"}, "", "", {}, CONVERTED},
        {{}, "12 48\n3 miles to km\n", "1\n4.82803\n", {"line 2: Miles (UK and US)"}, CONVERTED},
    });
}

TEST(Mensurix, ReadsABatchFromAFile)
{
    TempFile requests("12 48\nabc 48\n36 inch to feet us\n");
    RunCases({
        {{"--batch", "-q", requests.path()},
         "",
         "1\n\n3\n",
         {Said(INVALID_INPUT_WARNING, "line 2: ")},
         REFUSED},
        {{"--batch", requests.path() + ".missing"}, "", "", {"mensurix: cannot open "}, TROUBLE},
    });
}

TEST(Mensurix, ListsConversionsInColumns)
{
    RunCases({
        {{"list", "inch", "to", "feet", "uk"},
         "",
         " 62  Cubic inches to Cubic feet -- Volume/UK  0.0005787037037037037\n"
         " 48  Inches to Feet -- Length/UK              0.08333333333333333\n"
         " 84  Square inches to Square feet -- Area/UK  0.006944444444444444\n",
         {},
         CONVERTED},
        {{"list", "temp"},
         "",
         "334  Degree Fahrenheit to Degrees Celsius -- Temperature   formula\n"
         "335  Degrees Celsius to Degrees Fahrenheit -- Temperature  formula\n",
         {},
         CONVERTED},
        // Words that begin no label's words, but name a unit: its rows
        {{"list", "\xc2\xb0" "F"},
         "",
         "334  Degree Fahrenheit to Degrees Celsius -- Temperature   formula\n"
         "335  Degrees Celsius to Degrees Fahrenheit -- Temperature  formula\n",
         {},
         CONVERTED},
        {{"list", "xyzzy"}, "", "", {"no label has words that begin with \"xyzzy\""}, REFUSED},
        {{"list", "48"}, "", "", {"not row numbers: row 48 is \"Inches to Feet -- Length/UK\""}, REFUSED},
    });
    ProgramRun all = RunProgram(Program(), {"list"}, "");
    EXPECT_EQ(all.status, CONVERTED);
    EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 690);
    EXPECT_EQ(all.out.substr(0, all.out.find('\n')).substr(0, 39), "240  Acres to Square metres -- Area    ");
    EXPECT_NE(all.out.find(" 0.45359237\n"), std::string::npos);  // the shortest exact text
}

TEST(Mensurix, FollowsTheCommandLineConventions)
{
    RunCases({
        {{"--", "-5", "48"}, "", "-0.416667\n", {}, CONVERTED},
        {{"-5", "inch", "to", "feet", "uk", "-q"}, "", "-0.416667\n", {}, CONVERTED},
        {{"12"}, "", "", {"mensurix: no conversion given\n", "Try 'mensurix --help'."}, TROUBLE},
        {{"--frobnicate", "1", "48"}, "", "", {"unknown option \"--frobnicate\""}, TROUBLE},
        {{"-x", "1", "48"}, "", "", {"unknown option \"-x\""}, TROUBLE},
        {{"--digits", "18", "1", "48"}, "", "", {"--digits takes 1 to 17, not \"18\""}, TROUBLE},
        {{"--digits", "0", "1", "48"}, "", "", {"--digits takes 1 to 17"}, TROUBLE},
        {{"1", "48", "--digits"}, "", "", {"--digits needs a count"}, TROUBLE},
        {{"--exact", "--digits", "3", "1", "48"}, "", "", {"exclude each other"}, TROUBLE},
        {{"--batch", "a", "b"}, "", "", {"--batch takes one file at most"}, TROUBLE},
        {{"--completion", "tcsh"}, "", "", {"--completion takes bash, zsh or fish"}, TROUBLE},
        {{"--version"}, "", "mensurix 1.0\nCopyright (c) 2026 Zorq Software\n", {}, CONVERTED},
        {{"-V"}, "", "mensurix 1.0\nCopyright (c) 2026 Zorq Software\n", {}, CONVERTED},
        // Typed text in messages as typed: UTF-8 as it is, control bytes escaped
        {{"1", "\xe2\x84\xa2" "x", "to", "m"}, "", "", {"no unit is named \"\xe2\x84\xa2" "x\""}, REFUSED},
        {{"1", "a\tb", "to", "m"}, "", "", {"no unit is named \"a\\x09b\""}, REFUSED},
    });
#ifndef _WIN32
    // Windows hands every argument on as Unicode: only here can one be no
    // UTF-8.
    RunCases({{{"1", "\xff", "to", "m"}, "", "", {"no unit is named \"\\xff\""}, REFUSED}});
#endif
    for (const char *help : {"--help", "-h"}) {
        ProgramRun run = RunProgram(Program(), {help}, "");
        EXPECT_EQ(run.status, CONVERTED);
        EXPECT_EQ(run.err, "");
        for (const char *part : {"Usage: mensurix", "--digits N", "--exact", "--batch", "--quiet",
                                 "list", "Exit status:\n  0  ", "\n  1  ", "\n  2  "})
            EXPECT_NE(run.out.find(part), std::string::npos) << part;
    }
}

}  // namespace
