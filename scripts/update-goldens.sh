#!/usr/bin/env bash
# Takes new golden pictures: runs tests/golden/<name>.scn (every script, or
# the names given) with the build's scenario tool and copies its shots into
# tests/golden/, then says which pictures changed. Run it only after looking
# at a golden test's differences and deciding the new pictures are right;
# commit the pictures with the change that made them.
#
#   scripts/update-goldens.sh [--build DIR] [NAME...]    (DIR: build/test)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build/test
if [ "${1:-}" = "--build" ]; then BUILD=$2; shift 2; fi
cmake --build "$BUILD" --target varento-scenario -j4 >/dev/null
TOOL="$BUILD/tools/varento-scenario"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for s in tests/golden/*.scn; do names+=("$(basename "$s" .scn)"); done
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
for name in "${names[@]}"; do
  script="tests/golden/$name.scn"
  [ -f "$script" ] || { echo "no script $script" >&2; exit 2; }
  "$TOOL" "$script" --out "$out/$name" >/dev/null
  for shot in "$out/$name"/*.png; do
    target="tests/golden/$(basename "$shot")"
    if [ -f "$target" ] && cmp -s "$shot" "$target"; then
      echo "unchanged $target"
    else
      cp "$shot" "$target"
      echo "updated   $target"
    fi
  done
done
