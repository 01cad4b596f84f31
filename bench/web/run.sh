#!/usr/bin/env bash
# Builds the page and the server if needed, then measures the page in headless chromium.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build-web/site/index.html ] || scripts/build-web.sh
[ -x build/server/vantile-server ] || scripts/build.sh
scripts/web-test-deps.sh
exec node bench/web/web-bench.mjs build-web/site "${1:-5}"
