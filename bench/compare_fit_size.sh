#!/bin/sh
# Save to fit a size limit on five kinds of animation, at three limits: the
# size written, its PSNR against the save without a limit (gif_psnr: frame
# by frame over time, scaled back where scaled), the levers chosen, and the
# search's time as a multiple of one plain save of the same file. Not part of
# the test suite.
#
#   bench/compare_fit_size.sh [BUILD FOLDER]
#
# Builds tessaly-cli and gif_psnr in BUILD FOLDER (default build-bench/, a
# release tree) and works in a temporary folder. The inputs are made with
# ffmpeg's generated sources: a screen recording (a small video over a still
# desktop), a cartoon, a photo-like sequence, a long 300-frame clip and a
# small sticker with see-through pixels.
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build-bench}
if [ ! -f "$BUILD/build.ninja" ]; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DENABLE_SANITIZERS=OFF \
          -DTESSALY_BUILD_TESTS=OFF -DTESSALY_BUILD_BENCHMARKS=ON >/dev/null
fi
cmake --build "$BUILD" --target tessaly-cli gif_psnr >/dev/null
CLI=$(pwd)/$BUILD/tessaly-cli
PSNR=$(pwd)/$BUILD/gif_psnr
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
export QT_QPA_PLATFORM=offscreen

make() { ffmpeg -loglevel error -y -f lavfi -i "$2" "$1.gif"; }
make screen "color=white:s=640x400:r=10:d=10,drawgrid=w=80:h=40:c=gray[bg];testsrc2=s=200x150:r=10:d=10[v];[bg][v]overlay=100:80"
make cartoon "testsrc2=s=320x240:r=15:d=6"
make photos "mandelbrot=s=320x240:r=10,trim=duration=5"
make long "testsrc=s=400x300:r=25:d=12"
make sticker "nullsrc=s=128x128:r=12:d=3,format=rgba,geq=r='128+127*sin(X/9+T*4)':g='X*2':b='Y*2':a='if(lt(hypot(X-64\,Y-64)\,40+10*sin(T*3))\,255\,0)',split[a][b];[a]palettegen=reserve_transparent=1[p];[b][p]paletteuse"

seconds() { # command... → elapsed seconds of one run
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

echo "| input | input size | limit | written | PSNR dB | levers | search / plain save |"
echo "|---|---|---|---|---|---|---|"
for name in screen cartoon photos long sticker; do
    plain=$(seconds "$CLI" save "$name.gif" plain.gif)
    "$CLI" optimize "$name.gif" reference.gif --crop --merge --cleanup --colormap >/dev/null 2>&1
    insize=$(stat -c %s "$name.gif")
    for limit in 100K 500K 2M; do
        rm -f out.gif
        start=$(date +%s.%N)
        line=$("$CLI" optimize "$name.gif" out.gif --max-size "$limit" 2>&1 || true)
        end=$(date +%s.%N)
        ratio=$(echo "scale=1; ($end - $start) / $plain" | bc)
        if [ -f out.gif ]; then
            levers=$(echo "$line" | sed -n 's/^wrote .*(\(.*\))$/\1/p')
            echo "| $name | $insize | $limit | $(stat -c %s out.gif) | $("$PSNR" reference.gif out.gif) | $levers | $ratio |"
        else
            echo "| $name | $insize | $limit | — | — | $line | $ratio |"
        fi
    done
done
