#!/usr/bin/env bash
# End to end: a built Standalone under a private Xvfb with a temporary HOME, driven by the
# xdotool steps of NAME.steps (next to this script; its comments say what the session
# does). Every screenshot the steps take ("shot X") must exist and differ from the one
# before it; the shots listed after FILTER must also show more than 50 colours. The
# steps end by closing the window by its title bar, and the GUI tests matching FILTER
# then read the state the Standalone saved (QOR_STANDALONE_SETTINGS points at it).
#   standalone-session.sh STANDALONE GUI_TESTS OUTDIR NAME FILTER [NOT_BLANK_SHOT ...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
usage="usage: $0 STANDALONE GUI_TESTS OUTDIR NAME FILTER [NOT_BLANK_SHOT ...]"
standalone="${1:?$usage}"
tests="${2:?$usage}"
out="${3:?$usage}"
name="${4:?$usage}"
filter="${5:?$usage}"
shift 5
not_blank=("$@")
steps="$here/$name.steps"
[ -f "$steps" ] || { echo "no steps file $steps" >&2; exit 1; }
for tool in Xvfb xdotool import convert compare; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
convert_cmd=convert
[ -x /usr/bin/convert ] && convert_cmd=/usr/bin/convert
rm -rf "$out"
mkdir -p "$out"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

XDO_HOME="$home" bash "$root/tools/xdo_session.sh" "$out" "$steps" -- "$standalone"

mapfile -t shots < <(awk '$1 == "shot" { print $2 }' "$steps")
fail=0
for shot in "${shots[@]}"; do
    [ -s "$out/$shot.png" ] || { echo "no screenshot $shot" >&2; fail=1; }
done
# Each step changes what the window shows.
if [ "$fail" -eq 0 ]; then
    for ((i = 1; i < ${#shots[@]}; ++i)); do
        before="${shots[i - 1]}" after="${shots[i]}"
        diff="$(compare -metric AE "$out/$before.png" "$out/$after.png" null: 2>&1 || true)"
        [ "${diff%% *}" != "0" ] || { echo "$after looks like $before" >&2; fail=1; }
    done
    for shot in "${not_blank[@]}"; do
        colours="$("$convert_cmd" "$out/$shot.png" -format %k info:)"
        [ "$colours" -gt 50 ] || { echo "$shot.png looks blank ($colours colours)" >&2; fail=1; }
    done
fi

settings="$(find "$home" -name '*.settings' | head -n 1)"
if [ -z "$settings" ]; then
    echo "the Standalone saved no settings" >&2
    find "$home" >&2
    exit 1
fi
QOR_STANDALONE_SETTINGS="$settings" "$tests" --gtest_filter="$filter" || fail=1
exit "$fail"
