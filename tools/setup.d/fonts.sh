#!/usr/bin/env bash
# Fetches the typefaces the editors embed into resources/fonts/vendor/ under the
# file names whose binary-data symbols the code looks up (BaiJamjureeBold.ttf gives
# MyBinaryData::BaiJamjureeBold_ttf), each family's licence kept beside it.
# Bai Jamjuree and Syncopate come from their npm font packages (TrueType); Inter
# comes from Debian's fonts-inter, which ships the OpenType (.otf) cut the code
# names. Idempotent and quiet: a complete vendor folder is left alone.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
vendor="$root/resources/fonts/vendor"

bai_version="0.4.1"
syncopate_version="0.4.1"

wanted=(
    BaiJamjuree/BaiJamjureeRegular.ttf BaiJamjuree/BaiJamjureeBold.ttf BaiJamjuree/LICENSE
    Syncopate/SyncopateRegular.ttf Syncopate/SyncopateBold.ttf Syncopate/LICENSE
    Inter/InterRegular.otf Inter/InterMedium.otf Inter/InterSemiBold.otf Inter/InterBold.otf Inter/LICENSE
)

complete=1
for f in "${wanted[@]}"; do
    [ -s "$vendor/$f" ] || complete=0
done
[ "$complete" -eq 1 ] && exit 0

echo "setup: fetching fonts into resources/fonts/vendor"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# $1 npm package, $2 version, $3 family folder, then pairs: source path, target name
fetch_npm() {
    local package="$1" version="$2" family="$3"
    shift 3
    (cd "$work" && npm pack --silent --no-fund --no-audit "$package@$version" >/dev/null)
    local tarball
    tarball="$(ls "$work"/*.tgz)"
    mkdir -p "$work/x" "$vendor/$family"
    tar xzf "$tarball" -C "$work/x"
    while [ "$#" -gt 0 ]; do
        install -m 644 "$work/x/package/$1" "$vendor/$family/$2"
        shift 2
    done
    install -m 644 "$work/x/package/LICENSE_FONT" "$vendor/$family/LICENSE"
    rm -rf "$work/x" "$tarball"
}

fetch_npm @expo-google-fonts/bai-jamjuree "$bai_version" BaiJamjuree \
    400Regular/BaiJamjuree_400Regular.ttf BaiJamjureeRegular.ttf \
    700Bold/BaiJamjuree_700Bold.ttf BaiJamjureeBold.ttf
fetch_npm @expo-google-fonts/syncopate "$syncopate_version" Syncopate \
    400Regular/Syncopate_400Regular.ttf SyncopateRegular.ttf \
    700Bold/Syncopate_700Bold.ttf SyncopateBold.ttf

inter_dir=/usr/share/fonts/opentype/inter
if [ ! -f "$inter_dir/Inter-Regular.otf" ]; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends fonts-inter >/dev/null
fi
mkdir -p "$vendor/Inter"
for style in Regular Medium SemiBold Bold; do
    install -m 644 "$inter_dir/Inter-$style.otf" "$vendor/Inter/Inter$style.otf"
done
install -m 644 /usr/share/doc/fonts-inter/copyright "$vendor/Inter/LICENSE"
