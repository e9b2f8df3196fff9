// The texts of the page's Convert as a build of the core gives them, for
// the tests to compare across builds: the native build's against the
// WebAssembly module's (the Node tests) and against each Windows build's
// (under Wine).
//   face_texts              each request line "ROW<tab>DIGITS<tab>NUMBER"
//                           gives "FLAGS<tab>WARNING<tab>INPUT<tab>OUTPUT"
//   face_texts --requests   the requests every build is tried with, one a
//                           line, a fourth column 1 where the number has
//                           what only the window's field takes
//   face_texts --all        the texts of all those requests
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <iterator>

#include "catalogue/catalogue.h"
#include "web/interface.h"

namespace {

// Numbers of at most the window's twelve characters, without blanks, so
// that `mensurix --batch` reads each as its line's first word; among them
// temperatures just inside and outside both absolute zeros.
const char *const NUMBERS[] = {
    "1", "12", "-5", "0", "-0", "0.1", "7.25", "1e-5", "1e-400", "-1e-400", "123456789012",
    "3.5e12", "1e308", "-1e308", "1e309", "9e4932", "1.797693e308", "5e307", "4.9e-324", "abc",
    "5e", "+5", ".5", "98.6", "-17.7777778", "32.0000001", "-273.15", "-273.16", "-273.1499999",
    "-273.150001", "-459.67", "-459.68", "-459.6699999", "-459.670001",
};
// What only the window's field has: nothing, blanks, more than it holds,
// a character beyond ASCII.
const char *const FIELD_ONLY[] = {"", " 5", "1234567890125", "\xc2\xb5", "5\xc2\xb5"};
// The window's digits, a few, all of a double, and the shortest exact text.
const int DIGITS[] = {6, 1, 17, 0};

void PrintTexts(int row, int digits, const char *number)
{
    strcpy(mx_text(), number);
    int flags = mx_convert(row, digits);
    printf("%d\t%s\t%s\t%s\n", flags, flags & MX_WARNED ? mx_warning() : "",
           flags & MX_INPUT_SET ? mx_input() : "", flags & MX_OUTPUT_SET ? mx_output() : "");
}

// Calls `take` with every request: no selection and every row, each digit
// count, each number.
template <typename Take>
void EachRequest(Take take)
{
    for (int row = -1; row < NUM_CONVERSIONS; ++row)
        for (int digits : DIGITS) {
            for (const char *number : NUMBERS)
                take(row, digits, number, 0);
            for (const char *number : FIELD_ONLY)
                take(row, digits, number, 1);
        }
}

}  // namespace

int main(int argc, char **argv)
{
    const char *mode = argc > 1 ? argv[1] : "";
    if (strcmp(mode, "--requests") == 0) {
        EachRequest([](int row, int digits, const char *number, int fieldOnly) {
            printf("%d\t%d\t%s\t%d\n", row, digits, number, fieldOnly);
        });
        return 0;
    }
    if (strcmp(mode, "--all") == 0) {
        EachRequest([](int row, int digits, const char *number, int) { PrintTexts(row, digits, number); });
        return 0;
    }
    static char line[MX_TEXT_BYTES + 64];
    while (fgets(line, sizeof line, stdin)) {
        line[strcspn(line, "\n")] = '\0';
        char *digits = strchr(line, '\t');
        char *number = digits ? strchr(digits + 1, '\t') : nullptr;
        if (!number)
            return 2;
        PrintTexts(atoi(line), atoi(digits + 1), number + 1);
    }
    return 0;
}
