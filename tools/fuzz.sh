#!/usr/bin/env bash
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]
# Builds the fuzzing programs and runs the targets, or all of them, side by side for SECONDS each (600 by default).
# The kept inputs of tests/fuzz/corpus/TARGET seed them. New inputs go to build/fuzz/corpus/TARGET and an input that
# fails a target to build/fuzz/findings/TARGET; once its fault is mended, keep it in tests/fuzz/corpus/TARGET.
# SECONDS 0 reads each target's kept inputs once and ends: the same every time, it finds nothing new.
set -euo pipefail
cd "$(dirname "$0")/.."
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)}
seconds=${1:-600}
shift $(($# > 0 ? 1 : 0))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(formula chunk-data state-chunk preset skin image view-description audio-file elf-needs base64 plugin-state script-source)
# Seconds that one input may take, where a target bounds its own work more tightly than the default of 10 does.
declare -A timeouts=([elf-needs]=3)

if [ "$seconds" = 0 ]; then limit=(-runs=0); else limit=(-max_total_time="$seconds"); fi

tools/build.sh fuzz "${targets[@]/#/fuzz-}"
pids=()
for target in "${targets[@]}"; do
    mkdir -p "build/fuzz/corpus/$target" "build/fuzz/findings/$target"
    "build/fuzz/bin/fuzz-$target" "${limit[@]}" -timeout="${timeouts[$target]:-10}" -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1 \
        -artifact_prefix="build/fuzz/findings/$target/" "build/fuzz/corpus/$target" "tests/fuzz/corpus/$target" \
        >"build/fuzz/$target.log" 2>&1 &
    pids+=($!)
done

status=0
for index in "${!pids[@]}"; do
    target=${targets[index]}
    if wait "${pids[index]}"; then
        echo "$target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "build/fuzz/$target.log" || tail -1 "build/fuzz/$target.log")"
    else
        echo "$target failed: build/fuzz/$target.log, build/fuzz/findings/$target" >&2
        status=1
    fi
done
exit $status
