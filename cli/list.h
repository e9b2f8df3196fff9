// mensurix list: the conversions that words find, with their multipliers.
#ifndef MX_CLI_LIST_H
#define MX_CLI_LIST_H

// Lists the rows that `words` (`count` of them) find; returns the exit
// status.
int List(char *const *words, int count);

#endif
