#!/usr/bin/env bash
# Installs what is needed, builds Brilo and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build-release Release mirelo
exec build-release/host/mirelo "$@"
