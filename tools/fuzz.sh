#!/usr/bin/env bash
# Builds a fuzzer with clang's libFuzzer and sanitizers and runs it for
# SECONDS (default 60) on a copy of its committed corpus, so that the inputs
# it finds stay in the build folder. Prints the count of inputs run. The
# request fuzzer reads numbers and decides requests; the naming fuzzer reads
# the words of requests. Installs clang and its fuzzer runtime first when
# they are missing.
#   fuzz.sh [request|naming] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
fuzzer=request
case "${1:-}" in request | naming) fuzzer=$1; shift ;; esac
seconds=${1:-60}
build=$root/build/fuzz

"$root/tools/setup.sh" clang libclang-rt-dev || {
    echo "fuzz.sh needs clang and its fuzzer runtime: install the Debian packages" \
         "clang and libclang-rt-dev (apt-get install clang libclang-rt-dev)" >&2
    exit 1
}

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMX_LIBFUZZER=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${fuzzer}_fuzzer"

# Request inputs: two row bytes and the longest text ReadNumber is given,
# with room to spare. Naming inputs: a request line of several words.
corpus=$build/${fuzzer}_corpus
case $fuzzer in
    request) source=$root/fuzz/corpus max_len=80 ;;
    naming) source=$root/fuzz/naming_corpus max_len=200 ;;
esac
rm -rf "$corpus"
cp -r "$source" "$corpus"
"$build/${fuzzer}_fuzzer" -max_total_time="$seconds" -max_len=$max_len -print_final_stats=1 \
    -artifact_prefix="$build/$fuzzer-" "$corpus" 2>&1 | tee "$build/$fuzzer.log"

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$fuzzer.log")
echo "inputs executed: $runs"
