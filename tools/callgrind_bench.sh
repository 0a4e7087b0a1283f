#!/usr/bin/env bash
# Instruction count of one benchmark under callgrind, reported per stereo frame.
#   tools/callgrind_bench.sh <benchmark-filter> [frames-per-iteration]
# Benchmarks registered with QOR_BENCHMARK process one second at 48 kHz (48000
# frames) per iteration. The script runs 1 and 11 fixed iterations and divides the
# difference, so set-up and preparation cost drop out.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
filter="$1"
frames="${2:-48000}"
bench=${QOR_BENCH_BINARY:-build/release/bench/qor_bench}
out=$(mktemp -d)
count() {
    QOR_BENCH_ITERATIONS="$1" valgrind --tool=callgrind --callgrind-out-file="$out/cg.out" "$bench" \
        --benchmark_filter="$filter" >/dev/null 2>"$out/log"
    grep -E '^totals:|^summary:' "$out/cg.out" | head -1 | awk '{print $2}'
}
one=$(count 1)
eleven=$(count 11)
echo "$filter: $(( (eleven - one) / (10 * frames) )) instructions per stereo frame"
rm -rf "$out"
