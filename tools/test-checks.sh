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

expect_caught check-bounds.py platform/ui/gtk/Planted.cpp '    constexpr int64_t kMaxPlanted = 3;'
expect_caught check-bounds.py audio/Planted.cpp 'constexpr int kMostPlanted = 3;'
expect_caught check-bounds.py SkinEngine/parser/SkinBounds.h 'inline constexpr int kMaxPlanted = 3;'
expect_caught check-bounds.py graphics/PlantedBounds.h 'inline constexpr int kMaxPlanted = 3; ///< planted'
expect_caught check-bounds.py platform/system/Planted.cpp 'const char* kPlanted = "is larger than 64 MiB";'
expect_caught check-bounds.py SkinEngine/model/Planted.cpp 'const char* kPlanted = "more than 200000 elements";'
expect_caught check-bounds.py script/Planted.cpp 'const char* kPlanted = "calls nested more than 10,000 deep";'
expect_caught check-threads.sh foundation/system/FolderStamps.h '/// Any thread, one at a time.'
expect_caught check-threads.sh datamodel/Planted.h '/// Called on the model thread.'
expect_caught check-threads.sh plugin/Planted.h '    /// These three are for any thread but the audio thread.'
expect_caught check-threads.sh audio/Planted.cpp '// A parameter that any thread may read, set and listen to.'

(cd "$scratch/tree" && git reset -q --hard && git clean -qfd)
for check in check-layers.sh check-reference-docs.sh check-bounds.py check-threads.sh; do
    if ! "$scratch/tree/tools/$check"; then
        echo "FAILED: $check on the tree as it is"
        failures=$((failures + 1))
    fi
done

echo "checks of the checks: $failures failed"
[ "$failures" -eq 0 ]
