#!/usr/bin/env bash
# Builds and runs all benchmarks. Arguments go on to each: ./benchmark.sh --benchmark_repetitions=5
set -euo pipefail
cd "$(dirname "$0")"

tools/build.sh release benchmarks orbalyn-host
for program in build/release/bin/benchmarks/*; do
    echo "== ${program##*/}"
    xvfb-run --auto-servernum --server-args='-screen 0 1920x1200x24 -dpi 96 -nolisten tcp' "$program" "$@"
done
jitBenchmark=build/release/jit/build/bin/script_jit_benchmarks
echo "== script_jit_benchmarks under qemu-i386"
qemu-i386 "$jitBenchmark"
# The program is static: a kernel that runs 32-bit programs runs it on the processor.
if "$jitBenchmark" none >/dev/null 2>&1; then
    echo "== script_jit_benchmarks on the processor"
    "$jitBenchmark"
fi
echo "== host program against ffmpeg's phase meter"
benchmarks/host-app/against-phase-meter.sh build/release/orbalyn-host
echo "== host program's output against sox's copy"
benchmarks/host-app/against-sox-copy.sh build/release/orbalyn-host
benchmarks/host-app/against-sox-copy.sh build/release/orbalyn-host 21 1s
