#!/bin/sh
# Installs what is missing, builds the editor into build/ and starts it.
# Any arguments are passed on to the editor (for example a file to open).
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALY_BUILD_TESTS=OFF >/dev/null
cmake --build build --target tessaly tessaly-cli
exec ./build/tessaly "$@"
