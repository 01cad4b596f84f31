#!/usr/bin/env bash
# Runs the whole suite from an existing build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/with-postgres.sh ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300
# Every built-in stage decodes, is solvable, takes at least two steps and is unlike the others.
build/tools/vantile-tool stages check
