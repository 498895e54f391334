#!/bin/sh
# Resizes one photograph with the editor's resampler and with ImageMagick's
# -resize for every filter both have, reducing and enlarging, and prints the
# PSNR of each pair. Not part of the test suite.
#
#   bench/compare_resampler.sh [BUILD FOLDER] [REDUCE %] [ENLARGE %]
#
# The photograph is a 960 x 720 crop (no resampling) of a nuthatch on bark
# from Debian's lomiri-wallpapers-20.04, installed when missing (root only).
# Builds resample_picture in BUILD FOLDER (default build-bench/, a release
# tree) and works in a temporary folder.
#
# Which ImageMagick filter stands for ours, by kernel:
#   Triangle, Linear   Triangle   tent, support 1, widened when reducing
#   Hermite            Hermite    cubic B = 0, C = 0, support 1
#   Bell               Quadratic  quadratic B-spline, support 1.5
#                                 (not Gaussian: a different kernel)
#   BSpline            Spline     cubic B-spline (B = 1, C = 0), support 2
#   Lanczos3           Lanczos    sinc windowed by sinc, 3 lobes
#   Mitchell           Mitchell   cubic B = C = 1/3, support 2
#   Bicubic            Catrom     Catmull-Rom, cubic B = 0, C = 1/2 (their
#                                 "Cubic" is the B-spline, B = 1)
#   Nearest, None      Point      the source pixel under the output centre
#   FastLinear,        Triangle when enlarging; when reducing they are not
#   Bilinear           widened, as -interpolative-resize with bilinear
#                      interpolation
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
DOWN=${2:-37}
UP=${3:-230}
PHOTO=/usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg

need=""
command -v convert >/dev/null || need="$need imagemagick"
[ -f "$PHOTO" ] || need="$need lomiri-wallpapers-20.04"
if [ -n "$need" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $need >/dev/null
fi

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALY_BUILD_TESTS=OFF \
        -DTESSALY_BUILD_BENCHMARKS=ON >/dev/null
fi
cmake --build "$BUILD" --target resample_picture >/dev/null
RESAMPLE=$PWD/$BUILD/resample_picture

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert "$PHOTO" -crop 960x720+1900+1300 +repage "$work/photo.png"
W=960
H=720

# ImageMagick's result is kept at 16 bits a channel: its PNG writer makes 8
# bits by keeping the high byte, which truncates (27.75 becomes 27) and would
# count its own rounding against either side.
psnr() {
    # "inf" for identical pictures; the figure before any bracket otherwise.
    compare -metric PSNR "$1" "$2" null: 2>&1 | awk '{ print $1 }'
}

printf '%-11s %-10s %12s %12s\n' ours ImageMagick "${DOWN}% (dB)" "${UP}% (dB)"
for pair in Triangle:Triangle Linear:Triangle Hermite:Hermite Bell:Quadratic BSpline:Spline \
    Lanczos3:Lanczos Mitchell:Mitchell Bicubic:Catrom Nearest:Point None:Point \
    FastLinear:Bilinear Bilinear:Bilinear; do
    ours=${pair%%:*}
    theirs=${pair#*:}
    line=""
    for percent in "$DOWN" "$UP"; do
        size="$((W * percent / 100))x$((H * percent / 100))"
        "$RESAMPLE" "$work/photo.png" "$work/ours.png" "$size" "$ours"
        if [ "$theirs" = Bilinear ] && [ "$percent" -lt 100 ]; then
            convert "$work/photo.png" -interpolate Bilinear -interpolative-resize "$size!" -depth 16 "$work/theirs.png"
        elif [ "$theirs" = Bilinear ]; then
            convert "$work/photo.png" -filter Triangle -resize "$size!" -depth 16 "$work/theirs.png"
        else
            convert "$work/photo.png" -filter "$theirs" -resize "$size!" -depth 16 "$work/theirs.png"
        fi
        line="$line $(printf '%12s' "$(psnr "$work/ours.png" "$work/theirs.png")")"
    done
    printf '%-11s %-10s%s\n' "$ours" "$theirs" "$line"
done
