/*
 * Lists the rows that the joined words find: first by matching the words of labels, then by
 * treating the text as a unit, and otherwise explaining why nothing was found. Found rows print in
 * three columns (row number, label, multiplier), with widths taken from the widest entries. When
 * standard output is a terminal, labels are cut with "..." so that each line fits.
 */
#include "cli/list.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include "catalogue/catalogue.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "naming/naming.h"

namespace {

const char CUT[] = "...";
// ROW_WIDTH is the width of the row-number column, and GAP is the two spaces between columns that
// the printf format writes.
const size_t ROW_WIDTH = 3, GAP = 2;
const size_t NARROWEST_LABEL = 20;

// The width of the terminal that standard output is, or 0 when it is none.
size_t TerminalWidth()
{
#ifdef _WIN32
    CONSOLE_SCREEN_BUFFER_INFO info;
    // This returns 0 when output is not a console, so piped or redirected listings never have
    // labels cut.
    if (!_isatty(1) || !GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info))
        return 0;
    return static_cast<size_t>(info.srWindow.Right - info.srWindow.Left + 1);
#else
    winsize size;
    if (!isatty(1) || ioctl(1, TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
        return 0;
    return size.ws_col;
#endif
}

// The multiplier of `row` in its shortest exact text, or "formula".
const char *Multiplier(int row, char *text)
{
    double multiplier = conversions[row].multiplier;
    // A negative multiplier marks a row that needs a formula rather than a factor.
    return multiplier < 0 ? "formula" : ResultText(multiplier, SHORTEST_DIGITS, text);
}

bool AllDigits(const char *text)
{
    return *text && strspn(text, "0123456789") == strlen(text);
}

// Says why the words found nothing.
int FoundNothing(const char *words)
{
    char quoted[4 * MAX_REQUEST_BYTES + 3], said[sizeof quoted + 160];
    QuoteText(words, strlen(words), quoted, sizeof quoted);
    // Digits alone, shorter than 4 characters and below NUM_CONVERSIONS, are taken as a row
    // number; for example, "12" gets a hint naming row 12's label. The bound check keeps Label's
    // index in range.
    if (AllDigits(words) && atol(words) < NUM_CONVERSIONS && strlen(words) < 4)
        snprintf(said, sizeof said,
                 "list finds the words of labels, not row numbers: row %s is \"%s\"", words,
                 Label(atoi(words)));
    else
        snprintf(said, sizeof said,
                 "no label has words that begin with %s, and they name no unit; "
                 "'mensurix list' shows every conversion",
                 quoted);
    Say(Place{0}, said);
    return REFUSED;
}

}  // namespace

int List(char *const *words, int count)
{
    char text[MAX_REQUEST_BYTES + 1];
    if (!JoinWords("", words, count, text))
        return UsageError("words too long");

    static int rows[NUM_CONVERSIONS];
    int found = MatchingRows(text, rows);
    // Unit lookup is tried only when no label words matched.
    if (found == 0)
        found = RowsOfUnit(text, rows);
    if (found == 0)
        return FoundNothing(text);

    // Columns: the row right-aligned, the label, the multiplier; labels
    // are cut where a terminal is too narrow for them.
    size_t labelWidth = 0, multiplierWidth = 0;
    char multiplier[RESULT_BUFFER_SIZE];
    // The first pass measures the widest label and multiplier, so the second pass can align
    // columns.
    for (int i = 0; i < found; ++i) {
        size_t label = strlen(Label(rows[i])), m = strlen(Multiplier(rows[i], multiplier));
        labelWidth = label > labelWidth ? label : labelWidth;
        multiplierWidth = m > multiplierWidth ? m : multiplierWidth;
    }
    if (size_t width = TerminalWidth()) {
        // With width 80 and multiplierWidth 10, room is 80-1-3-4-10 = 62; the 1 keeps the last
        // terminal column free. If width leaves no room, room becomes 0.
        size_t room = width > ROW_WIDTH + 2 * GAP + multiplierWidth
                          ? width - 1 - ROW_WIDTH - 2 * GAP - multiplierWidth
                          : 0;
        if (room < labelWidth)
            labelWidth = room > NARROWEST_LABEL ? room : NARROWEST_LABEL;
    }
    for (int i = 0; i < found; ++i) {
        const char *label = Label(rows[i]);
        int shown = static_cast<int>(strlen(label));
        const char *cut = "";
        if (static_cast<size_t>(shown) > labelWidth) {
            // The cut label plus "..." fills exactly labelWidth; for example, a 70-character label
            // at width 62 shows 59 characters and "...".
            shown = static_cast<int>(labelWidth - strlen(CUT));
            cut = CUT;
        }
        // Padding brings every label to labelWidth, so the multipliers line up.
        int pad = static_cast<int>(labelWidth) - shown - static_cast<int>(strlen(cut));
        printf("%*d  %.*s%s%*s  %s\n", static_cast<int>(ROW_WIDTH), rows[i], shown, label, cut,
               pad, "", Multiplier(rows[i], multiplier));
    }
    return CONVERTED;
}
