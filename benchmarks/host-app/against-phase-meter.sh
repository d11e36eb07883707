#!/usr/bin/env bash
# The whole host program rendering two minutes of stereo with --no-editor, against ffmpeg's phase meter on the same
# file, each run in turn. Marks: at most half of ffmpeg's processor time (user and system), and no more memory (the
# largest resident set). Usage: benchmarks/host-app/against-phase-meter.sh [HOST [ROUNDS]]
set -euo pipefail
cd "$(dirname "$0")/../.."
host=${1:-build/release/orbalyn-host}
rounds=${2:-9}

if ! command -v ffmpeg >/dev/null; then
    echo "ffmpeg is not installed; nothing to compare with."
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clip=$work/two-minutes.wav
source benchmarks/host-app/measure.sh
make_noise 120 "$clip"

: >"$work/host"
: >"$work/peer"
for ((round = 0; round < rounds; ++round)); do
    measure "$host" --no-editor "$clip" >>"$work/host"
    measure ffmpeg -nostdin -hide_banner -loglevel error -i "$clip" -af aphasemeter=video=0 -f null - >>"$work/peer"
done

host_time=$(cut -d' ' -f1 "$work/host" | median)
peer_time=$(cut -d' ' -f1 "$work/peer" | median)
host_memory=$(cut -d' ' -f2 "$work/host" | median)
peer_memory=$(cut -d' ' -f2 "$work/peer" | median)
awk -v ht="$host_time" -v pt="$peer_time" -v hm="$host_memory" -v pm="$peer_memory" -v rounds="$rounds" 'BEGIN {
    printf "Medians of %d rounds: orbalyn-host %.3f s and %.1f MiB, ffmpeg %.3f s and %.1f MiB\n",
        rounds, ht, hm / 1024, pt, pm / 1024
    printf "Processor time, host over ffmpeg: %.2f (mark 0.5); memory, host over ffmpeg: %.2f (mark 1)\n",
        ht / pt, hm / pm
}'
