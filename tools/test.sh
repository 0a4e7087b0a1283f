#!/usr/bin/env bash
# Builds everything and runs every test: the Release build (plug-ins, tests, host
# harness) and the same tests under AddressSanitizer + UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash tools/setup.sh

jobs="${QOR_JOBS:-$(nproc)}"
export CTEST_OUTPUT_ON_FAILURE=1

# GUI tests that need real windows (mouse events through JUCE's peer) run on a private
# display, so they behave the same on a desktop, over ssh and in CI.
source tools/xvfb.sh
trap xvfb_stop EXIT
xvfb_start 1600x1000

cmake --preset release >/dev/null
cmake --build build/release -j "$jobs"
ctest --test-dir build/release -j "$jobs" --timeout 600

if [ "${QOR_SKIP_ASAN:-0}" != "1" ]; then
    cmake --preset asan >/dev/null
    cmake --build build/asan -j "$jobs"
    # Leak checks stay on; JUCE's own singletons are released at shutdown.
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0" \
        ctest --test-dir build/asan -j "$jobs" --timeout 900
fi
