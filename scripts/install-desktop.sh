#!/usr/bin/env bash
# Registers the program with the desktop for the current user: a desktop entry that opens
# .apkg and .colpkg files with mirelo, and the two MIME types. Run after a build:
#   bash scripts/install-desktop.sh [path to mirelo]   (default: build/host/mirelo)
set -euo pipefail
cd "$(dirname "$0")/.."
mirelo=$(realpath "${1:-build/host/mirelo}")
[ -x "$mirelo" ] || { echo "mirelo not found at $mirelo: build first" >&2; exit 1; }
data=${XDG_DATA_HOME:-$HOME/.local/share}
mkdir -p "$data/applications" "$data/mime/packages"

# The desktop entry's Exec line quotes the path, so a folder with spaces works too.
quoted=$(printf '%s' "$mirelo" | sed 's/[\\"`$]/\\&/g')
sed "s|@MIRELO@|\"$quoted\"|" assets/desktop/brilo.desktop.in > "$data/applications/brilo.desktop"
cp assets/desktop/brilo-packages.xml "$data/mime/packages/brilo-packages.xml"

if command -v update-mime-database >/dev/null; then update-mime-database "$data/mime"; fi
if command -v update-desktop-database >/dev/null; then update-desktop-database "$data/applications"; fi
if command -v xdg-mime >/dev/null; then
  xdg-mime default brilo.desktop application/x-brilo-apkg application/x-brilo-colpkg || true
fi
echo "installed: $data/applications/brilo.desktop and $data/mime/packages/brilo-packages.xml"
