#!/bin/bash
# Queues a par-sheet run on Slurm as a job array of N jobs and its merge as a
# job that starts once every array task has ended well.
#
#   submit-slurm.sh PARSHEET OUTDIR GAME SPINS SEED N [OPTIONS...]
#
# OPTIONS are passed to every job (for example --session 1000000 --pool 20000).
# OUTDIR must be on a file system every node sees. CPUS_PER_JOB (default 1) is
# each task's --cpus-per-task and its thread count. Prints the merge's job id.
set -euo pipefail
if [ $# -lt 6 ]; then
  sed -n '2,11p' "$0" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
export PARSHEET=$(realpath "$1") OUTDIR=$(realpath -m "$2") GAME=$3 SPINS=$4 SEED=$5 JOBS=$6
shift 6
export PARSHEET_OPTIONS="$*"
mkdir -p "$OUTDIR"
rm -f "$OUTDIR"/part-*.json
array=$(sbatch --parsable --chdir="$OUTDIR" --array="1-$JOBS" --cpus-per-task="${CPUS_PER_JOB:-1}" \
  --export=ALL "$here/parsheet-array.sbatch")
array=${array%%;*}
merge=$(sbatch --parsable --chdir="$OUTDIR" --dependency="afterok:$array" --kill-on-invalid-dep=yes \
  --export=ALL "$here/parsheet-merge.sbatch")
echo "${merge%%;*}"
