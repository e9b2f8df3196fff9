// mensurix where a Unix user meets it: at a terminal, in a shell's pipes,
// in the shells' completion, and in its manual page's examples. Natively
// only.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_program.h"

namespace {

std::string Program() { return ProgramBeside("mensurix"); }

// mensurix on a terminal of `columns` columns.
class Terminal {
public:
    // forkpty runs the child on a new pseudo-terminal of this size as its controlling terminal and
    // standard streams, and leaves the parent's end in terminal_; the child gets "mensurix" as
    // argv[0] and exits 127 if exec fails.
    Terminal(const std::vector<std::string> &args, unsigned short columns = 80)
    {
        winsize size = {};
        size.ws_row = 24;
        size.ws_col = columns;
        child_ = forkpty(&terminal_, nullptr, nullptr, &size);
        if (child_ == 0) {
            std::vector<char *> argv = {const_cast<char *>("mensurix")};
            for (const std::string &arg : args)
                argv.push_back(const_cast<char *>(arg.c_str()));
            argv.push_back(nullptr);
            execv(Program().c_str(), argv.data());
            _exit(127);
        }
    }
    // A child not yet collected by Status is killed here, so a failed assertion leaves no process
    // running.
    ~Terminal()
    {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        close(terminal_);
    }

    void Type(const std::string &text) { ASSERT_EQ(write(terminal_, text.data(), text.size()), static_cast<ssize_t>(text.size())); }

    // What the terminal shows until it shows `wanted`, or until the program
    // closes it; 20 s at most.
    std::string ShowsUntil(const std::string &wanted = "")
    {
        std::string shown;
        // waited counts only polls that found nothing, so the limit is 200 silent polls of 100 ms
        // each; with no wanted text, the loop runs until the terminal closes or the silence runs
        // out.
        for (int waited = 0; waited < 200 && (wanted.empty() || shown.find(wanted) == std::string::npos);) {
            pollfd ready = {terminal_, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) {
                ++waited;
                continue;
            }
            char buffer[4096];
            ssize_t got = read(terminal_, buffer, sizeof buffer);
            // A read of 0 or an error (EIO on Linux) comes once the child has exited and nothing
            // holds the terminal open.
            if (got <= 0)
                break;
            shown.append(buffer, static_cast<size_t>(got));
        }
        return shown;
    }

    int Status()
    {
        int status;
        waitpid(child_, &status, 0);
        // Setting child_ to -1 keeps the destructor from killing and waiting for a process already
        // collected.
        child_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int terminal_ = -1;
    pid_t child_ = -1;
};

// Runs `command` with bash, mensurix's folder first on the path; what it
// writes on standard output and error together, and its status.
ProgramRun Shell(const std::string &command)
{
    // The folder is Program() up to its last '/'. The 2>&1 on the group merges both streams into
    // out, so the result's err stays empty.
    std::string folder = Program().substr(0, Program().rfind('/'));
    return RunProgram("/bin/bash", {"-c", "PATH=\"" + folder + ":$PATH\"; { " + command + "; } 2>&1"}, "");
}

TEST(Terminal, PromptsForOneRequestALineUntilQuit)
{
    const char PROMPT[] = "mensurix> ";
    Terminal terminal({});
    EXPECT_EQ(terminal.ShowsUntil(PROMPT), PROMPT);
    terminal.Type("3 miles to km\n");
    std::string shown = terminal.ShowsUntil(PROMPT);
    // The terminal turns each "\n" the program writes into "\r\n", so the texts are looked for
    // with CR LF.
    EXPECT_NE(shown.find("mensurix: Miles (UK and US) to Kilometres, through Metres\r\n"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("\r\n4.82803\r\n"), std::string::npos) << shown;
    terminal.Type("1 gallon to litres\n");
    shown = terminal.ShowsUntil(PROMPT);
    EXPECT_NE(shown.find("mensurix: \"gallon to litres\" can be read 2 ways"), std::string::npos) << shown;
    terminal.Type("quit\n");
    terminal.ShowsUntil();
    EXPECT_EQ(terminal.Status(), 0);

    // The end of the input ends it too.
    Terminal ended({"-q"});
    ended.ShowsUntil(PROMPT);
    ended.Type("12 48\n");
    EXPECT_NE(ended.ShowsUntil(PROMPT).find("\r\n1\r\n"), std::string::npos);
    // Ctrl-D, the terminal's default end-of-file character, typed at the start of a line gives the
    // program the end of its input.
    ended.Type("\x04");
    ended.ShowsUntil();
    EXPECT_EQ(ended.Status(), 0);
}

TEST(Terminal, ListCutsLabelsToTheWidth)
{
    Terminal terminal({"list", "inch"}, 50);
    std::istringstream lines(terminal.ShowsUntil());
    EXPECT_EQ(terminal.Status(), 0);
    int cut = 0, count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        EXPECT_LE(line.size(), 50u) << line;
        // Counting lines that hold "..." shows that at least one label was cut, not merely that
        // all were short.
        cut += line.find("...") != std::string::npos;
    }
    EXPECT_GT(count, 10);
    EXPECT_GT(cut, 0);
}

TEST(Pipes, AFailedWriteEndsTheBatchAtOnce)
{
    // A full disk; then a reader that has gone, with SIGPIPE ignored. Each
    // would take the batch on for ever.
    ProgramRun full = Shell("yes '1 48' | timeout 20 mensurix --batch >/dev/full; echo status $?");
    EXPECT_EQ(full.out, "mensurix: cannot write the output: No space left on device\nstatus 2\n");
    // With SIGPIPE ignored, a write after head -n 1 has left fails with EPIPE instead of killing
    // the program. The status and stderr go to files and are printed after head's line, since the
    // status would be lost inside the pipeline and stderr would mix in at no fixed place.
    ProgramRun piped = Shell("trap '' PIPE; { yes '1 48' 2>/dev/null | timeout 20 mensurix --batch 2>err.txt; "
                             "echo $? >status.txt; } | head -n 1; cat err.txt status.txt; "
                             "rm -f err.txt status.txt");
    EXPECT_EQ(piped.out, "0.0833333\nmensurix: cannot write the output: Broken pipe\n2\n");
}

TEST(Completion, CompletesOptionsAndUnitWordsInEachShell)
{
    // _mensurix, as the eval defines it, is called by hand with COMP_WORDS and COMP_CWORD set as
    // bash would set them, and it leaves its candidates in COMPREPLY.
    ProgramRun bash = Shell(
        "eval \"$(mensurix --completion bash)\"; "
        "COMP_WORDS=(mensurix --ex); COMP_CWORD=1; _mensurix; echo \"${COMPREPLY[*]}\"; "
        "COMP_WORDS=(mensurix 3 kilom); COMP_CWORD=2; _mensurix; echo \"${COMPREPLY[*]}\"; "
        "COMP_WORDS=(mensurix --digits 1); COMP_CWORD=2; _mensurix; echo \"${COMPREPLY[*]}\"");
    EXPECT_EQ(bash.out, "--exact\nkilometres kilometre\n1 10 11 12 13 14 15 16 17\n") << bash.out;

    // zsh -n only checks the script's syntax; grep -c then counts the lines holding "kilometres".
    ProgramRun zsh = Shell("mensurix --completion zsh > _mensurix && zsh -n _mensurix && "
                           "grep -c kilometres _mensurix; rm -f _mensurix");
    EXPECT_EQ(zsh.out, "1\n");
    ProgramRun fish = Shell("mensurix --completion fish | fish -c 'source; "
                            "complete -C \"mensurix --ex\"; complete -C \"mensurix 3 fahr\"'");
    EXPECT_NE(fish.out.find("--exact"), std::string::npos) << fish.out;
    EXPECT_NE(fish.out.find("fahrenheit"), std::string::npos) << fish.out;
}

// The manual page's examples: each "$ command" line of its EXAMPLES,
// followed by what it writes.
TEST(Manual, EveryExampleWorksAsShown)
{
    std::ifstream in(MX_MANUAL_PAGE);
    std::string line;
    // Everything up to the .EX line is skipped, and the examples end at .EE.
    while (std::getline(in, line) && line != ".EX") {
    }
    std::vector<std::pair<std::string, std::string>> examples;
    while (std::getline(in, line) && line != ".EE") {
        // Undo the page's escapes of "-" and "\n".
        for (size_t at; (at = line.find("\\-")) != std::string::npos;)
            line.replace(at, 2, "-");
        // The page writes a backslash as \e, so \en becomes the two characters \n, as the shell
        // command must receive them.
        for (size_t at; (at = line.find("\\en")) != std::string::npos;)
            line.replace(at, 3, "\\n");
        // A line starting "$ " opens an example; each later line, up to the next such line, is
        // added to its expected output with a newline, and lines before the first example are
        // dropped.
        if (line.rfind("$ ", 0) == 0)
            examples.push_back({line.substr(2), ""});
        else if (!examples.empty())
            examples.back().second += line + "\n";
    }
    ASSERT_GE(examples.size(), 5u);
    for (const auto &example : examples)
        EXPECT_EQ(Shell(example.first).out, example.second) << example.first;
}

}  // namespace
