#!/usr/bin/env bash
# The memory the program holds after studying 20 cards, beside a program of one web view that
# draws a small local page (its renderer process counted, as the program's is):
# the resident memory (RSS) and the proportional share (PSS) of the program and all its web
# engine processes, summed, and the number of renderer processes. Runs both under a private X
# server, on a generated collection. Usage: scripts/memory-after-study.sh [build folder]
# (default: build). DISPLAY_NUMBER picks the X display (default 103). Needs Xvfb, xdotool and
# sqlite3.
# The clicks are at the places the screens put their controls in a 480 x 820 window, as in
# scripts/screenshots.sh. A fresh home starts on the sign-in page: a code request to the closed
# server fails first, so that "暂不登录" leads on. Each screen is waited for in the program's log,
# and the answers in the collection's review log: when a step is not reached the script fails
# (exit status 1) and prints no figure.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
display=:${DISPLAY_NUMBER:-103}
cards=${CARDS:-20}
for tool in Xvfb xdotool dbus-run-session sqlite3; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (apt-get install xvfb xdotool dbus sqlite3)"; exit 1; }
done
cmake --build "$build" -j4 --target mirelo brilo_sample_collection brilo_blank_web_view >/dev/null

source scripts/private-x.sh
export QTWEBENGINE_DISABLE_SANDBOX=1 QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="qt.webenginecontext.info=false"
collection=$("$build/tools/brilo_sample_collection" 6 2>"$work/sample.log" | sed -n 's/^sample collection: //p')
[ -f "$collection" ] || { echo "FAILED: the sample collection was not made" >&2; exit 1; }
answered() { sqlite3 "file:$collection?mode=ro" "select count(*) from revlog"; }
start_private_x

# The process and every process below it.
tree() {
  local pid=$1 child
  echo "$pid"
  for child in $(ps -o pid= --ppid "$pid"); do tree "$child"; done
}
# A renderer says so on its command line, or is a child the zygote forked, which keeps the
# zygote's command line.
is_renderer() {
  local args parent
  args=$(tr '\0' ' ' <"/proc/$1/cmdline" 2>/dev/null) || return 1
  case "$args" in *--type=renderer*) return 0 ;; *--type=zygote*) ;; *) return 1 ;; esac
  parent=$(ps -o ppid= -p "$1" | tr -d ' ')
  tr '\0' ' ' <"/proc/$parent/cmdline" 2>/dev/null | grep -q -- '--type=zygote'
}
# Prints "<RSS MB> <PSS MB> <renderer processes>" for the process tree of $1.
measure() {
  local rss=0 pss=0 renderers=0 pid kb
  for pid in $(tree "$1"); do
    [ -r "/proc/$pid/smaps_rollup" ] || continue
    kb=$(awk '/^Rss:/ {print $2}' "/proc/$pid/smaps_rollup"); rss=$((rss + ${kb:-0}))
    kb=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup"); pss=$((pss + ${kb:-0}))
    if is_renderer "$pid"; then renderers=$((renderers + 1)); fi
  done
  echo "$((rss / 1024)) $((pss / 1024)) $renderers"
}
wait_window() {
  local window=""
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the window '$1' did not appear" >&2; exit 1; }
  xdotool windowmove "$window" 0 0 windowsize "$window" 480 820 windowfocus "$window"
  echo "$window"
}

dbus-run-session -- "$build/host/mirelo" >"$work/mirelo.log" 2>&1 &
program=$!
pids+=($program)
window=$(wait_window '^Brilo$')
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
log="$work/mirelo.log"
pass_sign_in "$log"
sleep 3
before=$(answered)
click 240 "${DECK_Y:-430}"           # the deck 中文词汇
sleep 2
click 240 317                       # 开始学习
wait_for_log "$log" 'study: card .* shown' 30 "the study screen did not open"
sleep 2
for _ in $(seq "$cards"); do
  xdotool key --window "$window" space   # the answer
  sleep 1.5
  click 240 718                     # the middle answer button
  sleep 1.5
done
sleep 5
# Every answer is a row of the review log: fewer rows mean the clicks missed the study screen.
now=$(answered)
if [ $((now - before)) -lt "$cards" ]; then
  echo "FAILED: $((now - before)) of $cards cards were answered; no figure for another screen" >&2
  tail -15 "$log" >&2
  exit 1
fi
# The program itself, not the private bus around it (the blank program runs without one).
mirelo=$(ps -o pid=,comm= --ppid "$program" | awk '$2 == "mirelo" { print $1 }')
[ -n "$mirelo" ] || { echo "the program is not running" >&2; exit 1; }
read -r study_rss study_pss study_renderers < <(measure "$mirelo")
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true

"$build/tools/brilo_blank_web_view" >"$work/blank.log" 2>&1 &
blank=$!
pids+=($blank)
wait_window '^Blank web view$' >/dev/null
wait_for_log "$work/blank.log" 'baseline page loaded' 60 "the baseline web view did not draw its page"
sleep 8
read -r blank_rss blank_pss blank_renderers < <(measure "$blank")
# Like is weighed against like: a web view that draws a page has its renderer process.
if [ "$blank_renderers" -lt 1 ]; then
  echo "FAILED: the baseline web view runs no renderer process; no figure" >&2
  exit 1
fi

echo "after studying $cards cards: RSS $study_rss MB, PSS $study_pss MB, $study_renderers renderer process(es)"
echo "baseline web view (page): RSS $blank_rss MB, PSS $blank_pss MB, $blank_renderers renderer process(es)"
awk -v a="$study_rss" -v b="$blank_rss" -v c="$study_pss" -v d="$blank_pss" \
  'BEGIN { printf "ratio: RSS %.2fx, PSS %.2fx\n", a / b, c / d }'
