#!/usr/bin/env bash
# Usage: tools/build.sh PRESET [TARGET...]
# Installs what is missing and builds the targets, or everything, in build/PRESET.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
shift

tools/install-packages.sh
[ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)" ${1:+--target} "$@"
