// What a conversion text means: a row by number or label, or the readings
// of the units it names.
#include <math.h>
#include <string.h>

#include <initializer_list>

#include "naming/index.h"
#include "naming/naming.h"
#include "naming/units.h"

namespace {

enum { MAX_TEXT_WORDS = 64 };

struct Span {
    size_t begin, end;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The blank-separated words of `text`; false when there are too many.
bool SplitWords(const char *text, Span *words, int *count)
{
    *count = 0;
    for (size_t i = 0; text[i];) {
        if (IsBlank(text[i])) {
            ++i;
            continue;
        }
        size_t start = i;
        while (text[i] && !IsBlank(text[i]))
            ++i;
        if (*count == MAX_TEXT_WORDS)
            return false;
        words[(*count)++] = {start, i};
    }
    return true;
}

bool IsRowNumber(const char *text, const Span &word)
{
    for (size_t i = word.begin; i < word.end; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// The row whose label the text is, read with any case and blanks, or -1.
int LabelledRow(const char *text, const Span *words, int count)
{
    if (!strstr(text, "--"))
        return -1;  // every label has its category after " -- "
    for (int row = 0; row < NUM_CONVERSIONS; ++row) {
        const char *label = Label(row);
        bool same = true;
        for (int w = 0; w < count && same; ++w) {
            size_t n = words[w].end - words[w].begin;
            for (size_t i = 0; i < n && same; ++i)
                same = LowerAscii(label[i]) == LowerAscii(text[words[w].begin + i]);
            label += n;
            same = same && (w + 1 == count ? *label == '\0' : *label++ == ' ');
        }
        if (same)
            return row;
    }
    return -1;
}

void SetRow(int row, Meaning *meaning)
{
    meaning->kind = MEANING_ROW;
    meaning->count = meaning->total = 1;
    Reading &r = meaning->readings[0];
    r.from = static_cast<short>(RowSource(row));
    r.to = static_cast<short>(RowTarget(row));
    r.rows[0] = static_cast<short>(row);
    r.rowCount = 1;
    r.weak = false;
}

// The units each side of one split of the words names.
struct Split {
    Span sides[2];
    UnitMatch units[2][MAX_UNIT_MATCHES];
    int counts[2];
};

void ReadSplit(const char *text, const Span *words, int fromEnd, int toBegin, int count,
               Split *split)
{
    split->sides[0] = {words[0].begin, words[fromEnd - 1].end};
    split->sides[1] = {words[toBegin].begin, words[count - 1].end};
    for (int s = 0; s < 2; ++s)
        split->counts[s] = FindUnits(text + split->sides[s].begin,
                                     split->sides[s].end - split->sides[s].begin, split->units[s]);
}

const Qualifiers SYSTEMS = 0x3;  // "uk" and "us", the first two qualifiers

// A reading from one system's unit to another's ("UK gallons to US pints")
// is only ever meant when said.
bool MixesSystems(const UnitMatch &a, const UnitMatch &b)
{
    Qualifiers x = a.accepted & SYSTEMS, y = b.accepted & SYSTEMS;
    return x && y && !(x & y);
}

bool Known(const Meaning &meaning, const Reading &reading)
{
    for (int i = 0; i < meaning.count; ++i)
        if (meaning.readings[i].from == reading.from && meaning.readings[i].to == reading.to)
            return true;
    return false;
}

void Keep(Meaning *meaning, const Reading &reading)
{
    if (Known(*meaning, reading))
        return;
    ++meaning->total;
    if (meaning->count < MAX_READINGS)
        meaning->readings[meaning->count++] = reading;
}

// Adds the readings of one split: every pair of units of one quantity that
// a chain joins, the pairs of one system where both sides leave it open.
// Returns whether a reading people mean was among them.
bool AddReadings(const Split &split, Meaning *meaning)
{
    bool sameSystem = false;
    for (int a = 0; a < split.counts[0]; ++a)
        for (int b = 0; b < split.counts[1]; ++b)
            sameSystem = sameSystem || (!MixesSystems(split.units[0][a], split.units[1][b]) &&
                                        UnitQuantity(split.units[0][a].unit) ==
                                            UnitQuantity(split.units[1][b].unit));
    bool meant = false;
    for (int a = 0; a < split.counts[0]; ++a)
        for (int b = 0; b < split.counts[1]; ++b) {
            const UnitMatch &x = split.units[0][a], &y = split.units[1][b];
            Reading reading;
            if ((sameSystem && MixesSystems(x, y)) || !FindChain(x.unit, y.unit, &reading))
                continue;
            reading.weak = x.weak || y.weak;
            meant = meant || !reading.weak;
            Keep(meaning, reading);
        }
    return meant;
}

// Readings people mean first, the weak ones after, each in its order.
void WeakLast(Meaning *meaning)
{
    Reading sorted[MAX_READINGS];
    int n = 0;
    for (bool weak : {false, true})
        for (int i = 0; i < meaning->count; ++i)
            if (meaning->readings[i].weak == weak)
                sorted[n++] = meaning->readings[i];
    memcpy(meaning->readings, sorted, sizeof(Reading) * static_cast<size_t>(n));
}

// Whether every reading people mean gives the same result: the same
// formula row, or multipliers equal to well within the doubles' precision
// (two chains of equal ratios may round apart).
bool OneResult(const Meaning &meaning)
{
    const double SAME = 1e-12;
    const Reading &first = meaning.readings[0];
    for (int i = 1; i < meaning.count && !meaning.readings[i].weak; ++i) {
        const Reading &r = meaning.readings[i];
        bool formula = r.rowCount == 1 && conversions[r.rows[0]].multiplier < 0;
        bool firstFormula = first.rowCount == 1 && conversions[first.rows[0]].multiplier < 0;
        if (formula || firstFormula) {
            if (!(formula && firstFormula && r.rows[0] == first.rows[0]))
                return false;
            continue;
        }
        double a = ChainMultiplier(first), b = ChainMultiplier(r);
        if (fabs(a - b) > SAME * fabs(a))
            return false;
    }
    return true;
}

// How well a split reads, for saying what is wrong when none reads.
int Resolved(const Split &split) { return (split.counts[0] > 0) + (split.counts[1] > 0); }

short FirstStrong(const UnitMatch *units, int count)
{
    for (int i = 0; i < count; ++i)
        if (!units[i].weak)
            return units[i].unit;
    return count ? units[0].unit : -1;
}

// Says what is wrong with the best of the splits that read no way.
void Refuse(const char *text, const Split &split, Meaning *meaning)
{
    for (int s = 0; s < 2; ++s) {
        meaning->sideBegin[s] = static_cast<unsigned short>(split.sides[s].begin);
        meaning->sideEnd[s] = static_cast<unsigned short>(split.sides[s].end);
        meaning->units[s] = FirstStrong(split.units[s], split.counts[s]);
    }
    for (int s = 0; s < 2; ++s) {
        int absent = FindAbsent(text + split.sides[s].begin,
                                split.sides[s].end - split.sides[s].begin);
        if (split.counts[s] == 0 || (absent >= 0 && meaning->count == 0)) {
            meaning->side = static_cast<short>(s);
            meaning->absent = static_cast<short>(absent);
            meaning->kind = absent >= 0 ? MEANING_ABSENT : MEANING_UNKNOWN;
            return;
        }
    }
    meaning->kind = MEANING_MISMATCH;
}

void ReadUnits(const char *text, const Span *words, int count, Meaning *meaning)
{
    // "km to": one unit, and nothing to convert it to.
    bool toLast = count > 1 && IsTo(text + words[count - 1].begin,
                                    words[count - 1].end - words[count - 1].begin);
    if (toLast)
        --count;
    // The places to split the words into source and target: at "to";
    // failing that, at "in" or between any two words.
    int toAt[2 * MAX_TEXT_WORDS], splits = 0;
    for (int w = 1; w + 1 < count; ++w)
        if (IsTo(text + words[w].begin, words[w].end - words[w].begin))
            toAt[splits++] = w;
    if (splits == 0) {
        for (int w = 1; w + 1 < count; ++w)
            if (IsIn(text + words[w].begin, words[w].end - words[w].begin))
                toAt[splits++] = w;
        for (int w = 1; w < count && !toLast; ++w)
            toAt[splits++] = -w;  // between words w - 1 and w
    }

    if (splits == 0) {
        Split whole;
        ReadSplit(text, words, count, 0, count, &whole);
        whole.counts[1] = 0;
        Refuse(text, whole, meaning);
        if (meaning->kind == MEANING_UNKNOWN && whole.counts[0] > 0) {
            meaning->kind = MEANING_NO_TARGET;
            meaning->units[0] = FirstStrong(whole.units[0], whole.counts[0]);
        }
        return;
    }

    // The split to speak of: the first that reads as people mean, else
    // the first whose sides name most.
    Split split, best;
    int bestScore = -1;
    for (int i = 0; i < splits; ++i) {
        int at = toAt[i];
        int fromEnd = at > 0 ? at : -at, toBegin = at > 0 ? at + 1 : -at;
        ReadSplit(text, words, fromEnd, toBegin, count, &split);
        int score = AddReadings(split, meaning) ? 3 : Resolved(split);
        if (score > bestScore) {
            best = split;
            bestScore = score;
        }
    }
    WeakLast(meaning);
    for (int s = 0; s < 2; ++s) {
        meaning->sideBegin[s] = static_cast<unsigned short>(best.sides[s].begin);
        meaning->sideEnd[s] = static_cast<unsigned short>(best.sides[s].end);
    }
    if (meaning->count > 0 && !meaning->readings[0].weak) {
        meaning->kind = OneResult(*meaning) ? MEANING_NAMED : MEANING_AMBIGUOUS;
        return;
    }
    Refuse(text, best, meaning);
}

}  // namespace

void ResolveConversion(const char *text, Meaning *meaning)
{
    meaning->count = meaning->total = 0;
    meaning->side = 0;
    meaning->units[0] = meaning->units[1] = -1;
    meaning->absent = -1;
    meaning->sideBegin[0] = meaning->sideBegin[1] = meaning->sideEnd[0] = meaning->sideEnd[1] = 0;

    Span words[MAX_TEXT_WORDS];
    int count;
    if (strlen(text) > MAX_REQUEST_BYTES || !SplitWords(text, words, &count)) {
        meaning->kind = MEANING_TOO_LONG;
        return;
    }
    if (count == 0) {
        meaning->kind = MEANING_EMPTY;
        return;
    }
    if (count == 1 && IsRowNumber(text, words[0])) {
        const int MAX_ROW_DIGITS = 9;
        size_t digits = words[0].end - words[0].begin;
        long row = 0;
        for (size_t i = words[0].begin; i < words[0].end && digits <= MAX_ROW_DIGITS; ++i)
            row = row * 10 + (text[i] - '0');
        if (digits <= MAX_ROW_DIGITS && row < NUM_CONVERSIONS)
            SetRow(static_cast<int>(row), meaning);
        else
            meaning->kind = MEANING_NO_SUCH_ROW;
        return;
    }
    int row = LabelledRow(text, words, count);
    if (row >= 0) {
        SetRow(row, meaning);
        return;
    }
    ReadUnits(text, words, count, meaning);
}
