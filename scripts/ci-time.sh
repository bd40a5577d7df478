#!/usr/bin/env bash
# Times the README's test command the way a two-core CI machine runs it: a fresh clone of the
# committed HEAD (or the revision given), build and tests pinned to two cores, no ccache. The
# install step (scripts/deps.sh, npm ci) runs first and is not counted. Prints wall and CPU
# minutes of the build and of the tests, and the ten slowest tests.
#   scripts/ci-time.sh [REVISION]      CORES=0,1 picks the two cores (default 0,1)
set -euo pipefail
cd "$(dirname "$0")/.."
rev=${1:-HEAD}
cores=${CORES:-0,1}
jobs=$(awk -F, '{ print NF }' <<<"$cores")
work=$(mktemp -d)
keep=${KEEP:-0}
trap '[ "$keep" = 1 ] || rm -rf "$work"' EXIT
git clone -q --no-local . "$work/src"
git -C "$work/src" checkout -q --detach "$(git rev-parse "$rev")"
cd "$work/src"
echo "revision $(git rev-parse --short HEAD), cores $cores, jobs $jobs, in $work/src"

# Not counted: the install step.
if [ "${SKIP_DEPS:-0}" != 1 ]; then bash scripts/deps.sh; fi
npm ci --prefix web --no-audit --no-fund >/dev/null

export CCACHE_DISABLE=1 CMAKE_BUILD_PARALLEL_LEVEL=$jobs
# "%e %U %S": wall, user and system seconds of the command and all it waited for.
timed() {
  local out=$1; shift
  /usr/bin/time -o "$out" -f "%e %U %S" taskset -c "$cores" "$@"
}
set +e
timed "$work/build.time" bash scripts/build.sh build Debug "" -DBRILO_WERROR=ON >"$work/build.log" 2>&1
build_rc=$?
set -e
if [ $build_rc -ne 0 ]; then
  tail -n 40 "$work/build.log"; echo "build failed"; keep=1; exit 1
fi

export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
export QT_LOGGING_RULES="qt.webenginecontext.info=false"
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
set +e
timed "$work/test.time" dbus-run-session -- ctest --test-dir build --output-on-failure -j"$jobs" \
  >"$work/test.log" 2>&1
test_rc=$?
set -e
rm -rf "$XDG_RUNTIME_DIR"

report() {
  awk -v name="$1" '{ printf "%-6s wall %6.1f min   CPU %6.1f min (user %.1f, system %.1f)\n",
    name, $1 / 60, ($2 + $3) / 60, $2 / 60, $3 / 60 }' "$2"
}
echo
report build "$work/build.time"
report tests "$work/test.time"
cat "$work/build.time" "$work/test.time" | awk '{ w += $1; c += $2 + $3 }
  END { printf "total  wall %6.1f min   CPU %6.1f min\n", w / 60, c / 60 }'
echo
echo "slowest tests:"
grep -E '^ *[0-9]+/[0-9]+ Test +#' "$work/test.log" |
  sed -E 's/.*Test +#[0-9]+: ([^ ]+) .*[^0-9.]([0-9.]+) sec$/\2 \1/' | sort -rn | head -n 10 |
  awk '{ printf "  %7.2f s  %s\n", $1, $2 }'
grep -E 'tests passed|tests failed' "$work/test.log" || true
if [ $test_rc -ne 0 ]; then
  grep -A40 'The following tests FAILED' "$work/test.log" || true
  keep=1
fi
exit $test_rc
