#!/usr/bin/env bash
# Formats every source file. With --check it changes nothing and fails if a file would change.
set -euo pipefail
cd "$(dirname "$0")/.."

options=(-i)
[ "${1:-}" != --check ] || options=(--dry-run --Werror)
git ls-files -z --cached --others --exclude-standard '*.h' '*.cpp' |
    xargs -0 -r -P"$(nproc)" -n20 clang-format "${options[@]}"
