#!/usr/bin/env bash
# End to end: the built Standalone of the Distortion Module under a private Xvfb with a
# temporary HOME. With Link on (a new module), xdotool turns to the advanced page, drags
# DRIVE up and closes the window by its title bar; the state the Standalone saved must
# hold the output at minus the dragged drive.
#   distortion-module-standalone.sh STANDALONE GUI_TESTS OUTDIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
standalone="${1:?usage: $0 STANDALONE GUI_TESTS OUTDIR}"
tests="${2:?usage: $0 STANDALONE GUI_TESTS OUTDIR}"
out="${3:?usage: $0 STANDALONE GUI_TESTS OUTDIR}"
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
rm -rf "$out"
mkdir -p "$out"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

XDO_HOME="$home" bash "$root/tools/xdo_session.sh" "$out" "$here/distortion-module-standalone.steps" -- "$standalone"

fail=0
for shot in opened advanced dragged; do
    [ -s "$out/$shot.png" ] || { echo "no screenshot $shot" >&2; fail=1; }
done
# Each step changes what the window shows.
if [ "$fail" -eq 0 ]; then
    for pair in "opened advanced" "advanced dragged"; do
        set -- $pair
        diff="$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 || true)"
        [ "${diff%% *}" != "0" ] || { echo "$2 looks like $1" >&2; fail=1; }
    done
fi

settings="$(find "$home" -name '*.settings' | head -n 1)"
if [ -z "$settings" ]; then
    echo "the Standalone saved no settings" >&2
    find "$home" >&2
    exit 1
fi
QOR_STANDALONE_SETTINGS="$settings" "$tests" --gtest_filter='DistortionModuleStandaloneSavedState.*' || fail=1
exit "$fail"
