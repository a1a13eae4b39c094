#!/bin/bash
# Cuts job numbers (read one a line, in any order) into groups a scheduler
# takes at once: each output line is "BASE LIST", LIST the group's jobs less
# BASE as ranges ("1-1000" or "2,5,7-9"), none of them above LIMIT. Slurm's
# array indices and an Indexed Job's completions both stay within LIMIT so.
#
#   job-chunks.sh LIMIT < jobs
set -euo pipefail
limit=${1:?LIMIT}
[[ $limit =~ ^[1-9][0-9]*$ ]] || { echo "job-chunks.sh: LIMIT must be a whole number above 0, not $limit" >&2; exit 2; }
sort -n -u | awk -v limit="$limit" '
  function flush() { if (list != "" || start) { if (start) list = list (list ? "," : "") range(); print base, list } }
  function range() { return (start == last ? start - base : (start - base) "-" (last - base)) }
  !/^[1-9][0-9]*$/ { print "job-chunks.sh: not a job number: " $0 > "/dev/stderr"; bad = 1; exit 2 }
  {
    k = $1 + 0
    if (!started) { base = k - 1; start = last = k; list = ""; started = 1; next }
    if (k - base > limit) { flush(); base = k - 1; start = last = k; list = ""; next }
    if (k == last + 1) { last = k; next }
    list = list (list ? "," : "") range(); start = last = k
  }
  END { if (started && !bad) flush() }'
