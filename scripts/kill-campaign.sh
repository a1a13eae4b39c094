#!/usr/bin/env bash
# A long kill campaign: the real app in the scenario tool is SIGKILLed at
# random moments during auto play and resumed on the same data folder; every
# save is audited (see tests/killtest). Usage: scripts/kill-campaign.sh [KILLS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
KILLS=${1:-1000}
SEED=${2:-$(date +%s)}
BUILD=${BUILD:-build/kill}
scripts/install-deps.sh
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DVS_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target test_killtest varento-scenario
echo "kills: $KILLS, seed: $SEED"
start=$(date +%s)
VS_KILLS="$KILLS" VS_KILL_SEED="$SEED" VS_KILL_MAX_MS=${VS_KILL_MAX_MS:-2500} SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
  "$BUILD/tests/test_killtest" --gtest_brief=1
echo "took $(( $(date +%s) - start )) s"
