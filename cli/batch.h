// Requests read line by line: a batch from a file or standard input, or
// the prompt on a terminal.
#ifndef MX_CLI_BATCH_H
#define MX_CLI_BATCH_H

struct Settings {
    int digits;  // as FormatResult takes them
    bool quiet;
};

// Converts one request per line of the file at `path`, or of standard
// input when `path` is null or "-"; each line gives one output line. Returns
// the exit status.
int Batch(const char *path, const Settings &settings);

// Asks for requests at a prompt until the end of the input or "quit".
int Prompt(const Settings &settings);

#endif
