// Naming: what the words of a request mean in the catalogue's terms.
//
// A request is "NUMBER CONVERSION", where the conversion is a row number, a
// row's label, or units named as people write them ("3 miles to km", "100 F
// to C", "5ft in cm"). Names and symbols are read in any case and spelling;
// where no row converts one unit into the other, rows of the same quantity
// are chained through a shared unit. A request that leaves a real choice is
// refused with its readings, unless one reading is what people mean far
// more often, which is then taken and said.
//
// The library has no input or output of its own: a face passes text in and
// shows the texts that come back. Nothing here allocates.
#ifndef MX_NAMING_H
#define MX_NAMING_H

#include <stddef.h>

#include "catalogue/catalogue.h"
#include "engine/request.h"

enum {
    MAX_CHAIN_ROWS = 8,          // rows of the longest chain between two units
    MAX_READINGS = 24,           // readings kept of one conversion text
    MAX_REQUEST_BYTES = 4096,    // a longer conversion text is refused
    NOTE_BUFFER_SIZE = 512,      // Answer::note
    MESSAGE_BUFFER_SIZE = 4096,  // Answer::message
    MAX_LISTED = 10              // readings listed in a message
};

// One way to convert: the rows applied in turn. No rows: the same unit on
// both sides.
struct Reading {
    short from, to;  // units, as the library numbers them
    short rows[MAX_CHAIN_ROWS];
    unsigned char rowCount;
    bool weak;       // through a name that people seldom mean so
};

enum MeaningKind {
    MEANING_ROW,          // a row number or label: readings[0], nothing interpreted
    MEANING_NAMED,        // units named: one reading, or several with one result
    MEANING_AMBIGUOUS,    // units named, with readings of different results
    MEANING_NO_SUCH_ROW,  // row digits beyond the catalogue
    MEANING_EMPTY,        // no conversion given
    MEANING_TOO_LONG,     // longer than MAX_REQUEST_BYTES
    MEANING_NO_TARGET,    // one unit named, and nothing to convert it to
    MEANING_UNKNOWN,      // words that name no unit
    MEANING_ABSENT,       // a unit the catalogue does not have
    MEANING_MISMATCH      // units, but of different quantities; readings: weak ones
};

// What a conversion text means. It depends on the text alone, so a face may
// keep it and answer every request with the same text from it.
struct Meaning {
    MeaningKind kind;
    int count;                       // readings
    int total;                       // readings found, when more than kept
    Reading readings[MAX_READINGS];  // those people mean first
    // Where the source's and the target's words stand in the text, as
    // byte offsets: [begin, end).
    unsigned short sideBegin[2], sideEnd[2];
    short side;          // the side at fault: 0 source, 1 target
    short units[2];      // a unit of each side, for a mismatch or a lone unit
    short absent;        // the unit the catalogue lacks, or -1
};

// Reads the conversion text `text` (NUL-terminated): a row number, a label,
// or the units it names, split at "to" (else at "in", else between any two
// words).
void ResolveConversion(const char *text, Meaning *meaning);

// Where the number ends in the first word of a request: the whole word when
// it is a number, or the number glued to a unit name ("5ft", "20°C",
// "100km/h"). A word that is no number either way is all number, so that it
// is refused as a number.
size_t NumberLength(const char *word, size_t length);

enum AnswerKind {
    ANSWER_CONVERTED,       // result, and a note unless a row was named exactly
    ANSWER_BAD_NUMBER,      // message: the window's warning about the number
    ANSWER_BAD_CONVERSION,  // message: why the words name no single conversion
    ANSWER_REFUSED          // message: the conversion refused the value
};

struct Answer {
    AnswerKind kind;
    char result[RESULT_BUFFER_SIZE];    // converted: the result text
    char note[NOTE_BUFFER_SIZE];        // converted: what was read, one line, or empty
    char message[MESSAGE_BUFFER_SIZE];  // refused: a line, then listed lines
};

// Answers the number text `number` by `meaning` (of the conversion text
// `conversion`), with `digits` as FormatResult takes them.
void AnswerMeaning(const Meaning &meaning, const char *conversion, const char *number,
                   int digits, Answer *answer);

// The whole request line "NUMBER CONVERSION...", blanks between the words.
void AnswerRequest(const char *line, int digits, Answer *answer);

// Writes `text` (`length` bytes) in double quotes into `out` (`size`
// bytes, cut to fit): valid UTF-8 as it stands, control bytes, quotes,
// backslashes and bytes that are not UTF-8 escaped as \xHH.
void QuoteText(const char *text, size_t length, char *out, size_t size);

// The label of `row`, composed once.
const char *Label(int row);

// Every row whose label the words of `text` match, by label regardless of
// case; all rows when there are no words. Each word begins a word of the
// label, in any case: words before "to" of the source units or the
// category, words after it of the target units or the category. Returns
// the count.
int MatchingRows(const char *text, int *rows);

// The rows of the unit that `text` names, if it names one, by label.
int RowsOfUnit(const char *text, int *rows);

// The words people may type for units and qualifiers, one at a time for
// i = 0, 1, ...; null past the last.
const char *NameWord(int i);

#endif
