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
#
# The second table matches quality: for each gifsicle -O3 --lossy setting
# (THEIR_LEVELS) it finds, over our levels 0..200 in steps of 10 with every
# lossless option, the smallest file whose PSNR is at least gifsicle's, and
# prints both sizes and their ratio (below 1: ours is smaller at the same
# quality).
set -eu
cd "$(dirname "$0")/.."
FOLDER=${1:-}
LEVELS=${LEVELS:-"20 60 120"}
THEIR_LEVELS=${THEIR_LEVELS:-"80 140 200"}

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

printf '\n%-14s %-22s %10s %8s %-18s %10s %8s %7s\n' input "gifsicle -O3" bytes "PSNR dB" "ours (same PSNR)" bytes "PSNR dB" "size"
for in in $inputs; do
    kind=$(basename "$in" .gif)
    # Our curve: level, bytes, PSNR.
    : >"$work/curve"
    n=0
    while [ $n -le 200 ]; do
        "$CLI" optimize "$in" "$work/c.gif" --crop --merge --cleanup --colormap --lossy "$n" >/dev/null
        echo "$n $(stat -c %s "$work/c.gif") $(psnr "$in" "$work/c.gif")" >>"$work/curve"
        n=$((n + 10))
    done
    for t in $THEIR_LEVELS; do
        gifsicle -O3 --lossy="$t" "$in" -o "$work/t.gif"
        tb=$(stat -c %s "$work/t.gif"); tp=$(psnr "$in" "$work/t.gif")
        # "inf" (identical) counts as the highest quality.
        best=$(awk -v tp="$tp" '{ p = ($3 == "inf") ? 999 : $3; q = (tp == "inf") ? 999 : tp;
                                  if (p >= q && (b == "" || $2 < b)) { b = $2; l = $1; pp = $3 } }
                                END { if (b == "") print "- - -"; else print l, b, pp }' "$work/curve")
        set -- $best
        ratio=$(awk -v a="$2" -v b="$tb" 'BEGIN { if (a == "-") print "-"; else printf "%.3f", a / b }')
        printf '%-14s %-22s %10s %8s %-18s %10s %8s %7s\n' "$kind" "--lossy=$t" "$tb" "$tp" "level $1" "$2" "$3" "$ratio"
    done
done
