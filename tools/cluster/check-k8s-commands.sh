#!/bin/bash
# Runs the command lines of the Kubernetes manifests here as their pods would
# (each index of the Indexed Job, then the merge), on a small run, with the
# shared volume as a temporary folder, and checks the merged result against
# the same run made whole.
#
#   check-k8s-commands.sh PARSHEET
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bin" "$tmp/results"
ln -s "$tool" "$tmp/bin/varento-parsheet"

# The text of a manifest's folded `args` entry (">-"), joined as YAML joins it.
command_of() {
  awk '/^ *- >-$/ { on = 1; match($0, /^ */); base = RLENGTH; next }
       on { match($0, /^ */); if (RLENGTH <= base || $0 ~ /^ *$/) exit; sub(/^ */, ""); out = out (out ? " " : "") $0 }
       END { print out }' "$1"
}
env_of() { sed -n "s/^ *- {name: $2, value: \"\(.*\)\"}$/\1/p" "$1"; }

job=$here/parsheet-job.yaml
run_cmd=$(command_of "$job")
merge_cmd=$(command_of "$here/parsheet-merge.yaml")
[ -n "$run_cmd" ] && [ -n "$merge_cmd" ] || { echo "no command found in the manifests" >&2; exit 1; }
completions=$(sed -n 's/^ *completions: \([0-9]*\).*/\1/p' "$job")
[ "$completions" = "$(env_of "$job" JOBS)" ] || { echo "completions ($completions) and JOBS differ" >&2; exit 1; }

# The manifest's command lines on a small run of the same shape.
export GAME=tessaril SPINS=24000 SEED=5 JOBS=3 OPTIONS="--session 2000 --pool 20000"
for i in $(seq 0 $((JOBS - 1))); do
  JOB_COMPLETION_INDEX=$i PATH="$tmp/bin:$PATH" sh -c "${run_cmd//\/results/$tmp/results}" >/dev/null
done
PATH="$tmp/bin:$PATH" sh -c "${merge_cmd//\/results/$tmp/results}"
[ -s "$tmp/results/result.svg" ] && [ -s "$tmp/results/result.txt" ] || { echo "the merge wrote no picture or text" >&2; exit 1; }
# shellcheck disable=SC2086
"$tool" "$GAME" "$SPINS" --seed "$SEED" $OPTIONS --json --quiet | grep -v '^"speed":' >"$tmp/whole.json"
if ! cmp -s "$tmp/whole.json" "$tmp/results/result.json"; then
  echo "the manifests' run differs from the whole run:" >&2
  diff "$tmp/whole.json" "$tmp/results/result.json" | cut -c1-400 >&2
  exit 1
fi
echo "the manifests' $JOBS pods and merge give the whole run's result"
