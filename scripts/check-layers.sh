#!/usr/bin/env bash
# The include rule of docs/architecture.md: each layer includes only itself and the layers below
# it. Prints every include that breaks the rule and fails when there is one. The build targets
# refuse most of these already; this also covers headers no target compiles on its own.
set -uo pipefail
cd "$(dirname "$0")/../app"
found=0
check() {
  local what=$1 pattern=$2
  shift 2
  local hits
  hits=$(grep -rn --include='*.h' --include='*.cpp' "$pattern" "$@")
  if [ -n "$hits" ]; then
    echo "$what:"
    echo "$hits"
    found=1
  fi
}
check "common includes a higher layer" '#include "\(service\|page\|component\|notifier\)/\|#include "App' common
check "core services include a widget layer" '#include "\(page\|component\|notifier\)/\|#include "App' service
check "components include a screen" '#include "page/\|#include "App' component notifier
exit $found
