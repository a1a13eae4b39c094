#!/usr/bin/env bash
# Prints the browser build's figures: transfer sizes (gzip and brotli), the
# first lobby frame in headless Chromium from a cold and a warm cache, and
# the frame interval while the reels spin. Builds what it measures first.
#   scripts/web-figures.sh [--no-build]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/install-web-test-deps.sh
if [ "${1:-}" != "--no-build" ]; then
  scripts/build-web.sh
  scripts/web-pwa.sh build/web >/dev/null
fi
BUILD=build/release
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVS_BUILD_TESTS=OFF -DVS_BUILD_BENCH=OFF \
  -DVS_DEVELOPER_BUILD=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target varento-timeserver >/dev/null
VS_TIMESERVER="$BUILD/tools/varento-timeserver" node tests/web/figures.js build/web
