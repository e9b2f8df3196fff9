// What mensurix says on standard error, and the statuses it exits with.
#ifndef MX_CLI_MESSAGES_H
#define MX_CLI_MESSAGES_H

#include <stddef.h>

enum ExitStatus {
    CONVERTED = 0,  // every request converted
    REFUSED = 1,    // some request refused: its number, or its conversion
    TROUBLE = 2     // a usage error, or input or output failed
};

// Where a message is about: the whole command, or one line of a batch.
struct Place {
    long long line;  // 0: the command line
};

// Writes "mensurix: " (and "line N: ") before the first line of `text`;
// the lines after it stand as they are.
void Say(const Place &place, const char *text);

// Says `problem` with `detail` quoted (when given), and how to get help;
// returns TROUBLE.
int UsageError(const char *problem, const char *detail = nullptr);

struct Answer;

// Says what an answer has to say beside its result: what was read (its
// note, unless `quiet`), and why nothing was converted.
void SayAnswer(const Place &place, const Answer &answer, bool quiet);

// Writes `text` (`length` bytes) quoted on standard error.
void SayQuoted(const char *text, size_t length);

#endif
