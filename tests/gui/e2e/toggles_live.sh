#!/usr/bin/env bash
# End to end: the live toggle sheet in a real window on a private display, every toggle
# clicked once with xdotool; each toggle's area of the window must look different after
# its click, and neither screenshot may be blank.
#   toggles_live.sh QOR_SNAPSHOT OUTDIR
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
"$root/tools/xdo_session.sh" "$out" "$here/toggles-live.steps" -- "$snapshot" --window laf-toggles-live --theme dark

for shot in before after; do
    [ -s "$out/$shot.png" ] || { echo "missing screenshot $shot"; exit 1; }
    colours="$("$convert_cmd" "$out/$shot.png" -format %k info:)"
    [ "$colours" -gt 50 ] || { echo "$shot.png looks blank ($colours colours)"; exit 1; }
done

# Window areas (title bar included) of: low shelf, peak, high shelf, voice 1, voice 2 and
# the settings panel's "DARK THEME" switch.
failures=0
for area in "low-shelf 32x22+21+47" "peak 32x22+81+47" "high-shelf 32x22+141+47" "voice-1 22x31+201+47" \
            "voice-2 22x31+251+47" "dark-theme-switch 30x20+64+124"; do
    read -r name geometry <<<"$area"
    "$convert_cmd" "$out/before.png" -crop "$geometry" +repage "$out/$name-before.png"
    "$convert_cmd" "$out/after.png" -crop "$geometry" +repage "$out/$name-after.png"
    changed="$(compare -metric AE "$out/$name-before.png" "$out/$name-after.png" null: 2>&1 || true)"
    if [ "${changed%% *}" = "0" ]; then
        echo "FAIL: $name looks the same after its click"
        failures=$((failures + 1))
    else
        echo "ok: $name ($changed pixels changed)"
    fi
done
# An area nobody clicked stays as it was: the differences above are the clicks'.
"$convert_cmd" "$out/before.png" -crop 60x40+220+120 +repage "$out/untouched-before.png"
"$convert_cmd" "$out/after.png" -crop 60x40+220+120 +repage "$out/untouched-after.png"
untouched="$(compare -metric AE "$out/untouched-before.png" "$out/untouched-after.png" null: 2>&1 || true)"
if [ "${untouched%% *}" != "0" ]; then
    echo "FAIL: an area without controls changed ($untouched pixels)"
    failures=$((failures + 1))
fi
exit "$failures"
