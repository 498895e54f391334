#!/bin/sh
# Checks that GIF files written by the GIF engine are read with the same
# pixels by independent decoders from Debian: giflib (gifbuild's dump of each
# image's colour indexes), ImageMagick and FFmpeg (composited RGBA frames),
# and Qt's GIF reader (composited frames through QImageReader).
#
# The samples and their expected pictures come from scripts/gif_samples.cpp;
# the expected composited frames are those of the engine's own compositor,
# so this also checks the compositor against three other implementations.
# Pixels that are fully transparent compare by alpha only; Qt, which shows
# them as opaque white after an opaque first frame, may show white there.
#
# Needs: g++, python3, giflib-tools, imagemagick, ffmpeg, qt6-base-dev
# (all in scripts/install-deps.sh). Takes about a minute (it compiles the
# engine once). Exit status 0 when every decoder agrees on every sample.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ImageMagick 6 under its versioned name: a plain "convert" may be another
# program earlier in PATH.
im=$(command -v convert-im6.q16 || command -v magick || true)
missing=""
command -v gifbuild >/dev/null || missing="$missing giflib-tools"
[ -n "$im" ] || missing="$missing imagemagick"
command -v ffmpeg >/dev/null || missing="$missing ffmpeg"
pkg-config --exists Qt6Gui || missing="$missing qt6-base-dev"
command -v python3 >/dev/null || missing="$missing python3"
if [ -n "$missing" ]; then
    echo "check-decoders: missing:$missing (run scripts/install-deps.sh as root)" >&2
    exit 1
fi

echo "building the sample writer..."
g++ -std=c++20 -O2 -pthread -I"$root/src" "$root/scripts/gif_samples.cpp" "$root"/src/output/gif/*.cpp \
    -o "$work/gif_samples"

cat >"$work/qt_frames.cpp" <<'EOF'
// Writes every frame QImageReader gives for a GIF as raw RGBA, one after another.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    int frames = 0;
    QImage img;
    while (reader.read(&img)) {
        const QImage rgba = img.convertToFormat(QImage::Format_RGBA8888);
        for (int y = 0; y < rgba.height(); ++y)
            out.write(reinterpret_cast<const char*>(rgba.constScanLine(y)), rgba.width() * 4);
        ++frames;
    }
    return frames > 0 ? 0 : 1;
}
EOF
# shellcheck disable=SC2046
g++ -std=c++17 -fPIC -O1 "$work/qt_frames.cpp" -o "$work/qt_frames" $(pkg-config --cflags --libs Qt6Gui)

cat >"$work/compare.py" <<'EOF'
import sys

# Qt picks its picture format from the first frame: after an opaque first
# frame it composes without alpha and shows cleared areas as opaque white.
QT_CLEARED = bytes([255, 255, 255, 255])

def frames_equal(name, decoder, got, want):
    if len(got) != len(want):
        print(f"FAIL {name} {decoder}: {len(got)} bytes, expected {len(want)}")
        return False
    bad = 0
    for i in range(0, len(want), 4):
        g, w = got[i:i + 4], want[i:i + 4]
        if g == w or (g[3] == 0 and w[3] == 0):
            continue
        if decoder == "qt" and w[3] == 0 and g == QT_CLEARED:
            continue
        bad += 1
        if bad <= 3:
            print(f"  {name} {decoder}: pixel {i // 4}: {list(g)} expected {list(w)}")
    if bad:
        print(f"FAIL {name} {decoder}: {bad} pixels differ")
        return False
    return True

# gifbuild prints each image's indexes with one character per pixel from this
# table, or as two hex digits per pixel when the line says "hex".
KEYS = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!\"#$%&'()*+,-./:<=>?@[\\]^_`{|}~"

def giflib_indexes(dump):
    out = bytearray()
    lines = dump.splitlines()
    i = 0
    while i < len(lines):
        words = lines[i].split()
        if len(words) >= 5 and words[0] == "image" and words[1] == "bits":
            w, h = int(words[2]), int(words[4])
            hexed = len(words) > 5 and words[5] == "hex"
            for row in lines[i + 1:i + 1 + h]:
                if hexed:
                    out += bytes.fromhex(row.strip())
                else:
                    out += bytes(KEYS.index(c) for c in row.rstrip("\n")[:w])
            i += h
        i += 1
    return bytes(out)

def main():
    kind, name, decoder, got_path, want_path = sys.argv[1:6]
    got = open(got_path, "rb").read()
    want = open(want_path, "rb").read()
    if kind == "indexes":
        got = giflib_indexes(got.decode("latin-1"))
        ok = got == want
        if not ok:
            print(f"FAIL {name} {decoder}: colour indexes differ ({len(got)} vs {len(want)} bytes)")
    else:
        ok = frames_equal(name, decoder, got, want)
    sys.exit(0 if ok else 1)

main()
EOF

"$work/gif_samples" "$work"

failed=0
for gif in "$work"/*.gif; do
    name=$(basename "$gif" .gif)
    base="$work/$name"
    run() {
        decoder=$1
        shift
        if "$@" && python3 "$work/compare.py" "$kind" "$name" "$decoder" "$base.$decoder" "$want"; then
            echo "ok   $name $decoder"
        else
            echo "FAIL $name $decoder"
            failed=1
        fi
    }
    kind=indexes want="$base.idx"
    run giflib sh -c 'gifbuild -d "$1" >"$2"' sh "$gif" "$base.giflib"
    kind=frames want="$base.rgba"
    run imagemagick "$im" "$gif" -coalesce -depth 8 "rgba:$base.imagemagick"
    run ffmpeg ffmpeg -v error -i "$gif" -fps_mode passthrough -f rawvideo -pix_fmt rgba -y "$base.ffmpeg"
    run qt env QT_QPA_PLATFORM=offscreen "$work/qt_frames" "$gif" "$base.qt"
done

if [ "$failed" -ne 0 ]; then
    echo "check-decoders: some decoders disagree" >&2
    exit 1
fi
echo "check-decoders: all decoders agree"
