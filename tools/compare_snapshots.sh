#!/usr/bin/env bash
# Renders the snapshot catalogue (the gallery: every entry, both themes, 1x and 2x) at a
# base commit and at the working tree, and compares them per channel.
#
#   tools/compare_snapshots.sh [BASE] [TOLERANCE]
#
# BASE (default main) is exported (git archive) and built under build/compare-base; the
# working tree's pictures come from build/release (built first). Exits 0 when no channel
# of any picture differs by more than TOLERANCE (default 2).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
base="${1:-main}"
tolerance="${2:-2}"
scratch="$root/build/compare-base"
out="$root/build/compare-snapshots"

cmake --build "$root/build/release" -j8 --target qor_snapshot_tool qor_snapshot_compare >/dev/null

rm -rf "$scratch/src"
mkdir -p "$scratch/src"
git -C "$root" archive "$base" | tar -x -C "$scratch/src"
# What tools/setup.sh fetches is not in git (the fonts): the base uses the same files.
mkdir -p "$scratch/src/resources/fonts"
cp -r "$root/resources/fonts/." "$scratch/src/resources/fonts/"
cmake -S "$scratch/src" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$scratch/build" -j8 --target qor_snapshot_tool >/dev/null

rm -rf "$out"
mkdir -p "$out"
export ASAN_OPTIONS=detect_leaks=0
"$scratch/build/tools/snapshot/qor_snapshot" --gallery "$out/base" >/dev/null
"$root/build/release/tools/snapshot/qor_snapshot" --gallery "$out/current" >/dev/null
"$root/build/release/tools/snapshot/qor_snapshot_compare" "$out/base" "$out/current" --tolerance "$tolerance"
