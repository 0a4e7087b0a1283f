#!/usr/bin/env bash
# Instruction count of one benchmark under callgrind, reported per stereo frame.
#   tools/callgrind_bench.sh <benchmark-filter> [frames-per-iteration]
# Benchmarks registered with QOR_BENCHMARK process one second at 48 kHz (48000
# frames) per iteration. The script runs 1 and 11 fixed iterations and divides the
# difference, so set-up and preparation cost drop out.
#   tools/callgrind_bench.sh --all
# prints the table the README lists: the tape, distortion and oversampling rows and
# the main chain at block 32/512/4096 and 44.1/96/192 kHz (four runs at a time).
# Filters match google-benchmark names, which carry an "/iterations:N" suffix here,
# so anchor them with a trailing "/" rather than "$".
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [ "${1:-}" = "--all" ]; then
    # name, frames per iteration
    rows=(
        "^BM_TapeSaturation/ 48128" "^BM_DistortionTape/ 48128" "^BM_DistortionSoftClipper/ 48128"
        "^BM_DistortionOversamplingRoundTrip/ 48128" "^FXAmplifierCabinet/ 48000" "^FXCassette/ 48000"
        "^MainChain48k/32/ 48000" "^MainChain48k/512/ 48000" "^MainChain48k/4096/ 48000"
        "^MainChain48kOversampled/ 48000" "^MainChain44k/ 44100" "^MainChain96k/ 96000" "^MainChain192k/ 192000"
    )
    printf '%s\n' "${rows[@]}" | xargs -P4 -L1 bash -c '"$1" "$2" "$3"' _ "${BASH_SOURCE[0]}"
    exit 0
fi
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
if [ "$eleven" -le "$one" ]; then
    echo "$filter: no benchmark ran (check the filter)" >&2
    rm -rf "$out"
    exit 1
fi
echo "$filter: $(( (eleven - one) / (10 * frames) )) instructions per stereo frame"
rm -rf "$out"
