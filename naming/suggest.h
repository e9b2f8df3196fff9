// What naming offers when words do not name what was meant: names close to
// words that name nothing, units of the other quantity with the same word
// in their names, and a name to say for a unit.
#ifndef MX_NAMING_SUGGEST_H
#define MX_NAMING_SUGGEST_H

#include <stddef.h>

enum { MAX_SUGGESTIONS = 3 };

// Names within a few typing slips of `text`, closest first. Returns the
// count.
int SuggestNames(const char *text, size_t length, const char **names);

// Units of `quantity` whose names hold the words of `text` as words of
// their own ("oz": Fluid ounces (UK) and (US), for a volume). Returns the
// count.
int RelatedUnits(const char *text, size_t length, int quantity, short *units, int max);

// A name that says `unit` alone, as short as there is.
const char *NameToSay(int unit);

#endif
