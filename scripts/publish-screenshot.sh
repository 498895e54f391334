#!/bin/sh
# Publishes an animation as a web page with tessaly-cli and photographs the
# page in headless Chromium, as a visitor's browser shows it.
#
# usage: scripts/publish-screenshot.sh [BUILD_DIR] [OUT.png] [IN.gif] [WIDTHxHEIGHT]
#   BUILD_DIR  holds tessaly-cli (default: build)
#   OUT.png    the screenshot (default: docs/published-page.png)
#   IN.gif     the animation (default: a two-frame GIF made here with ImageMagick)
#   size       the browser window (default: 360x240)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$root/docs/published-page.png}
in=${3:-}
size=${4:-360x240}

chromium=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$chromium" ]; then
    echo "publish-screenshot: chromium is not installed (Debian package chromium)" >&2
    exit 3
fi
if [ ! -x "$build/tessaly-cli" ]; then
    echo "publish-screenshot: $build/tessaly-cli is missing; build it first" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -z "$in" ]; then
    # A ball crossing a sky; the first frame stays 5 seconds, so the
    # screenshot catches it.
    in="$work/demo.gif"
    convert -size 200x120 xc:'#2a6fd6' -fill '#f4c430' -draw 'circle 50,60 50,30' \
            -fill '#3c9a3c' -draw 'rectangle 0,100 199,119' -set delay 500 "$work/f0.gif"
    convert -size 200x120 xc:'#2a6fd6' -fill '#f4c430' -draw 'circle 150,60 150,30' \
            -fill '#3c9a3c' -draw 'rectangle 0,100 199,119' -set delay 50 "$work/f1.gif"
    convert "$work/f0.gif" "$work/f1.gif" -loop 0 "$in"
fi

"$build/tessaly-cli" publish "$in" "$work/site" --title "Published with Tessaly"

# One device pixel per CSS pixel, no scroll bars, a throw-away profile;
# --no-sandbox because test machines often run as root.
width=${size%x*}
height=${size#*x}
mkdir -p "$(dirname "$out")"
if ! "$chromium" --headless --no-sandbox --disable-gpu --hide-scrollbars --force-device-scale-factor=1 \
        --no-first-run --user-data-dir="$work/profile" --window-size="$width,$height" \
        --screenshot="$out" "file://$work/site/index.html" >"$work/chromium.log" 2>&1; then
    cat "$work/chromium.log" >&2
    exit 1
fi
if [ ! -s "$out" ]; then
    cat "$work/chromium.log" >&2
    echo "publish-screenshot: chromium wrote no screenshot" >&2
    exit 1
fi
echo "screenshot: $out"
