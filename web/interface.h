// The page's way into the core: plain C functions over fixed buffers, so
// that the page's module passes only numbers and addresses. Text goes in
// through mx_text() and comes out NUL-terminated, in UTF-8.
#ifndef MX_WEB_INTERFACE_H
#define MX_WEB_INTERFACE_H

#ifdef __wasm__
#define MX_EXPORT(name) __attribute__((export_name(#name)))
#else
#define MX_EXPORT(name)
#endif

enum {
    // What the page may write into mx_text(), NUL included: room for a
    // request longer than the core reads, so that one cut to fit is still
    // refused as too long rather than read short.
    MX_TEXT_BYTES = 8192,

    // What mx_convert did, as flags: the window's effects on the page.
    MX_WARNED = 1,        // mx_warning() holds the warning to show
    MX_INPUT_SET = 2,     // the number field becomes mx_input()
    MX_OUTPUT_SET = 4,    // the result field becomes mx_output()
    MX_FOCUS_INPUT = 8    // the caret goes back into the number field
};

extern "C" {

// The buffer the page writes a text into before a call that reads it.
MX_EXPORT(mx_text) char *mx_text(void);

// The label of catalogue row `row`.
MX_EXPORT(mx_label) const char *mx_label(int row);

// Every row, into mx_rows() in the order of the window's sorted list;
// returns their count.
MX_EXPORT(mx_sorted_rows) int mx_sorted_rows(void);

// The rows whose labels the words in mx_text() match, into mx_rows();
// returns their count. All rows when there are no words.
MX_EXPORT(mx_matching_rows) int mx_matching_rows(void);
MX_EXPORT(mx_rows) const int *mx_rows(void);

// The window's Convert command for the selected row `row` (-1: none) and
// the number field's text in mx_text(), with results shown with `digits`
// as FormatResult takes them. Returns the MX_ flags of what it did.
MX_EXPORT(mx_convert) int mx_convert(int row, int digits);
MX_EXPORT(mx_warning) const char *mx_warning(void);
MX_EXPORT(mx_input) const char *mx_input(void);
MX_EXPORT(mx_output) const char *mx_output(void);

// The request line in mx_text() answered with `digits`, as the command line
// answers it; returns the AnswerKind (naming/naming.h), the texts to show
// in the three functions after it. Built where the naming library is.
MX_EXPORT(mx_answer) int mx_answer(int digits);
MX_EXPORT(mx_answer_result) const char *mx_answer_result(void);
MX_EXPORT(mx_answer_note) const char *mx_answer_note(void);
MX_EXPORT(mx_answer_message) const char *mx_answer_message(void);
}

#endif
