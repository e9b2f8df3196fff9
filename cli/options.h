// The arguments of mensurix: its options, and what the rest asks for.
#ifndef MX_CLI_OPTIONS_H
#define MX_CLI_OPTIONS_H

struct Options {
    int digits;              // as FormatResult takes them
    bool digitsGiven, exact;
    bool batch, quiet, help, version;
    const char *completion;  // the shell to write completion for, or null
};

// Takes the options out of `argv`, anywhere before "--", and moves the
// other arguments to its front; their count goes into `*count`. A word that
// starts with "-" and a digit or a point is a number, not an option; "--"
// ends the options, and stays as a word once the request has begun (labels
// hold " -- ").
// Returns a usage error's status, or -1 when the options are sound.
int ReadOptions(int argc, char **argv, Options *options, int *count);

// Joins `count` words, one space apart, after `first` (which may be
// empty), into `out` (MAX_REQUEST_BYTES + 1 bytes); false when they do not
// fit.
bool JoinWords(const char *first, char *const *words, int count, char *out);

extern const char HELP[];
extern const char VERSION[];

#endif
