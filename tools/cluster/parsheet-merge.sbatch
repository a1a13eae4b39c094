#!/bin/bash
# The merge of a par-sheet run's job results, queued after its job arrays by
# submit-slurm.sh; merge-results.sh says what it writes.
#SBATCH --job-name=parsheet-merge
#SBATCH --ntasks=1
#SBATCH --output=parsheet-merge-%j.log
set -euo pipefail
: "${OUTDIR:?}" "${CLUSTER_TOOLS:?folder of merge-results.sh}"
exec "$CLUSTER_TOOLS/merge-results.sh" "$OUTDIR"
