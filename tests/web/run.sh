#!/usr/bin/env bash
# Runs the browser test on a built site: scripts/build-web.sh makes the site,
# scripts/web-test-deps.sh puts playwright-core into .cache/web-test.
set -euo pipefail
site=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
missing=""
[ -f "$site/index.html" ] || missing="the web page ($site; scripts/build-web.sh)"
[ -d "$root/.cache/web-test/node_modules/playwright-core" ] || missing="playwright-core (scripts/web-test-deps.sh)"
command -v chromium >/dev/null || missing="chromium (scripts/deps.sh)"
if [ -n "$missing" ]; then
  echo "web test: no $missing"
  # CI always has them; anywhere else the test is skipped.
  [ "${CI:-}" = "true" ] && exit 1
  exit 77
fi
shots=${SCREENSHOT_DIR:-$(mktemp -d)}
mkdir -p "$shots"
exec node "$here/browser-test.mjs" "$site" "$shots"
