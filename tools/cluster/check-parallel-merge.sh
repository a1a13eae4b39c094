#!/bin/bash
# Runs a par-sheet run whole and as N jobs under GNU parallel, merges the job
# results and checks that the merge is the whole run's result (all of it but
# the whole run's speed line).
#
#   check-parallel-merge.sh PARSHEET [N [GAME SPINS OPTIONS...]]
set -euo pipefail
tool=$(realpath "$1")
n=${2:-4}
shift $(($# < 2 ? $# : 2))
args=("$@")
[ ${#args[@]} -eq 0 ] && args=(lumarel 60000 --session 5000 --seed 11 --gamble-steps 1)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$tool" "${args[@]}" --json --quiet --threads 3 | grep -v '^"speed":' >"$tmp/whole.json"
seq 1 "$n" | parallel --halt now,fail=1 "$tool" "${args[@]}" --job "{}/$n" --threads 1 --quiet --out "$tmp/part-{}.json" >/dev/null
"$tool" merge "$tmp"/part-*.json --json >"$tmp/merged.json"
if ! cmp -s "$tmp/whole.json" "$tmp/merged.json"; then
  echo "the merge of $n jobs differs from the whole run:" >&2
  diff "$tmp/whole.json" "$tmp/merged.json" | cut -c1-400 >&2
  exit 1
fi
echo "merge of $n jobs under GNU parallel equals the whole run ($(grep -o '"paid_spins":[0-9]*' "$tmp/merged.json" | head -1))"
