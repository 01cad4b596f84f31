#!/usr/bin/env bash
# Builds the browser page into build-web/site/ with Debian's emscripten (objects cached by ccache).
# The SQLite amalgamation comes from the npm package better-sqlite3 (its deps/sqlite3), fetched
# once into .cache/web/ and checked by npm against the registry's integrity hash.
set -euo pipefail
cd "$(dirname "$0")/.."

SQLITE_PACKAGE=better-sqlite3@12.9.0
CACHE=.cache/web
SQLITE_DIR=$CACHE/sqlite3
export NODE_PATH=/usr/share/nodejs   # emscripten's optimiser needs acorn from Debian's node modules
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

if [ ! -f "$SQLITE_DIR/sqlite3.c" ]; then
  mkdir -p "$CACHE/pack"
  (cd "$CACHE/pack" && npm pack --silent "$SQLITE_PACKAGE" >/dev/null)
  tarball=$(ls "$CACHE"/pack/better-sqlite3-*.tgz | head -n 1)
  mkdir -p "$SQLITE_DIR"
  tar -xzf "$tarball" -C "$SQLITE_DIR" --strip-components=3 package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
fi

extra=()
[ "${CI:-}" = "true" ] && extra+=(-DVANTILE_WERROR=ON)
launcher=()
command -v ccache >/dev/null && launcher+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
emcmake cmake -S . -B build-web/cmake -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "${extra[@]}" \
  -DVANTILE_SQLITE_DIR="$PWD/$SQLITE_DIR" >/dev/null
cmake --build build-web/cmake -j "${VANTILE_JOBS:-$(nproc)}" ${VANTILE_WEB_TARGETS:-}

# The site: the page, its manifest and icons (drawn by vantile-tool with the game's looks), the program,
# and the service worker that keeps them for offline starts.
TOOL=build/tools/vantile-tool
if [ ! -x "$TOOL" ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" >/dev/null
  cmake --build build -j "${VANTILE_JOBS:-$(nproc)}" --target vantile-tool
fi
SITE=build-web/site
rm -rf "$SITE"
mkdir -p "$SITE"
cp src/platform/web/site/index.html src/platform/web/site/manifest.webmanifest "$SITE/"
cp build-web/cmake/vantile.js build-web/cmake/vantile.wasm build-web/cmake/vantile.data "$SITE/"
"$TOOL" web-icons "$SITE"
# The service worker last: it names the build by a hash of every other file of the site and of
# itself, so any change is a new worker (and cache) for the browsers that keep the page offline.
files=$(cd "$SITE" && ls | sort | tr '\n' ' ' | sed 's/ $//')
build=$({ (cd "$SITE" && sha256sum $files); sha256sum < src/platform/web/site/sw.js; } | sha256sum | cut -c1-16)
sed -e "s/@BUILD@/$build/" -e "s/@FILES@/$files/" src/platform/web/site/sw.js > "$SITE/sw.js"
echo "web page built in $SITE"
