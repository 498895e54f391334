#!/bin/sh
# Peak memory of the editor itself opening a large animation: starts the
# `tessaly` executable on the offscreen platform with the 300-frame 640x480
# GIF that bench_open_memory generates, waits until its resident memory has
# stopped growing, ends it, and prints the peak (GNU time's maximum resident
# set size) against the frames' budget of 2 x N x W x H x 3 bytes plus a fifth.
#
# usage: bench/measure_editor_memory.sh BUILD_DIR
# BUILD_DIR needs the tessaly and bench_open_memory targets; build it without
# sanitizers (they multiply memory use).
set -eu

build=${1:?usage: $0 BUILD_DIR}
frames=300 width=640 height=480
gif=${TESSALY_BENCH_GIF:-${TMPDIR:-/tmp}/tessaly_bench_300x640x480.gif}
[ -f "$gif" ] || TESSALY_BENCH_GIF= "$build/bench_open_memory" --benchmark_filter=BM_ReadLargeGif >/dev/null
[ -f "$gif" ] || { echo "no test animation at $gif" >&2; exit 1; }

# A private runtime, data and settings folder: this start must neither hand
# its file to an editor already running for the user nor touch the user's
# settings.
sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
mkdir -m 700 "$sandbox/run"

XDG_RUNTIME_DIR="$sandbox/run" XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config" \
HOME="$sandbox" QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
    /usr/bin/time -v -o "$sandbox/time.txt" "$build/tessaly" "$gif" &
timer=$!
sleep 1
app=$(pgrep -P "$timer" -x tessaly || true)
[ -n "$app" ] || { echo "the editor did not start" >&2; exit 1; }

# Resident memory once a second until it has not grown for three seconds.
last=0 still=0 waited=0
while [ $still -lt 3 ] && [ $waited -lt 300 ]; do
    sleep 1
    waited=$((waited + 1))
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$app/status" 2>/dev/null || echo 0)
    if [ "$rss" -gt "$last" ]; then last=$rss still=0; else still=$((still + 1)); fi
done
kill -TERM "$app"
wait "$timer" || true

peak_kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$sandbox/time.txt")
budget_kb=$((2 * frames * width * height * 3 * 12 / 10 / 1024))
echo "editor opened $gif in about ${waited}s"
echo "resident memory once loaded: $((last / 1024)) MiB"
echo "peak resident memory: $((peak_kb / 1024)) MiB"
echo "budget (2 x $frames x ${width}x$height x 3 bytes + 1/5): $((budget_kb / 1024)) MiB"
[ "$peak_kb" -le "$budget_kb" ] && echo "within budget" || { echo "over budget"; exit 2; }
