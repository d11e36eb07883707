#!/usr/bin/env bash
# Proves that each check of the tree can fail: plants one fault at a time in a scratch clone and expects the check to
# name it, then expects the tree as it is to pass. Run from .ci/run.
set -euo pipefail
cd "$(dirname "$0")/.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
git clone -q --shared . "$scratch/tree"
cp -r tools/. "$scratch/tree/tools/"
git -C "$scratch/tree" add -A tools
git -C "$scratch/tree" diff --cached --quiet ||
    git -C "$scratch/tree" -c user.name=check -c user.email=check@localhost commit -qm 'The checks under test'
failures=0

# expect_caught CHECK FILE TEXT: the check, run on the tree with FILE holding TEXT, fails and names FILE.
expect_caught() {
    local check=$1 file=$2 text=$3 output
    (
        cd "$scratch/tree"
        git reset -q --hard
        git clean -qfd
        mkdir -p "$(dirname "$file")"
        printf '%s\n' "$text" >>"$file"
        git add "$file"
    )
    if output=$("$scratch/tree/tools/$check" 2>&1); then
        echo "MISSED: $check passed with $file holding: $text"
        failures=$((failures + 1))
    elif ! grep -qF "$file" <<<"$output"; then
        echo "UNNAMED: $check failed without naming $file: $output"
        failures=$((failures + 1))
    else
        echo "caught: $check on $file"
    fi
}

expect_caught check-layers.sh foundation/Planted.h '#include <plugin/core/AudioPluginInternals.h>'
expect_caught check-layers.sh math/Planted.cpp '  #  include "SkinEngine/parser/SkinParser.h"'
expect_caught check-layers.sh gui/Planted.cpp '# include <gtk/gtk.h>'
expect_caught check-layers.sh host-app/Planted.cpp '#include <analyser/Planted.h>'
expect_caught check-layers.sh host-app/Planted.h '#include "plugin/Planted.h"'
expect_caught check-reference-docs.sh docs/performance.md 'In six of those runs the build before took 1.1 times.'
expect_caught check-reference-docs.sh docs/performance.md 'An earlier run gave 0.40.'

(cd "$scratch/tree" && git reset -q --hard && git clean -qfd)
for check in check-layers.sh check-reference-docs.sh; do
    if ! "$scratch/tree/tools/$check"; then
        echo "FAILED: $check on the tree as it is"
        failures=$((failures + 1))
    fi
done

echo "checks of the checks: $failures failed"
[ "$failures" -eq 0 ]
