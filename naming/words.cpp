#include "naming/words.h"

#include <string.h>

#include <algorithm>

#include "naming/names.h"

namespace {

enum { MAX_WORDS = 16 };

// Powers said of a unit word: "square" or "sq" before it, "2", "^2", "²" or
// "squared" after it.
enum Power { NO_POWER, SQUARE, CUBIC };

struct Word {
    char text[MAX_WORD_BYTES];
    Power power;
};

// The words of a phrase as it is read: base words with their powers, "/"
// standing as a word of its own, and the qualifiers set aside.
struct Reader {
    Word words[MAX_WORDS];
    int count;
    Power pending;  // "square" or "cubic" said before the next word
    Qualifiers qualifiers;
    bool expand;
    bool fits;
};

bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool Equals(const char *word, const char *text) { return strcmp(word, text) == 0; }

bool EndsWith(const char *word, size_t length, const char *end)
{
    size_t n = strlen(end);
    return length >= n && memcmp(word + length - n, end, n) == 0;
}

// Replaces `from` at `at` in `word` by `to`, no longer than `from`.
void Respell(char *at, const char *from, const char *to)
{
    size_t fromLength = strlen(from), toLength = strlen(to);
    memcpy(at, to, toLength);
    memmove(at + toLength, at + fromLength, strlen(at + fromLength) + 1);
}

// One spelling for each word: UK spelling, and the singular. The plural is
// dropped by rule: a final "s", but not after "s", "u" or "i" (celsius,
// avoirdupois), nor in words of two letters (us, ms).
void Canonical(char *word)
{
    for (char *p = word; p[0] && p[1] && p[2]; ++p) {
        if (p[0] == 't' && p[1] == 'e' && p[2] == 'r' && p > word && (p[-1] == 'e' || p[-1] == 'i')) {
            Respell(p, "ter", "tre");  // meter, liter
            break;
        }
        if (p[0] == 'm' && p[1] == 'm' && p[2] == 'e' && p > word && p[-1] == 'a') {
            Respell(p, "mme", "m");  // gramme
            break;
        }
    }
    size_t length = strlen(word);
    if (length < 3)
        return;
    static const char *const IRREGULAR[][2] = {
        {"feet", "foot"}, {"inches", "inch"}, {"pennies", "penny"}, {"perches", "perch"},
        {"\xc3\xa5ngstr\xc3\xb6ms", "\xc3\xa5ngstr\xc3\xb6m"},
    };
    if (word[length - 1] == 't' || word[length - 1] == 's')
        for (const auto &plural : IRREGULAR)
            if (Equals(word, plural[0])) {
                strcpy(word, plural[1]);
                return;
            }
    if (word[length - 1] == 's' && !EndsWith(word, length, "ss") &&
        !EndsWith(word, length, "us") && !EndsWith(word, length, "is"))
        word[length - 1] = '\0';
}

// What a word does beyond naming: words left unsaid, "per", the powers
// said with words, and the qualifiers (each with its bit).
enum Role { UNSAID, PER, SQUARE_BEFORE, CUBIC_BEFORE, SQUARE_AFTER, CUBIC_AFTER, QUALIFIER };

struct RoleWord {
    const char *word;
    Role role;
    Qualifiers bit;
};

enum { MAX_ROLE_WORDS = 96, ROLE_SLOTS = 256 };

unsigned HashWord(const char *word)
{
    unsigned hash = 2166136261u;  // FNV-1a
    for (; *word; ++word)
        hash = (hash ^ static_cast<unsigned char>(*word)) * 16777619u;
    return hash;
}

// The words with a role, by the hash of each, made once: every word of a
// name is looked up here. The qualifiers' spellings come from their
// comma-separated lines.
struct RoleBook {
    RoleWord words[MAX_ROLE_WORDS];
    int count;
    short slots[ROLE_SLOTS];  // a word's index + 1; 0: free
    char spellings[1024];
};

void AddRole(RoleBook &book, const RoleWord &word)
{
    if (book.count == MAX_ROLE_WORDS)
        return;
    book.words[book.count++] = word;
    unsigned slot = HashWord(word.word);
    while (book.slots[slot % ROLE_SLOTS])
        ++slot;
    book.slots[slot % ROLE_SLOTS] = static_cast<short>(book.count);
}

const RoleBook &TheRoleBook()
{
    static RoleBook book;
    static bool built = false;
    if (built)
        return book;
    built = true;
    static const RoleWord PLAIN[] = {
        {"degree", UNSAID, 0}, {"deg", UNSAID, 0},      {"of", UNSAID, 0},
        {"and", UNSAID, 0},    {"or", UNSAID, 0},       {"aka", UNSAID, 0},
        {"the", UNSAID, 0},    {"per", PER, 0},         {"square", SQUARE_BEFORE, 0},
        {"sq", SQUARE_BEFORE, 0}, {"cubic", CUBIC_BEFORE, 0}, {"cu", CUBIC_BEFORE, 0},
        {"squared", SQUARE_AFTER, 0}, {"cubed", CUBIC_AFTER, 0},
    };
    for (const RoleWord &w : PLAIN)
        AddRole(book, w);
    size_t used = 0;
    for (size_t q = 0; q < QUALIFIER_COUNT; ++q)
        for (const char *s = QUALIFIER_SPELLINGS[q]; *s;) {
            size_t n = strcspn(s, ",");
            if (used + n + 1 <= sizeof book.spellings) {
                memcpy(book.spellings + used, s, n);
                book.spellings[used + n] = '\0';
                AddRole(book, {book.spellings + used, QUALIFIER, Qualifiers{1} << q});
                used += n + 1;
            }
            s += n;
            s += strspn(s, ", ");
        }
    return book;
}

const RoleWord *RoleOf(const char *word)
{
    const RoleBook &book = TheRoleBook();
    for (unsigned slot = HashWord(word);; ++slot) {
        int entry = book.slots[slot % ROLE_SLOTS];
        if (entry == 0)
            return nullptr;
        if (Equals(book.words[entry - 1].word, word))
            return &book.words[entry - 1];
    }
}

// The abbreviations, sorted once.
const Abbreviation *Abbreviated(const char *word)
{
    static const Abbreviation *sorted[256];
    static size_t count = 0;
    auto byWord = [](const Abbreviation *a, const Abbreviation *b) { return strcmp(a->word, b->word) < 0; };
    if (count == 0) {
        for (size_t i = 0; i < ABBREVIATION_COUNT && count < 256; ++i)
            sorted[count++] = &ABBREVIATIONS[i];
        std::sort(sorted, sorted + count, byWord);
    }
    Abbreviation key = {word, nullptr};
    const Abbreviation *const *found = std::lower_bound(sorted, sorted + count, &key, byWord);
    return found != sorted + count && Equals((*found)->word, word) ? *found : nullptr;
}

void ReadText(Reader *reader, const char *text, size_t length);

void AddBase(Reader *reader, const char *word)
{
    if (reader->count == MAX_WORDS) {
        reader->fits = false;
        return;
    }
    Word &w = reader->words[reader->count++];
    strcpy(w.text, word);
    w.power = reader->pending;
    reader->pending = NO_POWER;
}

// A power said after a word applies to it.
void AddPower(Reader *reader, Power power)
{
    if (reader->count > 0 && reader->words[reader->count - 1].power == NO_POWER &&
        !Equals(reader->words[reader->count - 1].text, "/"))
        reader->words[reader->count - 1].power = power;
}

// Takes one word as typed, lower case and without its power digit.
void AddWord(Reader *reader, char *word)
{
    // An abbreviation may end as a plural does ("fps").
    const Abbreviation *abbreviation = reader->expand ? Abbreviated(word) : nullptr;
    Canonical(word);
    if (!abbreviation && reader->expand)
        abbreviation = Abbreviated(word);
    if (const RoleWord *role = RoleOf(word)) {
        switch (role->role) {
        case UNSAID:
            break;
        case PER:
            AddBase(reader, "/");
            break;
        case SQUARE_BEFORE:
            reader->pending = SQUARE;
            break;
        case CUBIC_BEFORE:
            reader->pending = CUBIC;
            break;
        case SQUARE_AFTER:
            AddPower(reader, SQUARE);
            break;
        case CUBIC_AFTER:
            AddPower(reader, CUBIC);
            break;
        case QUALIFIER:
            reader->qualifiers |= role->bit;
            break;
        }
    } else if (abbreviation) {
        reader->expand = false;  // what an abbreviation means is in full words
        ReadText(reader, abbreviation->means, strlen(abbreviation->means));
        reader->expand = true;
    } else {
        AddBase(reader, word);
    }
}

// The length of the valid UTF-8 sequence that starts at `p`, or 0.
size_t Utf8Length(const unsigned char *p, const unsigned char *end)
{
    size_t length = *p < 0x80 ? 1 : *p >= 0xc2 && *p < 0xe0 ? 2 : *p >= 0xe0 && *p < 0xf0 ? 3
                  : *p >= 0xf0 && *p < 0xf5 ? 4 : 0;
    if (length == 0 || static_cast<size_t>(end - p) < length)
        return 0;
    for (size_t i = 1; i < length; ++i)
        if ((p[i] & 0xc0) != 0x80)
            return 0;
    return length;
}

// The Latin-1 code of a symbol that naming reads, from its UTF-8 sequence
// or, as a console of Windows may pass it, from its single Latin-1 byte;
// the Greek mu reads as the micro sign. 0 for any other character.
unsigned char Symbol(const unsigned char *p, size_t length)
{
    if (length == 2 && p[0] == 0xce && p[1] == 0xbc)
        return 0xb5;
    unsigned char code = length == 2 && p[0] == 0xc2 ? p[1] : length == 0 ? p[0] : 0;
    switch (code) {
    case 0xb0:  // degree sign
    case 0xba:  // masculine ordinal, typed for the degree sign
    case 0xb7:  // middle dot
    case 0xb2:  // superscript two
    case 0xb3:  // superscript three
    case 0xb5:  // micro sign
        return code;
    default:
        return 0;
    }
}

// Splits text into words and marks: letters and digits (with a decimal
// point between digits, and the micro sign read as "u") make words, as do
// the letters of other scripts; "/" stands alone; "²", "³", "^2" and "^3"
// are powers; the degree sign goes unsaid; everything else separates.
void ReadText(Reader *reader, const char *text, size_t length)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    const unsigned char *end = p + length;
    char word[MAX_WORD_BYTES];
    size_t used = 0;
    bool tooLong = false;
    auto endWord = [&]() {
        if (used == 0 && !tooLong)
            return;
        word[used] = '\0';
        // "m2", "ft3": a power written straight after a short unit symbol.
        Power power = NO_POWER;
        size_t letters = 0;
        while (letters < used && IsLetter(static_cast<unsigned char>(word[letters])))
            ++letters;
        if (letters >= 1 && letters <= 3 && used == letters + 1 &&
            (word[letters] == '2' || word[letters] == '3')) {
            power = word[letters] == '2' ? SQUARE : CUBIC;
            word[--used] = '\0';
        }
        if (tooLong)
            reader->fits = false;
        else
            AddWord(reader, word);
        if (power != NO_POWER)
            AddPower(reader, power);
        used = 0;
        tooLong = false;
    };
    auto addBytes = [&](const unsigned char *bytes, size_t n) {
        if (used + n < sizeof word) {
            for (size_t i = 0; i < n; ++i)
                word[used++] = LowerAscii(static_cast<char>(bytes[i]));
        } else {
            tooLong = true;
        }
    };
    while (p < end) {
        if (IsLetter(*p) || IsDigit(*p)) {  // most of every name
            if (used + 1 < sizeof word)
                word[used++] = LowerAscii(static_cast<char>(*p));
            else
                tooLong = true;
            ++p;
            continue;
        }
        size_t n = Utf8Length(p, end);
        unsigned char symbol = n == 1 ? 0 : Symbol(p, n);
        if (*p == '.' && used && IsDigit(static_cast<unsigned char>(word[used - 1])) &&
            p + 1 < end && IsDigit(p[1])) {
            addBytes(p, 1);
        } else if (symbol == 0xb5) {
            addBytes(reinterpret_cast<const unsigned char *>("u"), 1);
        } else if (symbol == 0xb2 || symbol == 0xb3 ||
                   (*p == '^' && p + 1 < end && (p[1] == '2' || p[1] == '3'))) {
            bool caret = *p == '^';
            endWord();
            AddPower(reader, symbol == 0xb2 || (caret && p[1] == '2') ? SQUARE : CUBIC);
            if (caret)
                n = 2;
        } else if (*p == '/') {
            endWord();
            AddBase(reader, "/");
        } else if (n > 1 && symbol == 0) {
            addBytes(p, n);  // a letter of another script, kept as typed
        } else {
            endWord();  // a separator, the degree sign or the middle dot
        }
        p += n ? n : 1;
    }
    endWord();
}

}  // namespace

void ReadPhrase(const char *text, size_t length, bool expand, Phrase *phrase)
{
    Reader reader;
    reader.count = 0;
    reader.pending = NO_POWER;
    reader.qualifiers = 0;
    reader.expand = expand;
    reader.fits = true;
    ReadText(&reader, text, length);
    if (reader.pending != NO_POWER)
        reader.fits = false;  // "square" said of nothing

    phrase->qualifiers = reader.qualifiers;
    phrase->fits = reader.fits;
    size_t used = 0;
    char *out = phrase->base;
    for (int i = 0; i < reader.count && phrase->fits; ++i) {
        const Word &w = reader.words[i];
        const char *power = w.power == SQUARE ? "square " : w.power == CUBIC ? "cubic " : "";
        bool slash = Equals(w.text, "/");
        bool spaced = used > 0 && !slash && out[used - 1] != '/';
        size_t need = spaced + strlen(power) + strlen(w.text);
        if (used + need + 1 > MAX_PHRASE_BYTES) {
            phrase->fits = false;
            break;
        }
        if (spaced)
            out[used++] = ' ';
        memcpy(out + used, power, strlen(power));
        used += strlen(power);
        memcpy(out + used, w.text, strlen(w.text));
        used += strlen(w.text);
    }
    out[phrase->fits ? used : 0] = '\0';
}

namespace {

bool IsWordIgnoringCase(const char *word, size_t length, const char *lower)
{
    if (length != strlen(lower))
        return false;
    for (size_t i = 0; i < length; ++i)
        if (LowerAscii(word[i]) != lower[i])
            return false;
    return true;
}

}  // namespace

bool IsTo(const char *word, size_t length) { return IsWordIgnoringCase(word, length, "to"); }

bool IsIn(const char *word, size_t length)
{
    return IsWordIgnoringCase(word, length, "in") || IsWordIgnoringCase(word, length, "into");
}
