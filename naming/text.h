// Writing texts into fixed buffers, cut where they are full.
#ifndef MX_NAMING_TEXT_H
#define MX_NAMING_TEXT_H

#include <stddef.h>

class Text {
public:
    Text(char *out, size_t size) : out_(out), size_(size), used_(0) { out_[0] = '\0'; }

    Text &Add(const char *text);
    Text &Add(const char *text, size_t length);
    Text &AddNumber(long number);
    // `text` (`length` bytes) in double quotes, as QuoteText writes it.
    Text &AddQuoted(const char *text, size_t length);

private:
    char *out_;
    size_t size_, used_;
};

#endif
