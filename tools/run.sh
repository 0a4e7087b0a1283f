#!/usr/bin/env bash
# Sets up the machine, builds the suite and launches the main plug-in's Standalone.
# Without a display it renders a short demo file through the main plug-in instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build build/release -j "$(nproc)"

app="build/release/processor/QORMelisna_artefacts/Release/Standalone/QOR Melisna"
if [ -n "${DISPLAY:-}" ] && [ -x "$app" ]; then
    exec "$app"
elif [ -x build/release/tools/render/qor_render ]; then
    exec build/release/tools/render/qor_render "$@"
else
    echo "run: built; no display and no renderer available" >&2
fi
