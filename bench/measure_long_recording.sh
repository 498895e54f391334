#!/bin/sh
# Peak memory and open time of the editor on a long screen recording: a
# 1500-frame 1280x720 GIF from ffmpeg's GIF writer (a still desktop, one
# moving window, a frame counter), opened by the `tessaly` executable on the
# offscreen platform. Samples the resident memory until it has stopped
# growing, ends the editor and prints GNU time's maximum resident set size,
# the time until the editor logged "ready" (the start-up file is in) and the
# time until the memory stopped growing (an upper bound of the open).
#
# usage: bench/measure_long_recording.sh [BUILD_DIR]
# BUILD_DIR (default build-membench/) gets a release tessaly built when it has
# none; TESSALY=PATH uses that editor instead. Build without sanitizers (they
# multiply memory use). The GIF is made once and kept in ${TMPDIR:-/tmp}.
set -eu
cd "$(dirname "$0")/.."

build=${1:-build-membench}
frames=1500 width=1280 height=720
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
gif=${TESSALY_LONG_GIF:-${TMPDIR:-/tmp}/tessaly_bench_long_${frames}x${width}x${height}.gif}

if [ -n "${TESSALY:-}" ]; then
    editor=$(realpath "$TESSALY")
else
    if [ ! -x "$build/tessaly" ]; then
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALY_BUILD_TESTS=OFF >/dev/null
        cmake --build "$build" --target tessaly >/dev/null
    fi
    editor=$PWD/$build/tessaly
fi

# The desktop is one gradient picture repeated, so only the window and the
# counter cost anything per frame; every colour shows in the first second,
# which is all the palette pass reads.
if [ ! -f "$gif" ]; then
    echo "generating $frames frames of ${width}x$height into $gif ..."
    graph="gradients=s=${width}x${height}:c0=0x264653:c1=0x6d8fa8:x0=0:y0=0:x1=$width:y1=$height:n=2:seed=1:d=0.04,\
loop=loop=$((frames - 1)):size=1,\
drawbox=x=0:y=$((height - 32)):w=$width:h=32:color=0x1e1e1e:t=fill,\
drawbox=x=80:y=60:w=560:h=380:color=0xf2f2f2:t=fill,\
drawbox=x=80:y=60:w=560:h=28:color=0x3c3c3c:t=fill[desk];\
color=c=0xfafafa:s=240x160,drawbox=x=0:y=0:w=240:h=20:color=0x2a6fdb:t=fill,\
drawbox=x=20:y=40:w=200:h=12:color=0xc8553d:t=fill[win];\
[desk][win]overlay=x='700+mod(n*3,$((width - 960)))':y='300+mod(n,200)':shortest=1,\
drawtext=fontfile=$FONT:text='%{frame_num}':x=$((width - 120)):y=$((height - 26)):fontsize=20:fontcolor=white"
    ffmpeg -loglevel error -y -filter_complex "$graph,trim=end_frame=25,palettegen" -frames:v 1 -update 1 "$gif.png"
    ffmpeg -loglevel error -y -filter_complex "${graph}[v];movie=$gif.png[p];[v][p]paletteuse=diff_mode=rectangle" \
        -f gif "$gif.part"
    rm -f "$gif.png"
    mv "$gif.part" "$gif"
fi
[ -f "$gif" ] || { echo "no test animation at $gif" >&2; exit 1; }

# A private runtime, data and settings folder: this start must neither hand
# its file to an editor already running for the user nor touch the user's
# settings.
sandbox=$(mktemp -d)
trap 'rm -rf "$sandbox"' EXIT
mkdir -m 700 "$sandbox/run"

start=$(date +%s%N)
XDG_RUNTIME_DIR="$sandbox/run" XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config" \
HOME="$sandbox" QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} TESSALY_EVENT_LOG="$sandbox/events.txt" \
    /usr/bin/time -v -o "$sandbox/time.txt" "$editor" "$gif" &
timer=$!
app=""
tries=0
while [ -z "$app" ] && [ $tries -lt 50 ]; do
    sleep 0.1
    app=$(pgrep -P "$timer" -x tessaly || true)
    tries=$((tries + 1))
done
[ -n "$app" ] || { echo "the editor did not start" >&2; exit 1; }

# Resident memory every half second until it has not grown for three
# seconds; the open took at most until the last growth.
last=0 still=0 grown_ms=0 ready_ms="" limit_ms=$(( ${TIMEOUT:-600} * 1000 ))
while [ $still -lt 6 ]; do
    sleep 0.5
    now_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    [ -d "/proc/$app" ] || { echo "the editor ended after $((now_ms / 1000)) s" >&2; wait "$timer" || true; cat "$sandbox/time.txt" >&2; exit 1; }
    if [ -z "$ready_ms" ] && grep -qx ready "$sandbox/events.txt" 2>/dev/null; then ready_ms=$now_ms; fi
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$app/status" 2>/dev/null || echo 0)
    if [ "${rss:-0}" -gt "$last" ]; then last=$rss still=0 grown_ms=$now_ms; else still=$((still + 1)); fi
    [ "$now_ms" -lt "$limit_ms" ] || { echo "still growing after ${TIMEOUT:-600} s" >&2; break; }
done
kill -TERM "$app"
wait "$timer" || true

peak_kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$sandbox/time.txt")
pixels_mib=$((frames * width * height * 4 / 1024 / 1024))
echo "editor: $editor"
echo "animation: $gif ($frames frames of ${width}x$height, $(stat -c %s "$gif") bytes)"
if [ -n "$ready_ms" ]; then
    echo "editor ready (start-up file opened) within $(awk -v m="$ready_ms" 'BEGIN { printf "%.1f", m / 1000 }') s"
else
    echo "the editor never logged ready"
fi
first=$(sed -n 's/^first frame shown after \([0-9]*\) ms$/\1/p' "$sandbox/events.txt" 2>/dev/null | head -n 1)
[ -n "$first" ] && echo "first frame on screen $first ms after the open started"
echo "open took at most $(awk -v m="$grown_ms" 'BEGIN { printf "%.1f", m / 1000 }') s (until the resident memory stopped growing)"
echo "resident memory once loaded: $((last / 1024)) MiB"
echo "peak resident memory: $((peak_kb / 1024)) MiB"
echo "for scale: every frame as 32-bit pixels is $pixels_mib MiB"
