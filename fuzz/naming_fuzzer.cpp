// Fuzzing of naming: what the words of a request mean.
//
// An input is a request line. Each run answers it and checks that no
// reading chains rows across quantities, that every chain runs from its
// source to its target, that a row named exactly gives the engine's own
// result, and that the same words always give the same answer: once more
// after another request, and with their blanks collapsed. Under libFuzzer,
// with the sanitizers, nothing may crash either.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <iterator>
#include <string>

#include "engine/request.h"
#include "fuzz/random_input.h"
#include "naming/naming.h"
#include "naming/units.h"

namespace {

[[noreturn]] void Fail(const std::string &what, const std::string &line)
{
    fprintf(stderr, "naming fuzzer: %s\n  request: \"", what.c_str());
    for (unsigned char c : line)
        fprintf(stderr, c >= 0x20 && c < 0x7f && c != '\\' && c != '"' ? "%c" : "\\x%02x", c);
    fprintf(stderr, "\"\n");
    abort();
}

void CheckChains(const Meaning &meaning, const std::string &line)
{
    for (int i = 0; i < meaning.count; ++i) {
        const Reading &r = meaning.readings[i];
        int at = r.from;
        for (int k = 0; k < r.rowCount; ++k) {
            int row = r.rows[k];
            if (RowSource(row) != at)
                Fail("a chain breaks at row " + std::to_string(row), line);
            if (UnitQuantity(RowTarget(row)) != UnitQuantity(r.from))
                Fail("a chain leaves its quantity at row " + std::to_string(row), line);
            at = RowTarget(row);
        }
        if (at != r.to)
            Fail("a chain ends elsewhere than its target", line);
    }
}

bool SameAnswer(const Answer &a, const Answer &b, bool texts)
{
    return a.kind == b.kind && strcmp(a.result, b.result) == 0 &&
           (!texts || (strcmp(a.note, b.note) == 0 && strcmp(a.message, b.message) == 0));
}

std::string Collapsed(const std::string &line)
{
    std::string out;
    for (char c : line)
        if (!(c == ' ' && (out.empty() || out.back() == ' ')))
            out += c;
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A request line is a C string: it ends at the first NUL or line end.
    std::string line(reinterpret_cast<const char *>(data), size);
    line = line.substr(0, line.find_first_of(std::string("\0\n", 2)));
    if (line.size() > MAX_REQUEST_BYTES)
        return 0;

    static Answer answer, again;
    AnswerRequest(line.c_str(), WINDOW_DIGITS, &answer);

    // The meaning behind it, read as AnswerRequest reads it.
    size_t start = line.find_first_not_of(" \t");
    start = start == std::string::npos ? line.size() : start;
    size_t word = line.find_first_of(" \t", start);
    word = (word == std::string::npos ? line.size() : word) - start;
    std::string conversion = line.substr(start + NumberLength(line.c_str() + start, word));
    static Meaning meaning;
    ResolveConversion(conversion.c_str(), &meaning);
    CheckChains(meaning, line);
    if (answer.kind == ANSWER_CONVERTED && meaning.kind == MEANING_ROW) {
        double value;
        char text[RESULT_BUFFER_SIZE];
        std::string number = line.substr(start, line.size() - start - conversion.size());
        if (ConvertText(meaning.readings[0].rows[0], number.c_str(), &value) ||
            strcmp(ResultText(value, WINDOW_DIGITS, text), answer.result) != 0)
            Fail("a row gives another result than the engine's", line);
    }

    AnswerRequest("1 gallon to pints", WINDOW_DIGITS, &again);
    AnswerRequest(line.c_str(), WINDOW_DIGITS, &again);
    if (!SameAnswer(answer, again, true))
        Fail("the same words answered twice differently", line);
    if (line.find('\t') == std::string::npos) {
        AnswerRequest(Collapsed(line).c_str(), WINDOW_DIGITS, &again);
        if (!SameAnswer(answer, again, false))
            Fail("the same words with other blanks answered differently", line);
    }
    return 0;
}

// ---- Random inputs ----------------------------------------------------------

const char FUZZER_NAME[] = "naming fuzzer";

namespace {

size_t Below(std::mt19937_64 &engine, size_t n) { return static_cast<size_t>(engine() % n); }

// Words that requests are made of beyond the units' own: separators,
// powers, symbols, and the neighbours of all of these.
const char *const MARKS[] = {
    "to", "in", "into", "per", "/", "sq", "cu", "square", "cubic", "2", "3", "^2",
    "\xc2\xb2", "\xc2\xb3", "\xc2\xb0", "\xc2\xb5", "\xce\xbc", "\xb0", "(", ")", "--", "-",
    ",", ".", "of", "degrees", "\t", "to to", "",
};

std::string Word(std::mt19937_64 &engine)
{
    static int names = 0;
    while (NameWord(names))
        ++names;
    if (Below(engine, 4) == 0)
        return MARKS[Below(engine, std::size(MARKS))];
    std::string word = NameWord(static_cast<int>(Below(engine, static_cast<size_t>(names))));
    switch (Below(engine, 8)) {
    case 0:  // a slip of the fingers
        word[Below(engine, word.size())] = static_cast<char>('a' + Below(engine, 26));
        break;
    case 1:  // upper case
        for (char &c : word)
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        break;
    case 2:  // a byte of anything
        word.insert(Below(engine, word.size() + 1), 1, static_cast<char>(1 + Below(engine, 255)));
        break;
    }
    return word;
}

std::string Number(std::mt19937_64 &engine)
{
    static const char *const NUMBERS[] = {"1", "-40", "100", "0", "1e308", "-273.16", "2.5e3",
                                          "5e", ".5", "1,5", "12", "-0", "x", ""};
    return NUMBERS[Below(engine, std::size(NUMBERS))];
}

}  // namespace

// A number, glued to the first word now and then, and up to nine words;
// sometimes a row number or "to" where it is meant.
std::string RandomInput(std::mt19937_64 &engine)
{
    std::string line = Number(engine);
    if (Below(engine, 8) == 0)
        return line + " " + std::to_string(Below(engine, NUM_CONVERSIONS + 10));
    size_t words = 1 + Below(engine, 9);
    for (size_t i = 0; i < words; ++i) {
        bool glued = i == 0 && Below(engine, 4) == 0;
        line += (glued ? "" : " ") + Word(engine);
        if (i + 1 < words && Below(engine, 3) == 0)
            line += " to";
    }
    return line;
}
