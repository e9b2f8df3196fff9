// Runs inputs through the fuzzer's entry point without libFuzzer: the saved
// ones, so that an ordinary build replays the committed corpus or one crash
// file, or random ones drawn from a seed, so that an ordinary build explores
// too.
//   request_fuzz_replay FOLDER|FILE...          the saved inputs
//   request_fuzz_replay --count N [--seed S]    N random inputs from seed S
//                                               (by default a fresh seed)
// A failing input aborts the run; a random run then names its seed and the
// count that replays it.
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz/random_input.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

// ---- Saved inputs -----------------------------------------------------------

// The files named, and those directly inside the folders named, in order.
std::vector<fs::path> InputFiles(int count, char **names)
{
    std::vector<fs::path> files;
    for (int i = 0; i < count; ++i) {
        if (!fs::is_directory(names[i])) {
            files.emplace_back(names[i]);
            continue;
        }
        for (const fs::directory_entry &entry : fs::directory_iterator(names[i]))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> Contents(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int ReplayFiles(int count, char **names, const char *program)
{
    std::vector<fs::path> files = InputFiles(count, names);
    // An empty run would pass without checking anything.
    if (files.empty()) {
        fprintf(stderr, "usage: %s FOLDER|FILE... (no input found)\n", program);
        return 2;
    }
    for (const fs::path &file : files) {
        if (!fs::exists(file)) {
            fprintf(stderr, "%s: no such file\n", file.c_str());
            return 2;
        }
        std::vector<uint8_t> data = Contents(file);
        LLVMFuzzerTestOneInput(data.data(), data.size());
    }
    printf("%zu inputs replayed\n", files.size());
    return 0;
}

// ---- Random inputs ----------------------------------------------------------

// What a failing random run says on its way out: the harness aborts.
char g_replayNote[128];
// The input being checked. The harness aborts in this thread, so the handler
// reads it whole.
volatile long g_inputIndex;

// Writes `value` in decimal, without the C library: this runs in a signal
// handler.
void WriteNumber(unsigned long value)
{
    char digits[24];
    size_t at = sizeof digits;
    do {
        digits[--at] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    ssize_t ignored = write(STDERR_FILENO, digits + at, sizeof digits - at);
    (void)ignored;
}

void SayHowToReplay(int)
{
    ssize_t ignored = write(STDERR_FILENO, g_replayNote, strlen(g_replayNote));
    (void)ignored;
    WriteNumber(static_cast<unsigned long>(g_inputIndex) + 1);
    ignored = write(STDERR_FILENO, "\n", 1);
    signal(SIGABRT, SIG_DFL);
}

int RunRandom(uint64_t seed, long count)
{
    snprintf(g_replayNote, sizeof g_replayNote,
             "%s: random input failed; replay: --seed %llu --count ", FUZZER_NAME,
             static_cast<unsigned long long>(seed));
    signal(SIGABRT, SayHowToReplay);
    std::mt19937_64 engine(seed);
    for (long i = 0; i < count; ++i) {
        g_inputIndex = i;
        std::string input = RandomInput(engine);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.data()), input.size());
    }
    signal(SIGABRT, SIG_DFL);
    printf("%ld random inputs checked, seed %llu\n", count, static_cast<unsigned long long>(seed));
    return 0;
}

// A seed of the machine's own, different on every run.
uint64_t FreshSeed()
{
    std::random_device device;
    return static_cast<uint64_t>(device()) << 32 | device();
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || (strcmp(argv[1], "--count") != 0 && strcmp(argv[1], "--seed") != 0))
        return ReplayFiles(argc - 1, argv + 1, argv[0]);

    long count = 0;
    uint64_t seed = FreshSeed();
    bool understood = argc % 2 == 1;  // options in pairs
    for (int i = 1; understood && i + 1 < argc; i += 2) {
        if (strcmp(argv[i], "--count") == 0)
            count = strtol(argv[i + 1], nullptr, 10);
        else if (strcmp(argv[i], "--seed") == 0)
            seed = strtoull(argv[i + 1], nullptr, 10);
        else
            understood = false;
    }
    if (!understood || count <= 0) {
        fprintf(stderr, "usage: %s --count N [--seed S]\n", argv[0]);
        return 2;
    }
    return RunRandom(seed, count);
}
