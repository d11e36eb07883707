#!/usr/bin/env bash
# Installs what is missing, builds the plug-in and its host, and runs the host with the arguments: ./run.sh --help
set -euo pipefail
root=$(dirname "$0")

"$root/tools/build.sh" release orbalyn-host >&2
host=$root/build/release/orbalyn-host
[ -z "${DISPLAY:-}" ] || exec "$host" "$@"

has_option=false
wants_picture=false
for argument in "$@"; do
    [[ $argument != -* ]] || has_option=true
    [[ $argument != --snapshot ]] || wants_picture=true
done
if ! $has_option; then
    echo "There is no display, so the editor is saved as orbalyn.png once the audio has played."
    set -- --snapshot orbalyn.png "$@"
elif ! $wants_picture; then
    exec "$host" "$@"
fi

# A picture needs a display; this one is virtual, and has no desktop whose services the toolkit could look for.
export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
exec xvfb-run --auto-servernum --server-args='-screen 0 1920x1200x24 -dpi 96 -nolisten tcp' "$host" "$@"
