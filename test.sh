#!/usr/bin/env bash
# Installs what is missing, builds build/release and runs the tests. Arguments go on to CTest: ./test.sh -L math
set -euo pipefail
cd "$(dirname "$0")"

tools/build.sh release
ctest --preset release --parallel "$(nproc)" "$@"
