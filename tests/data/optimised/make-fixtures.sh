#!/bin/sh
# Regenerates the frame-optimised fixtures: small animations in which every
# frame after the first is a partial picture with a transparent colour, as
# three common writers make them (not needed to run the tests; the files are
# kept in the repository). Each has moving content over sharp colour edges.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# ffmpeg's own GIF writer: it keeps only the rectangle that changed and makes
# the unchanged pixels in it transparent.
ffmpeg -v error -y -f lavfi -i testsrc=size=64x48:rate=10 -t 0.6 ffmpeg-testsrc.gif

# Vertical colour bars on 80 x 60.
bars() {
    convert -size 80x60 xc:white \
        -fill '#e02020' -draw "rectangle 0,0 15,59" \
        -fill '#20c040' -draw "rectangle 16,0 31,59" \
        -fill '#2040e0' -draw "rectangle 32,0 47,59" \
        -fill '#f0e020' -draw "rectangle 48,0 63,59" \
        -fill '#202020' -draw "rectangle 64,0 79,59" \
        "$@"
}
# Six full frames: a disc that crosses the bars and a small square that moves
# down.
frames=""
for i in 0 1 2 3 4 5; do
    bars -fill '#ff40ff' -draw "circle $((10 + i * 11)),30 $((10 + i * 11)),20" \
        -fill '#00e0e0' -draw "rectangle 60,$((4 + i * 8)) 69,$((11 + i * 8))" \
        "$tmp/f$i.png"
    frames="$frames $tmp/f$i.png"
done
# Six more in which the disc jumps from corner to corner, so that restoring
# the previous screen is the cheapest disposal.
jumps="" i=0
for at in 4,4 56,36 4,36 56,4 30,20 56,36; do
    x=${at%,*} y=${at#*,}
    bars -fill '#ff40ff' -draw "circle $((x + 10)),$((y + 10)) $((x + 10)),$((y + 2))" "$tmp/j$i.png"
    jumps="$jumps $tmp/j$i.png"
    i=$((i + 1))
done
# shellcheck disable=SC2086 # one argument per frame
convert -delay 10 $frames -loop 0 "$tmp/full.gif"

# gifsicle: the full frames optimised (partial frames, transparent colour).
gifsicle -O2 "$tmp/full.gif" -o gifsicle-O2.gif

# ImageMagick: the same frames through its own frame optimisation, and the
# jumping disc, most of whose frames restore the previous screen.
# shellcheck disable=SC2086
convert -delay 10 $frames -loop 0 -layers optimize magick-optimize.gif
# shellcheck disable=SC2086
convert -delay 10 $jumps -loop 0 -layers optimize magick-optimize-previous.gif
