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
