#!/usr/bin/env bash
# The host program writing its output, against sox copying the same file, in turn, round by round: a 16-bit stereo
# wave file of some minutes, rendered by `orbalyn-host --no-editor FILE --output OUT.wav` and copied by
# `sox FILE OUT.wav`. The host's rendering without an output, which no writer can go below, runs in the same rounds.
# Mark, in processor time (user and system): at most 0.8 of sox's for a file of minutes, and at most 5 times sox's for
# one of seconds, whose run is the host's start alone. Usage: benchmarks/host-app/against-sox-copy.sh [HOST [ROUNDS
# [LENGTH [BASELINE]]]], the length in minutes, or in seconds with an "s" after it, as "1s". A BASELINE, another build's
# host program, writes the same output in the same rounds, for the two to be compared. The shared objects that a render
# maps are counted once, with those of the toolkit and of drawing, which only an editor needs.
set -euo pipefail
cd "$(dirname "$0")/../.."
host=${1:-build/release/orbalyn-host}
rounds=${2:-9}
length=${3:-5}
baseline=${4:-}
if [[ $length == *s ]]; then
    seconds=${length%s}
    described="$seconds s"
    mark=5.0
else
    seconds=$((length * 60))
    described="$length minutes"
    mark=0.8
fi

if ! command -v sox >/dev/null || ! command -v ffmpeg >/dev/null; then
    echo "sox or ffmpeg is not installed; nothing to compare with."
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clip=$work/clip.wav
source benchmarks/host-app/measure.sh
make_noise "$seconds" "$clip"

: >"$work/written"
: >"$work/copied"
: >"$work/rendered"
: >"$work/ratios"
: >"$work/baseline"
: >"$work/baseline-ratios"
: >"$work/over-baseline"
for ((round = 0; round < rounds; ++round)); do
    written=$(measure "$host" --no-editor "$clip" --output "$work/host.wav" | cut -d' ' -f1)
    copied=$(measure sox "$clip" "$work/sox.wav" | cut -d' ' -f1)
    measure "$host" --no-editor "$clip" | cut -d' ' -f1 >>"$work/rendered"
    echo "$written" >>"$work/written"
    echo "$copied" >>"$work/copied"
    awk -v w="$written" -v c="$copied" 'BEGIN { printf "%.4f\n", w / c }' >>"$work/ratios"
    if [[ -n $baseline ]]; then
        before=$(measure "$baseline" --no-editor "$clip" --output "$work/baseline.wav" | cut -d' ' -f1)
        echo "$before" >>"$work/baseline"
        awk -v b="$before" -v c="$copied" 'BEGIN { printf "%.4f\n", b / c }' >>"$work/baseline-ratios"
        awk -v w="$written" -v b="$before" 'BEGIN { printf "%.4f\n", w / b }' >>"$work/over-baseline"
    fi
done

# The shared objects that the loader mapped for a run, and among them those of the toolkit and of drawing.
toolkit='lib(gtk|gdk|cairo|pango|harfbuzz|X[a-zA-Z0-9]*|xcb|xkbcommon|GL[a-zA-Z]*|EGL|gbm|drm|epoxy|atk|atspi|dbus|wayland|fontconfig|freetype|pixman|fribidi|thai|datrie|graphite2)[-_.]'
count_objects() {
    LD_DEBUG=files "$@" 2>&1 >/dev/null | grep -oE 'file=[^ ]+ \[' | sort -u >"$work/objects"
    echo "$(wc -l <"$work/objects") shared objects, $(grep -cE "$toolkit" "$work/objects" || true) of them the toolkit's"
}

echo "Medians of $rounds rounds of $described, with their spread (processor seconds):"
echo "  orbalyn-host with --output: $(median_and_spread <"$work/written")"
echo "  sox copying the file:       $(median_and_spread <"$work/copied")"
echo "  orbalyn-host without:       $(median_and_spread <"$work/rendered")"
echo "  host with --output over sox, round by round: $(median_and_spread <"$work/ratios") (mark $mark)"
if [[ -n $baseline ]]; then
    echo "  the baseline with --output:  $(median_and_spread <"$work/baseline")"
    echo "  the baseline over sox:       $(median_and_spread <"$work/baseline-ratios")"
    echo "  host over the baseline, round by round: $(median_and_spread <"$work/over-baseline")"
fi
echo "Mapped by orbalyn-host with --output: $(count_objects "$host" --no-editor "$clip" --output "$work/host.wav")"
echo "Mapped by orbalyn-host --help:        $(count_objects "$host" --help)"
