#!/bin/sh
# Times tessaly-cli import-video beside ffmpeg making the same frames: a
# 10-second 1080p clip at 25 frames a second turned into a GIF 400 pixels
# wide (250 frames, a palette of its own per frame), in one run. Also times
# ffmpeg decoding and scaling alone, the floor both stand on. Not part of the
# test suite.
#
#   bench/bench_video_import.sh [SECONDS] [WIDTH]
#
# Builds a release tessaly-cli in build-bench/ and works in a temporary folder.
set -eu
cd "$(dirname "$0")/.."
SECONDS_LONG=${1:-10}
WIDTH=${2:-400}
RUNS=3

command -v ffmpeg >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends ffmpeg >/dev/null

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALY_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target tessaly-cli >/dev/null
CLI=$PWD/build-bench/tessaly-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "generating a ${SECONDS_LONG} s 1920x1080 clip at 25 fps ..."
ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=1920x1080:rate=25" -t "$SECONDS_LONG" \
    -c:v libx264 -pix_fmt yuv420p "$work/clip.mp4"
HEIGHT=$(( (WIDTH * 1080 + 960) / 1920 ))

best_ms() {
    best=""
    r=0
    while [ $r -lt $RUNS ]; do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        ms=$(( (end - start) / 1000000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
        r=$((r + 1))
    done
    echo "$best"
}

ours=$(best_ms "$CLI" import-video "$work/clip.mp4" "$work/ours.gif" --width "$WIDTH")
peer=$(best_ms ffmpeg -loglevel error -y -i "$work/clip.mp4" -vf \
    "scale=${WIDTH}:${HEIGHT}:flags=area,split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=new=1" \
    -loop 0 "$work/ffmpeg.gif")
floor=$(best_ms ffmpeg -loglevel error -y -i "$work/clip.mp4" -vf "scale=${WIDTH}:${HEIGHT}:flags=area" -f null -)

frames_ours=$("$CLI" info "$work/ours.gif" | sed -n "s/^frames: //p")
printf '\n%-44s %9s %11s %9s\n' tool ms bytes "time/ours"
for row in "tessaly-cli import-video:$ours:ours.gif" "ffmpeg scale + palette per frame (GIF):$peer:ffmpeg.gif" \
           "ffmpeg decode + scale only:$floor:"; do
    name=${row%%:*}; rest=${row#*:}; ms=${rest%%:*}; file=${rest#*:}
    size="-"; [ -n "$file" ] && size=$(stat -c %s "$work/$file")
    ratio=$(awk -v a="$ms" -v b="$ours" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
    printf '%-44s %9s %11s %9s\n' "$name" "$ms" "$size" "$ratio"
done
echo "frames in ours.gif: $frames_ours (${WIDTH}x${HEIGHT})"
