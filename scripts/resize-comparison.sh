#!/bin/sh
# Renders docs/frame-optimised-resize.png: a frame-optimised GIF (written by
# ffmpeg's own GIF encoder: partial frames with a transparent colour) beside
# the same GIF resized to half by `tessaly-cli edit --canvas-size`, frames 0,
# 4 and 9 as a browser shows them. Needs ffmpeg, ImageMagick's convert and a
# built tessaly-cli (default build/, or the folder given).
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -loglevel error -y -f lavfi -i testsrc=size=200x150:rate=10 -t 1 "$work/original.gif"
"$build/tessaly-cli" edit "$work/original.gif" "$work/half.gif" --canvas-size 100x75,Lanczos3 >/dev/null
mkdir "$work/a" "$work/b"
"$build/tessaly-cli" render "$work/original.gif" "$work/a" >/dev/null
"$build/tessaly-cli" render "$work/half.gif" "$work/b" >/dev/null
rows=""
for i in 0 4 9; do
    convert "$work/a/$i.png" \( "$work/b/$i.png" -background white -gravity center -extent 200x150 \) \
        -bordercolor white -border 6 +append "$work/row$i.png"
    rows="$rows $work/row$i.png"
done
# shellcheck disable=SC2086
convert $rows -append -bordercolor '#dddddd' -border 1 docs/frame-optimised-resize.png
echo "docs/frame-optimised-resize.png"
