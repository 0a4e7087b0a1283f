#!/usr/bin/env bash
# End to end: the built Standalone of the Dynamics Module under a private Xvfb with a
# temporary HOME. xdotool clicks the simple/advanced switch, then "DARK THEME"; the
# screenshots are probed by the GUI tests (DynamicsStandalone.*).
#   dynamics-standalone.sh STANDALONE GUI_TESTS OUTDIR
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

XDO_HOME="$home" bash "$root/tools/xdo_session.sh" "$out" "$here/dynamics-standalone.steps" -- "$standalone"
QOR_DYNAMICS_STANDALONE_SHOTS="$out" "$tests" --gtest_filter='DynamicsStandalone.*'
