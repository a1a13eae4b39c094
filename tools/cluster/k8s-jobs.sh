#!/bin/bash
# Writes the Indexed Jobs of a par-sheet run of N jobs as one YAML stream for
# kubectl apply -f -: parsheet-job.yaml (its env holds the run) cut into Jobs
# of at most LIMIT completions each (parsheet-1, parsheet-2, ...), each pod
# running job JOB_BASE + index + 1. With --resume FILE only the jobs FILE
# names (one a line, as in missing.txt, or the merge's "missing job K" lines)
# are run again, each unbroken range of them as a Job of its own.
#
#   k8s-jobs.sh [--limit LIMIT] [--resume FILE] N
#
# LIMIT: the completions an Indexed Job may have, 100000 unless told.
set -euo pipefail
usage() { sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
limit=100000
resume=
while [ $# -gt 0 ]; do
  case $1 in
    --limit) [ $# -ge 2 ] || usage; limit=$2; shift 2 ;;
    --resume) [ $# -ge 2 ] || usage; resume=$2; shift 2 ;;
    -h | --help) usage ;;
    --*) echo "k8s-jobs.sh: unknown option $1" >&2; usage ;;
    *) break ;;
  esac
done
[ $# -eq 1 ] || usage
jobs=$1
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "k8s-jobs.sh: N must be a whole number above 0, not $jobs" >&2; exit 2; }
if [ -n "$resume" ]; then
  # Other lines (a log's other messages) are passed over.
  todo=$(awk '/^[0-9]+$/ { print } /^missing job [0-9]+$/ { print $3 }' "$resume")
else
  todo=$(seq 1 "$jobs")
fi
template=$here/parsheet-job.yaml
parallelism=$(sed -n 's/^  parallelism: \([0-9]*\).*/\1/p' "$template")
i=0
while read -r base list; do
  [ -n "$base" ] || continue
  # An Indexed Job runs indexes 0 to completions - 1: one Job per range.
  IFS=, read -ra ranges <<<"$list"
  for r in "${ranges[@]}"; do
    first=${r%-*} last=${r#*-}
    count=$((last - first + 1))
    i=$((i + 1))
    [ "$i" -eq 1 ] || echo "---"
    sed -e "s/^  name: parsheet$/  name: parsheet-$i/" \
      -e "s/^  completions: [0-9]*.*/  completions: $count/" \
      -e "s/^  parallelism: [0-9]*/  parallelism: $((count < parallelism ? count : parallelism))/" \
      -e "s/{name: JOBS, value: \"[0-9]*\"}/{name: JOBS, value: \"$jobs\"}/" \
      -e "s/{name: JOB_BASE, value: \"[0-9]*\"}/{name: JOB_BASE, value: \"$((base + first - 1))\"}/" -e "/^#/d" "$template"
  done
done < <(printf '%s\n' "$todo" | grep . | awk -v n="$jobs" '$1 > n { print "k8s-jobs.sh: job " $1 " beyond N" > "/dev/stderr"; exit 2 } 1' |
  "$here/job-chunks.sh" "$limit")
