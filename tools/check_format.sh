#!/usr/bin/env bash
# Fails when a C++ file of ours is not formatted with the repository's .clang-format.
#   tools/check_format.sh          check (lists the files that differ)
#   tools/check_format.sh --fix    format them in place
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
command -v clang-format >/dev/null || { echo "check_format: clang-format is missing; run tools/setup.sh" >&2; exit 2; }

mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -vE '^(resources/fonts/|build/)')
if [ "${1:-}" = "--fix" ]; then
    printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 clang-format -i
    exit 0
fi

mapfile -t bad < <(printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -I{} sh -c 'clang-format --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' _ {} | sort)
if [ "${#bad[@]}" -gt 0 ]; then
    echo "check_format: ${#bad[@]} file(s) not formatted (run tools/check_format.sh --fix):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
echo "check_format: ${#files[@]} files formatted"
