#!/usr/bin/env bash
# Drives a program in a real window on a private Xvfb display with xdotool and saves
# screenshots: the end-to-end check of an editor as a user sees it.
#
#   tools/xdo_session.sh OUTDIR STEPS -- PROGRAM [ARGS...]
#
# STEPS is a file (or - for standard input) of one step per line; blank lines and
# lines starting with # are skipped:
#   move X Y                     pointer to (X, Y) in the program's window
#   click X Y [BUTTON]           press and release there (button 1 by default)
#   down X Y | up X Y            press or release button 1 there
#   drag X1 Y1 X2 Y2 [STEP]      press at 1, move in STEP-pixel steps (default 5) to 2, release
#   key KEYS...                  xdotool key names, e.g. Return, ctrl+a
#   keydown KEY | keyup KEY      hold or let go of a key (e.g. shift around a click)
#   type TEXT                    types the rest of the line
#   settle                       waits until the picture has changed since the inputs before it
#                                (since the last shot or settle) and holds still: an input whose
#                                effect the next one needs
#   wait [SECONDS]               waits until the picture holds still (older step lists; the
#                                number is ignored)
#   shot NAME                    saves OUTDIR/NAME.png (the program's window) once the window
#                                shows a drawn picture that holds still and, after the first
#                                shot, has changed since the inputs before it (as settle)
#   close                        closes the window through the window manager's close request
#                                and waits for the program to end
#   click-exit X Y               clicks a control that ends the program (a title bar's close
#                                button) and waits for the program to end
# Coordinates are relative to the program's first window. The program lives until the
# session closes it: a session whose steps end otherwise is closed by a `close` step,
# so the program always ends through its own close path (where it saves its state).
# Nothing waits a fixed time: every wait is for a condition (the window appears, the
# picture changes or holds still, the program ends), bounded by XDO_TIMEOUT seconds
# (default 60) each, generous for a loaded machine. Environment: XDO_SCREEN (default
# 1600x1000), XDO_HOME (a HOME for the program; default a fresh temporary one).
# Exits non-zero when the program dies before the steps are done, shows no window, or
# does not end after the close.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
outdir="${1:?usage: $0 OUTDIR STEPS -- PROGRAM [ARGS...]}"
steps="${2:?usage: $0 OUTDIR STEPS -- PROGRAM [ARGS...]}"
shift 2
[ "${1:-}" = "--" ] && shift
[ $# -ge 1 ] || { echo "usage: $0 OUTDIR STEPS -- PROGRAM [ARGS...]" >&2; exit 2; }
for tool in Xvfb xdotool xprop xwd cc; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing; run tools/setup.sh" >&2; exit 2; }
done
convert_cmd=convert
[ -x /usr/bin/convert ] && convert_cmd=/usr/bin/convert
mkdir -p "$outdir"
steps_file="$(mktemp)"
if [ "$steps" = "-" ]; then cat >"$steps_file"; else cat "$steps" >"$steps_file"; fi
timeout="${XDO_TIMEOUT:-60}"
# The close request a window manager sends (xdotool only destroys the window).
tools_dir="$(mktemp -d)"
cc -O1 -o "$tools_dir/window_close" "$here/window_close.c" -lX11 || { echo "$0: cannot build window_close" >&2; exit 2; }

home="${XDO_HOME:-$(mktemp -d)}"
mkdir -p "$home"
app_pid=""
source "$here/xvfb.sh"
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$app_pid" ] && wait "$app_pid" 2>/dev/null || true
    xvfb_stop
    rm -rf "$steps_file" "$outdir/.grab.xwd" "$tools_dir"
}
trap cleanup EXIT
xvfb_start "${XDO_SCREEN:-1600x1000}"

HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" "$@" >"$outdir/program.log" 2>&1 &
app_pid=$!

# Polls COMMAND until it succeeds, at most $timeout seconds; the pause between polls only
# paces them.
until_true() {
    local deadline=$((SECONDS + timeout))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
running() { kill -0 "$app_pid" 2>/dev/null; }
ended() { ! running; }

window=""
find_window() {
    window="$(xdotool search --pid "$app_pid" --onlyvisible 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && return 0
    running || { echo "$0: the program exited before showing a window" >&2; exit 1; }
    return 1
}
until_true find_window || { echo "$0: no window appeared within $timeout s" >&2; exit 1; }

# The window's place and size on the screen: ox, oy (and X, Y, WIDTH, HEIGHT).
origin() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    ox=$X
    oy=$Y
}
alive() { running || { echo "$0: the program died at: $*" >&2; exit 1; }; }

# The picture: a digest of the whole screen (only the program's windows are on it, so a
# menu or dialog outside the window counts too).
grab() { xwd -root -silent -display "$DISPLAY" >"$outdir/.grab.xwd" && md5sum <"$outdir/.grab.xwd" | cut -d' ' -f1; }
# A window that has not drawn yet is one flat colour.
drawn() {
    origin
    local colours
    colours="$("$convert_cmd" "xwd:$outdir/.grab.xwd" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -format %k info: 2>/dev/null || echo 0)"
    [ "${colours:-0}" -gt 8 ]
}

before_input=""  # the picture before the first input since the last shot or settle
looked=0         # a shot or settle has been taken
picture=""
# Waits until two grabs in a row agree, the window is drawn and, when a digest is given,
# the picture differs from it. Returns non-zero when that did not happen in time (the
# caller goes on: the checks after the session tell what the pictures show).
steady() {
    local unlike="$1" deadline=$((SECONDS + timeout)) previous="" now
    while :; do
        alive "waiting for the picture"
        now="$(grab)"
        if [ "$now" = "$previous" ] && { [ -z "$unlike" ] || [ "$now" != "$unlike" ]; } && drawn; then
            picture="$now"
            return 0
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            picture="$now"
            return 1
        fi
        previous="$now"
        sleep 0.05
    done
}
note_input() {
    if [ -z "$before_input" ]; then before_input="$(grab)"; fi
}
# What the next shot or settle must differ from: the picture before the inputs since the
# last one (nothing for the first look, whose inputs may rest the pointer on bare panel).
changed_from() { [ "$looked" = 1 ] && echo "$before_input" || true; }
wait_for_end() {
    if ! until_true ended; then
        echo "$0: the program did not end within $timeout s of: $1" >&2
        exit 1
    fi
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

last_step="$(grep -v '^[[:space:]]*\(#\|$\)' "$steps_file" | tail -n 1 || true)"
case "${last_step%% *}" in
    close | click-exit) ;;
    *) printf '\nclose\n' >>"$steps_file" ;;
esac

while IFS= read -r line || [ -n "$line" ]; do
    line="${line%%$'\r'}"
    [[ -z "${line// /}" || "$line" =~ ^[[:space:]]*# ]] && continue
    read -r verb a b c d e <<<"$line"
    alive "$line"
    case "$verb" in
        move) note_input; origin; xdotool mousemove $((ox + a)) $((oy + b)) ;;
        click) note_input; origin; xdotool mousemove $((ox + a)) $((oy + b)) click "${c:-1}" ;;
        down) note_input; origin; xdotool mousemove $((ox + a)) $((oy + b)) mousedown 1 ;;
        up) note_input; origin; xdotool mousemove $((ox + a)) $((oy + b)) mouseup 1 ;;
        drag)
            note_input
            origin
            step="${e:-5}"
            x=$a; y=$b
            xdotool mousemove $((ox + x)) $((oy + y)) mousedown 1
            while [ "$x" -ne "$c" ] || [ "$y" -ne "$d" ]; do
                if [ "$x" -lt "$c" ]; then x=$((x + step > c ? c : x + step)); elif [ "$x" -gt "$c" ]; then x=$((x - step < c ? c : x - step)); fi
                if [ "$y" -lt "$d" ]; then y=$((y + step > d ? d : y + step)); elif [ "$y" -gt "$d" ]; then y=$((y - step < d ? d : y - step)); fi
                # A hand's pace; events arrive in order whatever the pace.
                xdotool mousemove $((ox + x)) $((oy + y))
                sleep 0.02
            done
            xdotool mouseup 1
            ;;
        key) note_input; xdotool key ${line#key } ;;
        keydown) note_input; xdotool keydown "$a" ;;
        keyup) note_input; xdotool keyup "$a" ;;
        type) note_input; xdotool type --delay 30 "${line#type }" ;;
        settle)
            steady "$(changed_from)" || echo "$0: the picture did not change and hold still within $timeout s: $line" >&2
            before_input=""
            looked=1
            ;;
        wait)
            steady "" || echo "$0: the picture did not hold still within $timeout s: $line" >&2
            ;;
        shot)
            steady "$(changed_from)" || echo "$0: shot $a taken before the picture changed and held still (${timeout} s)" >&2
            before_input=""
            looked=1
            origin
            "$convert_cmd" "xwd:$outdir/.grab.xwd" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$outdir/$a.png"
            echo "$outdir/$a.png"
            ;;
        click-exit)
            origin
            xdotool mousemove $((ox + a)) $((oy + b)) click 1
            wait_for_end "$line"
            ;;
        close)
            "$tools_dir/window_close" "$window"
            wait_for_end "$line"
            ;;
        *) echo "$0: unknown step: $line" >&2; exit 2 ;;
    esac
    [ -n "$app_pid" ] || break
done <"$steps_file"
