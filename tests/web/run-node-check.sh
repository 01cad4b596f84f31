#!/usr/bin/env bash
# Runs one of the web build's node checks (a program of build-web/cmake); skips, exit 77, when the
# web build or node is not there (CI builds it first and never skips).
set -euo pipefail
program=$1
missing=""
[ -f "$program" ] || missing="web build's $(basename "$program") (scripts/build-web.sh)"
command -v node >/dev/null || missing="node"
if [ -n "$missing" ]; then
  echo "web check: no $missing"
  [ "${CI:-}" = "true" ] && exit 1
  exit 77
fi
exec node "$program"
