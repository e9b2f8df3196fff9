// Reading unit names as people write them: in any case, with US or UK
// spelling, singular or plural, "per" or "/", "square", "sq", "2", "^2" or
// "²", and the symbols people paste (°, ², ³, µ). A phrase comes out as its
// base words in one canonical form and the set of qualifiers said with it
// ("US", "imperial", "troy", ...), so that "gallons (US)", "US gallon" and
// "gallon us" read alike.
#ifndef MX_NAMING_WORDS_H
#define MX_NAMING_WORDS_H

#include <stddef.h>
#include <stdint.h>

enum {
    MAX_PHRASE_BYTES = 96,  // canonical base words of one phrase
    MAX_WORD_BYTES = 32     // one word; a longer one matches nothing
};

typedef uint32_t Qualifiers;  // one bit per qualifier word

struct Phrase {
    char base[MAX_PHRASE_BYTES];  // canonical words one space apart, "/" between parts
    Qualifiers qualifiers;
    bool fits;                    // false: too long to name anything
};

// Reads `text` (`length` bytes). With `expand`, abbreviations are spelt out
// too ("km/h" reads as "kilometre/hour"); without, they stand, so that a
// name given as a symbol ("psi", "kn") is found as written.
void ReadPhrase(const char *text, size_t length, bool expand, Phrase *phrase);

// True when `word` (`length` bytes, any case) is one of the words that
// separate the two units of a request in place of "to".
bool IsTo(const char *word, size_t length);
bool IsIn(const char *word, size_t length);

// The lower-case form of an ASCII letter; other bytes as they are.
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

#endif
