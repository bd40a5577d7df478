#!/usr/bin/env bash
# Copies the icons the program uses from the Tabler icon set (npm package @tabler/icons, MIT)
# into assets/icons/tabler/, with the package's licence. Run again after adding a name below;
# the copied files are committed, so building needs no network.
set -euo pipefail
cd "$(dirname "$0")/.."
version=3.51.0
outline=(home apps chart-pie user plus chevron-left dots eye-off bulb notes star edit flag
  arrow-back-up share trash player-pause player-play refresh volume typography check
  repeat repeat-off arrows-right headphones chevron-right filter chevron-down square square-check photo
  microphone player-stop device-floppy x folder-plus tag file-export search file-import trophy speakerphone
  cloud-upload photo-plus circle-off cloud file-text package file-type-doc table file-type-pdf sparkles)
filled=(home apps chart-pie user star flag square-check microphone player-pause player-play player-stop)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "@tabler/icons@$version" >/dev/null && tar xzf tabler-icons-$version.tgz)
target=assets/icons/tabler
rm -rf "$target"
mkdir -p "$target/outline" "$target/filled"
for name in "${outline[@]}"; do cp "$work/package/icons/outline/$name.svg" "$target/outline/"; done
for name in "${filled[@]}"; do cp "$work/package/icons/filled/$name.svg" "$target/filled/"; done
cp "$work/package/LICENSE" "$target/LICENSE"
echo "Tabler Icons $version (https://tabler.io/icons), MIT licence: see LICENSE." > "$target/README"
