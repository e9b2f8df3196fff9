// Labels, the rows that words of their labels find, and the words of the
// units' names, for lists and for completing what is typed.
#include <string.h>

#include <algorithm>

#include "naming/index.h"
#include "naming/names.h"
#include "naming/naming.h"
#include "naming/units.h"
#include "naming/words.h"

namespace {

// MAX_LABEL_WORDS bounds the words read from a label or from typed text. The other two cap the
// completion words, and extra words are dropped.
enum { MAX_LABEL_WORDS = 64, MAX_NAME_WORDS = 1024, WORD_POOL_BYTES = 16 * 1024 };

struct Span {
    const char *text;
    size_t length;
};

// Words are runs of letters, digits and bytes beyond ASCII.
bool IsWordByte(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above count as word bytes, so a UTF-8 sequence such as "°" never splits a
    // word: "20°C" is one word.
    return (c >= '0' && c <= '9') || (LowerAscii(c) >= 'a' && LowerAscii(c) <= 'z') || u >= 0x80;
}

// When more than `max` words exist, returns max + 1 with only `max` stored. Callers clamp with
// std::min, or treat max + 1 as too many.
int Words(const char *text, Span *words, int max)
{
    int count = 0;
    for (const char *p = text; *p;) {
        if (!IsWordByte(*p)) {
            ++p;
            continue;
        }
        const char *start = p;
        while (IsWordByte(*p))
            ++p;
        if (count == max)
            return max + 1;
        words[count++] = {start, static_cast<size_t>(p - start)};
    }
    return count;
}

bool BeginsIgnoringCase(const Span &word, const Span &prefix)
{
    if (prefix.length > word.length)
        return false;
    for (size_t i = 0; i < prefix.length; ++i)
        if (LowerAscii(word.text[i]) != LowerAscii(prefix.text[i]))
            return false;
    return true;
}

// Which names of a row a typed word may match: before "to", the source
// units' or the category's; after it, the target units' or the category's;
// without "to", any.
enum Part { SOURCE = 1, TARGET = 2, CATEGORY = 4, ANY_PART = SOURCE | TARGET | CATEGORY };

struct TypedWords {
    Span words[MAX_LABEL_WORDS];
    int parts[MAX_LABEL_WORDS];
    int count;  // MAX_LABEL_WORDS + 1: too many to match anything
};

// Only the first "to" is removed. With "mi to k", "mi" is tagged SOURCE|CATEGORY and "k"
// TARGET|CATEGORY, while a later "to" stays a word to match.
void ReadTyped(const char *text, TypedWords *typed)
{
    typed->count = Words(text, typed->words, MAX_LABEL_WORDS);
    int to = -1;
    for (int i = 0; i < typed->count && i < MAX_LABEL_WORDS && to < 0; ++i)
        if (IsTo(typed->words[i].text, typed->words[i].length))
            to = i;
    int kept = 0;
    for (int i = 0; i < typed->count && i < MAX_LABEL_WORDS; ++i) {
        if (i == to)
            continue;
        typed->words[kept] = typed->words[i];
        typed->parts[kept++] = to < 0 ? ANY_PART : i < to ? SOURCE | CATEGORY : TARGET | CATEGORY;
    }
    // An overflowing count is left at MAX_LABEL_WORDS + 1, so MatchingRows matches no row.
    if (typed->count <= MAX_LABEL_WORDS)
        typed->count = kept;
}

// Every typed word begins a word of a name of the row that it may match.
bool LabelMatches(int row, const TypedWords &typed)
{
    // Each typed word needs some word of an allowed name that it begins. The names are split again
    // on every call, and only their first MAX_LABEL_WORDS words count.
    const Conversion &c = conversions[row];
    const struct {
        const char *name;
        int part;
    } names[] = {{c.fromUnits, SOURCE}, {c.toUnits, TARGET}, {c.category, CATEGORY}};
    for (int t = 0; t < typed.count; ++t) {
        bool found = false;
        for (const auto &name : names) {
            if (!(typed.parts[t] & name.part))
                continue;
            Span words[MAX_LABEL_WORDS];
            int count = std::min(Words(name.name, words, MAX_LABEL_WORDS), static_cast<int>(MAX_LABEL_WORDS));
            for (int w = 0; w < count && !found; ++w)
                found = BeginsIgnoringCase(words[w], typed.words[t]);
        }
        if (!found)
            return false;
    }
    return true;
}

// When `a` ends, its NUL is compared with b's byte, so a label that is a prefix of another sorts
// first.
int CompareIgnoringCase(const char *a, const char *b)
{
    while (*a && LowerAscii(*a) == LowerAscii(*b)) {
        ++a;
        ++b;
    }
    return static_cast<unsigned char>(LowerAscii(*a)) - static_cast<unsigned char>(LowerAscii(*b));
}

// Ties go by row number, so rows with equal labels keep row order.
bool ByLabel(int a, int b)
{
    int order = CompareIgnoringCase(Label(a), Label(b));
    return order != 0 ? order < 0 : a < b;
}

struct NameWords {
    const char *words[MAX_NAME_WORDS];
    int count;
    char pool[WORD_POOL_BYTES];
    size_t used;
};

// Keeps `word` (`length` bytes, lower case) once, if it is plain ASCII.
void KeepWord(NameWords &w, const char *word, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (!IsWordByte(word[i]) || static_cast<unsigned char>(word[i]) >= 0x80)
            return;
    if (length < 2 || w.count == MAX_NAME_WORDS || w.used + length + 1 > sizeof w.pool)
        return;
    for (int i = 0; i < w.count; ++i) {
        bool same = strlen(w.words[i]) == length;
        for (size_t k = 0; k < length && same; ++k)
            same = w.words[i][k] == LowerAscii(word[k]);
        if (same)
            return;
    }
    char *kept = w.pool + w.used;
    for (size_t i = 0; i < length; ++i)
        kept[i] = LowerAscii(word[i]);
    kept[length] = '\0';
    w.used += length + 1;
    w.words[w.count++] = kept;
}

// Each word of `text`, as it is written there.
void KeepWordsOf(NameWords &w, const char *text)
{
    Span words[MAX_LABEL_WORDS];
    int count = std::min(Words(text, words, MAX_LABEL_WORDS), static_cast<int>(MAX_LABEL_WORDS));
    for (int i = 0; i < count; ++i)
        KeepWord(w, words[i].text, words[i].length);
}

// The order here sets NameWord's numbering: "to", then catalogue names, strong extra names (weak
// lines skipped), abbreviations themselves (not what they mean), then qualifier spellings.
const NameWords &TheNameWords()
{
    static NameWords w;
    static bool built = false;
    if (built)
        return w;
    built = true;
    KeepWord(w, "to", 2);
    for (int i = 0; i < CatalogueNameCount(); ++i)
        KeepWordsOf(w, CatalogueNameAt(i).name);
    for (size_t i = 0; i < UNIT_NAMES_COUNT; ++i)
        if (!UNIT_NAMES[i].weak)
            KeepWordsOf(w, UNIT_NAMES[i].names);
    for (size_t i = 0; i < ABBREVIATION_COUNT; ++i)
        KeepWordsOf(w, ABBREVIATIONS[i].word);
    for (size_t q = 0; q < QUALIFIER_COUNT; ++q)
        KeepWordsOf(w, QUALIFIER_SPELLINGS[q]);
    return w;
}

}  // namespace

const char *Label(int row)
{
    static char labels[NUM_CONVERSIONS][LABEL_BUFFER_SIZE];
    if (labels[row][0] == '\0')
        ComposeLabel(row, labels[row]);
    return labels[row];
}

// With no typed words the count is 0, so every row matches. `rows` must hold up to NUM_CONVERSIONS
// entries.
int MatchingRows(const char *text, int *rows)
{
    static TypedWords typed;
    ReadTyped(text, &typed);
    int found = 0;
    for (int row = 0; row < NUM_CONVERSIONS && typed.count <= MAX_LABEL_WORDS; ++row)
        if (LabelMatches(row, typed))
            rows[found++] = row;
    std::sort(rows, rows + found, ByLabel);
    return found;
}

// Weak matches are ignored, and the break lists a row once even when both of its units were
// matched.
int RowsOfUnit(const char *text, int *rows)
{
    UnitMatch matches[MAX_UNIT_MATCHES];
    int units = FindUnits(text, strlen(text), matches);
    int found = 0;
    for (int row = 0; row < NUM_CONVERSIONS; ++row)
        for (int m = 0; m < units; ++m)
            if (!matches[m].weak && (RowSource(row) == matches[m].unit || RowTarget(row) == matches[m].unit)) {
                rows[found++] = row;
                break;
            }
    std::sort(rows, rows + found, ByLabel);
    return found;
}

// Builds the word list on its first call; returns null for any index outside the kept words.
const char *NameWord(int i)
{
    const NameWords &w = TheNameWords();
    return i >= 0 && i < w.count ? w.words[i] : nullptr;
}
