#!/usr/bin/env bash
# End to end: a knob board in a real window on a private display, a real press and hold
# on the medium knob through xdotool, screenshots before, while held and after. The
# caption must change while the button is held (the value replaces the name) and come
# back once it is released.
#   knobs_live_session.sh QOR_SNAPSHOT OUTDIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
snapshot="${1:?usage: $0 QOR_SNAPSHOT OUTDIR}"
out="${2:?usage: $0 QOR_SNAPSHOT OUTDIR}"
rm -rf "$out"
mkdir -p "$out"

# The window's title bar sits above the board; (95, 130) is inside the medium knob either way.
"$here/../../tools/xdo_session.sh" "$out" - -- "$snapshot" --window laf-knobs-live --theme light <<'STEPS'
move 360 20
shot released
down 95 130
shot held
up 95 130
move 360 20
shot again
close
STEPS

for name in released held again; do
    [ -s "$out/$name.png" ] || { echo "no screenshot $name" >&2; exit 1; }
    colours="$(identify -format '%k' "$out/$name.png")"
    [ "$colours" -gt 50 ] || { echo "$name.png looks blank ($colours colours)" >&2; exit 1; }
done

differing() { compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 || true; }
held="$(differing released held)"
again="$(differing released again)"
echo "pixels changed while held: $held; after release: $again"
[ "${held%% *}" -gt 20 ] || { echo "holding the knob changed nothing" >&2; exit 1; }
[ "${again%% *}" -eq 0 ] || { echo "the knob did not return to its name after the release" >&2; exit 1; }
