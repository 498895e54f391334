#!/bin/sh
# Regenerates the re-save fixtures with ImageMagick and gifsicle (not needed
# to run the tests; the files are kept in the repository).
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert -size 120x90 gradient:'#204060-#a0c0e0' "$tmp/base.png"
convert -size 120x90 xc:white -fill black -draw "rectangle 12,12 108,78" "$tmp/base1.png"
sprites="" mono=""
for i in 0 1 2 3 4 5 6 7 8 9; do
    convert -size 20x20 xc:none -fill "rgb($((i * 25)),40,200)" -draw "circle 10,10 10,2" "$tmp/s$i.png"
    sprites="$sprites -page +$((i * 10))+$((i * 7)) $tmp/s$i.png"
    convert -size 24x16 xc:white -fill black -draw "rectangle 2,2 $((4 + i * 2)),13" -monochrome "$tmp/w$i.png"
    mono="$mono -page +$((i * 9))+$((i * 7)) $tmp/w$i.png"
done
# ImageMagick: small partial frames over a picture with each disposal.
convert -delay 5 "$tmp/base.png" -dispose background $sprites -loop 0 magick-restore-background.gif
convert -delay 5 "$tmp/base.png" -dispose previous $sprites -loop 0 magick-restore-previous.gif
convert -delay 5 "$tmp/base.png" -dispose none $sprites -loop 0 magick-leave.gif
convert -delay 5 "$tmp/base.png" -dispose previous $sprites -interlace GIF -loop 0 magick-previous-interlaced.gif
# Sprites on a clear screen: transparency and a partial first frame.
convert -delay 6 -dispose background -page 120x90 $sprites -loop 0 magick-transparent-sprites.gif
# 1-bit partial frames.
convert -delay 8 "$tmp/base1.png" $mono -monochrome -loop 0 magick-1bit.gif
convert -delay 8 -dispose background "$tmp/base1.png" $mono -monochrome -loop 0 magick-1bit-background.gif
# gifsicle rewrites of the same animations.
gifsicle -O2 magick-restore-background.gif -o gifsicle-restore-background.gif
gifsicle -O3 magick-restore-previous.gif -o gifsicle-restore-previous.gif
gifsicle -O2 --interlace magick-restore-background.gif -o gifsicle-interlaced.gif
gifsicle -O2 magick-1bit.gif -o gifsicle-1bit.gif
gifsicle -O2 magick-transparent-sprites.gif -o gifsicle-transparent-sprites.gif
