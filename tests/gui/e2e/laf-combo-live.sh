#!/usr/bin/env bash
# End to end: the live combo entry in a real window on a private display; xdotool opens
# the preset menu with a category's sub-menu and then the Add Tab menu. Passes when
# every screenshot shows a drawn window and each menu visibly changed the picture.
#   laf-combo-live.sh QOR_SNAPSHOT OUTDIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
snapshot="${1:?usage: $0 QOR_SNAPSHOT OUTDIR}"
out="${2:?usage: $0 QOR_SNAPSHOT OUTDIR}"
rm -rf "$out"

bash "$root/tools/xdo_session.sh" "$out" "$here/laf-combo-live.steps" -- "$snapshot" --window laf-combo-live --theme dark

fail=0
for shot in closed preset-menu add-tab-menu; do
    file="$out/$shot.png"
    if [ ! -s "$file" ]; then
        echo "missing screenshot: $file" >&2
        fail=1
        continue
    fi
    spread="$(identify -format '%[fx:standard_deviation]' "$file")"
    if awk -v s="$spread" 'BEGIN { exit !(s < 0.01) }'; then
        echo "blank screenshot: $file" >&2
        fail=1
    fi
done
[ "$fail" = 0 ] || exit 1

for shot in preset-menu add-tab-menu; do
    # compare prints the number of differing pixels on stderr and exits 1 when any differ.
    changed="$(compare -metric AE "$out/closed.png" "$out/$shot.png" null: 2>&1 >/dev/null || true)"
    changed="${changed%% *}"
    if ! [[ "$changed" =~ ^[0-9]+$ ]] || [ "$changed" -lt 3000 ]; then
        echo "$shot: the menu did not appear (${changed:-?} pixels changed)" >&2
        fail=1
    fi
done
if grep -q "JUCE Assertion" "$out/program.log" 2>/dev/null; then
    echo "the program raised a JUCE assertion:" >&2
    grep "JUCE Assertion" "$out/program.log" >&2
    fail=1
fi
exit "$fail"
