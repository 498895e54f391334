#!/bin/sh
# Full-colour pictures saved as GIF: PSNR and time of tessaly-cli save beside
# FFmpeg's palettegen + paletteuse (the same dithering, and none) and
# ImageMagick's -colors 256. Not part of the tests.
#
#   bench/compare_quantizer.sh [PICTURE...]
#
# Generated inputs: four photograph-like pictures of 160x120 to 1165x859
# with 19k-161k colours, 8 bits per channel, no alpha (ImageMagick plasma, FFmpeg gradients with grain and
# a smooth-shaded fractal). TESSALY_CLI names a tessaly-cli to use; without
# it a release one is built in build-bench/. Times are wall-clock seconds of
# the whole process, the best of RUNS runs (default 3).
set -eu
cd "$(dirname "$0")/.."
RUNS=${RUNS:-3}

if [ -z "${TESSALY_CLI:-}" ]; then
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALY_BUILD_TESTS=OFF >/dev/null
    cmake --build build-bench --target tessaly-cli >/dev/null
    TESSALY_CLI=$PWD/build-bench/tessaly-cli
fi
CLI=$TESSALY_CLI

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -seed 5 -size 160x120 plasma:fractal -depth 8 "$work/plasma-small.png"
convert -seed 7 -size 480x360 plasma:fractal -depth 8 "$work/plasma.png"
ffmpeg -loglevel error -y -f lavfi -i "gradients=size=800x600:seed=3:nb_colors=5:type=spiral" \
    -vf "noise=alls=3,format=rgb24" -frames:v 1 "$work/grain.png"
ffmpeg -loglevel error -y -f lavfi \
    -i "mandelbrot=size=1165x859:start_scale=0.2:end_scale=0.2:outer=normalized_iteration_count" \
    -vf format=rgb24 -frames:v 1 "$work/fractal.png"
inputs="$work/plasma-small.png $work/plasma.png $work/grain.png $work/fractal.png"
[ $# -gt 0 ] && inputs="$inputs $*"

# PSNR (dB) of $2 against $1, FFmpeg's average over the colour channels.
psnr() {
    ffmpeg -loglevel info -i "$1" -i "$2" -lavfi "[0:v][1:v]psnr" -f null - 2>&1 \
        | sed -n 's/.*PSNR.* average:\([0-9.inf]*\).*/\1/p' | tail -1
}

# Best wall-clock time of RUNS runs of the command.
best_time() {
    best=
    i=0
    while [ $i -lt "$RUNS" ]; do
        start=$(date +%s.%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s.%N)
        t=$(echo "$end - $start" | bc)
        if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
        i=$((i + 1))
    done
    printf '%.3f' "$best"
}

ffmpeg_gif() { # in dither out
    ffmpeg -loglevel error -y -i "$1" -vf "split[a][b];[a]palettegen[p];[b][p]paletteuse=dither=$2" "$3"
}

printf '%-14s %-10s %8s  %-38s %8s %8s %9s\n' input size colours tool "PSNR dB" seconds bytes
for in in $inputs; do
    name=$(basename "$in" .png)
    size=$(identify -format '%wx%h' "$in")
    colours=$(identify -format '%k' "$in")
    row() { # tool file seconds
        printf '%-14s %-10s %8s  %-38s %8s %8s %9s\n' "$name" "$size" "$colours" "$1" \
            "$(psnr "$in" "$work/$2")" "$3" "$(stat -c %s "$work/$2")"
    }
    t=$(best_time "$CLI" save "$in" "$work/ours.gif")
    row "tessaly-cli save" ours.gif "$t"
    t=$(best_time "$CLI" save "$in" "$work/ours_fs.gif" --dither floyd-steinberg)
    row "tessaly-cli save --dither floyd-steinberg" ours_fs.gif "$t"
    t=$(best_time "$CLI" save "$in" "$work/ours_hist.gif" --method histogram)
    row "tessaly-cli save --method histogram" ours_hist.gif "$t"
    t=$(best_time ffmpeg_gif "$in" none "$work/ff.gif")
    row "ffmpeg palettegen+paletteuse none" ff.gif "$t"
    t=$(best_time ffmpeg_gif "$in" floyd_steinberg "$work/ff_fs.gif")
    row "ffmpeg palettegen+paletteuse f-s" ff_fs.gif "$t"
    t=$(best_time ffmpeg_gif "$in" sierra2_4a "$work/ff_default.gif")
    row "ffmpeg palettegen+paletteuse default" ff_default.gif "$t"
    t=$(best_time convert "$in" +dither -colors 256 "$work/im.gif")
    row "convert +dither -colors 256" im.gif "$t"
    t=$(best_time convert "$in" -colors 256 "$work/im_d.gif")
    row "convert -colors 256" im_d.gif "$t"
done
