#!/usr/bin/env bash
# Pictures every screen the tour reaches at 1280 x 800 and 1920 x 1080, in each collection state
# (a sample collection, a new collection, every service failing, a session offline, a session the
# server refuses, in English, and the deck page over a sample of 300,040 cards),
# under a private X server without a window manager. Each state runs in a fresh home; the
# normal collection has a few months of studied days, and the offline and refused states also
# picture the sign-in page of a start without a session.
# Usage: scripts/screen-tour.sh [build folder] [output folder] (defaults: build, screenshots/tour);
# the pictures go to <output>/<width>x<height>/<screen>-<state>.png. SIZES, STATES and ONLY
# (comma-separated screen names) narrow the run; DISPLAY_NUMBER picks the X display (default 104).
# Needs Xvfb, xdotool and dbus-run-session.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-screenshots/tour}
display=:${DISPLAY_NUMBER:-104}
sizes=${SIZES:-1280x800 1920x1080}
states=${STATES:-normal empty failed offline refused large}
for tool in Xvfb xdotool dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (apt-get install xvfb xdotool dbus)"; exit 1; }
done
cmake --build "$build" --target brilo_screen_tour brilo_sample_collection >/dev/null

screen_size=1920x1080x24
source scripts/private-x.sh
start_private_x

status=0
# One run of the tour: size, state, and "signed-out" for a start without a session.
run() {
  local size=$1 state=$2 signed_out=${3:-}
  local home="$work/home-$size-$state${signed_out:+-$signed_out}"
  mkdir -p "$home"
  (
    export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
    if [ "$state" = refused ]; then export LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 LANGUAGE=en; fi
    case "$state" in
      normal) history=(--history 150) ;;
      large) history=(--history 30 37500) ;; # 300,040 cards: every note 37,500 times
      *) history=() ;;
    esac
    if [ "$state" != empty ]; then "$build/tools/brilo_sample_collection" "${history[@]}" >/dev/null 2>"$home/sample.log"; fi
    QTWEBENGINE_DISABLE_SANDBOX=1 QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="qt.webenginecontext.info=false" \
      dbus-run-session -- "$build/tools/brilo_screen_tour" --size "$size" --state "$state" \
      ${signed_out:+--signed-out} --out "$out/$size" ${ONLY:+--only "$ONLY"} 2>"$home/tour.log"
  ) || { echo "the tour at $size ($state${signed_out:+, $signed_out}) failed; its log:"; tail -20 "$home/tour.log"; status=1; }
}

for size in $sizes; do
  mkdir -p "$out/$size"
  for state in $states; do
    run "$size" "$state"
    case "$state" in offline | refused)
      if [ -z "${ONLY:-}" ] || [[ ",$ONLY," == *,sign-in* ]]; then
        # The sign-in pictures of this start are named as the state's other pictures.
        ONLY=${ONLY:-sign-in,sign-in-code} run "$size" "$state" signed-out
      fi ;;
    esac
  done
done
exit $status
