#!/usr/bin/env bash
# Installs what is missing, builds the plug-in and its host, and runs the host with the arguments: ./run.sh --help
set -euo pipefail
root=$(dirname "$0")

"$root/tools/build.sh" release orbalyn-host >&2
host=$root/build/release/orbalyn-host
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$host" "$@"
fi

wants_editor=true
wants_picture=false
for argument in "$@"; do
    [[ $argument != -- ]] || break
    case $argument in
    --no-editor | --help | --version | --controls) wants_editor=false ;;
    --snapshot | --snapshot=*) wants_picture=true ;;
    esac
done
$wants_editor || exec "$host" "$@"

# The host says where it saved the picture once it has; nothing here promises one before then.
reason="There is no display"
[ -z "${DISPLAY:-}" ] || reason="The display $DISPLAY cannot be opened"
echo "$reason, so the audio plays once on a virtual display." >&2
$wants_picture || set -- --snapshot orbalyn.png "$@"

# A picture needs a display; this one is virtual, and has no desktop whose services the toolkit could look for.
export NO_AT_BRIDGE=1
exec xvfb-run --auto-servernum --server-args='-screen 0 1920x1200x24 -dpi 96 -nolisten tcp' "$host" "$@"
