// Every name of every unit, read once into canonical words: the
// catalogue's own names, with the qualifiers in their brackets and their
// blocks to be said, and the names of names.cpp.
#ifndef MX_NAMING_INDEX_H
#define MX_NAMING_INDEX_H

#include "naming/words.h"

struct NameEntry {
    const char *base;
    Qualifiers required;  // must be said
    Qualifiers optional;  // may be said
    short unit;
    bool weak;
};

int NameEntryCount();
const NameEntry &NameEntryAt(int i);

// Whether `entry` is named by the words of `phrase`: the same base words,
// every required qualifier said, and none said that it does not take.
bool Names(const NameEntry &entry, const Phrase &phrase);

// A unit that a phrase names, and the qualifiers it takes.
struct UnitMatch {
    short unit;
    bool weak;  // named only by weak names
    Qualifiers accepted;
};

enum { MAX_UNIT_MATCHES = 16 };

// The units that `text` names, read as typed and with its abbreviations
// spelt out, each once, in the order of the index. Returns the count.
int FindUnits(const char *text, size_t length, UnitMatch *matches);

// The unit the catalogue lacks that `text` names, as an index into
// ABSENT_UNITS, or -1.
int FindAbsent(const char *text, size_t length);

// The canonical base words of the absent units' names, for suggestions.
int AbsentNameCount();
const char *AbsentNameAt(int i);

#endif
