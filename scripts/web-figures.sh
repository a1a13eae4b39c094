#!/usr/bin/env bash
# Prints the browser build's figures: transfer sizes (gzip and brotli), the
# first lobby frame in headless Chromium from a cold and a warm cache, and
# the frame interval while the reels spin. Builds what it measures first.
#   scripts/web-figures.sh [--no-build]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-web-test-deps.sh
SERVER=$(scripts/web-prepare.sh "$@" | tail -1)
VS_TIMESERVER="$SERVER" node tests/web/figures.js build/web
