/*
 * Splits the command line into option settings and request words, and joins those words into one
 * request line. ReadOptions scans argv once, sets fields of Options, and moves every other
 * argument, in order, to the front of argv; it returns -1 when all is well or the status from
 * UsageError. JoinWords is meant to run after it, on the compacted words, and keeps the line
 * within MAX_REQUEST_BYTES. ReadOptions only records --help and --version; printing HELP or
 * VERSION is left to the caller.
 */
#include "cli/options.h"

#include <string.h>

#include "cli/messages.h"
#include "engine/request.h"
#include "naming/naming.h"
#include "version.h"

const char HELP[] =
    "Usage: mensurix [OPTION]... NUMBER UNIT to UNIT\n"
    "  or:  mensurix [OPTION]... NUMBER ROW|LABEL\n"
    "  or:  mensurix [OPTION]... [--batch [FILE]]\n"
    "  or:  mensurix list [WORD]...\n"
    "Converts NUMBER by the 690 conversions of Mensurix, named in words, by a\n"
    "row number (0-689) or by a label:\n"
    "  mensurix 3 miles to km        mensurix 100 F to C       mensurix 5ft in cm\n"
    "  mensurix \"60 mph to km/h\"     mensurix 12 48            mensurix 12 \"Inches to Feet -- Length/UK\"\n"
    "Units are read as people write them, in any case: names, symbols, US or UK\n"
    "spelling, singular or plural, \"per\" or \"/\", \"sq\", \"cu\", \"2\" or \"3\", and\n"
    "qualifiers such as US, UK, imperial, troy or nautical. Where no row converts\n"
    "one unit into the other, rows of the same quantity are chained. What was\n"
    "read is said on standard error; a request with several readings of\n"
    "different results is refused with its readings, each with its result.\n"
    "Without a request, mensurix reads requests line by line: at a prompt on a\n"
    "terminal, else as --batch does.\n"
    "\n"
    "  -q, --quiet       do not say what was read, only why nothing was converted\n"
    "      --digits N    show N significant digits, 1 to 17 (default 6, as the window)\n"
    "      --exact       show as many digits as reading the value back needs (at least 6)\n"
    "      --batch       convert one request per line, \"NUMBER CONVERSION\", from FILE or,\n"
    "                    without FILE or with -, standard input; each line gives one\n"
    "                    output line, left empty when the line fails; blank lines and\n"
    "                    lines starting with # give an empty line and do not fail\n"
    "      --completion SHELL\n"
    "                    write the completion script for bash, zsh or fish\n"
    "  -h, --help        show this help and exit\n"
    "  -V, --version     show the version and exit\n"
    "  list [WORD]...    list the conversions whose labels the words begin, or the\n"
    "                    rows of the unit they name: row, label and multiplier\n"
    "\n"
    "Exit status:\n"
    "  0  every request converted\n"
    "  1  some request refused: its number, or its conversion (none, or several)\n"
    "  2  usage error, or input or output failed\n"
    "\n"
    "See mensurix(1) for more.\n";

const char VERSION[] = "mensurix " MX_VERSION "\n" MX_COPYRIGHT "\n";

namespace {

// Reads a digits count, 1 to MAX_DIGITS.
bool ReadDigits(const char *text, int *digits)
{
    size_t length = strlen(text);
    // Only one or two decimal digits pass: an empty value, "007" and "+5" are refused before any
    // arithmetic.
    if (length == 0 || length > 2 || strspn(text, "0123456789") != length)
        return false;
    // For example "12" gives 1 * 10 + 2 = 12, while "18" passes this step and fails the range
    // check below.
    int value = length == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
    if (value < 1 || value > MAX_DIGITS)
        return false;
    *digits = value;
    return true;
}

// "-5", "-.5", "5": a number; "-h", "--digits": an option.
bool IsOption(const char *arg)
{
    // A lone "-" stays a word because its second byte is the terminator; "-x" counts as an option
    // and is refused later if unknown.
    return arg[0] == '-' && arg[1] != '\0' && !(arg[1] >= '0' && arg[1] <= '9') && arg[1] != '.';
}

// The value of an option that takes one: after "=", or the next argument.
const char *OptionValue(const char *arg, size_t nameLength, int argc, char **argv, int *i)
{
    // "--digits=8" gives "8", and "--digits=" gives an empty value, which ReadDigits refuses.
    if (arg[nameLength] == '=')
        return arg + nameLength + 1;
    // Taking the next argument advances the caller's index, so the loop does not read the value
    // again as a word.
    return *i + 1 < argc ? argv[++*i] : nullptr;
}

bool Named(const char *arg, const char *name)
{
    size_t n = strlen(name);
    // The name must end at the terminator or at "=", so "--digitsx" is not taken as --digits and
    // falls through to the unknown-option error.
    return strncmp(arg, name, n) == 0 && (arg[n] == '\0' || arg[n] == '=');
}

}  // namespace

int ReadOptions(int argc, char **argv, Options *options, int *count)
{
    *options = {WINDOW_DIGITS, false, false, false, false, false, false, nullptr};
    int kept = 0;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (optionsEnded || !IsOption(arg)) {
            // kept never passes i, so this only overwrites slots that have already been read.
            argv[kept++] = argv[i];
        } else if (strcmp(arg, "--") == 0) {
            // After the request has begun, "--" is a word of a label.
            if (kept > 0)
                argv[kept++] = argv[i];
            // From here on, every argument, even "-h", is kept as a word.
            optionsEnded = true;
        } else if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) {
            // Parsing goes on, so a later unknown option still fails.
            options->help = true;
        } else if (strcmp(arg, "--version") == 0 || strcmp(arg, "-V") == 0) {
            options->version = true;
        } else if (strcmp(arg, "--quiet") == 0 || strcmp(arg, "-q") == 0) {
            options->quiet = true;
        } else if (strcmp(arg, "--exact") == 0) {
            options->exact = true;
        } else if (strcmp(arg, "--batch") == 0) {
            options->batch = true;
        } else if (Named(arg, "--digits")) {
            const char *value = OptionValue(arg, strlen("--digits"), argc, argv, &i);
            if (!value)
                return UsageError("--digits needs a count");
            if (!ReadDigits(value, &options->digits))
                return UsageError("--digits takes 1 to 17, not ", value);
            options->digitsGiven = true;
        } else if (Named(arg, "--completion")) {
            // The shell name is not checked here.
            options->completion = OptionValue(arg, strlen("--completion"), argc, argv, &i);
            if (!options->completion)
                return UsageError("--completion needs a shell: bash, zsh or fish");
        } else {
            return UsageError("unknown option ", arg);
        }
    }
    // This is checked after the loop so that the order of the two options makes no difference.
    if (options->exact && options->digitsGiven)
        return UsageError("--exact and --digits exclude each other");
    *count = kept;
    // -1 cannot clash with any ExitStatus value, all of which are 0 or more.
    return -1;
}

bool JoinWords(const char *first, char *const *words, int count, char *out)
{
    size_t used = strlen(first);
    if (used > MAX_REQUEST_BYTES)
        return false;
    memcpy(out, first, used);
    for (int i = 0; i < count; ++i) {
        size_t size = strlen(words[i]);
        // (used > 0) counts the separating space, which is left out before the first word when
        // first is empty. With first "" and words "3" and "miles", the line grows from "3" (1
        // byte) to 1 + 1 + 5 = 7 bytes.
        if (used + (used > 0) + size > MAX_REQUEST_BYTES)
            return false;
        if (used > 0)
            out[used++] = ' ';
        memcpy(out + used, words[i], size);
        used += size;
    }
    // The terminator is why out needs MAX_REQUEST_BYTES + 1 bytes.
    out[used] = '\0';
    return true;
}
