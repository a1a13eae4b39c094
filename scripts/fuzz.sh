#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz with clang (AddressSanitizer and
# UBSan) and runs each of them for a set time, all at once.
#
#   scripts/fuzz.sh [--seconds N] [--seed S] [--build DIR] [HARNESS...]
#
# --seconds   how long each harness runs (default 60, or $FUZZ_SECONDS)
# --seed      libFuzzer's seed (default: a new one each run); a fixed seed
#             makes a short run try the same inputs every time
# --build     the build folder (default build/fuzz); its corpus/ keeps what
#             the runs found, its artifacts/ the inputs that failed
# HARNESS     account_record, time_answer, notification_file, scenario_script,
#             history_row, history_numbers (default: all)
#
# Exits 0 when no harness failed, 1 when one did, 77 when clang++ is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${FUZZ_SECONDS:-60}
SEED=0
BUILD=build/fuzz
HARNESSES=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) SECONDS_EACH=$2; shift 2 ;;
    --build) BUILD=$2; shift 2 ;;
    --seed) SEED=$2; shift 2 ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) HARNESSES+=("$1"); shift ;;
  esac
done
[ ${#HARNESSES[@]} -eq 0 ] && HARNESSES=(account_record time_answer notification_file scenario_script history_row history_numbers)
if ! [[ "$SECONDS_EACH" =~ ^[0-9]+$ ]] || [ "$SECONDS_EACH" -lt 1 ]; then
  echo "--seconds takes a whole number above 0" >&2
  exit 2
fi
if ! [[ "$SEED" =~ ^[0-9]+$ ]] || [ "${#SEED}" -gt 9 ]; then
  echo "--seed takes a whole number from 0 to 999999999" >&2
  exit 2
fi

if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed (scripts/install-deps.sh installs it): no fuzzing" >&2
  exit 77
fi

JOBS=${FUZZ_BUILD_JOBS:-$(nproc)}
CXX=clang++ cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVS_BUILD_FUZZ=ON \
  -DVS_BUILD_TESTS=OFF -DVS_BUILD_BENCH=OFF >/dev/null
targets=()
for h in "${HARNESSES[@]}"; do targets+=("fuzz_$h"); done
cmake --build "$BUILD" -j"$JOBS" --target "${targets[@]}" >"$BUILD/build.log" 2>&1 || {
  cat "$BUILD/build.log" >&2
  exit 1
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
pids=()
for h in "${HARNESSES[@]}"; do
  mkdir -p "$BUILD/corpus/$h" "$BUILD/artifacts"
  # New inputs go to the build's corpus; the seeds in tests/fuzz/ stay as they are.
  "$BUILD/tests/fuzz/fuzz_$h" -max_total_time="$SECONDS_EACH" -seed="$SEED" -print_final_stats=1 \
    -artifact_prefix="$BUILD/artifacts/$h-" "$BUILD/corpus/$h" "tests/fuzz/$h" \
    >"$BUILD/$h.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!HARNESSES[@]}"; do
  h=${HARNESSES[$i]}
  if wait "${pids[$i]}"; then
    runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$BUILD/$h.log" | grep -Eo '[0-9]+$' || echo "?")
    echo "fuzz $h: ok, $runs runs in ${SECONDS_EACH} s"
  else
    failed=1
    echo "fuzz $h: FAILED (log: $BUILD/$h.log)"
    tail -n 40 "$BUILD/$h.log"
  fi
done
exit $failed
