// The completion scripts carry the unit words in them, so that completing
// costs the shell no run of mensurix.
#include "cli/completion.h"

#include <stdio.h>
#include <string.h>

#include "cli/messages.h"
#include "naming/naming.h"

namespace {

// One row per command-line option, shared by all three script writers: shortName 0 means there is
// no short form, and a non-null value means the option takes an argument, named by that text.
struct Option {
    const char *longName;
    char shortName;  // 0: none
    const char *value;  // what follows it, or null
    const char *help;
};

// Bash, Zsh and Fish each walk this table in order. Zsh and Fish choose value completions by the
// long names "digits" and "completion", so renaming those entries loses their value lists; any
// other option with a value completes file names.
const Option OPTIONS[] = {
    {"quiet", 'q', nullptr, "do not say what was read"},
    {"digits", 0, "N", "show N significant digits, 1 to 17"},
    {"exact", 0, nullptr, "show as many digits as reading back needs"},
    {"batch", 0, "FILE", "convert one request per line"},
    {"completion", 0, "SHELL", "write the completion script for bash, zsh or fish"},
    {"help", 'h', nullptr, "show the help and exit"},
    {"version", 'V', nullptr, "show the version and exit"},
};

// The 1 to 17 range from the digits help; Zsh writes its own copy of this list inline, so a change
// here must be made there too.
const char DIGITS[] = "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17";
const char SHELLS[] = "bash zsh fish";

// The unit words and the list command, one space apart.
void PrintWords()
{
    fputs("list", stdout);
    // NameWord is asked for 0, 1, 2 and so on, and the loop ends at the first null it returns.
    for (int i = 0; const char *word = NameWord(i); ++i)
        printf(" %s", word);
}

// Writes each long name, then its short form if it has one, each after a space; for example "
// --quiet -q --digits".
void PrintOptions(const char *longPrefix, const char *shortPrefix)
{
    for (const Option &o : OPTIONS) {
        printf(" %s%s", longPrefix, o.longName);
        if (o.shortName)
            printf(" %s%c", shortPrefix, o.shortName);
    }
}

void Bash()
{
    puts("# bash completion for mensurix (written by mensurix --completion bash)");
    puts("_mensurix() {");
    puts("    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}");
    printf("    case $prev in\n");
    printf("        --digits) COMPREPLY=($(compgen -W '%s' -- \"$cur\")); return ;;\n", DIGITS);
    printf("        --completion) COMPREPLY=($(compgen -W '%s' -- \"$cur\")); return ;;\n", SHELLS);
    printf("        --batch) COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n");
    printf("    esac\n");
    // A word that starts with '-' completes as an option unless a digit or '.' follows, so "-5" or
    // "-.5", negative numbers, complete as unit words instead.
    printf("    if [[ $cur == -* && $cur != -[0-9.]* ]]; then\n");
    printf("        COMPREPLY=($(compgen -W '");
    PrintOptions("--", "-");
    printf(" ' -- \"$cur\"))\n");
    printf("    else\n");
    printf("        COMPREPLY=($(compgen -W '");
    PrintWords();
    printf("' -- \"$cur\"))\n");
    printf("    fi\n");
    puts("}");
    puts("complete -F _mensurix mensurix");
}

void Zsh()
{
    puts("#compdef mensurix");
    puts("# zsh completion for mensurix (written by mensurix --completion zsh)");
    puts("_mensurix() {");
    printf("  local -a words\n  words=(");
    PrintWords();
    puts(")");
    puts("  _arguments -s \\");
    for (const Option &o : OPTIONS) {
        // Zsh's value spec: the digit range, the shell names, file names for any other option with
        // a value, or nothing.
        const char *value = !o.value ? ""
                          : strcmp(o.longName, "digits") == 0 ? ":count:(1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17)"
                          : strcmp(o.longName, "completion") == 0 ? ":shell:(bash zsh fish)"
                          : ":file:_files";
        // With a short form, the exclusion group such as '(-q --quiet)' keeps zsh from offering
        // one form after the other has been given, and {-q,--quiet} expands to both.
        if (o.shortName)
            printf("    '(-%c --%s)'{-%c,--%s}'[%s]%s' \\\n", o.shortName, o.longName, o.shortName,
                   o.longName, o.help, value);
        else
            printf("    '--%s[%s]%s' \\\n", o.longName, o.help, value);
    }
    // Every further argument completes from the words array filled above.
    puts("    '*:unit word:($words)'");
    puts("}");
    puts("_mensurix \"$@\"");
}

void Fish()
{
    puts("# fish completion for mensurix (written by mensurix --completion fish)");
    for (const Option &o : OPTIONS) {
        printf("complete -c mensurix -l %s", o.longName);
        if (o.shortName)
            printf(" -s %c", o.shortName);
        // In fish, -x means an argument is required and no files are offered, while -r -F requires
        // an argument completed as a file.
        if (strcmp(o.longName, "digits") == 0)
            printf(" -x -a '%s'", DIGITS);
        else if (strcmp(o.longName, "completion") == 0)
            printf(" -x -a '%s'", SHELLS);
        else if (o.value)
            printf(" -r -F");
        printf(" -d '%s'\n", o.help);
    }
    printf("complete -c mensurix -f -a '");
    PrintWords();
    puts("'");
}

}  // namespace

int WriteCompletion(const char *shell)
{
    // An unknown shell prints nothing to standard output and returns UsageError's status.
    if (strcmp(shell, "bash") == 0)
        Bash();
    else if (strcmp(shell, "zsh") == 0)
        Zsh();
    else if (strcmp(shell, "fish") == 0)
        Fish();
    else
        return UsageError("--completion takes bash, zsh or fish, not ", shell);
    return CONVERTED;
}
