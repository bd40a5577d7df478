#!/usr/bin/env bash
# Starts the program under a private X server without a window manager, on a generated
# collection of Chinese and Japanese cards, walks through the screens that exist and saves a
# screenshot of each: the sign-in page, the home list, a study card, the flag pop-over, the study
# settings sheet and the style panel. The clicks are at the places these screens put their
# controls in a 480 x 820 window. A fresh home starts on the sign-in page: a code request to the
# closed server fails first, so that "暂不登录" leads on. The sign-in page, the home and the study
# card are waited for in the program's log; when one is not reached the script fails (exit
# status 1) rather than picture another screen. Usage: scripts/screenshots.sh [build folder] [output folder]
# (defaults: build, screenshots/ in the checkout, which git ignores). DISPLAY_NUMBER picks the
# X display (default 103). Needs Xvfb, ImageMagick (import) and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-screenshots}
display=:${DISPLAY_NUMBER:-103}
mkdir -p "$out"
for tool in Xvfb import xdotool dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (apt-get install xvfb imagemagick xdotool dbus)"; exit 1; }
done
cmake --build "$build" -j4 --target mirelo brilo_sample_collection >/dev/null

source scripts/private-x.sh
"$build/tools/brilo_sample_collection" >/dev/null
start_private_x

QTWEBENGINE_DISABLE_SANDBOX=1 QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="qt.webenginecontext.info=false" \
  dbus-run-session -- "$build/host/mirelo" >"$work/mirelo.log" 2>&1 &
pids+=($!)

window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Brilo$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear"; cat "$work/mirelo.log"; exit 1; }
xdotool windowmove "$window" 0 0 windowsize "$window" 480 820 windowfocus "$window"

grab() { import -window root -crop 480x820+0+0 "$@"; }
# Waits (at most 30 s) until the screen differs from the last picture and then holds still, so
# a slow machine gets the same pictures as a fast one. Compares raw pixels (PNGs carry dates).
settle() {
  local previous="$work/last.rgb" now="$work/now.rgb" before="" sum deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.3
    grab -depth 8 "rgb:$now"
    sum=$(md5sum <"$now")
    if [ -f "$previous" ] && [ "$sum" = "$(md5sum <"$previous")" ]; then continue; fi
    [ "$sum" = "$before" ] && break
    before=$sum
  done
  cp "$now" "$previous"
}
shot() { sleep "${2:-1}"; settle; grab "$out/$1.png"; echo "$out/$1.png"; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
key() { xdotool key --window "$window" "$1"; }

log="$work/mirelo.log"
shot 00-launch 0.5                    # a first start shows the launch screen for 3 s
wait_for_log "$log" 'start: sign-in page shown' 60 "the sign-in page did not appear"
shot 00-sign-in 1
pass_sign_in "$log"
shot 01-home 2
click 240 "${DECK_Y:-430}"              # the deck 中文词汇
shot 02-deck-page 1.5
click 240 317                         # 开始学习 on the deck page's study tab
wait_for_log "$log" 'study: card .* shown' 30 "the study screen did not open"
shot 02-study-card 2
xdotool mousemove --window "$window" 372 30 # hover over the random-cover button
shot 03-study-hover 1
click 90 780                          # 标记
shot 04-flag-popover 1
key Escape
click 452 30                          # the more button
shot 05-settings-sheet 1
xdotool mousemove --window "$window" 240 50
click 296 768                         # 布局样式
shot 06-style-panel 1
