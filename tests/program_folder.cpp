/*
 * Finds the running program's own path, from GetModuleFileNameA on Windows or from the
 * /proc/self/exe link elsewhere, and keeps everything up to and including its last separator.
 */
#include "tests/program_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <limits.h>
#include <unistd.h>
#endif

std::string ProgramFolder()
{
#ifdef _WIN32
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string self(path, length);
    return self.substr(0, self.find_last_of("\\/") + 1);
#else
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    std::string self(path, length > 0 ? size_t(length) : 0);
    return self.substr(0, self.find_last_of('/') + 1);
#endif
}
