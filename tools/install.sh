#!/usr/bin/env bash
# Installs the six plug-ins (VST3 and LV2 bundles) and their Standalone programs where
# Linux hosts and shells look for them, and removes them again.
#
#   bash tools/install.sh --user                 ~/.vst3, ~/.lv2 and ~/.local/bin (no root needed)
#   bash tools/install.sh [--prefix DIR]         DIR/lib/vst3, DIR/lib/lv2 and DIR/bin (default /usr/local)
#   bash tools/install.sh --uninstall [--user | --prefix DIR]
#
#   --build-dir DIR   take the artefacts from this build tree (default build/release)
#   --no-build        do not build first; the artefacts must already be there
#   --force           also replace items of the same name that this script did not install
#
# Every install is recorded in a manifest (what was copied, a hash of it, and the folders
# created for it) so that --uninstall removes exactly that and nothing else. An item of
# the same name that was not installed from here is left alone unless --force is given,
# and an installed item that has been changed since is left alone by --uninstall. Each
# item is copied under a hidden temporary name next to its destination and renamed into
# place, so a failed or interrupted copy never leaves a half-copied bundle that a host
# would try to load.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
self="tools/install.sh"

usage()
{
    local status="${1:-2}"
    if [ "$status" = 0 ]; then
        sed -n '2,11p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
    else
        sed -n '2,11p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2
    fi
    exit "$status"
}

mode=install
scope=system
prefix=/usr/local
build_dir="$root/build/release"
do_build=1
force=0

prefix_given=0

while [ $# -gt 0 ]; do
    case "$1" in
        --user) scope=user ;;
        --prefix)
            [ $# -ge 2 ] || usage
            prefix="$2"
            prefix_given=1
            shift
            ;;
        --prefix=*)
            prefix="${1#--prefix=}"
            prefix_given=1
            ;;
        --uninstall) mode=uninstall ;;
        --build-dir)
            [ $# -ge 2 ] || usage
            build_dir="$2"
            shift
            ;;
        --build-dir=*) build_dir="${1#--build-dir=}" ;;
        --no-build) do_build=0 ;;
        --force) force=1 ;;
        -h | --help) usage 0 ;;
        *)
            echo "$self: unknown option '$1'" >&2
            usage
            ;;
    esac
    shift
done

absolute()
{
    case "$1" in
        /*) printf '%s\n' "$1" ;;
        *) printf '%s/%s\n' "$(pwd)" "$1" ;;
    esac
}

if [ "$scope" = user ] && [ "$prefix_given" = 1 ]; then
    echo "$self: --user and --prefix exclude each other" >&2
    usage
fi

prefix="$(absolute "$prefix")"
build_dir="$(absolute "$build_dir")"

if [ "$scope" = user ]; then
    if [ -z "${HOME:-}" ] || [ "${HOME#/}" = "$HOME" ]; then
        echo "$self: HOME is not set to an absolute folder" >&2
        exit 1
    fi
    vst3_dir="$HOME/.vst3"
    lv2_dir="$HOME/.lv2"
    bin_dir="$HOME/.local/bin"
    # The XDG rules ignore a relative XDG_DATA_HOME.
    data_home="${XDG_DATA_HOME:-}"
    [ "${data_home#/}" != "$data_home" ] || data_home="$HOME/.local/share"
    manifest="$data_home/qor-melisna/install-manifest"
else
    vst3_dir="$prefix/lib/vst3"
    lv2_dir="$prefix/lib/lv2"
    bin_dir="$prefix/bin"
    manifest="$prefix/share/qor-melisna/install-manifest"
fi

# ---------------------------------------------------------------------------------------
# The manifest: a header line, then "dir - <path>" for each folder the installs created
# (parents first) and "item <blake2 hash> <path>" for each installed bundle or program.

declare -a created_dirs=()
declare -a item_paths=()
declare -A item_hash=()

read_manifest()
{
    [ -f "$manifest" ] || return 0
    local kind hash path
    while IFS=' ' read -r kind hash path; do
        case "$kind" in
            dir) created_dirs+=("$path") ;;
            item)
                [ -n "${item_hash[$path]+set}" ] || item_paths+=("$path")
                item_hash[$path]="$hash"
                ;;
        esac
    done <"$manifest"
}

write_manifest()
{
    local tmp="$manifest.tmp.$$" d p
    {
        echo "# QOR Melisna install manifest: written by $self, read by its --uninstall"
        for d in "${created_dirs[@]}"; do echo "dir - $d"; done
        for p in "${item_paths[@]}"; do echo "item ${item_hash[$p]} $p"; done
    } >"$tmp"
    # Rewritten only when something changed, so that a repeated install touches nothing.
    if [ -f "$manifest" ] && cmp -s "$tmp" "$manifest"; then
        rm -f "$tmp"
    else
        mv -f "$tmp" "$manifest"
    fi
}

# Hash of a program's bytes, or of a bundle's file names and contents.
content_hash()
{
    if [ -d "$1" ]; then
        (cd "$1" && find . \( -type f -o -type l \) -print0 | LC_ALL=C sort -z | xargs -0 -r b2sum --) \
            | b2sum | cut -d" " -f1
    else
        b2sum <"$1" | cut -d" " -f1
    fi
}

# Creates a folder and its missing parents, recording each one created.
ensure_dir()
{
    local dir="$1" missing=()
    while [ ! -d "$dir" ]; do
        missing=("$dir" "${missing[@]}")
        dir="$(dirname "$dir")"
    done
    for dir in "${missing[@]}"; do
        mkdir "$dir" || return 1
        created_dirs+=("$dir")
    done
}

# ---------------------------------------------------------------------------------------

uninstall()
{
    if [ ! -f "$manifest" ]; then
        echo "Nothing to remove: no install recorded in $manifest"
        return 0
    fi
    read_manifest

    local p kept=0
    for p in "${item_paths[@]}"; do
        if [ ! -e "$p" ] && [ ! -L "$p" ]; then
            echo "already gone: $p"
        elif [ "$(content_hash "$p")" != "${item_hash[$p]}" ]; then
            echo "left in place (changed since it was installed): $p"
            kept=$((kept + 1))
        else
            rm -rf -- "$p"
            echo "removed: $p"
        fi
    done
    rm -f -- "$manifest"

    # Folders the installs created go too, deepest first, but only when nothing else
    # has been put in them since.
    local i
    for ((i = ${#created_dirs[@]} - 1; i >= 0; i--)); do
        rmdir -- "${created_dirs[$i]}" 2>/dev/null || true
    done
    [ "$kept" -eq 0 ] || echo "$kept changed item(s) were left in place; remove them by hand if they are not needed"
}

# ---------------------------------------------------------------------------------------

active_tmp=""
active_dest=""
cleanup()
{
    [ -n "$active_tmp" ] || return 0
    # Interrupted between moving the old item aside and renaming the new one in: the old
    # one goes back.
    if [ -e "$active_tmp/previous" ] && [ ! -e "$active_dest" ]; then
        mv -T -- "$active_tmp/previous" "$active_dest" || true
    fi
    rm -rf -- "$active_tmp"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

tmp_marker=".qor-install-in-progress"

# Removes the hidden leftovers of copies that were killed before they could clean up.
remove_stale_copies()
{
    local dir="$1" name="$2" stale
    for stale in "$dir/.$name".qor-tmp.*; do
        if [ -d "$stale" ] && [ -f "$stale/$tmp_marker" ]; then
            rm -rf -- "$stale"
        fi
    done
}

# Copies one artefact to `dest` under a hidden temporary name and renames it into place;
# a replaced item is moved aside first and put back if the rename fails.
copy_into_place()
{
    local src="$1" dest="$2" dir name tmp
    dir="$(dirname "$dest")"
    name="$(basename "$dest")"
    remove_stale_copies "$dir" "$name"

    tmp="$(mktemp -d "$dir/.$name.qor-tmp.XXXXXX")" || return 1
    active_tmp="$tmp"
    active_dest="$dest"
    : >"$tmp/$tmp_marker"
    if ! cp -R --preserve=mode,timestamps -- "$src" "$tmp/$name"; then
        rm -rf -- "$tmp"
        active_tmp=""
        return 1
    fi
    if [ -e "$dest" ] || [ -L "$dest" ]; then
        mv -T -- "$dest" "$tmp/previous" || {
            rm -rf -- "$tmp"
            active_tmp=""
            return 1
        }
    fi
    if ! mv -T -- "$tmp/$name" "$dest"; then
        [ ! -e "$tmp/previous" ] || mv -T -- "$tmp/previous" "$dest"
        rm -rf -- "$tmp"
        active_tmp=""
        return 1
    fi
    rm -rf -- "$tmp"
    active_tmp=""
}

build_artefacts()
{
    local jobs="${QOR_JOBS:-$(nproc)}"
    if [ ! -f "$build_dir/CMakeCache.txt" ]; then
        if [ "$build_dir" = "$root/build/release" ]; then
            (cd "$root" && cmake --preset release >/dev/null)
        else
            cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
        fi
    fi
    cmake --build "$build_dir" --target qor_deliverables -j "$jobs"
}

install_all()
{
    local list="$build_dir/qor-deliverables.txt"
    if [ "$do_build" = 1 ]; then
        build_artefacts
    fi
    if [ ! -f "$list" ]; then
        echo "$self: $build_dir has no list of deliverables (configure it with the plug-ins enabled)" >&2
        return 1
    fi

    # Everything is checked before anything is copied.
    local -a kinds=() sources=()
    local kind src
    while IFS=' ' read -r kind src; do
        [ -n "$kind" ] || continue
        if [ ! -e "$src" ]; then
            echo "$self: not built: $src (run without --no-build, or build the qor_deliverables target)" >&2
            return 1
        fi
        kinds+=("$kind")
        sources+=("$src")
    done <"$list"

    read_manifest
    local dir
    for dir in "$vst3_dir" "$lv2_dir" "$bin_dir" "$(dirname "$manifest")"; do
        if ! ensure_dir "$dir" 2>/dev/null || [ ! -w "$dir" ]; then
            write_manifest_if_possible
            echo "$self: cannot write to $dir; run as root (sudo), or use --user for a per-user install" >&2
            return 1
        fi
    done
    write_manifest

    local i dest hash current conflicts=0 failures=0
    for i in "${!sources[@]}"; do
        src="${sources[$i]}"
        case "${kinds[$i]}" in
            vst3) dest="$vst3_dir/$(basename "$src")" ;;
            lv2) dest="$lv2_dir/$(basename "$src")" ;;
            standalone) dest="$bin_dir/$(basename "$src")" ;;
            *) continue ;;
        esac
        hash="$(content_hash "$src")"

        if [ -e "$dest" ] || [ -L "$dest" ]; then
            current="$(content_hash "$dest")"
            if [ -n "${item_hash[$dest]+set}" ] && [ "$current" = "${item_hash[$dest]}" ]; then
                if [ "$current" = "$hash" ]; then
                    echo "up to date: $dest"
                    continue
                fi
            elif [ "$force" = 1 ]; then
                echo "replacing (not installed by $self, or changed since): $dest"
            else
                echo "left alone (not installed by $self, or changed since): $dest; --force replaces it" >&2
                conflicts=$((conflicts + 1))
                continue
            fi
        fi

        if copy_into_place "$src" "$dest"; then
            [ -n "${item_hash[$dest]+set}" ] || item_paths+=("$dest")
            item_hash[$dest]="$hash"
            write_manifest
            echo "installed: $dest"
        else
            echo "$self: could not copy $src to $dest; nothing was left half-copied" >&2
            failures=$((failures + 1))
        fi
    done

    if [ "$scope" = user ]; then
        case ":${PATH:-}:" in
            *":$bin_dir:"*) ;;
            *) echo "note: $bin_dir is not on your PATH; add it to start the Standalones by name" ;;
        esac
    fi
    if [ "$failures" -gt 0 ] || [ "$conflicts" -gt 0 ]; then
        echo "$self: $failures failed, $conflicts left alone" >&2
        return 1
    fi
    local how="--uninstall"
    if [ "$scope" = user ]; then
        how+=" --user"
    elif [ "$prefix" != /usr/local ]; then
        how+=" --prefix '$prefix'"
    fi
    echo "Done. Remove with: bash $self $how"
}

# Records folders already created before a failure, so --uninstall can still remove them.
write_manifest_if_possible()
{
    if [ -d "$(dirname "$manifest")" ] && [ -w "$(dirname "$manifest")" ]; then
        write_manifest || true
    fi
}

if [ "$mode" = uninstall ]; then
    uninstall
else
    install_all
fi
