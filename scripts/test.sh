#!/usr/bin/env bash
# Installs what is needed, builds Brilo with its tests and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# The tests' npm packages (a deck package writer of another program), pinned by web/package-lock.json.
npm ci --prefix web --no-audit --no-fund
# Warnings are errors here and in CI (the plain build leaves them warnings).
bash scripts/build.sh build Debug "" -DBRILO_WERROR=ON
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
export QT_LOGGING_RULES="qt.webenginecontext.info=false"
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
exec dbus-run-session -- ctest --test-dir build --output-on-failure -j"$(nproc)"
