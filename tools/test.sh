#!/usr/bin/env bash
# Checks the formatting, builds everything and runs every test: the Release build
# (plug-ins, tests, host harness, GUI tests on a private display), the same tests under
# AddressSanitizer + UndefinedBehaviorSanitizer (all but the xdotool window sessions; the
# host tests load VST3 and LV2 bundles built with the same sanitizers), and the threading
# tests under ThreadSanitizer (the host tables among them, on ThreadSanitizer bundles). Each
# sanitizer build (at -O1, line tables only) starts in the background, at the lowest
# priority, while the tests before it run.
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

# The sanitizer builds need nothing of the Release pass, so each one starts in the
# background, at the lowest priority, while the tests before it run: those tests keep the
# processor they need and the build takes what they leave idle. When its own tests are due,
# the background build is stopped (what it finished stays built) and the rest is built in
# the foreground at normal priority, so a machine busy with other work slows it, never
# starves it.
builder=""
build_in_background() { # PRESET
    set -m # its own process group, so that stopping it stops the compilers too
    (cmake --preset "$1" >/dev/null && nice -n 19 cmake --build "build/$1" -j "$jobs") >/dev/null 2>&1 &
    builder=$!
    set +m
}
stop_builder() {
    [ -n "$builder" ] || return 0
    kill -- "-$builder" 2>/dev/null || true
    wait "$builder" 2>/dev/null || true
    builder=""
}
build_now() { # PRESET
    stop_builder
    cmake --preset "$1" >/dev/null
    cmake --build "build/$1" -j "$jobs"
}
asan=1 tsan=1
[ "${QOR_SKIP_ASAN:-0}" != "1" ] || asan=0
[ "${QOR_SKIP_TSAN:-0}" != "1" ] || tsan=0

# GUI tests that need real windows (mouse events through JUCE's peer) run on a private
# display, so they behave the same on a desktop, over ssh and in CI.
source tools/xvfb.sh
trap 'stop_builder; xvfb_stop; report_retries' EXIT
xvfb_start 1600x1000

cmake --preset release >/dev/null
cmake --build build/release -j "$jobs"
if [ "$asan" = 1 ]; then build_in_background asan; elif [ "$tsan" = 1 ]; then build_in_background tsan; fi
run_ctest release --test-dir build/release -j "$jobs" --timeout 600 -LE '^xdotool$'
run_ctest release-xdotool --test-dir build/release -j "$jobs" --timeout 600 -L '^xdotool$' --repeat until-pass:3

# The ASan pass. Leak checks stay on; JUCE's own singletons are released at shutdown. The
# host tests find the plug-in's own state in a saved state with std::regex, whose matcher
# recurses once per character matched: in ASan's larger frames a main plug-in's state
# takes more than the usual 8 MB of main-thread stack.
asan_ctest() { # NAME, ctest arguments...
    # The soft limit only, so that it can be raised again for the next call.
    local stack
    stack="$(ulimit -S -s)"
    if [ "$stack" != unlimited ] && [ "$stack" -lt 65536 ]; then
        ulimit -S -s 65536 || echo "test.sh: the stack limit stays at $stack KB; host tests may overflow it under ASan" >&2
    fi
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0" run_ctest "$@"
    ulimit -S -s "$stack"
}
# The host tables that play change sequences at gaps of 0 to 1000 ms (and with the host
# coming to rest between) against a host running at about real time: under ASan each case
# holds about 600 MB, so they run once the ThreadSanitizer build is done, with no compiler
# beside them.
timedTables='EqMacroHost|ReverbTypeHost'

if [ "$asan" = 1 ]; then
    build_now asan
    [ "$tsan" = 0 ] || build_in_background tsan
    # The window sessions driven with xdotool and the live-window entries (gui_*, which
    # take the display one at a time) run in the Release pass above; every in-process GUI
    # test runs here as well.
    asan_ctest asan --test-dir build/asan -j "$jobs" --timeout 900 -LE '^xdotool$' -E "^gui_|$timedTables"
fi

[ "$tsan" = 0 ] || build_now tsan
[ "$asan" = 0 ] || asan_ctest asan-host-tables --test-dir build/asan -j "$jobs" --timeout 900 -R "$timedTables"
# The threading tests again under ThreadSanitizer: the ones that run the audio thread
# against parameter changes, order queues, editors and readers on other threads, and the
# host tests on several threads (EQ macros against a host's threads, calls on a host's
# worker with the editor open, macro state round trips, the host tables that play change
# sequences at gaps of 0 to 1000 ms and at rest). tools/tsan.supp names the races inside JUCE's own
# hosting and wrappers that hosting our bundles with JUCE meets.
if [ "$tsan" = 1 ]; then
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tools/tsan.supp" \
        run_ctest tsan --test-dir build/tsan -j "$jobs" --timeout 900 \
        -R "Thread|Concurrent|WhileRendering|WhileAudio|WhileTheAudio|Torn|Stress|OtherThreads|Automation|AnotherThread|Rebuild|HostLiveness|MacroStateHost|$timedTables"
fi

exit "$status"
