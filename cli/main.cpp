// mensurix: the converter on the command line. Results go to standard
// output, messages to standard error.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "cli/batch.h"
#include "cli/completion.h"
#include "cli/list.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "naming/naming.h"

namespace {

bool HasBlank(const char *text) { return strpbrk(text, " \t") != nullptr; }

// One request from the arguments: the number, then the conversion, or the
// whole request as one argument. The number keeps the window's reading,
// blanks and all ("5 " is no number); it may carry its unit ("5ft").
int ConvertOnce(char *const *args, int count, const Settings &settings)
{
    static Answer answer;  // large: kept off the stack
    if (count == 1 && HasBlank(args[0])) {
        AnswerRequest(args[0], settings.digits, &answer);
    } else {
        if (count < 2)
            return UsageError("no conversion given");
        size_t numberLength = NumberLength(args[0], strlen(args[0]));
        static char conversion[MAX_REQUEST_BYTES + 1];
        if (!JoinWords(args[0] + numberLength, args + 1, count - 1, conversion))
            return UsageError("conversion text too long");
        args[0][numberLength] = '\0';
        static Meaning meaning;
        ResolveConversion(conversion, &meaning);
        AnswerMeaning(meaning, conversion, args[0], settings.digits, &answer);
        DescribeMeaning(meaning, answer.note, sizeof answer.note);
    }
    SayAnswer(Place{0}, answer, settings.quiet);
    if (answer.kind == ANSWER_CONVERTED)
        printf("%s\n", answer.result);
    return answer.kind == ANSWER_CONVERTED ? CONVERTED : REFUSED;
}

bool InputIsTerminal()
{
#ifdef _WIN32
    return _isatty(0);
#else
    return isatty(0);
#endif
}

int Run(int argc, char **argv)
{
    Options options;
    int count = 0;
    int status = ReadOptions(argc, argv, &options, &count);
    if (status >= 0)
        return status;
    if (options.help) {
        fputs(HELP, stdout);
        return CONVERTED;
    }
    if (options.version) {
        fputs(VERSION, stdout);
        return CONVERTED;
    }
    if (options.completion)
        return count ? UsageError("--completion takes no other arguments")
                     : WriteCompletion(options.completion);
    Settings settings = {options.exact ? SHORTEST_DIGITS : options.digits, options.quiet};
    if (options.batch) {
        if (count > 1)
            return UsageError("--batch takes one file at most");
        return Batch(count ? argv[0] : nullptr, settings);
    }
    if (count && strcmp(argv[0], "list") == 0)
        return List(argv + 1, count - 1);
    if (count == 0)
        return InputIsTerminal() ? Prompt(settings) : Batch(nullptr, settings);
    return ConvertOnce(argv, count, settings);
}

#ifdef _WIN32
// The arguments as UTF-8, from the wide command line: the C runtime's own
// come in the console's code page, where "°C" is no longer UTF-8.
char **Utf8Arguments(int *argc)
{
    static char pool[3 * 32768 + 1];
    static char *argv[16384];
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return nullptr;
    size_t used = 0;
    int kept = 0;
    for (int i = 0; i < count && kept + 1 < static_cast<int>(sizeof argv / sizeof *argv); ++i) {
        int room = static_cast<int>(sizeof pool - used);
        int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, pool + used, room, nullptr, nullptr);
        if (size <= 0)
            break;
        argv[kept++] = pool + used;
        used += static_cast<size_t>(size);
    }
    LocalFree(wide);
    argv[kept] = nullptr;
    *argc = kept;
    return argv;
}
#endif

}  // namespace

int main(int argc, char **argv)
{
#ifdef _WIN32
    // Lines end in "\n" alone, as on every other system; input lines may end
    // in "\r\n" either way.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (char **utf8 = Utf8Arguments(&argc))
        argv = utf8;
#endif
    int status = Run(argc, argv);
    if (fflush(stdout) != 0 || ferror(stdout)) {
        fprintf(stderr, "mensurix: cannot write the output: %s\n", strerror(errno));
        return TROUBLE;
    }
    return status;
}
