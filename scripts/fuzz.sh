#!/bin/sh
# Builds the libFuzzer targets with clang into build-fuzz/ and runs one.
#   scripts/fuzz.sh TARGET [SECONDS]     e.g. scripts/fuzz.sh gif_reader 1800
# New inputs that widen coverage go to a scratch corpus; crashes are written
# to the current folder by libFuzzer. Copy interesting ones to fuzz/corpus/TARGET/.
set -eu
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}
seconds=${2:-600}
./scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSALY_BUILD_FUZZERS=ON -DENABLE_SANITIZERS=ON -DTESSALY_BUILD_TESTS=ON >/dev/null
cmake --build build-fuzz --target "fuzz_$target"
scratch=build-fuzz/corpus-$target
mkdir -p "$scratch"
QT_QPA_PLATFORM=offscreen ./build-fuzz/"fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 \
    "$scratch" "fuzz/corpus/$target"
