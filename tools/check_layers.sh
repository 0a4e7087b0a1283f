#!/usr/bin/env bash
# Checks that each layer includes only the layers below it (docs/ARCHITECTURE.md):
#   params/, chain/  -> nothing of ours above them, nor the embedded resources
#   dsp/             -> params/ and chain/ vocabulary and the embedded resources (MyBinaryData.h),
#                       never params/ParameterIDs.h or a host type
#   presets/         -> never processor/, modules/, gui/, dsp/, telemetry/ or the resources
#   gui/             -> never processor/, modules/, telemetry/ or dsp/
#   telemetry/       -> never processor/, modules/ or the resources
#   processor/core/  -> params/, dsp/core/, presets/ only: never the rest of processor/,
#                       nor modules/, gui/, telemetry/, another dsp/ area or the resources
#   processor/, modules/ -> never each other; modules/ may include processor/core/
#   processor/MainProcessorInternals.h (a look inside the main processor) -> tests/,
#                       bench/ and tools/ only
# Usage: tools/check_layers.sh [repository root]    (exit 1 on a violation)
#        tools/check_layers.sh --self-test          (plants each violation in a scratch tree)
set -u

sources() { # $1 = folder under the root
    [ -d "$root/$1" ] && (cd "$root" && find "$1" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) | sort)
}

# Lines of code only: comment lines do not count.
code_lines() {
    grep -vE '^[[:space:]]*(//|\*|/\*)' "$root/$1"
}

includes_of() { # $1 file, $2 regex of forbidden include paths
    code_lines "$1" | grep -E "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($2)" >/dev/null
}

included_paths() { # $1 file
    code_lines "$1" | grep -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]*' | sed 's/.*["<]//'
}

check_includes() { # $1 folder, $2 forbidden include regex, $3 what the rule says, $4 regex of allowed exceptions
    local f path
    for f in $(sources "$1"); do
        for path in $(included_paths "$f"); do
            [[ $path =~ ^($2) ]] || continue
            [ -n "${4:-}" ] && [[ $path =~ ^($4) ]] && continue
            echo "layer violation: $f includes $path ($3)"
            failures=$((failures + 1))
            break
        done
    done
}

reaches_host() { # $1 file
    includes_of "$1" 'params/ParameterIDs\.h|juce_audio_processors/' ||
        code_lines "$1" | grep -E '\b(juce::)?(AudioProcessor[A-Za-z]*|AudioParameter[A-Za-z]*|RangedAudioParameter)\b' >/dev/null
}

check_dsp() {
    local f header
    for f in $(sources dsp); do
        if reaches_host "$f"; then
            echo "layer violation: $f reaches the host or params/ParameterIDs.h (dsp/ takes plain values)"
            failures=$((failures + 1))
            continue
        fi
        # The vocabulary dsp/ takes must be plain too: no params/ header of the host-facing kind.
        for header in $(code_lines "$f" | grep -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"params/[^"]+"' | grep -oE 'params/[^"]+'); do
            if [ -f "$root/$header" ] && reaches_host "$header"; then
                echo "layer violation: $f includes $header, which reaches the host (dsp/ takes plain values)"
                failures=$((failures + 1))
            fi
        done
    done
}

run_checks() {
    failures=0
    check_includes params 'dsp/|chain/|presets/|gui/|telemetry/|processor/|modules/|MyBinaryData\.h' "params/ is the bottom layer"
    check_includes chain 'dsp/|presets/|gui/|telemetry/|processor/|modules/|MyBinaryData\.h' "chain/ is vocabulary"
    check_includes dsp 'presets/|gui/|telemetry/|processor/|modules/' "dsp/ knows no editor, preset or plug-in"
    check_dsp
    check_includes presets 'processor/|modules/|gui/|dsp/|telemetry/|MyBinaryData\.h' "presets/ sits below the plug-ins"
    check_includes gui 'processor/|modules/|dsp/|telemetry/' "gui/ reads the plug-in only through its context"
    check_includes telemetry 'processor/|modules/|MyBinaryData\.h' "telemetry/ sits below the plug-ins"
    check_includes processor 'modules/' "the main plug-in and the module plug-ins stay apart"
    check_includes modules 'processor/' "the main plug-in and the module plug-ins stay apart" 'processor/core/'
    check_includes processor/core 'processor/|gui/|telemetry/|dsp/|MyBinaryData\.h' \
        "the processor core sits below both processor kinds" 'processor/core/|dsp/core/'
    local folder
    for folder in processor modules; do
        check_includes "$folder" 'processor/MainProcessorInternals\.h' "the processor's insides are for tests, benchmarks and tools"
    done
    if [ $failures -gt 0 ]; then
        echo "$failures layer violation(s)"
        return 1
    fi
    echo "layers ok"
    return 0
}

self_test() {
    local scratch case_ok=0 case_count=0
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' RETURN
    mkdir -p "$scratch"/{params,chain,dsp/eq,presets,gui/widgets,telemetry,processor/core,modules}
    echo '#include "params/Fifo.h"' >"$scratch/dsp/eq/Clean.h"
    echo '// an AudioProcessor mentioned in a comment is fine' >>"$scratch/dsp/eq/Clean.h"
    echo '#include "presets/PresetManager.h"' >"$scratch/gui/widgets/Clean.h"

    expect() { # $1 expected exit (0 ok, 1 violation), $2 file, $3 text, $4 message to find
        case_count=$((case_count + 1))
        local out status
        if [ -n "$2" ]; then
            mkdir -p "$(dirname "$scratch/$2")"
            printf '%s\n' "$3" >"$scratch/$2"
        fi
        out=$(root="$scratch" run_checks 2>&1)
        status=$?
        if [ $status -eq "$1" ] && echo "$out" | grep -qF "$4"; then
            case_ok=$((case_ok + 1))
        else
            echo "self-test failed: $2 ($3): exit $status, output:"
            echo "$out"
        fi
        [ -n "$2" ] && rm -f "$scratch/$2"
    }

    expect 0 "" "" "layers ok"
    expect 1 dsp/eq/Bad.h '#include "params/ParameterIDs.h"' "layer violation: dsp/eq/Bad.h reaches the host"
    expect 1 dsp/eq/Bad.h '#include <juce_audio_processors/juce_audio_processors.h>' "dsp/eq/Bad.h reaches the host"
    expect 1 dsp/eq/Bad.cpp 'void f (juce::AudioParameterChoice* c);' "dsp/eq/Bad.cpp reaches the host"
    expect 1 dsp/eq/Bad.cpp 'juce::AudioProcessorValueTreeState* tree = nullptr;' "dsp/eq/Bad.cpp reaches the host"
    printf '%s\n' '#include <juce_audio_processors/juce_audio_processors.h>' >"$scratch/params/HostFacing.h"
    expect 1 dsp/eq/Bad.h '#include "params/HostFacing.h"' "dsp/eq/Bad.h includes params/HostFacing.h, which reaches the host"
    rm -f "$scratch/params/HostFacing.h"
    expect 1 gui/widgets/Bad.h '#include "processor/PluginProcessor.h"' "gui/widgets/Bad.h includes processor/"
    expect 1 gui/widgets/Bad.h '#include "dsp/eq/EQ.h"' "gui/widgets/Bad.h includes dsp/"
    expect 1 gui/widgets/Bad.h '  #  include "modules/eq/PluginProcessor.h"' "gui/widgets/Bad.h includes modules/"
    expect 1 presets/Bad.cpp '#include "processor/PluginProcessor.h"' "presets/Bad.cpp includes processor/"
    expect 1 params/Bad.h '#include "gui/context/UiState.h"' "params/Bad.h includes gui/"
    expect 1 modules/eq/Bad.cpp '#include "processor/MainProcessorInternals.h"' "modules/eq/Bad.cpp includes processor/MainProcessorInternals.h"
    expect 1 modules/eq/Bad.cpp '#include "processor/PluginProcessor.h"' "modules/eq/Bad.cpp includes processor/PluginProcessor.h (the main plug-in and the module plug-ins stay apart)"
    expect 1 processor/Bad.cpp '#include "modules/common/ModuleProcessor.h"' "processor/Bad.cpp includes modules/common/ModuleProcessor.h (the main plug-in and the module plug-ins stay apart)"
    expect 0 modules/eq/Fine.cpp '#include "processor/core/ProcessorCore.h"' "layers ok"
    expect 1 modules/eq/Bad.cpp '#include "processor/coreish/Other.h"' "modules/eq/Bad.cpp includes processor/coreish/Other.h"
    expect 0 processor/core/Fine.h "$(printf '%s\n' '#include "processor/core/Other.h"' '#include "dsp/core/HostBlockFrame.h"' '#include "params/HostParameterSync.h"' '#include "presets/PresetManager.h"')" "layers ok"
    expect 1 processor/core/Bad.h '#include "processor/PluginProcessor.h"' "processor/core/Bad.h includes processor/PluginProcessor.h (the processor core sits below both processor kinds)"
    expect 1 processor/core/Bad.h '#include "modules/common/ModuleProcessor.h"' "processor/core/Bad.h includes modules/common/ModuleProcessor.h"
    expect 1 processor/core/Bad.h '#include "gui/context/UiState.h"' "processor/core/Bad.h includes gui/context/UiState.h"
    expect 1 processor/core/Bad.cpp '#include "dsp/eq/EQ.h"' "processor/core/Bad.cpp includes dsp/eq/EQ.h"
    expect 1 processor/core/Bad.cpp '#include "telemetry/DspReadings.h"' "processor/core/Bad.cpp includes telemetry/DspReadings.h"
    expect 1 presets/Bad.cpp '#include "MyBinaryData.h"' "presets/Bad.cpp includes MyBinaryData.h"
    expect 0 dsp/fx/Fine.cpp '#include "MyBinaryData.h"' "layers ok"
    expect 0 gui/widgets/Fine.h '// #include "processor/PluginProcessor.h" was here once' "layers ok"

    echo "self-test: $case_ok of $case_count cases as expected"
    [ $case_ok -eq $case_count ]
}

if [ "${1:-}" = "--self-test" ]; then
    self_test
    exit $?
fi

root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
run_checks
