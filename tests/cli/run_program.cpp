/*
 * Runs a program as a child process, with standard input taken from a string and standard output
 * and error caught in full, on Windows and on POSIX systems. Each of the three streams goes
 * through a TempFile that lasts one RunProgram call. The input is written into one before the
 * start, and the other two are read back with Contents once the child has ended. ProgramBeside
 * gives the program's path in the folder ProgramFolder returns, with ".exe" added on Windows.
 */
#include "tests/cli/run_program.h"

#include "tests/program_folder.h"

#include <stdio.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Reads the file as raw bytes with no line-end translation, so CR LF and zero bytes reach the test
// as written; a file that cannot be opened gives an empty string.
std::string Contents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifdef _WIN32

// A program must not run longer than this under test.
const DWORD TIME_LIMIT_MS = 60000;

// One argument as the C runtime's command-line parser reads it back:
// quoted when it holds blanks or quotes or is empty; backslashes doubled
// only where they come before a quote.
std::string Quoted(const std::string &arg)
{
    // Only a non-empty argument with no blank or quote goes through bare; an empty one must become
    // "" or it would vanish from the child's argv.
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos)
        return arg;
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Pending backslashes matter only before a quote: the argument a\"b has one, so 2*1+1 = 3
        // backslashes and the quote are written, giving a\\\"b; before any other character they
        // pass through unchanged.
        out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, '\\');
    return out + '"';
}

HANDLE Inheritable(const std::string &path, bool write)
{
    // bInheritHandle TRUE lets CreateProcessW hand the handle to the child; a write opens with
    // CREATE_ALWAYS and so starts empty, while a read needs the file to exist.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE file = CreateFileA(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + path);
    return file;
}

#endif

}  // namespace

std::string ProgramBeside(const std::string &name)
{
#ifdef _WIN32
    return ProgramFolder() + name + ".exe";
#else
    return ProgramFolder() + name;
#endif
}

#ifdef _WIN32

TempFile::TempFile(const std::string &contents)
{
    char folder[MAX_PATH], path[MAX_PATH];
    // With 0 as the unique number, GetTempFileNameA creates the empty file itself, so the name is
    // taken before anything is written.
    GetTempPathA(MAX_PATH, folder);
    if (!GetTempFileNameA(folder, "mx", 0, path))
        throw std::runtime_error("cannot make a temporary file");
    path_ = path;
    std::ofstream(path_, std::ios::binary) << contents;
}

TempFile::~TempFile() { DeleteFileA(path_.c_str()); }

ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &args,
                      const std::string &input)
{
    TempFile in(input), out(""), err("");
    std::string commandLine = Quoted(program);
    for (const std::string &arg : args)
        commandLine += ' ' + Quoted(arg);

    // The command line as the console hands it on: wide, so that what is
    // beyond the code page (a Greek mu) reaches the program.
    std::wstring wide(commandLine.size() + 1, L'\0');
    // With length -1 the count includes the terminating null, hence the -1; size+1 units always
    // suffice, since UTF-8 never needs fewer bytes than UTF-16 needs units.
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, commandLine.c_str(), -1, &wide[0],
                                                        static_cast<int>(wide.size())) - 1));
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = Inheritable(in.path(), false);
    startup.hStdOutput = Inheritable(out.path(), true);
    startup.hStdError = Inheritable(err.path(), true);
    PROCESS_INFORMATION process = {};
    BOOL started = CreateProcessW(nullptr, &wide[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                  nullptr, nullptr, &startup, &process);
    // The child holds its own inherited copies, so the parent's are closed now and the files stay
    // open only in the child until they are read back.
    CloseHandle(startup.hStdInput);
    CloseHandle(startup.hStdOutput);
    CloseHandle(startup.hStdError);
    if (!started)
        throw std::runtime_error("cannot start " + program);

    // If the time limit passes, the child is ended with exit code -1 and status keeps -1, which
    // the caller sees as -1.
    DWORD status = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, TIME_LIMIT_MS) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &status);
    else
        TerminateProcess(process.hProcess, status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {Contents(out.path()), Contents(err.path()), static_cast<int>(status)};
}

#else

TempFile::TempFile(const std::string &contents)
{
    const char *folder = getenv("TMPDIR");
    // mkstemp replaces the trailing XXXXXX in place, so pattern must be writable and becomes the
    // path; an unset or empty TMPDIR falls back to /tmp.
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/mx-XXXXXX";
    int file = mkstemp(&pattern[0]);
    if (file < 0)
        throw std::runtime_error("cannot make a temporary file");
    // The descriptor is dropped but the file stays, so ofstream here and the child's open, which
    // has no O_CREAT, both find it.
    close(file);
    path_ = pattern;
    std::ofstream(path_, std::ios::binary) << contents;
}

TempFile::~TempFile() { unlink(path_.c_str()); }

ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &args,
                      const std::string &input)
{
    TempFile in(input), out(""), err("");
    // argv is built before fork, so the child does no allocation and only opens, duplicates and
    // execs.
    std::vector<char *> argv = {const_cast<char *>(program.c_str())};
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    if (child == 0) {
        const struct {
            const std::string &path;
            int flags, target;
        } streams[] = {{in.path(), O_RDONLY, 0},
                       {out.path(), O_WRONLY | O_TRUNC, 1},
                       {err.path(), O_WRONLY | O_TRUNC, 2}};
        for (const auto &s : streams) {
            int file = open(s.path.c_str(), s.flags);
            if (file < 0 || dup2(file, s.target) < 0)
                _exit(127);
            close(file);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {Contents(out.path()), Contents(err.path()), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

#endif
