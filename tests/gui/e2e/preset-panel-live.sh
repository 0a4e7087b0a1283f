#!/usr/bin/env bash
# End to end: the live preset bar over a real processor in a real window on a private
# display. xdotool saves "Lead v1.2" through the save dialog (the file must land in the
# preset root under its whole name), saves it again (the replace question must show),
# and opens the preset menu with a category's sub-menu.
#   preset-panel-live.sh QOR_SNAPSHOT OUTDIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
snapshot="${1:?usage: $0 QOR_SNAPSHOT OUTDIR}"
out="${2:?usage: $0 QOR_SNAPSHOT OUTDIR}"
for tool in Xvfb xdotool import compare identify; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
rm -rf "$out"

# The program keeps its presets under $out/presets (it names its preset root on its first
# line); the folder stays after the window has closed, for the checks below.
mkdir -p "$out/presets"
QOR_PRESET_HOME="$out/presets" bash "$root/tools/xdo_session.sh" "$out" "$here/preset-panel-live.steps" -- \
    "$snapshot" --window preset-panel-live

presetRoot="$(sed -n 's/^preset root: //p' "$out/program.log" | head -n 1)"
[ -n "$presetRoot" ] || { echo "the program did not name its preset root" >&2; exit 1; }

fail=0
if [ ! -f "$presetRoot/Lead v1.2.preset" ]; then
    echo "the save wrote no \"Lead v1.2.preset\" into the preset root" >&2
    ls -la "$presetRoot" >&2 || true
    fail=1
fi
if [ -e "$presetRoot/Lead v1.preset" ]; then
    echo "the save cut the name at its last dot" >&2
    fail=1
fi

for shot in closed saved confirm replaced menu-open; do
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

# The question and the menu must each visibly change the window.
for pair in "replaced confirm" "closed menu-open"; do
    read -r before after <<<"$pair"
    changed="$(compare -metric AE "$out/$before.png" "$out/$after.png" null: 2>&1 >/dev/null || true)"
    changed="${changed%% *}"
    if ! [[ "$changed" =~ ^[0-9]+$ ]] || [ "$changed" -lt 3000 ]; then
        echo "$after: nothing appeared (${changed:-?} pixels changed)" >&2
        fail=1
    fi
done
if grep -q "JUCE Assertion" "$out/program.log" 2>/dev/null; then
    echo "the program raised a JUCE assertion:" >&2
    grep "JUCE Assertion" "$out/program.log" >&2
    fail=1
fi
exit "$fail"
