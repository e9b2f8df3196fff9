/*
 * Offers alternatives when typed words name nothing. SuggestNames reads the text into base words
 * and measures edit distance, counting neighbour swaps, against every non-weak name entry and
 * every absent name. It keeps up to MAX_SUGGESTIONS distinct names, closest first. RelatedUnits
 * reads with abbreviations expanded and collects the distinct units of one quantity whose names
 * hold those words whole. NameToSay returns a static buffer that the next call overwrites, and
 * Distance reuses a static table, so calls share state.
 */
#include "naming/suggest.h"

#include <string.h>

#include <algorithm>

#include "naming/index.h"
#include "naming/names.h"
#include "naming/text.h"
#include "naming/units.h"

namespace {

// The slips allowed between a typed name and a name of that length.
size_t SlipsAllowed(size_t length) { return length <= 4 ? 1 : length <= 8 ? 2 : 3; }

// Insertions, deletions, changes and swaps of two neighbours that turn `a`
// into `b`, when they are at most `most`; else more than `most`.
size_t Distance(const char *a, const char *b, size_t most)
{
    size_t m = strlen(a), n = strlen(b);
    // Each edit changes the length by at most one, so a gap in length above `most` already exceeds
    // it. Lengths of MAX_PHRASE_BYTES or more would not fit the table's indices.
    if (m >= MAX_PHRASE_BYTES || n >= MAX_PHRASE_BYTES || (m > n ? m - n : n - m) > most)
        return most + 1;
    static size_t d[MAX_PHRASE_BYTES][MAX_PHRASE_BYTES];
    for (size_t j = 0; j <= n; ++j)
        d[0][j] = j;
    for (size_t i = 1; i <= m; ++i) {
        d[i][0] = i;
        size_t least = i;
        for (size_t j = 1; j <= n; ++j) {
            size_t change = a[i - 1] != b[j - 1];
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // A swap of neighbours counts once: "otn" against "ton" gives 1, not 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            least = std::min(least, d[i][j]);
        }
        if (least > most)
            return most + 1;  // no later row comes back under it
    }
    return d[m][n];
}

// Whether `words` stand in `name` as whole words.
bool HoldsWords(const char *name, const char *words)
{
    size_t n = strlen(words);
    // An empty `words` is refused, because strstr would find it everywhere.
    if (n == 0)
        return false;
    // Searching again from at + 1 finds a later whole-word occurrence after a partial one: "ton"
    // in "tonne ton".
    for (const char *at = strstr(name, words); at; at = strstr(at + 1, words)) {
        bool starts = at == name || at[-1] == ' ' || at[-1] == '/';
        bool ends = at[n] == '\0' || at[n] == ' ' || at[n] == '/';
        if (starts && ends)
            return true;
    }
    return false;
}

}  // namespace

int SuggestNames(const char *text, size_t length, const char **names)
{
    Phrase typed;
    ReadPhrase(text, length, false, &typed);
    // A phrase that overflowed, or text of unsaid words only such as "the", suggests nothing.
    if (!typed.fits || !*typed.base)
        return 0;
    // "fot" (3 letters) allows 1 slip; "kilometre" (9) allows 3.
    size_t allowed = SlipsAllowed(strlen(typed.base));
    const char *found[MAX_SUGGESTIONS];
    size_t distances[MAX_SUGGESTIONS];
    int count = 0;
    int total = NameEntryCount() + AbsentNameCount();
    for (int i = 0; i < total; ++i) {
        bool absent = i >= NameEntryCount();
        if (!absent && NameEntryAt(i).weak)
            continue;
        const char *name = absent ? AbsentNameAt(i - NameEntryCount()) : NameEntryAt(i).base;
        size_t distance = Distance(typed.base, name, allowed);
        // An exact match is not a suggestion.
        if (distance == 0 || distance > allowed)
            continue;
        bool known = false;
        // Entries can repeat a base spelling, so names are compared by text.
        for (int k = 0; k < count; ++k)
            known = known || strcmp(found[k], name) == 0;
        if (known)
            continue;
        // Kept closest first; of equals, the first found.
        int at = count;
        // Only strictly farther names are passed, so of equal distances the earlier one stays
        // ahead.
        while (at > 0 && distances[at - 1] > distance)
            --at;
        if (at == MAX_SUGGESTIONS)
            continue;
        // When full, the shift starts at the last slot and drops the farthest: distances [1,2,2]
        // and a new 1 give [1,1,2].
        for (int k = std::min(count, MAX_SUGGESTIONS - 1); k > at; --k) {
            found[k] = found[k - 1];
            distances[k] = distances[k - 1];
        }
        found[at] = name;
        distances[at] = distance;
        count = std::min(count + 1, static_cast<int>(MAX_SUGGESTIONS));
    }
    std::copy(found, found + count, names);
    return count;
}

int RelatedUnits(const char *text, size_t length, int quantity, short *units, int max)
{
    Phrase typed;
    ReadPhrase(text, length, true, &typed);
    int count = 0;
    // An unfit phrase yields no units. An empty base yields none either, because HoldsWords
    // refuses it.
    for (int i = 0; i < NameEntryCount() && typed.fits; ++i) {
        const NameEntry &entry = NameEntryAt(i);
        if (entry.weak || UnitQuantity(entry.unit) != quantity || !HoldsWords(entry.base, typed.base))
            continue;
        // Units already listed are skipped. Once `max` is reached, further units are dropped.
        if (std::find(units, units + count, entry.unit) == units + count && count < max)
            units[count++] = entry.unit;
    }
    return count;
}

const char *NameToSay(int unit)
{
    // The qualifiers a name needs said come first: "troy pound".
    static char best[MAX_PHRASE_BYTES + 64];
    best[0] = '\0';
    for (int i = 0; i < NameEntryCount(); ++i) {
        const NameEntry &entry = NameEntryAt(i);
        if (entry.unit != unit || entry.weak)
            continue;
        char said[sizeof best];
        Text text(said, sizeof said);
        for (size_t q = 0; q < QUALIFIER_COUNT; ++q)
            if (entry.required & Qualifiers{1} << q)
                text.Add(QUALIFIER_SPELLINGS[q], strcspn(QUALIFIER_SPELLINGS[q], ",")).Add(" ");
        text.Add(entry.base);
        // A candidate is skipped unless it is shorter, so of equal lengths the first entry wins.
        if (*best && strlen(said) >= strlen(best))
            continue;
        UnitMatch matches[MAX_UNIT_MATCHES];
        // A name is kept only when FindUnits reads it as exactly one unit.
        if (FindUnits(said, strlen(said), matches) == 1)
            strcpy(best, said);  // names this unit and no other
    }
    // With no unambiguous candidate, the unit's shown name is used.
    return *best ? best : UnitName(unit);
}
