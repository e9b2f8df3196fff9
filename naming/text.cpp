/*
 * Writes into fixed buffers through Text, which counts the bytes used and keeps the buffer
 * NUL-terminated after every call. Text that overflows is cut so that no UTF-8 character is split.
 * AddNumber formats a long through Add. AddQuoted wraps bytes in double quotes: printable ASCII
 * and valid UTF-8 outside the C1 range pass as they are, and every other byte becomes \xNN.
 * QuoteText runs AddQuoted on a fresh Text. The constructor writes out_[0], so size must be at
 * least 1.
 */
#include "naming/text.h"

#include <string.h>

#include "naming/naming.h"

namespace {

// The length of the valid UTF-8 sequence of a character beyond ASCII at
// `p`, or 0. C1 control characters count as invalid: they are escaped.
size_t PrintableSequence(const unsigned char *p, const unsigned char *end)
{
    // Leads 0xc0 and 0xc1 are always overlong, and leads above 0xf4 exceed U+10FFFF, so both give
    // 0.
    size_t length = *p >= 0xc2 && *p < 0xe0 ? 2 : *p >= 0xe0 && *p < 0xf0 ? 3
                  : *p >= 0xf0 && *p < 0xf5 ? 4 : 0;
    if (length == 0 || static_cast<size_t>(end - p) < length)
        return 0;
    for (size_t i = 1; i < length; ++i)
        if ((p[i] & 0xc0) != 0x80)
            return 0;
    unsigned code = length == 2 ? (p[0] & 0x1fu) << 6 | (p[1] & 0x3fu)
                  : length == 3 ? (p[0] & 0x0fu) << 12 | (p[1] & 0x3fu) << 6 | (p[2] & 0x3fu)
                  : (p[0] & 0x07u) << 18 | (p[1] & 0x3fu) << 12 | (p[2] & 0x3fu) << 6 | (p[3] & 0x3fu);
    bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    bool surrogate = code >= 0xd800 && code <= 0xdfff;
    // For example, 0xc2 0x85 decodes to U+0085 and is escaped.
    bool c1 = code >= 0x80 && code < 0xa0;
    return overlong || surrogate || c1 || code > 0x10ffff ? 0 : length;
}

}  // namespace

Text &Text::Add(const char *text) { return Add(text, strlen(text)); }

Text &Text::Add(const char *text, size_t length)
{
    // One byte is held back for the terminating NUL.
    size_t room = size_ - 1 - used_;
    if (length > room) {
        length = room;  // cut before a character that no longer fits whole
        // text[length] is the first byte left out. While it is a continuation byte, the cut moves
        // back. With 1 byte of room, "é" (0xc3 0xa9) is cut to nothing.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80)
            --length;
    }
    memcpy(out_ + used_, text, length);
    used_ += length;
    out_[used_] = '\0';
    return *this;
}

Text &Text::AddNumber(long number)
{
    char digits[24];
    size_t at = sizeof digits;
    // Negating in unsigned arithmetic also handles LONG_MIN, whose negation overflows long.
    unsigned long magnitude = number < 0 ? 0ul - static_cast<unsigned long>(number)
                                         : static_cast<unsigned long>(number);
    // Digits fill from the end backwards: -42 gives '2', '4', then '-'.
    do {
        digits[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (number < 0)
        digits[--at] = '-';
    return Add(digits + at, sizeof digits - at);
}

Text &Text::AddQuoted(const char *text, size_t length)
{
    static const char HEX[] = "0123456789abcdef";
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    const unsigned char *end = p + length;
    Add("\"");
    while (p < end) {
        size_t n = *p >= 0x80 ? PrintableSequence(p, end) : 0;
        if (n) {
            Add(reinterpret_cast<const char *>(p), n);
            p += n;
        } else if (*p >= 0x20 && *p < 0x7f && *p != '"' && *p != '\\') {
            Add(reinterpret_cast<const char *>(p++), 1);
        } else {
            // A newline (0x0a) becomes \x0a.
            const char escape[] = {'\\', 'x', HEX[*p >> 4], HEX[*p & 0xf]};
            Add(escape, sizeof escape);
            ++p;
        }
    }
    return Add("\"");
}

void QuoteText(const char *text, size_t length, char *out, size_t size)
{
    // The output is cut at `size` like any Text, so a full buffer loses its closing quote.
    Text(out, size).AddQuoted(text, length);
}
