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
# Inside the core: the collection layer and the file helpers sit below the domain services. The
# application object (AppCore) starts the domains and may name them.
check "the collection layer includes a domain service" \
  '#include "service/\(cards\|decks\|notes\|study\|home\|stats\|import\|edit\|editor\|resource\|publish\|ai\|account\|speech\)/' \
  --exclude='AppCore.*' service/collection
check "the file helpers include a domain service" \
  '#include "service/\(cards\|decks\|notes\|study\|home\|stats\|import\|edit\|editor\|resource\|publish\|ai\|account\|speech\|sync\)/' \
  service/files
exit $found
