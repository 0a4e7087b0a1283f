#!/usr/bin/env bash
# Checks the formatting, builds everything and runs every test: the Release build
# (plug-ins, tests, host harness, GUI tests on a private display), the same tests under
# AddressSanitizer + UndefinedBehaviorSanitizer (all but the xdotool window sessions), and
# the threading tests under ThreadSanitizer. The sanitizer builds (at -O1, line tables only)
# run in the background, at the lowest priority, while the Release tests run.
#
# Only the window sessions driven through xdotool on a display of their own (CTest label
# "xdotool") get a retry: they share the machine's X input path with everything else it
# runs. Every other test, and every sanitizer pass, must pass the first time. The run ends
# by naming every test that needed a retry.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash tools/setup.sh
bash tools/check_format.sh

jobs="${QOR_JOBS:-$(nproc)}"
export CTEST_OUTPUT_ON_FAILURE=1
logs="$(mktemp -d)"
status=0

# Runs ctest with the arguments, its output also kept in $logs/NAME.log; a failure is
# remembered, not fatal, so that every pass runs and the retries are listed at the end.
run_ctest() { # NAME, ctest arguments...
    local name="$1"
    shift
    ctest "$@" 2>&1 | tee "$logs/$name.log" || status=1
}

# The tests a log shows failing a try and passing a later one: "***Failed", "***Timeout" or
# "***Exception" before a "Passed" line of the same test.
retried() { # log
    awk '/Test +#[0-9]+: / {
             name = $0; sub(/.*Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
             if ($0 ~ /\*\*\*(Failed|Timeout|Exception)/) failed[name] = 1
             else if ($0 ~ / Passed / && (name in failed)) print name
         }' "$1" | sort -u
}
report_retries() {
    local log any=0 name
    for log in "$logs"/*.log; do
        [ -e "$log" ] || continue
        while read -r name; do
            [ -n "$name" ] || continue
            [ "$any" = 1 ] || echo "Tests that passed only on a retry:"
            any=1
            echo "  $name ($(basename "$log" .log))"
        done < <(retried "$log")
    done
    [ "$any" = 1 ] || echo "No test needed a retry."
    rm -rf "$logs"
}

# GUI tests that need real windows (mouse events through JUCE's peer) run on a private
# display, so they behave the same on a desktop, over ssh and in CI.
source tools/xvfb.sh

# The sanitizer builds need nothing of the Release pass, so they are built in the background
# while the Release tests run, one after the other and at the lowest priority: the tests
# keep the processor they need and the builds take what the tests leave idle. Each build's
# output is shown when its tests are about to run; its exit status lands in $logs/PRESET.built.
sanitizer_presets=()
[ "${QOR_SKIP_ASAN:-0}" = "1" ] || sanitizer_presets+=(asan)
[ "${QOR_SKIP_TSAN:-0}" = "1" ] || sanitizer_presets+=(tsan)
builder=""
build_sanitizers_in_background() {
    set -m # its own process group, so that stopping it stops the compilers too
    (
        for preset in "${sanitizer_presets[@]}"; do
            rc=0
            { cmake --preset "$preset" && nice -n 19 cmake --build "build/$preset" -j "$jobs"; } \
                >"$logs/build-$preset.log" 2>&1 || rc=$?
            echo "$rc" >"$logs/$preset.built"
        done
    ) &
    builder=$!
    set +m
}
# Waits until the background build of PRESET has ended, shows its output and fails if it did.
wait_for_build() { # PRESET
    while [ ! -e "$logs/$1.built" ]; do
        kill -0 "$builder" 2>/dev/null || break
        sleep 1
    done
    cat "$logs/build-$1.log"
    [ "$(cat "$logs/$1.built" 2>/dev/null)" = "0" ] || { echo "The $1 build failed."; exit 1; }
}
stop_builder() { [ -z "$builder" ] || kill -- "-$builder" 2>/dev/null || true; }

# GUI tests that need real windows (mouse events through JUCE's peer) run on a private
# display, so they behave the same on a desktop, over ssh and in CI.
trap 'stop_builder; xvfb_stop; report_retries' EXIT
xvfb_start 1600x1000

cmake --preset release >/dev/null
cmake --build build/release -j "$jobs"
[ "${#sanitizer_presets[@]}" = 0 ] || build_sanitizers_in_background
run_ctest release --test-dir build/release -j "$jobs" --timeout 600 -LE '^xdotool$'
run_ctest release-xdotool --test-dir build/release -j "$jobs" --timeout 600 -L '^xdotool$' --repeat until-pass:3

if [ "${QOR_SKIP_ASAN:-0}" != "1" ]; then
    wait_for_build asan
    # Leak checks stay on; JUCE's own singletons are released at shutdown. The window
    # sessions driven with xdotool and the live-window entries (gui_*, which take the
    # display one at a time) run in the Release pass above; every in-process GUI test
    # runs here as well.
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0" \
        run_ctest asan --test-dir build/asan -j "$jobs" --timeout 900 -LE '^xdotool$' -E '^gui_'
fi

# The threading tests again under ThreadSanitizer: the ones that run the audio thread
# against parameter changes, order queues, editors and readers on other threads.
if [ "${QOR_SKIP_TSAN:-0}" != "1" ]; then
    wait_for_build tsan
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
        run_ctest tsan --test-dir build/tsan -j "$jobs" --timeout 900 \
        -R "Thread|Concurrent|WhileRendering|WhileAudio|WhileTheAudio|Torn|Stress|OtherThreads|Automation|AnotherThread|Rebuild"
fi

exit "$status"
