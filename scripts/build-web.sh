#!/usr/bin/env bash
# Builds the browser version from the same sources into build/web: index.html,
# varento-slots.js, varento-slots.wasm and varento-slots.data (see README,
# "In the browser"). Installs what is missing, builds the libraries from
# Debian's source packages once (build/web-deps), then the game with
# emscripten in build/web-build, whose tools/ also holds varento-parsheet.js
# and varento-soundgen.js for node. A second run rebuilds only what changed.
#
#   scripts/build-web.sh [--debug]     # --debug: without optimisation, with assertions
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
TYPE=Release
case "${1:-}" in
  --debug) TYPE=Debug ;;
  "") ;;
  *) echo "usage: scripts/build-web.sh [--debug]" >&2; exit 2 ;;
esac
scripts/install-web-deps.sh
# shellcheck source=build-web-deps.sh
. scripts/build-web-deps.sh
BUILD="$ROOT/build/web-build"
if [ ! -f "$BUILD/CMakeCache.txt" ] || ! grep -q "CMAKE_BUILD_TYPE:STRING=$TYPE\$" "$BUILD/CMakeCache.txt"; then
  emcmake cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE="$TYPE" -DVS_WEB_DEPS_PREFIX="$WEB_DEPS_PREFIX" \
    -DVS_WEB_OUT="$ROOT/build/web" >"$BUILD.configure.log" 2>&1 || { tail -30 "$BUILD.configure.log"; exit 1; }
fi
cmake --build "$BUILD" -j"$(nproc)"
echo "The page: $ROOT/build/web/index.html (serve the folder, e.g. ./run --web)"
