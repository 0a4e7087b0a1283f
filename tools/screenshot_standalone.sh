#!/usr/bin/env bash
# Runs a Standalone build in a real window on a private Xvfb display and saves a
# screenshot of it (the screen trimmed to the window).
#
#   tools/screenshot_standalone.sh APP [OUT.png] [SECONDS] [WIDTHxHEIGHT]
#
# APP is the Standalone executable, e.g.
#   "build/release/processor/QORMelisna_artefacts/Release/Standalone/QOR Melisna"
# SECONDS (default 4) is how long the window gets to open and settle.
set -euo pipefail

app="${1:-}"
out="${2:-standalone.png}"
settle="${3:-4}"
screen="${4:-1600x1000}"

if [ -z "$app" ] || [ ! -x "$app" ]; then
    echo "usage: $0 APP [OUT.png] [SECONDS] [WIDTHxHEIGHT] (APP must be an executable Standalone build)" >&2
    exit 2
fi
for tool in Xvfb import xprop; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing; run tools/setup.sh" >&2; exit 2; }
done
# A stand-in 'convert' may shadow ImageMagick's on PATH; prefer the real one.
convert_cmd=convert
[ -x /usr/bin/convert ] && convert_cmd=/usr/bin/convert

xvfb_pid=""
app_pid=""
shot="$(mktemp --suffix=.png)"
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$app_pid" ] && wait "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
    rm -f "$shot"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
xvfb_start "$screen"
xvfb_pid="$XVFB_PID"
display="$DISPLAY"

DISPLAY="$display" "$app" >/dev/null 2>&1 &
app_pid=$!
sleep "$settle"
if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "$0: $app exited before the screenshot" >&2
    exit 1
fi

import -display "$display" -window root "$shot"
"$convert_cmd" "$shot" -trim +repage "$out"
echo "$out"
