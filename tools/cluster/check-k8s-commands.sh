#!/bin/bash
# Runs the command lines of the Kubernetes manifests here as their pods would,
# on a small run of 5 jobs cut by k8s-jobs.sh into Indexed Jobs of at most 2
# completions, with the shared volume as a temporary folder: one job fails,
# the merge must name it missing, k8s-jobs.sh --resume runs it again, and the
# merge must then be the same run made whole.
#
#   check-k8s-commands.sh PARSHEET
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tool=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bin" "$tmp/results" "$tmp/docs"
# The image's programs; job 4 fails until the file "allow" exists.
cat >"$tmp/bin/varento-parsheet" <<FLAKY
#!/bin/sh
case " \$* " in *" --job 4/"*) [ -e "$tmp/allow" ] || exit 1 ;; esac
exec "$tool" "\$@"
FLAKY
chmod 755 "$tmp/bin/varento-parsheet"
ln -s "$here/merge-results.sh" "$tmp/bin/merge-results.sh"

# The text of a manifest's folded `args` entry (">-"), joined as YAML joins it.
command_of() {
  awk '/^ *- >-$/ { on = 1; match($0, /^ */); base = RLENGTH; next }
       on { match($0, /^ */); if (RLENGTH <= base || $0 ~ /^ *$/) exit; sub(/^ */, ""); out = out (out ? " " : "") $0 }
       END { print out }' "$1"
}
env_of() { sed -n "s/^ *- {name: $2, value: \"\(.*\)\"}$/\1/p" "$1"; }
fail() { echo "$*" >&2; exit 1; }

job=$here/parsheet-job.yaml
merge=$here/parsheet-merge.yaml
for m in "$job" "$merge"; do
  # What Kubernetes reads: the Job's own section under its key, and its pod template's.
  [ "$(grep -c '^spec:$\|^    spec:$' "$m")" -eq 2 ] || fail "$m: the Job's or its pod's section is missing"
done
completions=$(sed -n 's/^ *completions: \([0-9]*\).*/\1/p' "$job")
[ "$completions" = "$(env_of "$job" JOBS)" ] || fail "completions ($completions) and JOBS differ"
for v in GAME SPINS SEED JOBS OPTIONS; do
  [ "$(env_of "$job" $v)" = "$(env_of "$merge" $v)" ] || fail "the manifests' $v differ"
done
merge_cmd=$(command_of "$merge")

# Applies a stream of Jobs as a cluster would: every index of each.
run_jobs() {
  rm -f "$tmp/docs"/*
  awk -v dir="$tmp/docs" '/^---$/ { n++; next } { print > (dir "/" n + 0 ".yaml") }' "$1"
  for doc in "$tmp/docs"/*.yaml; do
    local cmd count base
    cmd=$(command_of "$doc")
    count=$(sed -n 's/^ *completions: \([0-9]*\).*/\1/p' "$doc")
    base=$(env_of "$doc" JOB_BASE)
    [ "$count" -le 2 ] || fail "a Job of $count completions, above the limit of 2"
    for i in $(seq 0 $((count - 1))); do
      JOB_BASE=$base JOBS=$(env_of "$doc" JOBS) JOB_COMPLETION_INDEX=$i PATH="$tmp/bin:$PATH" \
        sh -c "${cmd//\/results/$tmp/results}" >/dev/null 2>&1 || true
    done
  done
  ls "$tmp/docs" | wc -l
}
merge_pod() { PATH="$tmp/bin:$PATH" sh -c "${merge_cmd//\/results/$tmp/results}"; }

# The manifests' command lines on a small run.
export GAME=tessaril SPINS=24000 SEED=5 JOBS=5 OPTIONS="--session 2000 --pool 20000"
"$here/k8s-jobs.sh" --limit 2 "$JOBS" >"$tmp/jobs.yaml"
[ "$(run_jobs "$tmp/jobs.yaml")" -eq 3 ] || fail "5 jobs at 2 completions a Job should make 3 Jobs"
status=0
merge_pod 2>"$tmp/merge.err" || status=$?
[ "$status" -eq 3 ] && grep -qx "missing job 4" "$tmp/merge.err" && grep -q "missing .*jobs: 4" "$tmp/results/result.txt" ||
  fail "the merge did not name job 4 as missing (status $status): $(cat "$tmp/merge.err")"

touch "$tmp/allow"
"$here/k8s-jobs.sh" --limit 2 --resume "$tmp/merge.err" "$JOBS" >"$tmp/resume.yaml"
[ "$(run_jobs "$tmp/resume.yaml")" -eq 1 ] || fail "the resume should be one Job"
merge_pod || fail "the resumed run's merge failed"
[ -s "$tmp/results/result.svg" ] && [ -s "$tmp/results/result-csv/figures.csv" ] ||
  fail "the merge wrote no picture or tables"
# shellcheck disable=SC2086
"$tool" "$GAME" "$SPINS" --seed "$SEED" $OPTIONS --json --quiet | grep -v '^"speed":' >"$tmp/whole.json"
if ! cmp -s "$tmp/whole.json" "$tmp/results/result.json"; then
  echo "the manifests' run differs from the whole run:" >&2
  diff "$tmp/whole.json" "$tmp/results/result.json" | cut -c1-400 >&2
  exit 1
fi
echo "the manifests' pods ($JOBS jobs in Jobs of 2, one failed and resumed) and merge give the whole run's result"
