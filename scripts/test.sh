#!/bin/sh
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-tests/, and runs the whole test suite.
# The editor and tessaly-cli of this build also land in build-tests/.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DENABLE_SANITIZERS=ON -DTESSALY_BUILD_TESTS=ON -DTESSALY_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build-tests
cd build-tests
ctest --output-on-failure -j2 --timeout 600
