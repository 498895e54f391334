#!/bin/sh
# Times tessaly-cli beside gifsicle (-O2 and -O3) and ImageMagick on the same
# animations and prints, in one run, each tool's time and size and their
# ratios to ours. Not part of the test suite.
#
#   bench/compare_tools.sh [FRAMES] [WIDTH] [HEIGHT] [FOLDER OF GIFS]
#
# The generated animations: a shape over a flat colour, one over a gradient
# (ImageMagick) and a test pattern recording (FFmpeg); every GIF of FOLDER
# is compared too. RUNS (default 3) sets how many runs each time is the best of.
#
# Builds a release tessaly-cli in build-bench/, installs gifsicle and
# ImageMagick when missing (root only), and works in a temporary folder.
set -eu
cd "$(dirname "$0")/.."
FRAMES=${1:-150}
WIDTH=${2:-640}
HEIGHT=${3:-480}
FOLDER=${4:-}
RUNS=${RUNS:-3}

need=""
command -v gifsicle >/dev/null || need="$need gifsicle"
command -v convert >/dev/null || need="$need imagemagick"
command -v ffmpeg >/dev/null || need="$need ffmpeg"
if [ -n "$need" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $need >/dev/null
fi

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALY_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target tessaly-cli >/dev/null
CLI=$PWD/build-bench/tessaly-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Two animations: a moving shape over a flat background (few colours, small
# changes per frame) and one over a gradient (many colours).
echo "generating $FRAMES frames of ${WIDTH}x${HEIGHT} ..."
for kind in flat gradient; do
    mkdir -p "$work/$kind"
    i=0
    while [ $i -lt "$FRAMES" ]; do
        x=$(( (i * 7) % WIDTH )); y=$(( (i * 5) % HEIGHT ))
        if [ $kind = flat ]; then bg="xc:#2060a0"; else bg="gradient:#102040-#f0c080"; fi
        convert -size "${WIDTH}x${HEIGHT}" "$bg" -fill '#e03030' \
            -draw "circle $x,$y $((x + 40)),$y" -fill white -draw "rectangle 10,10 $((10 + i % 200)),30" \
            "$work/$kind/$(printf %04d $i).png"
        i=$((i + 1))
    done
    convert -delay 4 -loop 0 "$work/$kind"/*.png "$work/$kind.gif"
done
seconds=$(awk -v f="$FRAMES" 'BEGIN { printf "%.3f", f / 15 }')
ffmpeg -loglevel error -y -f lavfi -i "testsrc=size=${WIDTH}x${HEIGHT}:rate=15" -t "$seconds" "$work/recording.gif"
inputs="$work/flat.gif $work/gradient.gif $work/recording.gif"
if [ -n "$FOLDER" ]; then
    for f in "$FOLDER"/*.gif; do [ -f "$f" ] && inputs="$inputs $f"; done
fi

# Best of $RUNS wall-clock runs, in milliseconds.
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

printf '\n%-24s %-34s %9s %11s %9s %9s\n' input tool ms bytes "time/ours" "size/ours"
for in in $inputs; do
    kind=$(basename "$in" .gif)
    ours=$(best_ms "$CLI" save "$in" "$work/ours.gif")
    ours_size=$(stat -c %s "$work/ours.gif")
    ours_opt=$(best_ms "$CLI" optimize "$in" "$work/ours_opt.gif" --crop --merge --cleanup --colormap --global-map)
    gs2=$(best_ms gifsicle -O2 "$in" -o "$work/gifsicle2.gif")
    gs3=$(best_ms gifsicle -O3 "$in" -o "$work/gifsicle3.gif")
    im=$(best_ms convert "$in" -layers Optimize "$work/magick.gif")
    for row in "tessaly-cli save:$ours:ours.gif" "tessaly-cli optimize (lossless all):$ours_opt:ours_opt.gif" \
               "gifsicle -O2:$gs2:gifsicle2.gif" "gifsicle -O3:$gs3:gifsicle3.gif" \
               "convert -layers Optimize:$im:magick.gif"; do
        name=${row%%:*}; rest=${row#*:}; ms=${rest%%:*}; file=${rest#*:}
        size=$(stat -c %s "$work/$file")
        ratio=$(awk -v a="$ms" -v b="$ours" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
        sratio=$(awk -v a="$size" -v b="$ours_size" 'BEGIN { printf "%.3f", (b > 0 ? a / b : 0) }')
        printf '%-24s %-34s %9s %11s %9s %9s\n' "$kind" "$name" "$ms" "$size" "$ratio" "$sratio"
    done
    printf '%-24s %-34s %9s %11s\n' "$kind" "(input)" "-" "$(stat -c %s "$in")"
done
