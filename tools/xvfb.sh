#!/usr/bin/env bash
# Sourced by the scripts that need a private X display (tests with real windows,
# screenshots, xdotool sessions):
#   source tools/xvfb.sh; xvfb_start 1600x1000   # sets DISPLAY and XVFB_PID
#   ...; xvfb_stop
# A bare Xvfb has no window manager, so the atoms JUCE looks up without creating are
# made here, as a window manager would have.

xvfb_start() {
    local screen="${1:-1600x1000}"
    command -v Xvfb >/dev/null || { echo "xvfb: Xvfb is missing; run tools/setup.sh" >&2; return 2; }
    local n display=""
    for n in $(seq 90 250); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
            display=":$n"
            break
        fi
    done
    [ -n "$display" ] || { echo "xvfb: no free X display number" >&2; return 1; }

    Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 50); do
        [ -e "/tmp/.X11-unix/X${display#:}" ] && break
        sleep 0.1
    done
    [ -e "/tmp/.X11-unix/X${display#:}" ] || { echo "xvfb: Xvfb did not start" >&2; return 1; }

    local atom
    for atom in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW _NET_WM_PING WM_CHANGE_STATE WM_STATE _NET_WM_USER_TIME \
        _NET_ACTIVE_WINDOW _NET_WM_PID _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL _NET_WM_STATE _NET_WM_STATE_HIDDEN \
        _NET_WM_STATE_FULLSCREEN _NET_FRAME_EXTENTS _NET_WORKAREA _NET_WM_NAME _NET_WM_ICON _MOTIF_WM_HINTS UTF8_STRING \
        XdndAware XdndEnter XdndLeave XdndPosition XdndStatus XdndDrop XdndFinished XdndSelection XdndTypeList \
        XdndActionList XdndActionCopy XdndActionPrivate XdndActionDescription XdndActionMove XdndActionLink XdndActionAsk \
        _XEMBED _XEMBED_INFO CLIPBOARD TARGETS _NET_WM_WINDOW_TYPE_COMBO _NET_WM_WINDOW_TYPE_POPUP_MENU \
        _NET_WM_WINDOW_TYPE_DROPDOWN_MENU _NET_WM_WINDOW_TYPE_TOOLTIP _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_ABOVE; do
        xprop -display "$display" -root -f "$atom" 8s -set "$atom" "" >/dev/null 2>&1 || true
        xprop -display "$display" -root -remove "$atom" >/dev/null 2>&1 || true
    done
    export DISPLAY="$display"
}

xvfb_stop() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
}
