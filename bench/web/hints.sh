#!/usr/bin/env bash
# usage: bench/web/hints.sh [ROUNDS [LEVEL ...]]
# Builds the page and the server if needed, then records the page's frames while a hint searches
# on the stages given (default 1 20 50 95 100), ROUNDS times (default 3).
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build-web/site/index.html ] || scripts/build-web.sh
[ -x build/server/vantile-server ] || scripts/build.sh
scripts/web-test-deps.sh
exec node bench/web/hint-bench.mjs build-web/site "${@:-3}"
