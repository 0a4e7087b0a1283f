#!/usr/bin/env bash
# The whole gallery under a bare X server of its own (no window manager, none of the
# atoms one would make): the tool must carry on through X errors and write every entry
# the gallery shows, in both themes at 1x and 2x.
#   gallery_test.sh QOR_SNAPSHOT OUTPUT_FOLDER
set -uo pipefail
tool="$1"
out="$2"

command -v Xvfb >/dev/null || { echo "gallery test: no Xvfb" >&2; exit 77; }
rm -rf "$out"
mkdir -p "$out/data"

# The server picks a free display number itself and writes it to the file once it accepts
# connections (not tools/xvfb.sh: that one makes the atoms a window manager would). The
# bound is generous for a loaded machine; the pause between polls only paces them.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$out/display" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT
number=""
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$xvfb_pid" 2>/dev/null; do
    number=$(tr -dc '0-9' <"$out/display")
    [ -n "$number" ] && [ -e "/tmp/.X11-unix/X$number" ] && break
    sleep 0.1
done
[ -n "$number" ] && [ -e "/tmp/.X11-unix/X$number" ] || { echo "gallery test: Xvfb did not start" >&2; exit 1; }
display=":$number"
export DISPLAY="$display"
export XDG_DATA_HOME="$out/data"
failed=0

# One entry alone, the one a bare server used to stop at.
if ! "$tool" --component preset-confirm-dialog --out "$out/one" >/dev/null; then
    echo "gallery test: --component preset-confirm-dialog failed" >&2
    failed=1
fi

if ! "$tool" --gallery "$out/gallery"; then
    echo "gallery test: --gallery failed" >&2
    failed=1
fi

"$tool" --list >"$out/all.txt"
"$tool" --list-window-only >"$out/windows.txt"
[ -s "$out/all.txt" ] || { echo "gallery test: --list printed nothing" >&2; exit 1; }

entries=0
missing=0
while IFS= read -r name; do
    [ -n "$name" ] || continue
    grep -qxF -- "$name" "$out/windows.txt" && continue
    entries=$((entries + 1))
    for picture in "$name-dark@1x.png" "$name-dark@2x.png" "$name-light@1x.png" "$name-light@2x.png"; do
        if [ ! -s "$out/gallery/components/$picture" ]; then
            echo "gallery test: missing $picture" >&2
            missing=$((missing + 1))
        fi
    done
done <"$out/all.txt"

echo "gallery test: $entries entries, $missing pictures missing"
[ "$missing" -eq 0 ] && [ "$failed" -eq 0 ]
