#!/usr/bin/env bash
# End to end: the live buttons window under a private display, driven by xdotool —
# hover the undo icon, press the Add knob, click "Reset" to open the dialog — and
# checks that every screenshot shows something and that each step changed the picture.
set -euo pipefail
snapshot="${1:?usage: $0 QOR_SNAPSHOT OUTDIR}"
out="${2:?usage: $0 QOR_SNAPSHOT OUTDIR}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
rm -rf "$out"
mkdir -p "$out"

# Window coordinates: the content sits under the preview window's 26-px title bar.
bash "$here/tools/xdo_session.sh" "$out" - -- "$snapshot" --window laf-buttons-live --theme dark <<'STEPS'
shot rest
move 35 60
shot hover
down 49 134
shot pressed
up 49 134
move 300 330
settle
click 72 264
shot dialog
STEPS

for shot in rest hover pressed dialog; do
    [ -s "$out/$shot.png" ] || { echo "missing screenshot $shot" >&2; exit 1; }
    colours="$(identify -format %k "$out/$shot.png")"
    [ "$colours" -gt 8 ] || { echo "screenshot $shot is blank ($colours colours)" >&2; exit 1; }
done

differs() {
    local n
    n="$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 || true)"
    n="${n%% *}"
    [ "${n%.*}" -gt 0 ] || { echo "no change from $1 to $2" >&2; exit 1; }
}
differs rest hover     # the undo icon lit under the pointer
differs hover pressed  # the knob sank
differs pressed dialog # the dialog opened
echo "buttons live: ok"
