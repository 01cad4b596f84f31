#!/usr/bin/env bash
# Installs playwright-core (the browser test's driver; it uses Debian's chromium, no browser
# download) into .cache/web-test, outside the source tree's tracked files.
set -euo pipefail
cd "$(dirname "$0")/.."
PLAYWRIGHT=playwright-core@1.66.1
dir=.cache/web-test
if [ "$(cat "$dir/installed" 2>/dev/null)" != "$PLAYWRIGHT" ]; then
  mkdir -p "$dir"
  (cd "$dir" && [ -f package.json ] || echo '{"private": true}' > package.json)
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$dir" --no-audit --no-fund --silent "$PLAYWRIGHT"
  echo "$PLAYWRIGHT" > "$dir/installed"
fi
