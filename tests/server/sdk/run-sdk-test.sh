#!/usr/bin/env bash
# Drives a real vantile-server with the official Parse JavaScript SDK (npm "parse") under node,
# through every call the game makes. The SDK is installed once into the build folder.
#   tests/server/sdk/run-sdk-test.sh BUILD_DIR
# With VANTILE_SDK_SERVER_URL set (http://HOST:PORT/parse) it drives that backend, with the keys
# of VANTILE_APP_ID and VANTILE_REST_KEY, instead of a server of its own; it expects no sponsors
# there, and the public address of VANTILE_PUBLIC_URL (none when unset).
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
BUILD="$(cd "$1" && pwd)"
SDK_VERSION="8.6.2"
SDK_DIR="${VANTILE_SDK_DIR:-$BUILD/sdk-client}"

command -v node >/dev/null || { echo "node is not installed (scripts/deps.sh)" >&2; exit 1; }
installed="$(node -p "require('$SDK_DIR/node_modules/parse/package.json').version" 2>/dev/null || true)"
if [ "$installed" != "$SDK_VERSION" ]; then
  mkdir -p "$SDK_DIR"
  (cd "$SDK_DIR" && npm install --no-audit --no-fund --no-save --silent "parse@$SDK_VERSION" >/dev/null)
fi

if [ -n "${VANTILE_SDK_SERVER_URL:-}" ]; then
  NODE_PATH="$SDK_DIR/node_modules" SERVER_URL="$VANTILE_SDK_SERVER_URL" timeout 120 node "$HERE/game-calls.cjs"
  exit
fi

WORK="$(mktemp -d /tmp/vantile-sdk.XXXXXX)"
SERVER_PID=""
cleanup() {
  if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

export VANTILE_APP_ID="sdk-app-$RANDOM"
export VANTILE_REST_KEY="sdk-key-$RANDOM$RANDOM"
export VANTILE_PUBLIC_URL="https://sdk.example/game"
"$BUILD/server/vantile-server" --listen 127.0.0.1:0 --db "sqlite:$WORK/db.sqlite" >"$WORK/out" 2>"$WORK/err" &
SERVER_PID=$!
port=""
for _ in $(seq 1 400); do
  port="$(sed -n 's/^listening 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$WORK/out")"
  [ -n "$port" ] && break
  kill -0 "$SERVER_PID" 2>/dev/null || break
  sleep 0.05
done
[ -n "$port" ] || { cat "$WORK/err" >&2; exit 1; }

NODE_PATH="$SDK_DIR/node_modules" SERVER_URL="http://127.0.0.1:$port/parse" timeout 120 node "$HERE/game-calls.cjs"
