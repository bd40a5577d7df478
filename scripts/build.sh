#!/usr/bin/env bash
# Configures and builds into the folder given (default: build) with the build type given
# (default: Debug); a third argument builds only that target ("" for everything), and any
# further arguments go to CMake's configure step (scripts/test.sh passes -DBRILO_WERROR=ON).
# ccache makes rebuilds from fresh clones cheap.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
build_type=${2:-Debug}
target=${3:-}
configure=("${@:4}")
# The web bundles are built from the npm packages pinned by web/package-lock.json.
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  npm ci --prefix web --no-audit --no-fund >/dev/null
fi
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "${configure[@]}" >/dev/null
cmake --build "$build_dir" ${target:+--target "$target"}
