#!/usr/bin/env bash
# Runs the whole suite from an existing build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/with-postgres.sh ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300
