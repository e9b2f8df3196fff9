// Answering a request: its number by what its words mean, and the texts
// that say what was read or why nothing was converted.
#include <string.h>

#include "engine/temperature.h"
#include "naming/index.h"
#include "naming/names.h"
#include "naming/naming.h"
#include "naming/suggest.h"
#include "naming/text.h"
#include "naming/units.h"

namespace {

// A reading in words: a row by its label; a chain by its units,
// "Miles (UK and US) to Kilometres, through Metres".
void Describe(const Reading &r, Text &out)
{
    // A single row is named by its own label; only chains and the empty chain are spelled out unit
    // by unit.
    if (r.rowCount == 1) {
        out.Add(Label(r.rows[0]));
        return;
    }
    out.Add(UnitName(r.from)).Add(" to ").Add(UnitName(r.to));
    // No rows means both sides name one unit, so nothing is converted and the value passes through
    // Apply unchanged.
    if (r.rowCount == 0) {
        out.Add(", the same unit");
        return;
    }
    out.Add(", through ");
    // Only the targets of all rows but the last are intermediate units, because the last row's
    // target is `to`. With three rows this prints "A and B"; with four, "A, B and C": the
    // separator before the final intermediate is " and ", and ", " before the others.
    for (int i = 0; i + 1 < r.rowCount; ++i) {
        if (i > 0)
            out.Add(i + 2 == r.rowCount ? " and " : ", ");
        out.Add(UnitName(RowTarget(r.rows[i])));
    }
}

// The result text of `value` by `reading` into `result`: null, or the text
// that refuses it. A chain multiplies by its rows' product; a formula row
// stands alone.
const char *Apply(const Reading &reading, double value, int digits, char *result)
{
    double converted = value;
    // A negative multiplier marks a formula row. It is converted only through SpecialFormula,
    // which may refuse the value, and it is never multiplied as part of a chain.
    if (reading.rowCount == 1 && conversions[reading.rows[0]].multiplier < 0) {
        if (const char *refusal = SpecialFormula(conversions[reading.rows[0]].special, value, &converted))
            return refusal;
    } else if (reading.rowCount > 0) {
        converted = ChainMultiplier(reading) * value;
    }
    // ResultText hands back `result` itself on success and another text otherwise, so a pointer
    // other than `result` is returned as the refusal.
    const char *text = ResultText(converted, digits, result);
    return text == result ? nullptr : text;
}

// A slice of the conversion text. It is not NUL-terminated, so it must be used with its length.
struct Side {
    const char *text;
    size_t length;
};

Side SideOf(const Meaning &meaning, const char *conversion, int side)
{
    // The side offsets are indexes into `conversion`, so the Meaning must come from resolving this
    // same text.
    return {conversion + meaning.sideBegin[side],
            static_cast<size_t>(meaning.sideEnd[side] - meaning.sideBegin[side])};
}

// The text without the blanks at either end.
Side Trimmed(const char *text)
{
    size_t begin = strspn(text, " \t"), end = strlen(text);
    // The `end > begin` guard keeps an all-blank text as an empty slice instead of running back
    // past `begin`.
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return {text + begin, end - begin};
}

// Whether `words` name `unit` and no other.
bool NamesOnly(const char *words, size_t length, int unit)
{
    UnitMatch matches[MAX_UNIT_MATCHES];
    // FindUnits must find exactly one unit, so words naming that unit and another too are not
    // enough.
    return FindUnits(words, length, matches) == 1 && matches[0].unit == unit;
}

// Words that name the unit of side `side` of reading `i` and no other unit
// of that side among `readings`: a qualifier before the words typed, or a
// name of the unit's own.
void SayUnitOfSide(const Meaning &meaning, const char *conversion, int side, int i, int readings,
                   Text &out)
{
    auto unitOf = [&](int r) { return side == 0 ? meaning.readings[r].from : meaning.readings[r].to; };
    Side typed = SideOf(meaning, conversion, side);
    UnitMatch matches[MAX_UNIT_MATCHES];
    int count = FindUnits(typed.text, typed.length, matches);
    // A unit that the typed words do not match accepts no qualifiers, so it never blocks another
    // reading.
    auto accepted = [&](int unit) {
        for (int m = 0; m < count; ++m)
            if (matches[m].unit == unit)
                return matches[m].accepted;
        return Qualifiers{0};
    };
    // Each qualifier the unit accepts is tried in turn. The first is used when no reading of a
    // different unit on this side also accepts it, and when the qualifier plus the typed words
    // then name this unit alone.
    for (size_t q = 0; q < QUALIFIER_COUNT; ++q) {
        Qualifiers bit = Qualifiers{1} << q;
        if (!(accepted(unitOf(i)) & bit))
            continue;
        bool alone = true;
        for (int r = 0; r < readings; ++r)
            alone = alone && (unitOf(r) == unitOf(i) || !(accepted(unitOf(r)) & bit));
        char words[MAX_PHRASE_BYTES + 32];
        Text said(words, sizeof words);
        // Only the first spelling is used: the text up to the first comma of the qualifier's
        // comma-separated spellings.
        said.Add(QUALIFIER_SPELLINGS[q], strcspn(QUALIFIER_SPELLINGS[q], ",")).Add(" ");
        said.Add(typed.text, typed.length);
        if (alone && NamesOnly(words, strlen(words), unitOf(i))) {
            out.Add(words);
            return;
        }
    }
    // When no qualifier singles the unit out, its own name to say is given instead.
    out.Add(NameToSay(unitOf(i)));
}

bool SidesDiffer(const Meaning &meaning, int side, int readings)
{
    // Every reading is compared with reading 0. One that differs on this side is enough for the
    // side to need telling apart.
    for (int r = 1; r < readings; ++r)
        if ((side == 0 ? meaning.readings[r].from != meaning.readings[0].from
                       : meaning.readings[r].to != meaning.readings[0].to))
            return true;
    return false;
}

// The words to say for reading `i` alone, as "uk gallon to litre".
void SayReading(const Meaning &meaning, const char *conversion, int i, int readings, Text &out)
{
    for (int side = 0; side < 2; ++side) {
        if (side == 1)
            out.Add(" to ");
        // A side on which every listed reading agrees is echoed as typed, and only a side that
        // differs is reworded.
        if (SidesDiffer(meaning, side, readings)) {
            SayUnitOfSide(meaning, conversion, side, i, readings, out);
        } else {
            Side typed = SideOf(meaning, conversion, side);
            out.Add(typed.text, typed.length);
        }
    }
}

int StrongCount(const Meaning &meaning)
{
    int strong = 0;
    // This counts the leading readings that are not weak, so strong readings are expected to come
    // before weak ones.
    while (strong < meaning.count && !meaning.readings[strong].weak)
        ++strong;
    return strong;
}

void ListReadings(const Meaning &meaning, const char *conversion, double value, int digits,
                  int strong, Text &out)
{
    Side whole = Trimmed(conversion);
    // The whole trimmed conversion is quoted, not just the side that was ambiguous.
    out.AddQuoted(whole.text, whole.length).Add(" can be read ").AddNumber(strong);
    out.Add(" ways, with different results:");
    for (int i = 0; i < strong && i < MAX_LISTED; ++i) {
        char result[RESULT_BUFFER_SIZE];
        // Each listed reading is converted with the same value, so the user can see how the
        // results differ. A refusal takes the place of the result.
        const char *refusal = Apply(meaning.readings[i], value, digits, result);
        out.Add("\n  ").AddNumber(i + 1).Add(". ");
        Describe(meaning.readings[i], out);
        out.Add(": ").Add(refusal ? refusal : result).Add(" (\"");
        SayReading(meaning, conversion, i, strong, out);
        out.Add("\")");
    }
    // This count adds the strong readings left off the list to the readings the Meaning counted in
    // `total` but did not store.
    int more = strong - MAX_LISTED + (meaning.total - meaning.count);
    if (more > 0)
        out.Add("\n  and ").AddNumber(more).Add(" more; name the units more fully");
}

void ExplainMismatch(const Meaning &meaning, const char *conversion, Text &out)
{
    int a = meaning.units[0], b = meaning.units[1];
    out.Add(UnitName(a)).Add(" measure ").Add(QuantityName(UnitQuantity(a))).Add(" and ");
    out.Add(UnitName(b)).Add(" ").Add(QuantityName(UnitQuantity(b)));
    out.Add(": no conversion joins them");
    // A weak reading that would convert: say how to ask for it.
    if (meaning.count > 0) {
        const Reading &r = meaning.readings[0];
        // The weak reading's unit is whichever end of reading 0 is not the first named unit.
        int weakUnit = r.from != a ? r.from : r.to;
        out.Add("; for ").Add(UnitName(weakUnit)).Add(", say \"").Add(NameToSay(weakUnit)).Add("\"");
        return;
    }
    // A unit of the other side's quantity with the same word in its name.
    for (int side = 0; side < 2; ++side) {
        Side typed = SideOf(meaning, conversion, side);
        short units[2];
        int found = RelatedUnits(typed.text, typed.length,
                                 UnitQuantity(side == 0 ? b : a), units, 2);
        if (found == 0)
            continue;
        out.Add("; did you mean ").Add(UnitName(units[0]));
        if (found > 1)
            out.Add(" or ").Add(UnitName(units[1]));
        out.Add("?");
        return;
    }
}

void Explain(const Meaning &meaning, const char *conversion, Text &out)
{
    Side side = SideOf(meaning, conversion, meaning.side);
    Side whole = Trimmed(conversion);
    switch (meaning.kind) {
    case MEANING_NO_SUCH_ROW:
        out.Add("no row ").Add(whole.text, whole.length).Add(": the rows are 0 to ").AddNumber(NUM_CONVERSIONS - 1);
        break;
    case MEANING_EMPTY:
        out.Add("no conversion given");
        break;
    case MEANING_TOO_LONG:
        out.Add("conversion text too long");
        break;
    case MEANING_NO_TARGET:
        out.AddQuoted(side.text, side.length).Add(" names ").Add(UnitName(meaning.units[0]));
        out.Add("; say what to convert it to, after \"to\"");
        break;
    case MEANING_UNKNOWN: {
        out.Add("no unit is named ").AddQuoted(side.text, side.length);
        const char *names[MAX_SUGGESTIONS];
        int count = SuggestNames(side.text, side.length, names);
        // Three suggestions read `; did you mean "a", "b" or "c"?`. The opener, middle and last
        // separators each start with or close the quotes, and the closing `"?` is added only when
        // something was suggested.
        for (int i = 0; i < count; ++i)
            out.Add(i == 0 ? "; did you mean \"" : i + 1 == count ? "\" or \"" : "\", \"").Add(names[i]);
        if (count)
            out.Add("\"?");
        break;
    }
    case MEANING_ABSENT: {
        const AbsentUnit &absent = ABSENT_UNITS[meaning.absent];
        out.Add("the catalogue has no ").Add(absent.what).Add(" (");
        out.AddQuoted(side.text, side.length).Add("); ").Add(absent.nearest);
        break;
    }
    case MEANING_MISMATCH:
        ExplainMismatch(meaning, conversion, out);
        break;
    // These kinds are answered by AnswerMeaning itself, so Explain adds nothing for them.
    case MEANING_ROW:
    case MEANING_NAMED:
    case MEANING_AMBIGUOUS:
        break;
    }
}

// What was read: the reading taken, those that give the same result, and
// the weak readings passed over.
void Note(const Meaning &meaning, Text &out)
{
    int strong = StrongCount(meaning);
    Describe(meaning.readings[0], out);
    // Readings 0 and 1 both count as strong, and so give the same result.
    if (strong == 2) {
        out.Add("; ");
        Describe(meaning.readings[1], out);
        out.Add(" gives the same");
    } else if (strong > 2) {
        out.Add("; ").AddNumber(strong - 1).Add(" other readings give the same");
    }
    // At most two weak readings are named, as "; not X nor Y".
    for (int i = strong; i < meaning.count && i < strong + 2; ++i) {
        out.Add(i == strong ? "; not " : " nor ");
        Describe(meaning.readings[i], out);
    }
}

bool IsNumberStart(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-'; }

}  // namespace

void AnswerMeaning(const Meaning &meaning, const char *conversion, const char *number, int digits,
                   Answer *answer)
{
    // The note is not cleared here. DescribeMeaning writes it afterwards.
    answer->result[0] = answer->message[0] = '\0';
    Text message(answer->message, sizeof answer->message);
    double value;
    // The number is read before the conversion is looked at, so a bad number is reported even when
    // the conversion is bad too.
    if (const char *refusal = ReadInputText(number, &value)) {
        answer->kind = ANSWER_BAD_NUMBER;
        message.Add(refusal);
        return;
    }
    if (meaning.kind != MEANING_ROW && meaning.kind != MEANING_NAMED &&
        meaning.kind != MEANING_AMBIGUOUS) {
        answer->kind = ANSWER_BAD_CONVERSION;
        Explain(meaning, conversion, message);
        return;
    }

    if (meaning.kind == MEANING_AMBIGUOUS) {
        answer->kind = ANSWER_BAD_CONVERSION;
        ListReadings(meaning, conversion, value, digits, StrongCount(meaning), message);
        return;
    }
    // Only the first reading is applied. For MEANING_NAMED, any other strong readings give the
    // same result.
    char first[RESULT_BUFFER_SIZE];
    const char *refusal = Apply(meaning.readings[0], value, digits, first);
    if (refusal) {
        answer->kind = ANSWER_REFUSED;
        message.Add(refusal);
        return;
    }
    answer->kind = ANSWER_CONVERTED;
    strcpy(answer->result, first);
}

size_t NumberLength(const char *word, size_t length)
{
    // A word of number characters alone is all number, for the reader to
    // take or refuse.
    size_t numeric = 0;
    // The blank characters accepted here let a word of number characters plus spaces or tabs also
    // count as all number.
    while (numeric < length && (IsNumberStart(word[numeric]) || word[numeric] == 'e' ||
                                word[numeric] == 'E' || word[numeric] == ' ' || word[numeric] == '\t'))
        ++numeric;
    // An example is "12e": the whole word goes to the number reader, which decides.
    if (numeric == length)
        return length;
    // Else the longest start that is a number without a bare exponent
    // letter, when the rest names a unit.
    size_t end = 0, digits = 0;
    if (end < length && (word[end] == '+' || word[end] == '-'))
        ++end;
    for (; end < length && ((word[end] >= '0' && word[end] <= '9') || word[end] == '.'); ++end)
        digits += word[end] != '.';
    // An exponent is taken only when the letter is not the last character and a digit follows it,
    // after an optional sign. "5em" keeps the number "5" and tries "em" as a unit; "1e5km" keeps
    // "1e5" and tries "km".
    if (digits && end + 1 < length && (word[end] == 'e' || word[end] == 'E')) {
        size_t exponent = end + 1;
        if (exponent < length && (word[exponent] == '+' || word[exponent] == '-'))
            ++exponent;
        if (exponent < length && word[exponent] >= '0' && word[exponent] <= '9') {
            while (exponent < length && word[exponent] >= '0' && word[exponent] <= '9')
                ++exponent;
            end = exponent;
        }
    }
    // With no digit, with nothing left after the number, or with a word not starting like a
    // number, the whole word is left to the number reader.
    if (!digits || end == length || !IsNumberStart(word[0]))
        return length;
    UnitMatch matches[MAX_UNIT_MATCHES];
    // An example is "10km": the number is "10" when "km" names a catalogued or absent unit.
    // Otherwise all of "10km" is read as the number, and the reader refuses it.
    bool named = FindUnits(word + end, length - end, matches) > 0 ||
                 FindAbsent(word + end, length - end) >= 0;
    return named ? end : length;
}

void DescribeMeaning(const Meaning &meaning, char *note, size_t size)
{
    Text out(note, size);
    if (meaning.kind == MEANING_NAMED)
        Note(meaning, out);
}

void AnswerRequest(const char *line, int digits, Answer *answer)
{
    while (*line == ' ' || *line == '\t')
        ++line;
    // This cap also bounds `numberLength`, which never exceeds the word's length and so the line's
    // length, so `number` below cannot overflow.
    if (strlen(line) > MAX_REQUEST_BYTES) {
        answer->kind = ANSWER_BAD_CONVERSION;
        // AnswerMeaning and DescribeMeaning are not reached on this path, so every output field is
        // cleared here.
        answer->result[0] = answer->note[0] = '\0';
        Text(answer->message, sizeof answer->message).Add("request text too long");
        return;
    }
    size_t word = strcspn(line, " \t");
    size_t numberLength = NumberLength(line, word);
    char number[MAX_REQUEST_BYTES + 1];
    memcpy(number, line, numberLength);
    number[numberLength] = '\0';
    // The conversion text begins right after the number, so it may start with blanks, or with a
    // unit glued to the number.
    const char *conversion = line + numberLength;
    Meaning meaning;
    ResolveConversion(conversion, &meaning);
    AnswerMeaning(meaning, conversion, number, digits, answer);
    DescribeMeaning(meaning, answer->note, sizeof answer->note);
}
