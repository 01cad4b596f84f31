#!/usr/bin/env bash
# Configures and builds everything into build/ (Release with debug info, ccache, Ninja).
set -euo pipefail
cd "$(dirname "$0")/.."
extra=()
[ "${CI:-}" = "true" ] && extra+=(-DVANTILE_WERROR=ON)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" >/dev/null
jobs=$(nproc)
cmake --build build -j "$jobs"
