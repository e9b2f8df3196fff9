#include "web/list_order.h"

#include <algorithm>
#include <string.h>

#include "catalogue/catalogue.h"
#include "naming/naming.h"

namespace {

// The window's list sorts as Windows compares words: case aside, hyphens
// and apostrophes passed over, punctuation before digits before letters.
// These are the marks the labels hold, in the list's order.
const char PUNCTUATION[] = " (),./";
const int DIGIT_WEIGHT = 16, LETTER_WEIGHT = 32;

bool IsPassedOver(char c) { return c == '-' || c == '\''; }

int Weight(char c)
{
    if (c >= '0' && c <= '9')
        return DIGIT_WEIGHT + (c - '0');
    if (c >= 'a' && c <= 'z')
        return LETTER_WEIGHT + (c - 'a');
    if (c >= 'A' && c <= 'Z')
        return LETTER_WEIGHT + (c - 'A');
    const char *mark = strchr(PUNCTUATION, c);
    return mark ? static_cast<int>(mark - PUNCTUATION) : LETTER_WEIGHT + 26 + (c & 0xFF);
}

bool ListsBefore(int a, int b)
{
    const char *p = Label(a), *q = Label(b);
    for (;;) {
        while (IsPassedOver(*p))
            ++p;
        while (IsPassedOver(*q))
            ++q;
        if (!*p || !*q || Weight(*p) != Weight(*q))
            break;
        ++p;
        ++q;
    }
    if (!*p || !*q)
        return *q ? true : *p ? false : a < b;
    return Weight(*p) < Weight(*q);
}

}  // namespace

void SortedRows(int *rows)
{
    for (int row = 0; row < NUM_CONVERSIONS; ++row)
        rows[row] = row;
    std::sort(rows, rows + NUM_CONVERSIONS, ListsBefore);
}
