#!/bin/sh
# Peak resident memory (GNU time's %M) and wall time of tessaly-cli beside
# gifsicle on the same GIFs, in one run, with the ratios ours / gifsicle and
# the sizes written. Not part of the test suite.
#
#   bench/compare_memory.sh [FOLDER OF GIFS]
#
# Jobs: plain save beside gifsicle -O2; optimize with every lossless option
# beside gifsicle -O3; optimize --max-size at a quarter of the input (ours
# only). Inputs, all written by ffmpeg's GIF writer: 150 frames of testsrc2
# at 640x480, 150 frames of a still 1920x1080 desktop with a moving box and a
# frame counter, 600 frames of testsrc2 at 640x480, 60 frames panning across a
# photograph found on this machine (PHOTO=FILE to choose one; skipped when
# there is none), and every GIF of FOLDER. RUNS (default 1) sets how many runs
# each figure is the lowest of. TESSALY_CLI=PATH uses that tessaly-cli;
# otherwise a release one is built in build-membench/. Installs gifsicle,
# ffmpeg and GNU time when missing (root only); works in a temporary folder.
set -eu
cd "$(dirname "$0")/.."
FOLDER=${1:-}
RUNS=${RUNS:-1}
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

need=""
command -v gifsicle >/dev/null || need="$need gifsicle"
command -v ffmpeg >/dev/null || need="$need ffmpeg"
[ -x /usr/bin/time ] || need="$need time"
[ -f "$FONT" ] || need="$need fonts-dejavu-core"
if [ -n "$need" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $need >/dev/null
fi

if [ -n "${TESSALY_CLI:-}" ]; then
    CLI=$(realpath "$TESSALY_CLI")
else
    cmake -S . -B build-membench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALY_BUILD_TESTS=OFF >/dev/null
    cmake --build build-membench --target tessaly-cli >/dev/null
    CLI=$PWD/build-membench/tessaly-cli
fi
export QT_QPA_PLATFORM=offscreen

# WORK=FOLDER keeps the generated inputs there and reuses them on the next run.
if [ -n "${WORK:-}" ]; then
    work=$WORK
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi

# gif NAME FRAMES GRAPH [INPUT OPTIONS...]: NAME.gif from a filter graph in
# two passes (palette first, then the frames with it), so that no pass holds
# every frame.
gif() {
    name=$1 frames=$2 graph="$3,trim=end_frame=$2"
    shift 3
    [ -s "$work/$name.gif" ] && return 0
    ffmpeg -loglevel error -y "$@" -filter_complex "$graph,palettegen" -frames:v 1 -update 1 "$work/$name.png"
    ffmpeg -loglevel error -y "$@" -filter_complex "${graph}[v];movie=$work/$name.png[p];[v][p]paletteuse=diff_mode=rectangle" \
        "$work/$name.gif"
    rm -f "$work/$name.png"
}

# The photograph most likely to be one: the JPEG or PNG of at least 480x360
# with the most bytes per pixel (drawings and screenshots pack far tighter).
find_photo() {
    if [ -n "${PHOTO:-}" ]; then echo "$PHOTO"; return; fi
    find / -xdev \( -path /proc -o -path /sys -o -path "$work" \) -prune -o -type f \
        \( -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.png' \) -size +100k -print 2>/dev/null |
    while IFS= read -r f; do
        wh=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0 "$f" 2>/dev/null || true)
        w=${wh%%,*} h=${wh#*,}
        case "$w$h" in ''|*[!0-9]*) continue ;; esac
        [ "$w" -ge 480 ] && [ "$h" -ge 360 ] || continue
        case "$f" in *.[pP][nN][gG]) min=100 ;; *) min=30 ;; esac
        per=$(( $(stat -c %s "$f") * 100 / (w * h) ))
        [ "$per" -ge "$min" ] && printf '%s\t%s\n' "$per" "$f"
    done | sort -rn | head -n 1 | cut -f 2
}

echo "generating the inputs ..."
gif recording 150 "testsrc2=s=640x480:r=25"
gif screen 150 "gradients=s=1920x1080:c0=0x1d3557:c1=0x457b9d:x0=0:y0=0:x1=1920:y1=1080:n=2:seed=1:d=0.04,\
loop=loop=149:size=1,drawbox=x=0:y=1040:w=1920:h=40:color=0x202020:t=fill,\
drawbox=x=200:y=150:w=900:h=600:color=0xf0f0f0:t=fill[bg];color=c=0xe63946:s=160x100[box];\
[bg][box]overlay=x='mod(n*11,1700)':y=400:shortest=1,\
drawtext=fontfile=$FONT:text='frame %{frame_num}':x=40:y=40:fontsize=36:fontcolor=white"
gif long 600 "testsrc2=s=640x480:r=25"
inputs="$work/recording.gif $work/screen.gif $work/long.gif"
photo=$(find_photo)
if [ -n "$photo" ] && [ -f "$photo" ]; then
    echo "photograph: $photo"
    gif photo 60 "[0:v]scale=960:600:force_original_aspect_ratio=increase,crop=640:480:x='(iw-640)*n/59':y='(ih-480)/2'" \
        -loop 1 -framerate 15 -i "$photo"
    inputs="$inputs $work/photo.gif"
else
    echo "no photograph on this machine: the photographic pan is skipped"
fi
if [ -n "$FOLDER" ]; then
    for f in "$FOLDER"/*.gif; do [ -f "$f" ] && inputs="$inputs $f"; done
fi

# measure COMMAND...: the lowest peak (KiB) and wall time (ms) of $RUNS runs
# in $kb and $ms, the exit code of the last run in $rc, its output in log.txt.
measure() {
    kb="" ms="" r=0
    while [ $r -lt "$RUNS" ]; do
        start=$(date +%s%N)
        rc=0
        /usr/bin/time -f %M -o "$work/time.txt" "$@" >"$work/log.txt" 2>&1 || rc=$?
        end=$(date +%s%N)
        k=$(tail -n 1 "$work/time.txt")
        m=$(( (end - start) / 1000000 ))
        if [ -z "$kb" ] || [ "$k" -lt "$kb" ]; then kb=$k; fi
        if [ -z "$ms" ] || [ "$m" -lt "$ms" ]; then ms=$m; fi
        r=$((r + 1))
    done
}

mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
sec() { awk -v m="$1" 'BEGIN { printf "%.3f", m / 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }
bytes() { if [ -f "$1" ]; then stat -c %s "$1"; else echo -; fi; }

echo
echo "inputs:"
for in in $inputs; do
    frames=$(gifsicle -I "$in" 2>/dev/null | sed -n '1s/.* \([0-9]*\) images\{0,1\}$/\1/p')
    screen=$(gifsicle -I "$in" 2>/dev/null | sed -n 's/^ *logical screen //p' | head -n 1)
    printf '  %-16s %5s frames  %-10s %11s bytes\n' "$(basename "$in" .gif)" "$frames" "$screen" "$(stat -c %s "$in")"
done

notes=""
printf '\n%-16s %-12s %9s %9s %7s %8s %8s %7s %11s %11s\n' \
    input job "ours MiB" "peer MiB" ratio "ours s" "peer s" ratio "ours bytes" "peer bytes"
for in in $inputs; do
    name=$(basename "$in" .gif)
    insize=$(stat -c %s "$in")
    for job in save lossless max-size; do
        rm -f "$work/ours.gif" "$work/peer.gif"
        case $job in
            save) measure "$CLI" save "$in" "$work/ours.gif" ;;
            lossless) measure "$CLI" optimize "$in" "$work/ours.gif" --crop --merge --cleanup --colormap --global-map ;;
            max-size) limit=$((insize / 4))
                      measure "$CLI" optimize "$in" "$work/ours.gif" --max-size "$limit" ;;
        esac
        our_kb=$kb our_ms=$ms our_rc=$rc
        ours_out=$(bytes "$work/ours.gif")
        line=$(sed -n 's/^wrote \([0-9]*\) bytes to .* (\(.*\))$/\1 bytes (\2)/p' "$work/log.txt" | head -n 1)
        if [ "$our_rc" -ne 0 ]; then
            notes="$notes
  $name $job: tessaly-cli exited with $our_rc: $(tail -n 1 "$work/log.txt")"
        elif [ $job = max-size ]; then
            notes="$notes
  $name max-size $limit: ${line:-no report}"
        fi
        case $job in
            save) measure gifsicle -O2 "$in" -o "$work/peer.gif" ;;
            lossless) measure gifsicle -O3 "$in" -o "$work/peer.gif" ;;
            max-size) kb="" ms="" ;;
        esac
        if [ -n "$kb" ]; then
            printf '%-16s %-12s %9s %9s %7s %8s %8s %7s %11s %11s\n' "$name" "$job" \
                "$(mib "$our_kb")" "$(mib "$kb")" "$(ratio "$our_kb" "$kb")" \
                "$(sec "$our_ms")" "$(sec "$ms")" "$(ratio "$our_ms" "$ms")" "$ours_out" "$(bytes "$work/peer.gif")"
        else
            printf '%-16s %-12s %9s %9s %7s %8s %8s %7s %11s %11s\n' "$name" "$job" \
                "$(mib "$our_kb")" - - "$(sec "$our_ms")" - - "$ours_out" -
        fi
    done
done
echo
echo "ratio = ours / gifsicle (save: -O2, lossless: -O3 beside --crop --merge --cleanup --colormap --global-map);"
echo "max-size: optimize --max-size at a quarter of the input's bytes; lowest of $RUNS run(s)."
[ -z "$notes" ] || printf '%s\n' "$notes"
