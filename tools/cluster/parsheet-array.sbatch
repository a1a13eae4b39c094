#!/bin/bash
# One job of a par-sheet run, as a task of a Slurm job array: task I runs job
# JOB_BASE + I of JOBS. Submit through submit-slurm.sh, which sets the
# variables below and queues the merge after every array.
#SBATCH --job-name=parsheet
#SBATCH --ntasks=1
#SBATCH --output=parsheet-%A_%a.log
set -euo pipefail
: "${PARSHEET:?path of varento-parsheet}" "${GAME:?}" "${SPINS:?}" "${SEED:?}" "${JOBS:?}" "${OUTDIR:?}"
K=$((${JOB_BASE:-0} + ${SLURM_ARRAY_TASK_ID:?run as a job array}))
# shellcheck disable=SC2086  # PARSHEET_OPTIONS holds several options
exec "$PARSHEET" "$GAME" "$SPINS" --seed "$SEED" $PARSHEET_OPTIONS --job "$K/$JOBS" \
  --threads "${SLURM_CPUS_PER_TASK:-1}" --quiet --out "$OUTDIR/part-$K.json" >"$OUTDIR/part-$K.txt"
