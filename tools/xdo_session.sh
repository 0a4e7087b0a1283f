#!/usr/bin/env bash
# Drives a program in a real window on a private Xvfb display with xdotool and saves
# screenshots: the end-to-end check of an editor as a user sees it.
#
#   tools/xdo_session.sh OUTDIR STEPS -- PROGRAM [ARGS...]
#
# STEPS is a file (or - for standard input) of one step per line; blank lines and
# lines starting with # are skipped:
#   wait SECONDS                 let the program settle
#   move X Y                     pointer to (X, Y) in the program's window
#   click X Y [BUTTON]           press and release there (button 1 by default)
#   down X Y | up X Y            press or release button 1 there
#   drag X1 Y1 X2 Y2 [STEP]      press at 1, move in STEP-pixel steps (default 5) to 2, release
#   key KEYS...                  xdotool key names, e.g. Return, ctrl+a
#   keydown KEY | keyup KEY      hold or let go of a key (e.g. shift around a click)
#   type TEXT                    types the rest of the line
#   shot NAME                    saves OUTDIR/NAME.png (the program's window)
#   close                        closes the window through the window manager's close request
#   click-exit X Y               clicks a control that ends the program (a title bar's close
#                                button) and waits up to 10 s for it to exit
# Coordinates are relative to the program's first window. Environment: XDO_SCREEN
# (default 1600x1000), XDO_HOME (a HOME for the program; default a fresh temporary one).
# Exits non-zero when the program dies before the steps are done.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
outdir="${1:?usage: $0 OUTDIR STEPS -- PROGRAM [ARGS...]}"
steps="${2:?usage: $0 OUTDIR STEPS -- PROGRAM [ARGS...]}"
shift 2
[ "${1:-}" = "--" ] && shift
[ $# -ge 1 ] || { echo "usage: $0 OUTDIR STEPS -- PROGRAM [ARGS...]" >&2; exit 2; }
for tool in Xvfb xdotool import xprop; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing; run tools/setup.sh" >&2; exit 2; }
done
mkdir -p "$outdir"
if [ "$steps" = "-" ]; then
    steps_file="$(mktemp)"
    cat >"$steps_file"
else
    steps_file="$steps"
fi

home="${XDO_HOME:-$(mktemp -d)}"
app_pid=""
source "$here/xvfb.sh"
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$app_pid" ] && wait "$app_pid" 2>/dev/null || true
    xvfb_stop
}
trap cleanup EXIT
xvfb_start "${XDO_SCREEN:-1600x1000}"

HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" "$@" >"$outdir/program.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 1 100); do
    window="$(xdotool search --pid "$app_pid" --onlyvisible 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || { echo "$0: the program exited before showing a window" >&2; exit 1; }
    sleep 0.1
done
[ -n "$window" ] || { echo "$0: no window appeared" >&2; exit 1; }
sleep 0.5

origin() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    ox=$X
    oy=$Y
}
alive() { kill -0 "$app_pid" 2>/dev/null || { echo "$0: the program died at: $*" >&2; exit 1; }; }

while IFS= read -r line || [ -n "$line" ]; do
    line="${line%%$'\r'}"
    [[ -z "${line// /}" || "$line" =~ ^[[:space:]]*# ]] && continue
    read -r verb a b c d e <<<"$line"
    alive "$line"
    case "$verb" in
        wait) sleep "$a" ;;
        move) origin; xdotool mousemove $((ox + a)) $((oy + b)) ;;
        click) origin; xdotool mousemove $((ox + a)) $((oy + b)); sleep 0.05; xdotool click "${c:-1}" ;;
        down) origin; xdotool mousemove $((ox + a)) $((oy + b)); sleep 0.05; xdotool mousedown 1 ;;
        up) origin; xdotool mousemove $((ox + a)) $((oy + b)); sleep 0.05; xdotool mouseup 1 ;;
        drag)
            origin
            step="${e:-5}"
            x=$a; y=$b
            xdotool mousemove $((ox + x)) $((oy + y)); sleep 0.05; xdotool mousedown 1
            while [ "$x" -ne "$c" ] || [ "$y" -ne "$d" ]; do
                if [ "$x" -lt "$c" ]; then x=$((x + step > c ? c : x + step)); elif [ "$x" -gt "$c" ]; then x=$((x - step < c ? c : x - step)); fi
                if [ "$y" -lt "$d" ]; then y=$((y + step > d ? d : y + step)); elif [ "$y" -gt "$d" ]; then y=$((y - step < d ? d : y - step)); fi
                xdotool mousemove $((ox + x)) $((oy + y))
                sleep 0.02
            done
            xdotool mouseup 1
            ;;
        key) xdotool key ${line#key } ;;
        keydown) xdotool keydown "$a" ;;
        keyup) xdotool keyup "$a" ;;
        type) xdotool type --delay 30 "${line#type }" ;;
        shot)
            sleep 0.3
            import -display "$DISPLAY" -window root "$outdir/.root.png"
            origin
            eval "$(xdotool getwindowgeometry --shell "$window")"
            convert_cmd=convert
            [ -x /usr/bin/convert ] && convert_cmd=/usr/bin/convert
            "$convert_cmd" "$outdir/.root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$outdir/$a.png"
            rm -f "$outdir/.root.png"
            echo "$outdir/$a.png"
            ;;
        click-exit)
            origin; xdotool mousemove $((ox + a)) $((oy + b)); sleep 0.05; xdotool click 1
            for _ in $(seq 1 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
            ;;
        close)
            xdotool windowclose "$window" 2>/dev/null || xdotool windowkill "$window"
            for _ in $(seq 1 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
            ;;
        *) echo "$0: unknown step: $line" >&2; exit 2 ;;
    esac
done <"$steps_file"

last_step="$(grep -v '^[[:space:]]*\(#\|$\)' "$steps_file" | tail -n 1 || true)"
if [ "${last_step%% *}" != "close" ] && [ "${last_step%% *}" != "click-exit" ] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null || true
fi
wait "$app_pid" 2>/dev/null || true
app_pid=""
