#!/usr/bin/env bash
# Runs a Standalone build in a real window on a private Xvfb display and saves a
# screenshot of its window once it has drawn and holds still, then closes it.
#
#   tools/screenshot_standalone.sh APP [OUT.png] [SECONDS] [WIDTHxHEIGHT]
#
# APP is the Standalone executable, e.g.
#   "build/release/processor/QORMelisna_artefacts/Release/Standalone/QOR Melisna"
# SECONDS (default 60) bounds each wait: for the window to appear, to draw, to close.
set -euo pipefail

app="${1:-}"
out="${2:-standalone.png}"
bound="${3:-60}"
screen="${4:-1600x1000}"

if [ -z "$app" ] || [ ! -x "$app" ]; then
    echo "usage: $0 APP [OUT.png] [SECONDS] [WIDTHxHEIGHT] (APP must be an executable Standalone build)" >&2
    exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "shot window" | XDO_TIMEOUT="$bound" XDO_SCREEN="$screen" XDO_HOME="$work/home" \
    bash "$(dirname "${BASH_SOURCE[0]}")/xdo_session.sh" "$work" - -- "$app" >/dev/null
cp "$work/window.png" "$out"
echo "$out"
