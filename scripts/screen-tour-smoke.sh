#!/usr/bin/env bash
# A short run of the screen tour on the offscreen platform: the sign-in page and the home list of
# a sample collection must be pictured. Usage: screen-tour-smoke.sh <brilo_screen_tour>
# <brilo_sample_collection>. Runs in a temporary home, removed at exit.
set -euo pipefail
tour=$1
sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QT_LOGGING_RULES="qt.webenginecontext.info=false"
"$sample" >/dev/null 2>"$work/sample.log"
"$tour" --size 1280x800 --state normal --out "$work/pictures" --only sign-in,home >"$work/tour.txt" 2>"$work/tour.log" || {
  cat "$work/tour.txt"; tail -20 "$work/tour.log"; exit 1; }
cat "$work/tour.txt"
if grep -q "skipped\|NOT SAVED" "$work/tour.txt"; then exit 1; fi
for screen in sign-in home; do
  [ -s "$work/pictures/$screen-normal.png" ] || { echo "no picture of $screen"; exit 1; }
done
