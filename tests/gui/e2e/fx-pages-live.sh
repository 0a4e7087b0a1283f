#!/usr/bin/env bash
# End to end: the live FX advanced page in a real window on a private display, driven by
# xdotool. One click on the picker's right arrow from Doubler shows the phone's controls;
# four clicks reach Harmony, where a shift-press on SPREAD swaps LEVEL for DRY LEVEL. The
# page reports what it shows when its window goes; the screenshots must differ.
#   fx-pages-live.sh QOR_SNAPSHOT OUTDIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
snapshot="${1:?usage: $0 QOR_SNAPSHOT OUTDIR}"
out="${2:?usage: $0 QOR_SNAPSHOT OUTDIR}"
for tool in Xvfb xdotool import compare; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
convert_cmd=convert
[ -x /usr/bin/convert ] && convert_cmd=/usr/bin/convert
rm -rf "$out"
mkdir -p "$out"

# Window coordinates: the page sits 1 px in from the left and below a 27 px title bar.
arrow="161 120"   # the picker's right arrow
spread="95 384"   # the harmony's SPREAD knob

failures=0
expect() { # file, line
    if grep -qx "$2" "$1"; then echo "ok: $2"; else echo "FAIL: '$2' missing from $1"; cat "$1"; failures=$((failures + 1)); fi
}
refuse() {
    if grep -qx "$2" "$1"; then echo "FAIL: '$2' in $1"; failures=$((failures + 1)); else echo "ok: no $2"; fi
}
session() { # name, steps
    # The session ends by closing the window, so that the page goes (and reports) normally.
    printf "%b" "$2" >"$out/$1.steps"
    QOR_FX_REPORT="$out/$1.txt" "$root/tools/xdo_session.sh" "$out/$1" "$out/$1.steps" -- \
        "$snapshot" --window page-fx-advanced-live --theme dark
    [ -s "$out/$1.txt" ] || { echo "FAIL: the page wrote no report in session $1"; exit 1; }
}
differs() { # a, b
    local n
    n="$(compare -metric AE "$1" "$2" null: 2>&1 || true)"
    if [ "${n%% *}" = "0" ]; then echo "FAIL: $1 and $2 look the same"; failures=$((failures + 1)); else echo "ok: $(basename "$2") changed"; fi
}

session phone "shot doubler\nclick $arrow\nshot phone\n"
expect "$out/phone.txt" "choice Phone"
for name in LEVEL DIRT RES CENTER-FREQ; do expect "$out/phone.txt" "shown $name"; done
refuse "$out/phone.txt" "shown VAR"
differs "$out/phone/doubler.png" "$out/phone/phone.png"

session harmony "shot doubler\nclick $arrow\nsettle\nclick $arrow\nsettle\nclick $arrow\nsettle\nclick $arrow\nshot harmony\nkeydown shift\nclick $spread\nkeyup shift\nshot dry\n"
expect "$out/harmony.txt" "choice Harmony"
expect "$out/harmony.txt" "dryLevelVisible 1"
expect "$out/harmony.txt" "shown DRY LEVEL"
refuse "$out/harmony.txt" "shown LEVEL"
differs "$out/harmony/harmony.png" "$out/harmony/dry.png"

for shot in phone/phone harmony/dry; do
    colours="$("$convert_cmd" "$out/$shot.png" -format %k info:)"
    [ "$colours" -gt 50 ] || { echo "FAIL: $shot.png looks blank ($colours colours)"; failures=$((failures + 1)); }
done
exit "$failures"
