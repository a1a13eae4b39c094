#!/bin/bash
# Queues a par-sheet run on Slurm: its N jobs as job arrays within the
# cluster's MaxArraySize, and the merge as a job that starts once every array
# task has ended, well or not. The merge writes the result when every job is
# in; otherwise it merges what is whole, says which jobs are missing and
# fails, and --resume queues only those again, with a new merge.
#
#   submit-slurm.sh [options] PARSHEET OUTDIR GAME SPINS SEED N [TOOL OPTIONS...]
#
#   --partition P, --account A, --time T, --qos Q
#                       given to sbatch for every task and the merge (T: the
#                       limit of one task, in any form sbatch reads)
#   --cpus C            cores of each task, and its thread count (default 1,
#                       or CPUS_PER_JOB)
#   --max-array-size M  the cluster's MaxArraySize (default: what
#                       `scontrol show config` says, else Slurm's 1001)
#   --resume            keep OUTDIR's whole job results and run only the jobs
#                       without one (absent, unreadable, of another run, or
#                       interrupted, as at a time limit)
#
# TOOL OPTIONS go to every job (for example --session 1000000 --pool 20000);
# a resumed run needs the same ones. OUTDIR must be on a file system every
# node sees; it receives part-K.json and part-K.txt per job and the merge's
# result.json, result.txt, result.svg and CSV tables in result-csv/. Prints
# the merge's job id.
set -euo pipefail
usage() { sed -n '2,29p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
sbatch_options=()
cpus=${CPUS_PER_JOB:-1}
max_array=
resume=0
while [ $# -gt 0 ]; do
  case $1 in
    --partition | --account | --time | --qos)
      [ $# -ge 2 ] || usage
      sbatch_options+=("$1=$2")
      shift 2 ;;
    --cpus) [ $# -ge 2 ] || usage; cpus=$2; shift 2 ;;
    --max-array-size) [ $# -ge 2 ] || usage; max_array=$2; shift 2 ;;
    --resume) resume=1; shift ;;
    -h | --help) usage ;;
    --*) echo "submit-slurm.sh: unknown option $1" >&2; usage ;;
    *) break ;;
  esac
done
[ $# -ge 6 ] || usage
[[ $cpus =~ ^[1-9][0-9]*$ ]] || { echo "submit-slurm.sh: --cpus must be a whole number above 0, not $cpus" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
export PARSHEET=$(realpath "$1") OUTDIR=$(realpath -m "$2") GAME=$3 SPINS=$4 SEED=$5 JOBS=$6
shift 6
export PARSHEET_OPTIONS="$*" CLUSTER_TOOLS=$here
[[ $JOBS =~ ^[1-9][0-9]*$ ]] || { echo "submit-slurm.sh: N must be a whole number above 0, not $JOBS" >&2; exit 2; }
if [ -z "$max_array" ]; then
  max_array=$(scontrol show config 2>/dev/null | awk '$1 == "MaxArraySize" { print $3 }')
  max_array=${max_array:-1001}
fi
[[ $max_array =~ ^[0-9]+$ ]] && [ "$max_array" -ge 2 ] ||
  { echo "submit-slurm.sh: MaxArraySize must be a whole number of 2 or more, not $max_array" >&2; exit 2; }

mkdir -p "$OUTDIR"
run=("$PARSHEET" "$GAME" "$SPINS" --seed "$SEED")
# shellcheck disable=SC2206  # the tool options are several words
run+=($PARSHEET_OPTIONS)
# Asking which jobs lack a whole result also checks the run's options, once
# here rather than in every task.
[ "$resume" -eq 1 ] || rm -f "$OUTDIR"/part-*.json "$OUTDIR"/part-*.json.refused
todo=$("${run[@]}" --jobs "$JOBS" --missing "$OUTDIR" 2>"$OUTDIR/missing-reasons.txt") ||
  { cat "$OUTDIR/missing-reasons.txt" >&2; exit 2; }
if [ "$resume" -eq 1 ]; then
  grep -v ': no file$' "$OUTDIR/missing-reasons.txt" >&2 || true
  echo "resume: $(printf '%s\n' "$todo" | grep -c . || true) of $JOBS jobs to run" >&2
fi

# Array indices run from 0 to MaxArraySize - 1: each array takes jobs BASE + 1
# to BASE + MaxArraySize - 1.
arrays=()
while read -r base list; do
  [ -n "$base" ] || continue
  id=$(sbatch --parsable --chdir="$OUTDIR" --array="$list" --cpus-per-task="$cpus" "${sbatch_options[@]}" \
    --export=ALL,JOB_BASE="$base" "$here/parsheet-array.sbatch")
  arrays+=("${id%%;*}")
done < <(printf '%s\n' "$todo" | grep . | "$here/job-chunks.sh" $((max_array - 1)))

dependency=()
if [ ${#arrays[@]} -gt 0 ]; then
  dependency=(--dependency="afterany:$(IFS=:; echo "${arrays[*]}")")
fi
merge=$(sbatch --parsable --chdir="$OUTDIR" "${dependency[@]}" "${sbatch_options[@]}" --export=ALL \
  "$here/parsheet-merge.sbatch")
echo "${merge%%;*}"
