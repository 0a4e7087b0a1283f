#!/usr/bin/env bash
# Instruction count of one benchmark under callgrind, reported per stereo frame.
#   tools/callgrind_bench.sh <benchmark-filter> [frames-processed]
# The benchmark must process exactly `frames` stereo frames per iteration in total
# (default: one second at 48 kHz = 48000); the script runs a fixed number of
# iterations so setup cost is amortised and subtracts a zero-iteration baseline.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
filter="$1"
frames="${2:-48000}"
bench=build/release/bench/qor_bench
iters=20
out=$(mktemp -d)
count() {
    valgrind --tool=callgrind --callgrind-out-file="$out/cg.out" "$bench" \
        --benchmark_filter="$filter" --benchmark_min_time="${1}x" >/dev/null 2>"$out/log" || true
    grep -E '^summary:|^totals:' "$out/cg.out" | head -1 | awk '{print $2}'
}
base=$(count 1)
full=$(count $((iters + 1)))
echo "$filter: $(( (full - base) / (iters * frames) )) instructions per stereo frame"
rm -rf "$out"
