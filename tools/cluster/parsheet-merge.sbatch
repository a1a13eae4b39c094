#!/bin/bash
# The merge of a par-sheet run's job results, queued after the job array.
#SBATCH --job-name=parsheet-merge
#SBATCH --ntasks=1
#SBATCH --output=parsheet-merge-%j.log
set -euo pipefail
: "${PARSHEET:?path of varento-parsheet}" "${OUTDIR:?}"
exec "$PARSHEET" merge "$OUTDIR"/part-*.json --out "$OUTDIR/result.json" --svg "$OUTDIR/result.svg" >"$OUTDIR/result.txt"
