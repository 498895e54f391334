#!/bin/sh
# Installs every Debian package that building, running and testing Tessaly needs.
# giflib-tools, imagemagick and ffmpeg are the independent decoders of
# scripts/check-decoders.sh; libgif-dev gives bench_gif_codec its reference;
# gifsicle makes the re-save fixtures and is the peer in bench/compare_tools.sh.
# chromium photographs published web pages (scripts/publish-screenshot.sh);
# xdg-utils, shared-mime-info and desktop-file-utils serve the desktop
# integration and its tests.
# libzstd-dev compresses the frames the editor holds; liblz4-dev is its
# comparison in bench_frame_store.
# Safe to run again: only missing packages are fetched.
set -eu

PACKAGES="
build-essential cmake ninja-build pkg-config ccache
qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
libgl-dev
zlib1g-dev libpng-dev libzstd-dev liblz4-dev
libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
libgtest-dev libgmock-dev googletest libbenchmark-dev
clang libclang-rt-14-dev
giflib-tools imagemagick ffmpeg libgif-dev gifsicle
xvfb xauth fonts-dejavu-core bc
chromium xdg-utils shared-mime-info desktop-file-utils
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages:$missing" >&2
        echo "Run this script as root to install them." >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $missing
fi
