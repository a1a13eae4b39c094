#!/bin/sh
# The merge of a par-sheet run's job results in OUTDIR, as the Slurm merge job
# and the Kubernetes merge pod run it. With every job whole it writes
# result.json, result.txt, result.svg and result-csv/. Otherwise it sets the
# files that are there but not whole aside (part-K.json.refused), merges the
# rest into the same files marked partial, writes missing.txt (one job a
# line), says "missing job K" on stderr for each and exits 3.
#
#   PARSHEET=... GAME=... SPINS=... SEED=... JOBS=... [PARSHEET_OPTIONS=...] merge-results.sh OUTDIR
set -eu
out=${1:?OUTDIR}
: "${PARSHEET:?path of varento-parsheet}" "${GAME:?}" "${SPINS:?}" "${SEED:?}" "${JOBS:?}"
# shellcheck disable=SC2086  # PARSHEET_OPTIONS holds several options
"$PARSHEET" "$GAME" "$SPINS" --seed "$SEED" ${PARSHEET_OPTIONS:-} --jobs "$JOBS" --missing "$out" >"$out/missing.txt"
missing=0
while read -r k; do
  [ -e "$out/part-$k.json" ] && mv "$out/part-$k.json" "$out/part-$k.json.refused"
  echo "missing job $k" >&2
  missing=$((missing + 1))
done <"$out/missing.txt"
if [ "$missing" -eq 0 ]; then
  rm -f "$out/missing.txt"
elif [ "$missing" -ge "$JOBS" ]; then
  echo "no job of the run is whole: nothing to merge" >&2
  exit 3
fi
exec "$PARSHEET" merge "$out" --out "$out/result.json" --svg "$out/result.svg" --csv "$out/result-csv" >"$out/result.txt"
