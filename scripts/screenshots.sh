#!/bin/sh
# Renders the documentation pictures under a virtual X display: runs the
# walkthrough tests with the real window system and saves what they show into
# docs/. Needs a built test tree (default build-tests/, or the folder given).
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-tests}
cmake --build "$build" --target tessaly_widget_tests
TESSALY_SCREENSHOT_DIR="$PWD/docs" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1400x1000x24" "$build/tessaly_widget_tests" --gtest_filter='Walkthrough.*:ImportScreenshot.*'
