#!/usr/bin/env bash
# End to end: the built Standalone of the EQ Module with no audio running (a private Xvfb
# and no sound device). xdotool moves LOW-CUT and MASTER (eq-curve-standalone.steps); the
# GUI tests EqCurveStandalone.* read the response curve in the screenshots.
#   eq-curve-standalone.sh STANDALONE GUI_TESTS OUTDIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
standalone="${1:?usage: $0 STANDALONE GUI_TESTS OUTDIR}"
tests="${2:?usage: $0 STANDALONE GUI_TESTS OUTDIR}"
out="${3:?usage: $0 STANDALONE GUI_TESTS OUTDIR}"
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
rm -rf "$out"
mkdir -p "$out"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

XDO_HOME="$home" bash "$root/tools/xdo_session.sh" "$out" "$here/eq-curve-standalone.steps" -- "$standalone"
QOR_EQ_CURVE_STANDALONE_SHOTS="$out" "$tests" --gtest_filter='EqCurveStandalone.*'
