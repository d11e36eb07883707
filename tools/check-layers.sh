#!/usr/bin/env bash
# Fails if a folder includes from a layer above its own, or if a toolkit header is included outside platform/.
set -euo pipefail
cd "$(dirname "$0")/.."

# The top CMakeLists.txt lists the layers, lowest first.
mapfile -t layers < <(sed -n '/^quarx_add_folders/,/)/s/^ *\([A-Za-z-]*\))\?$/\1/p' CMakeLists.txt)

# Every form of the directive that the preprocessor takes: spaces before and after the hash, and either delimiter.
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*'

violations() {
    local index above
    for index in "${!layers[@]}"; do
        [ "${layers[index]}" != tests ] || break
        above=$(IFS='|'; echo "${layers[*]:index+1}")
        git grep -nE "$include[\"<]($above)/" -- "${layers[index]}/" || true
    done
    git grep -nE "$include<(gtk|gdk|cairo|pango|X11|glib)" -- ':!platform/' ':!tests/' ':!benchmarks/' || true
    # The host knows nothing of a bundle's inside.
    git grep -nE "$include\"" -- host-app/ | grep -vE ":[0-9]+:${include#^}\"(platform|host-app)/" || true
    git grep -nE "$include<($(IFS='|'; echo "${layers[*]}"))/" -- host-app/ | grep -vE "<(platform|host-app)/" || true
}

found=$(violations)
[ -z "$found" ] || { printf 'These includes cross the layers:\n%s\n' "$found" >&2; exit 1; }
