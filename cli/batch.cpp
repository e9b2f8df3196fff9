// Batches: lines read through one fixed buffer, results written through
// another, and each conversion text resolved once.
#include "cli/batch.h"

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "cli/messages.h"
#include "naming/naming.h"

namespace {

// A request line holds at most this many bytes, its end excluded; a longer
// one is reported and skipped, so memory stays the same for any input.
const size_t MAX_LINE_BYTES = MAX_REQUEST_BYTES;
const size_t READ_BUFFER_BYTES = 64 * 1024;
const size_t WRITE_BUFFER_BYTES = 64 * 1024;
const char PROMPT[] = "mensurix> ";

#ifndef O_BINARY
#define O_BINARY 0  // only Windows tells text files from binary ones
#endif

// Results collected in one fixed buffer and written in large pieces. A
// write that fails is kept, for the batch to end at once.
class Output {
public:
    // Room for a result text and its line end.
    char *Room()
    {
        if (WRITE_BUFFER_BYTES - used_ < RESULT_BUFFER_SIZE + 1)
            Flush();
        return data_ + used_;
    }
    void EndLine(size_t length)
    {
        used_ += length;
        data_[used_++] = '\n';
    }
    void Flush()
    {
        for (size_t done = 0; done < used_ && !error_;) {
            long wrote = write(1, data_ + done, static_cast<unsigned>(used_ - done));
            if (wrote < 0 && errno != EINTR)
                error_ = errno;
            done += wrote > 0 ? static_cast<size_t>(wrote) : 0;
        }
        used_ = 0;
    }
    // The error of the write that failed, or 0.
    int Error() const { return error_; }

private:
    char data_[WRITE_BUFFER_BYTES];
    size_t used_ = 0;
    int error_ = 0;
};

// Reads lines through one fixed buffer. Before it waits for more input, it
// writes out the results so far, so that a program feeding it one line at
// a time gets each answer; at a prompt, it asks for the next line then.
class LineReader {
public:
    LineReader(int file, Output &output, const char *prompt)
        : file_(file), output_(output), prompt_(prompt) {}

    // The next line, without its end, NUL-terminated in place; false at the
    // end of the input. A line longer than MAX_LINE_BYTES comes back with
    // `tooLong` set and its text dropped.
    bool Next(char **line, size_t *length, bool *tooLong)
    {
        *tooLong = false;
        for (;;) {
            char *begin = buffer_ + start_;
            char *newline = static_cast<char *>(memchr(begin, '\n', end_ - start_));
            if (newline) {
                *newline = '\0';
                *line = begin;
                *length = static_cast<size_t>(newline - begin);
                start_ = static_cast<size_t>(newline + 1 - buffer_);
                *tooLong = *tooLong || *length > MAX_LINE_BYTES;
                return true;
            }
            if (end_ - start_ > MAX_LINE_BYTES) {
                *tooLong = true;  // drop what is here, keep looking for the end
                start_ = end_ = 0;
            }
            if (atEnd_) {
                if (start_ == end_ && !*tooLong)
                    return false;
                buffer_[end_] = '\0';
                *line = buffer_ + start_;
                *length = end_ - start_;
                start_ = end_;
                return true;
            }
            Refill();
        }
    }

    // The reading error that ended the input, or 0.
    int Error() const { return error_; }

private:
    void Refill()
    {
        memmove(buffer_, buffer_ + start_, end_ - start_);
        end_ -= start_;
        start_ = 0;
        output_.Flush();
        if (prompt_ && end_ == 0)
            fputs(prompt_, stderr);
        long got;
        do
            got = read(file_, buffer_ + end_, static_cast<unsigned>(READ_BUFFER_BYTES - end_));
        while (got < 0 && errno == EINTR);
        if (got < 0)
            error_ = errno;
        end_ += got > 0 ? static_cast<size_t>(got) : 0;
        atEnd_ = got <= 0;
        if (prompt_ && atEnd_)
            fputc('\n', stderr);  // the prompt's line ends with the input
    }

    int file_;
    Output &output_;
    const char *prompt_;
    char buffer_[READ_BUFFER_BYTES + 1];  // room for a NUL after the last line
    size_t start_ = 0, end_ = 0;
    bool atEnd_ = false;
    int error_ = 0;
};

// What a conversion text came to, kept with the line that first had it.
struct Resolution {
    Meaning meaning;
    long long line;
    bool refused;         // its words named no single conversion there
    char headline[160];   // the first line of what was said of it then
};

// Conversion texts already resolved in a batch. A text is kept as it stands
// in the line, so that a line costs no copy; one that differs only in its
// blanks is resolved once more. The table and the store of texts have fixed
// sizes; when either fills up it starts afresh, so that memory stays flat
// whatever the input.
class ResolutionCache {
public:
    // The resolution of `text` (`length` bytes), resolved now when it is
    // new (`fresh` is then set).
    Resolution &Find(const char *text, size_t length, const Place &place, bool *fresh)
    {
        uint32_t hash = Hash(text, length);
        size_t slot = hash & (SLOTS - 1);
        for (; slots_[slot].used; slot = (slot + 1) & (SLOTS - 1)) {
            const Slot &s = slots_[slot];
            if (s.hash == hash && s.length == length && memcmp(texts_ + s.offset, text, length) == 0) {
                *fresh = false;
                return resolutions_[s.entry];
            }
        }
        if (count_ == MAX_ENTRIES || stored_ + length > TEXT_BYTES) {
            Clear();
            slot = hash & (SLOTS - 1);
        }
        Resolution &r = resolutions_[count_];
        ResolveConversion(text, &r.meaning);
        r.line = place.line;
        r.refused = false;
        r.headline[0] = '\0';
        slots_[slot] = {true, hash, stored_, length, count_};
        memcpy(texts_ + stored_, text, length);
        stored_ += length;
        ++count_;
        *fresh = true;
        return r;
    }

private:
    static const size_t SLOTS = 2048;             // a power of two
    static const size_t MAX_ENTRIES = SLOTS / 2;  // keeps the probes short
    static const size_t TEXT_BYTES = MAX_ENTRIES * 128;

    struct Slot {
        bool used;
        uint32_t hash;
        size_t offset, length, entry;
    };

    // Mixes the text in eight bytes at a time: a per-byte hash costs as
    // much as the rest of the line's work.
    static uint32_t Hash(const char *text, size_t length)
    {
        const uint64_t MIX = 0x9E3779B97F4A7C15u;  // 2^64 / golden ratio
        uint64_t hash = length;
        for (size_t i = 0; i < length; i += sizeof(uint64_t)) {
            uint64_t word = 0;
            if (length - i >= sizeof word)
                memcpy(&word, text + i, sizeof word);
            else
                for (size_t j = i; j < length; ++j)
                    word |= uint64_t{static_cast<unsigned char>(text[j])} << 8 * (j - i);
            hash = (hash ^ word) * MIX;
            hash ^= hash >> 29;
        }
        return static_cast<uint32_t>(hash >> 32);
    }

    void Clear()
    {
        memset(slots_, 0, sizeof slots_);
        count_ = 0;
        stored_ = 0;
    }

    Slot slots_[SLOTS] = {};
    Resolution resolutions_[MAX_ENTRIES];
    char texts_[TEXT_BYTES];
    size_t count_ = 0, stored_ = 0;
};

// True when some byte of `word` is below 0x20 or is 0x7f: the test for a
// byte below a bound, eight bytes at once, applied to the word and to its
// bytes' distance from 0x7f.
bool HasControlByte(uint64_t word)
{
    const uint64_t ONES = 0x0101010101010101u, HIGH_BITS = 0x8080808080808080u;
    uint64_t del = word ^ 0x7f * ONES;
    return (((word - 0x20 * ONES) & ~word) | ((del - ONES) & ~del)) & HIGH_BITS;
}

// The first byte of a line that plain text does not hold, or null. Whole
// words of plain text are passed over at once; from the first word with a
// control byte (a tab will do) on, byte by byte.
const char *FindNonText(const char *line, size_t length)
{
    size_t i = 0;
    for (uint64_t word; i + sizeof word <= length; i += sizeof word) {
        memcpy(&word, line + i, sizeof word);
        if (HasControlByte(word))
            break;
    }
    for (; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7f)
            return line + i;
    }
    return nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Keeps the first line of `message`, without a closing colon.
void KeepHeadline(const char *message, char *headline, size_t size)
{
    size_t length = strcspn(message, "\n");
    if (length >= size)
        length = size - 1;
    if (length && message[length - 1] == ':')
        --length;
    memcpy(headline, message, length);
    headline[length] = '\0';
}

// Converts one request line into `text`; false when it failed, reported.
// A blank line, or a line starting with "#", gives nothing and does not
// fail.
bool ConvertLine(char *line, size_t length, const Place &place, const Settings &settings,
                 ResolutionCache &cache, char *text, size_t *written)
{
    *written = 0;
    if (length && line[length - 1] == '\r')
        line[--length] = '\0';
    if (const char *bad = FindNonText(line, length)) {
        char said[64];
        snprintf(said, sizeof said, "not text: byte 0x%02x at column %d",
                 static_cast<unsigned char>(*bad), static_cast<int>(bad - line + 1));
        Say(place, said);
        return false;
    }
    char *end = line + length;
    char *number = line;
    while (number < end && IsBlank(*number))
        ++number;
    if (number == end || *number == '#')
        return true;
    size_t word = 0;
    while (number + word < end && !IsBlank(number[word]))
        ++word;
    char *conversion = number + NumberLength(number, word);

    bool fresh;
    Resolution &resolution = cache.Find(conversion, static_cast<size_t>(end - conversion), place,
                                        &fresh);
    char numberText[MAX_REQUEST_BYTES + 1];
    size_t numberLength = static_cast<size_t>(conversion - number);
    memcpy(numberText, number, numberLength);
    numberText[numberLength] = '\0';
    double value;
    if (resolution.refused && !ReadInputText(numberText, &value)) {
        char said[sizeof resolution.headline + 32];
        snprintf(said, sizeof said, "%s (see line %lld)", resolution.headline, resolution.line);
        Say(place, said);
        return false;
    }
    static Answer answer;  // large: kept off the stack
    AnswerMeaning(resolution.meaning, conversion, numberText, settings.digits, &answer);
    if (!fresh)
        answer.note[0] = '\0';  // said where the text first stood
    SayAnswer(place, answer, settings.quiet);
    if (answer.kind == ANSWER_BAD_CONVERSION) {
        resolution.refused = true;
        KeepHeadline(answer.message, resolution.headline, sizeof resolution.headline);
        resolution.line = place.line;
    }
    if (answer.kind != ANSWER_CONVERTED)
        return false;
    *written = strlen(answer.result);
    memcpy(text, answer.result, *written);
    return true;
}

// Large enough to stay off the stack.
Output g_output;
ResolutionCache g_cache;

// "quit" or "exit", which end the prompt.
bool IsQuit(const char *line, size_t length)
{
    while (length && IsBlank(line[length - 1]))
        --length;
    while (length && IsBlank(*line)) {
        ++line;
        --length;
    }
    return (length == 4 && memcmp(line, "quit", 4) == 0) || (length == 4 && memcmp(line, "exit", 4) == 0);
}

// Converts every line `reader` gives; returns the exit status. At a
// prompt, refused requests were answered there and then: only failed input
// or output counts.
int ConvertLines(LineReader &reader, const char *inputName, bool prompt, const Settings &settings)
{
    bool failed = false;
    char *line;
    size_t length;
    bool tooLong;
    // At a prompt, each answer stands below its request: no line numbers.
    long long step = prompt ? 0 : 1;
    for (Place place{step}; reader.Next(&line, &length, &tooLong); place.line += step) {
        char *text = g_output.Room();
        size_t written = 0;
        bool converted = false;
        if (tooLong) {
            char said[48];
            snprintf(said, sizeof said, "longer than %zu bytes", MAX_LINE_BYTES);
            Say(place, said);
        } else if (prompt && IsQuit(line, length)) {
            break;
        } else {
            converted = ConvertLine(line, length, place, settings, g_cache, text, &written);
        }
        g_output.EndLine(written);
        failed = failed || !converted;
        if (g_output.Error())
            break;
    }
    g_output.Flush();
    if (g_output.Error()) {
        fprintf(stderr, "mensurix: cannot write the output: %s\n", strerror(g_output.Error()));
        return TROUBLE;
    }
    if (reader.Error()) {
        fprintf(stderr, "mensurix: cannot read %s: %s\n", inputName, strerror(reader.Error()));
        return TROUBLE;
    }
    return failed && !prompt ? REFUSED : CONVERTED;
}

}  // namespace

int Batch(const char *path, const Settings &settings)
{
    bool standardInput = !path || strcmp(path, "-") == 0;
    int file = standardInput ? 0 : open(path, O_RDONLY | O_BINARY);
    if (file < 0) {
        fprintf(stderr, "mensurix: cannot open %s: %s\n", path, strerror(errno));
        return TROUBLE;
    }
    LineReader reader(file, g_output, nullptr);
    int status = ConvertLines(reader, standardInput ? "standard input" : path, false, settings);
    if (!standardInput)
        close(file);
    return status;
}

int Prompt(const Settings &settings)
{
    LineReader reader(0, g_output, PROMPT);
    return ConvertLines(reader, "standard input", true, settings);
}
