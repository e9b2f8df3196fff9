// The names people give the catalogue's units, and what the catalogue says
// of its units itself: the data that naming reads, in plain tables, kept in
// names.cpp so that they can be reviewed in one place.
#ifndef MX_NAMING_NAMES_H
#define MX_NAMING_NAMES_H

#include <stddef.h>

// A word said with a unit's name to tell one unit from another of the same
// name: "US", "troy", "nautical", ... Its spellings are listed in one line,
// comma-separated; the first is how messages show it.
extern const char *const QUALIFIER_SPELLINGS[];
extern const size_t QUALIFIER_COUNT;

// A word that stands for other words when abbreviations are spelt out
// ("km" for "kilometre", "mph" for "mile/hour").
struct Abbreviation {
    const char *word;
    const char *means;
};
extern const Abbreviation ABBREVIATIONS[];
extern const size_t ABBREVIATION_COUNT;

// Names of one unit, beyond the catalogue's own name for it: the unit is
// the catalogue's `unit` in block `category`; `names` are comma-separated
// phrases, in full words or as a symbol, whose qualifiers must be said; the
// `qualifiers` may be said with any of them. A `weak` name is one that
// people seldom mean so: it is never taken, only named beside the reading
// people do mean.
struct UnitNames {
    const char *category;
    const char *unit;
    const char *names;
    const char *qualifiers;
    bool weak;
};
extern const UnitNames UNIT_NAMES[];
extern const size_t UNIT_NAMES_COUNT;

// Units people ask for that the catalogue does not have, with what it has
// nearest: "the catalogue has no <what>; <nearest>".
struct AbsentUnit {
    const char *names;
    const char *what;
    const char *nearest;
};
extern const AbsentUnit ABSENT_UNITS[];
extern const size_t ABSENT_UNIT_COUNT;

// The quantity each block of the catalogue measures, and the qualifiers
// that its units' own names carry unsaid: the "Ounces" of "Troy Weights/UK"
// are troy ounces. Rows chain only within a quantity.
struct BlockQuantity {
    const char *category;
    const char *quantity;
    const char *qualifiers;
};
extern const BlockQuantity BLOCK_QUANTITIES[];
extern const size_t BLOCK_QUANTITY_COUNT;

// Units that the catalogue names in two blocks, or in two ways, but that
// are one unit: `unit` in `category` is `sameUnit` in `sameCategory`.
struct Join {
    const char *category;
    const char *unit;
    const char *sameCategory;
    const char *sameUnit;
};
extern const Join JOINS[];
extern const size_t JOIN_COUNT;

#endif
