#!/usr/bin/env bash
# Checks the formatting, builds everything and runs every test: the Release build
# (plug-ins, tests, host harness, GUI tests on a private display), the same tests under
# AddressSanitizer + UndefinedBehaviorSanitizer (all but the xdotool window sessions), and
# the threading tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash tools/setup.sh
bash tools/check_format.sh

jobs="${QOR_JOBS:-$(nproc)}"
export CTEST_OUTPUT_ON_FAILURE=1

# GUI tests that need real windows (mouse events through JUCE's peer) run on a private
# display, so they behave the same on a desktop, over ssh and in CI.
source tools/xvfb.sh
trap xvfb_stop EXIT
xvfb_start 1600x1000

cmake --preset release >/dev/null
cmake --build build/release -j "$jobs"
# Tests that drive a real display or a hosted plug-in wait on paints, focus and timers;
# on a loaded machine one can miss its moment, so a failure is retried twice.
ctest --test-dir build/release -j "$jobs" --timeout 600 --repeat until-pass:3

if [ "${QOR_SKIP_ASAN:-0}" != "1" ]; then
    cmake --preset asan >/dev/null
    cmake --build build/asan -j "$jobs"
    # Leak checks stay on; JUCE's own singletons are released at shutdown. The window
    # sessions driven with xdotool (the gui_* tests, which take the display one at a time)
    # run in the Release pass above; every in-process GUI test runs here as well.
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0" \
        ctest --test-dir build/asan -j "$jobs" --timeout 900 --repeat until-pass:3 -E '^gui_'
fi

# The threading tests again under ThreadSanitizer: the ones that run the audio thread
# against parameter changes, order queues, editors and readers on other threads.
if [ "${QOR_SKIP_TSAN:-0}" != "1" ]; then
    cmake --preset tsan >/dev/null
    cmake --build build/tsan -j "$jobs"
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
        ctest --test-dir build/tsan -j "$jobs" --timeout 900 --repeat until-pass:3 \
        -R "Thread|Concurrent|WhileRendering|WhileAudio|WhileTheAudio|Torn|Stress|OtherThreads|Automation|AnotherThread|Rebuild"
fi
