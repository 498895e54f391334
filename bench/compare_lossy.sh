#!/bin/sh
# Lossy LZW beside gifsicle --lossy: size and PSNR (against the input, over
# every frame as shown, measured by FFmpeg's psnr filter) at three levels,
# alone and together with the lossless optimisations. Not part of the tests.
#
#   bench/compare_lossy.sh [FOLDER OF GIFS]
#
# Generated inputs: a test-pattern recording, a gradient animation and a
# fractal zoom (FFmpeg). TESSALY_CLI names a tessaly-cli to use; without it
# a release one is built in build-bench/.
set -eu
cd "$(dirname "$0")/.."
FOLDER=${1:-}
LEVELS=${LEVELS:-"20 60 120"}

if [ -z "${TESSALY_CLI:-}" ]; then
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALY_BUILD_TESTS=OFF >/dev/null
    cmake --build build-bench --target tessaly-cli >/dev/null
    TESSALY_CLI=$PWD/build-bench/tessaly-cli
fi
CLI=$TESSALY_CLI

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -loglevel error -y -f lavfi -i "testsrc2=size=480x360:rate=15" -t 4 "$work/recording.gif"
ffmpeg -loglevel error -y -f lavfi -i "gradients=size=480x360:rate=15:speed=0.05" -t 4 "$work/gradient.gif"
ffmpeg -loglevel error -y -f lavfi -i "mandelbrot=size=480x360:rate=15" -t 4 "$work/fractal.gif"
inputs="$work/recording.gif $work/gradient.gif $work/fractal.gif"
if [ -n "$FOLDER" ]; then
    for f in "$FOLDER"/*.gif; do [ -f "$f" ] && inputs="$inputs $f"; done
fi

# Average PSNR (dB) of every shown frame of $2 against $1.
psnr() {
    ffmpeg -loglevel info -i "$1" -i "$2" -lavfi "[0:v][1:v]psnr" -f null - 2>&1 \
        | sed -n 's/.*PSNR.* average:\([0-9.inf]*\).*/\1/p' | tail -1
}

printf '%-14s %-6s %-34s %10s %8s\n' input level tool bytes "PSNR dB"
for in in $inputs; do
    kind=$(basename "$in" .gif)
    printf '%-14s %-6s %-34s %10s %8s\n' "$kind" - "(input)" "$(stat -c %s "$in")" -
    for n in $LEVELS; do
        "$CLI" optimize "$in" "$work/ours.gif" --lossy "$n" >/dev/null
        gifsicle --lossy="$n" "$in" -o "$work/theirs.gif"
        "$CLI" optimize "$in" "$work/ours_all.gif" --crop --merge --cleanup --colormap --lossy "$n" >/dev/null
        gifsicle -O3 --lossy="$n" "$in" -o "$work/theirs_all.gif"
        for row in "tessaly-cli --lossy:ours.gif" "gifsicle --lossy:theirs.gif" \
                   "tessaly-cli lossless all + lossy:ours_all.gif" "gifsicle -O3 --lossy:theirs_all.gif"; do
            name=${row%%:*}; file=${row#*:}
            printf '%-14s %-6s %-34s %10s %8s\n' "$kind" "$n" "$name" "$(stat -c %s "$work/$file")" \
                "$(psnr "$in" "$work/$file")"
        done
    done
done
