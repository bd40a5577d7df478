# Sourced by the scripts that run the program under a private X server: a temporary home
# (XDG folders, a private runtime folder), the locale the interface is checked under, and Xvfb
# on $display. Sets $work and $pids and DISPLAY; the processes in $pids and the home are
# removed at exit.
work=$(mktemp -d)
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The locale that used to mix fonts: the interface must look the same under it.
export LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=zh_CN

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb on $display (screen size $screen_size, default 1280x860x24) and waits until it answers.
start_private_x() {
  Xvfb "$display" -screen 0 "${screen_size:-1280x860x24}" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=$display
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}

# Waits (at most $3 seconds, default 30) until the program's log $1 has a line matching $2;
# otherwise says which screen was not reached ($4) and ends the script with a failure, so that
# nothing is pictured or measured on another screen.
wait_for_log() {
  local log=$1 pattern=$2 seconds=${3:-30} what=${4:-$2} deadline
  deadline=$((SECONDS + seconds))
  until grep -q -- "$pattern" "$log" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "FAILED: $what (no '$pattern' in the program's log after $seconds s); the log's end:" >&2
      tail -15 "$log" >&2
      exit 1
    fi
    sleep 0.2
  done
}

# From the sign-in page of a start without a session to the home screen, in a 480 x 820 window
# ($window) of a program whose server address is closed (the sample collection sets that) and
# whose log is $1: "暂不登录" appears only after a sign-in request could not reach the server, so
# a code is asked for a phone number first. Fails the script when a step is not reached.
pass_sign_in() {
  local log=$1
  wait_for_log "$log" 'start: sign-in page shown' 60 "the sign-in page did not appear"
  sleep 1
  xdotool mousemove --window "$window" 240 "${ACCOUNT_Y:-240}" click 1   # the phone number field
  xdotool type --window "$window" 13800138000
  xdotool mousemove --window "$window" 362 "${GET_CODE_Y:-304}" click 1  # 获取验证码
  wait_for_log "$log" 'server out of reach' 30 "the code request did not fail, so 暂不登录 is not offered"
  sleep 1
  xdotool mousemove --window "$window" 240 "${SKIP_SIGN_IN_Y:-438}" click 1 # 暂不登录
  wait_for_log "$log" 'start: tab shell shown' 30 "暂不登录 did not lead to the home screen"
}
