/*
 * Builds, on first use, one flat index of every unit name. It holds the catalogue's own names with
 * their blocks' qualifiers, the extra names of UNIT_NAMES with their optional qualifiers, and the
 * names of ABSENT_UNITS, with all base words copied into one fixed pool. TheIndex builds it on the
 * first call of any function that reads it. FindUnits reads a text twice, as typed and with
 * abbreviations spelt out, and merges the units that both readings name into one match per unit.
 * FindAbsent tries the same two readings against the absent names.
 */
#include "naming/index.h"

#include <stdint.h>
#include <string.h>

#include <initializer_list>

#include "naming/names.h"
#include "naming/units.h"

namespace {

// Fixed caps: an entry past MAX_ENTRIES or an absent name past MAX_ABSENT_NAMES is dropped without
// notice.
enum {
    MAX_ENTRIES = 1024,
    MAX_ABSENT_NAMES = 128,
    POOL_BYTES = 48 * 1024
};

struct Index {
    NameEntry entries[MAX_ENTRIES];
    int count;
    const char *absentNames[MAX_ABSENT_NAMES];
    int absentOf[MAX_ABSENT_NAMES];  // the ABSENT_UNITS line of each
    int absentCount;
    char pool[POOL_BYTES];
    size_t used;
};

// Copies `text` with its NUL into the pool. With used 49150 and a 2-letter name (length 3), 49153
// exceeds the 49152 bytes, so the name becomes "".
const char *Keep(Index &index, const char *text)
{
    size_t length = strlen(text) + 1;
    if (index.used + length > sizeof index.pool)
        return "";  // a test checks that every name has its place
    char *kept = index.pool + index.used;
    memcpy(kept, text, length);
    index.used += length;
    return kept;
}

// A phrase is skipped when the index is full, when it did not fit when read, or when its unit is
// negative. Its own qualifiers become required, and the caller's become optional.
void Add(Index &index, const Phrase &phrase, Qualifiers optional, int unit, bool weak)
{
    if (index.count == MAX_ENTRIES || !phrase.fits || unit < 0)
        return;
    index.entries[index.count++] = {Keep(index, phrase.base), phrase.qualifiers, optional,
                                    static_cast<short>(unit), weak};
}

// Calls `take` with each comma-separated phrase of `list`.
template <typename Take>
void EachPhrase(const char *list, Take take)
{
    // strcspn stops at the comma, and strspn then skips every comma and blank after it. So "foot,
    // ft" gives "foot" then "ft", and ",," between phrases yields no empty phrase.
    for (const char *p = list; *p;) {
        size_t n = strcspn(p, ",");
        Phrase phrase;
        ReadPhrase(p, n, false, &phrase);
        take(phrase);
        p += n;
        p += strspn(p, ", ");
    }
}

void Build(Index &index)
{
    index.count = index.absentCount = 0;
    index.used = 0;
    // Blocks share their units' names, mostly as the very same strings: a
    // name at an address read before is not read again.
    struct Read {
        const char *name;
        Phrase phrase;
    };
    // A 1024-slot cache keyed by address bits 3 to 12. A colliding name simply overwrites its slot
    // and is read again, so the cache saves work without changing any entry.
    static Read read[1024];
    for (int i = 0; i < CatalogueNameCount(); ++i) {
        const CatalogueName &name = CatalogueNameAt(i);
        Read &last = read[(reinterpret_cast<uintptr_t>(name.name) >> 3) & 1023];
        if (last.name != name.name) {
            last.name = name.name;
            ReadPhrase(name.name, strlen(name.name), false, &last.phrase);
        }
        // Copied so that one block's qualifiers are added to this entry only, and not to the
        // cached phrase that other blocks share.
        Phrase phrase = last.phrase;
        phrase.qualifiers |= name.blockQualifiers;
        Add(index, phrase, 0, name.unit, false);
    }
    for (size_t i = 0; i < UNIT_NAMES_COUNT; ++i) {
        const UnitNames &names = UNIT_NAMES[i];
        Phrase optional;
        // Only the qualifiers of this parse are used: they are optional on every name in the line.
        ReadPhrase(names.qualifiers, strlen(names.qualifiers), false, &optional);
        int unit = UnitNamed(names.category, names.unit);
        EachPhrase(names.names, [&](const Phrase &phrase) {
            Add(index, phrase, optional.qualifiers, unit, names.weak);
        });
    }
    // Each kept name records its ABSENT_UNITS line, so several names can lead to the same line.
    for (size_t i = 0; i < ABSENT_UNIT_COUNT; ++i)
        EachPhrase(ABSENT_UNITS[i].names, [&](const Phrase &phrase) {
            if (index.absentCount < MAX_ABSENT_NAMES && phrase.fits) {
                index.absentNames[index.absentCount] = Keep(index, phrase.base);
                index.absentOf[index.absentCount++] = static_cast<int>(i);
            }
        });
}

const Index &TheIndex()
{
    static Index index;
    static bool built = false;
    if (!built) {
        Build(index);
        built = true;
    }
    return index;
}

// Merges entries by unit. A unit stays weak only while every entry naming it is weak, and its
// accepted qualifiers gather over all of them. Once MAX_UNIT_MATCHES units are held, new units are
// dropped but held ones still merge.
void Collect(const Phrase &phrase, UnitMatch *matches, int *count)
{
    const Index &index = TheIndex();
    if (!phrase.fits || !*phrase.base)
        return;
    for (int i = 0; i < index.count; ++i) {
        const NameEntry &entry = index.entries[i];
        if (!Names(entry, phrase))
            continue;
        int m = 0;
        while (m < *count && matches[m].unit != entry.unit)
            ++m;
        if (m == *count) {
            if (*count == MAX_UNIT_MATCHES)
                continue;
            matches[(*count)++] = {entry.unit, entry.weak, 0};
        }
        matches[m].weak = matches[m].weak && entry.weak;
        matches[m].accepted |= entry.required | entry.optional;
    }
}

}  // namespace

int NameEntryCount() { return TheIndex().count; }
const NameEntry &NameEntryAt(int i) { return TheIndex().entries[i]; }

bool Names(const NameEntry &entry, const Phrase &phrase)
{
    // An entry {base "ounce", required troy} is not named by "ounce", which lacks troy. It is also
    // not named by "US troy ounce" unless US is among its optional qualifiers.
    return strcmp(entry.base, phrase.base) == 0 && (entry.required & ~phrase.qualifiers) == 0 &&
           (phrase.qualifiers & ~(entry.required | entry.optional)) == 0;
}

int FindUnits(const char *text, size_t length, UnitMatch *matches)
{
    int count = 0;
    Phrase typed, spelt;
    ReadPhrase(text, length, false, &typed);
    ReadPhrase(text, length, true, &spelt);
    Collect(typed, matches, &count);
    // The second pass runs only when spelling out changed the reading. Its new units follow the
    // typed reading's.
    if (strcmp(typed.base, spelt.base) != 0 || typed.qualifiers != spelt.qualifiers)
        Collect(spelt, matches, &count);
    return count;
}

int FindAbsent(const char *text, size_t length)
{
    const Index &index = TheIndex();
    // The typed reading is tried before the spelt-out one; the first equal base wins.
    for (bool expand : {false, true}) {
        Phrase phrase;
        ReadPhrase(text, length, expand, &phrase);
        for (int i = 0; i < index.absentCount && phrase.fits; ++i)
            if (strcmp(index.absentNames[i], phrase.base) == 0)
                return index.absentOf[i];
    }
    return -1;
}

int AbsentNameCount() { return TheIndex().absentCount; }
const char *AbsentNameAt(int i) { return TheIndex().absentNames[i]; }
