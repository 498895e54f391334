#!/bin/sh
# Draws docs/transitions.png: every transition effect half way between two
# pictures, numbered as `tessaly-cli edit --transition-list` numbers them.
# Needs a configured build folder with benchmarks on (default build-tests/).
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-tests}
cmake --build "$build" --target transition_sheet
QT_QPA_PLATFORM=offscreen "$build/transition_sheet" docs/transitions.png
echo "wrote docs/transitions.png"
