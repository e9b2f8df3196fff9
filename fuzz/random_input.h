// What each fuzzer gives the replay program for its random runs: its name,
// and inputs in its harness's form drawn from a random engine.
#ifndef MX_FUZZ_RANDOM_INPUT_H
#define MX_FUZZ_RANDOM_INPUT_H

#include <random>
#include <string>

extern const char FUZZER_NAME[];

std::string RandomInput(std::mt19937_64 &engine);

#endif
