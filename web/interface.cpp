// The page's face of the core. The classic form runs the window's own
// Convert command over a window that the page shows: this file implements
// the engine's view of it (engine/window.h) with fixed buffers.
#include "web/interface.h"

#include <string.h>

#include "naming/naming.h"
#include "engine/request.h"
#include "engine/window.h"
#include "web/list_order.h"

namespace {

// The main window as the page shows it, for one Convert.
struct PageWindow {
    int row;
    const char *input;  // the number field's text
    char newInput[INPUT_BUFFER_SIZE];
    char output[RESULT_BUFFER_SIZE];
    const char *warning;
    int effects;  // MX_ flags
};

PageWindow window;
char text[MX_TEXT_BYTES];
int rows[NUM_CONVERSIONS];

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

int SelectedRow(HWND) { return window.row; }

// The field holds at most MAX_INPUT_CHARS characters, as the window's does.
int ReadInput(HWND, char *copy)
{
    const char *end = window.input;
    for (int characters = 0; *end && characters < MAX_INPUT_CHARS; ++characters)
        do
            ++end;
        while (IsContinuationByte(*end));
    int bytes = static_cast<int>(end - window.input);
    memcpy(copy, window.input, static_cast<size_t>(bytes));
    copy[bytes] = '\0';
    return bytes;
}

void SetInputText(HWND, const char *newText)
{
    strncpy(window.newInput, newText, sizeof window.newInput - 1);
    window.effects |= MX_INPUT_SET;
}

void SetOutputText(HWND, const char *newText)
{
    strncpy(window.output, newText, sizeof window.output - 1);
    window.effects |= MX_OUTPUT_SET;
}

void FocusInput(HWND) { window.effects |= MX_FOCUS_INPUT; }

void WarningBox(HWND, const char *warning)
{
    window.warning = warning;
    window.effects |= MX_WARNED;
}

char *mx_text(void) { return text; }

const char *mx_label(int row) { return Label(row); }

int mx_sorted_rows(void)
{
    SortedRows(rows);
    return NUM_CONVERSIONS;
}

int mx_matching_rows(void) { return MatchingRows(text, rows); }

const int *mx_rows(void) { return rows; }

int mx_convert(int row, int digits)
{
    window = PageWindow{row, text, "", "", nullptr, 0};
    ConvertRequest(nullptr);
    // The window shows its six digits; the page may show others of the
    // same value, from the same characters. An overflow's text stays.
    char read[INPUT_BUFFER_SIZE];
    double value;
    if (window.effects == MX_OUTPUT_SET && digits != WINDOW_DIGITS) {
        ReadInput(nullptr, read);
        if (!ConvertText(row, read, &value))
            ResultText(value, digits, window.output);
    }
    return window.effects;
}

const char *mx_warning(void) { return window.warning; }

const char *mx_input(void) { return window.newInput; }

const char *mx_output(void) { return window.output; }
