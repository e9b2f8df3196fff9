/*
 * Writes mensurix's diagnostics to standard error: Say gives each message the program prefix and,
 * for a batch line, its number. UsageError and SayAnswer are built on Say or SayQuoted, and
 * UsageError hands back TROUBLE for the caller to exit with.
 */
#include "cli/messages.h"

#include <stdio.h>
#include <string.h>

#include "naming/naming.h"

void Say(const Place &place, const char *text)
{
    fputs("mensurix: ", stderr);
    // A line of 0 stands for the command line, so it gets no number.
    if (place.line)
        fprintf(stderr, "line %lld: ", place.line);
    fputs(text, stderr);
    fputc('\n', stderr);
}

void SayQuoted(const char *text, size_t length)
{
    char quoted[4 * MAX_REQUEST_BYTES + 3];
    QuoteText(text, length, quoted, sizeof quoted);
    fputs(quoted, stderr);
}

int UsageError(const char *problem, const char *detail)
{
    fprintf(stderr, "mensurix: %s", problem);
    if (detail)
        SayQuoted(detail, strlen(detail));
    fputs("\nTry 'mensurix --help'.\n", stderr);
    return TROUBLE;
}

void SayAnswer(const Place &place, const Answer &answer, bool quiet)
{
    if (*answer.note && !quiet)
        Say(place, answer.note);
    // The reason for a refusal is said even when quiet.
    if (answer.kind != ANSWER_CONVERTED)
        Say(place, answer.message);
}
