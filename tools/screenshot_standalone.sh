#!/usr/bin/env bash
# Runs a Standalone build in a real window on a private Xvfb display and saves a
# screenshot of it (the screen trimmed to the window).
#
#   tools/screenshot_standalone.sh APP [OUT.png] [SECONDS] [WIDTHxHEIGHT]
#
# APP is the Standalone executable, e.g.
#   "build/release/processor/QORMelisna_artefacts/Release/Standalone/QOR Melisna"
# SECONDS (default 4) is how long the window gets to open and settle.
set -euo pipefail

app="${1:-}"
out="${2:-standalone.png}"
settle="${3:-4}"
screen="${4:-1600x1000}"

if [ -z "$app" ] || [ ! -x "$app" ]; then
    echo "usage: $0 APP [OUT.png] [SECONDS] [WIDTHxHEIGHT] (APP must be an executable Standalone build)" >&2
    exit 2
fi
for tool in Xvfb import xprop; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing; run tools/setup.sh" >&2; exit 2; }
done
# A stand-in 'convert' may shadow ImageMagick's on PATH; prefer the real one.
convert_cmd=convert
[ -x /usr/bin/convert ] && convert_cmd=/usr/bin/convert

display=""
for n in $(seq 90 150); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || { echo "$0: no free X display number" >&2; exit 1; }

xvfb_pid=""
app_pid=""
shot="$(mktemp --suffix=.png)"
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$app_pid" ] && wait "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
    rm -f "$shot"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
[ -e "/tmp/.X11-unix/X${display#:}" ] || { echo "$0: Xvfb did not start" >&2; exit 1; }

# JUCE looks its window-manager atoms up without creating them, and a bare Xvfb
# (no window manager) has none of them: create them, as a window manager would
# have. -noreset above keeps them when xprop disconnects.
for atom in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW _NET_WM_PING WM_CHANGE_STATE WM_STATE _NET_WM_USER_TIME \
    _NET_ACTIVE_WINDOW _NET_WM_PID _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL _NET_WM_STATE _NET_WM_STATE_HIDDEN \
    _NET_WM_STATE_FULLSCREEN _NET_FRAME_EXTENTS _NET_WORKAREA _NET_WM_NAME _NET_WM_ICON _MOTIF_WM_HINTS UTF8_STRING \
    XdndAware XdndEnter XdndLeave XdndPosition XdndStatus XdndDrop XdndFinished XdndSelection XdndTypeList \
    XdndActionList XdndActionCopy XdndActionPrivate XdndActionDescription XdndActionMove XdndActionLink XdndActionAsk \
    _XEMBED _XEMBED_INFO CLIPBOARD TARGETS; do
    xprop -display "$display" -root -f "$atom" 8s -set "$atom" "" >/dev/null 2>&1 || true
    xprop -display "$display" -root -remove "$atom" >/dev/null 2>&1 || true
done

DISPLAY="$display" "$app" >/dev/null 2>&1 &
app_pid=$!
sleep "$settle"
if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "$0: $app exited before the screenshot" >&2
    exit 1
fi

import -display "$display" -window root "$shot"
"$convert_cmd" "$shot" -trim +repage "$out"
echo "$out"
