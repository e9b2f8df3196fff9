// Completion of mensurix's options and unit words, for bash, zsh and fish.
#ifndef MX_CLI_COMPLETION_H
#define MX_CLI_COMPLETION_H

// Writes the completion script for `shell`; returns the exit status.
int WriteCompletion(const char *shell);

#endif
