#!/usr/bin/env bash
# What serving or measuring the browser version needs: the browser build in
# build/web made installable, and the release time server that serves it,
# whose path it prints last. Used by ./run --web and scripts/web-figures.sh.
#   scripts/web-prepare.sh [--no-build]   (--no-build: the browser build as it is)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh >&2
if [ "${1:-}" != "--no-build" ]; then
  scripts/build-web.sh >&2
  scripts/web-pwa.sh build/web >/dev/null
fi
BUILD=build/release
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVS_BUILD_TESTS=OFF -DVS_BUILD_BENCH=OFF \
  -DVS_DEVELOPER_BUILD=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target varento-timeserver >/dev/null
echo "$PWD/$BUILD/tools/varento-timeserver"
