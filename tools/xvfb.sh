#!/usr/bin/env bash
# Sourced by the scripts that need a private X display (tests with real windows,
# screenshots, xdotool sessions):
#   source tools/xvfb.sh; xvfb_start 1600x1000   # sets DISPLAY and XVFB_PID
#   ...; xvfb_stop
# Xvfb picks a free display number itself (-displayfd) and reports it once it accepts
# connections, so two sessions started at the same moment, or another X server on the
# machine, never meet on one number. A bare Xvfb has no window manager, so the atoms
# JUCE looks up without creating are made here, as a window manager would have.

# How long Xvfb may take to come up on a loaded machine before the start counts as failed.
XVFB_START_SECONDS="${XVFB_START_SECONDS:-60}"

xvfb_start() {
    local screen="${1:-1600x1000}"
    command -v Xvfb >/dev/null || { echo "xvfb: Xvfb is missing; run tools/setup.sh" >&2; return 2; }
    local dir fifo number=""
    dir="$(mktemp -d "${TMPDIR:-/tmp}/qor-xvfb.XXXXXX")" || return 1
    fifo="$dir/displayfd"
    mkfifo "$fifo" || { rm -rf "$dir"; return 1; }
    # The server writes the number it took and a newline to fd 3 once it is ready.
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    # Opening the read end waits for the server to open its end; the read waits for the
    # number (or end of file when the server died), both within the bound.
    read -r -t "$XVFB_START_SECONDS" number <"$fifo" || true
    rm -rf "$dir"
    if ! [[ "$number" =~ ^[0-9]+$ ]]; then
        echo "xvfb: Xvfb did not report a display within ${XVFB_START_SECONDS} s" >&2
        kill "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
        return 1
    fi
    local display=":$number"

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
