#!/usr/bin/env bash
# End to end: what a window shows after a user's changes against a fresh window in the
# same state. A built Standalone under a private Xvfb with a temporary HOME is driven by
# the xdotool steps of NAME.steps (next to this script), whose last shot is "changed" and
# whose last step closes the window (the Standalone saves its state). The same program
# then opens again on that state and NAME-fresh.steps takes the shot "fresh". Within AREA
# (an ImageMagick geometry WxH+X+Y in the window: the editor without the Standalone's title
# bar, whose buttons show whether the window is the active one) no channel of any pixel of
# the two may differ by more than TOLERANCE.
#   fresh-window-session.sh STANDALONE COMPARE_TOOL OUTDIR NAME AREA TOLERANCE
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
usage="usage: $0 STANDALONE COMPARE_TOOL OUTDIR NAME AREA TOLERANCE"
standalone="${1:?$usage}"
compare_tool="${2:?$usage}"
out="${3:?$usage}"
name="${4:?$usage}"
area="${5:?$usage}"
tolerance="${6:?$usage}"
for steps in "$here/$name.steps" "$here/$name-fresh.steps"; do
    [ -f "$steps" ] || { echo "no steps file $steps" >&2; exit 1; }
done
for tool in Xvfb xdotool convert; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
rm -rf "$out"
mkdir -p "$out/changed" "$out/fresh"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

XDO_HOME="$home" bash "$root/tools/xdo_session.sh" "$out/changed" "$here/$name.steps" -- "$standalone"
XDO_HOME="$home" bash "$root/tools/xdo_session.sh" "$out/fresh" "$here/$name-fresh.steps" -- "$standalone"

for shot in changed/changed fresh/fresh; do
    [ -s "$out/$shot.png" ] || { echo "no screenshot $shot.png" >&2; exit 1; }
done
# The compare tool pairs pictures by name: one folder each, the same name in both.
mkdir -p "$out/compare/changed" "$out/compare/fresh"
convert "$out/changed/changed.png" -crop "$area" +repage "$out/compare/changed/editor.png"
convert "$out/fresh/fresh.png" -crop "$area" +repage "$out/compare/fresh/editor.png"
"$compare_tool" "$out/compare/fresh" "$out/compare/changed" --tolerance "$tolerance"
