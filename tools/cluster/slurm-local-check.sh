#!/bin/bash
# Brings up a one-node Slurm on this machine (munged, slurmctld, slurmd; as
# root) whose MaxArraySize is 3, queues a small par-sheet run of N jobs (5 by
# default, so three arrays) through submit-slurm.sh with one job made to fail,
# checks that the merge says it is missing, resumes the run and checks the
# merged result against the same run made whole. Installs slurm-wlm and munge
# when missing; stops the daemons it started and removes its files.
#
#   slurm-local-check.sh PARSHEET [N]
set -euo pipefail
# 77: skipped (CTest's skip code), when not root.
[ "$(id -u)" -eq 0 ] || { echo "skipped: run as root, it starts the Slurm daemons" >&2; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
tool=$(realpath "$1")
n=${2:-5}
missing=()
for p in slurm-wlm munge; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

work=$(mktemp -d /tmp/parsheet-slurm.XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done; done
  rm -rf "$work"
}
trap cleanup EXIT

# munge: its own key, socket and files under the work folder.
mkdir -p "$work/munge" "$work/spool/ctld" "$work/spool/d" "$work/out"
dd if=/dev/urandom of="$work/munge/munge.key" bs=1024 count=1 status=none
chmod 700 "$work/munge"
chmod 400 "$work/munge/munge.key"
socket=$work/munge/munge.socket
munged --key-file="$work/munge/munge.key" --socket="$socket" --pid-file="$work/munge/munged.pid" \
  --log-file="$work/munge/munged.log" --seed-file="$work/munge/munged.seed" --force
for _ in $(seq 50); do [ -s "$work/munge/munged.pid" ] && break; sleep 0.1; done
pids+=("$(cat "$work/munge/munged.pid")")

host=$(hostname -s)
cpus=$(nproc)
mem=$(($(awk '/MemTotal/ {print $2}' /proc/meminfo) / 1024 / 2))
ports=$((20000 + RANDOM % 20000))
cat >"$work/slurm.conf" <<CONF
ClusterName=parsheet
SlurmctldHost=$host
SlurmctldPort=$ports
SlurmdPort=$((ports + 1))
AuthType=auth/munge
AuthInfo=socket=$socket
CredType=cred/munge
SlurmUser=root
SlurmdUser=root
StateSaveLocation=$work/spool/ctld
SlurmdSpoolDir=$work/spool/d
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/backfill
ReturnToService=2
MpiDefault=none
NodeName=$host CPUs=$cpus RealMemory=$mem State=UNKNOWN
PartitionName=main Nodes=$host Default=YES MaxTime=INFINITE State=UP
MaxArraySize=3
CONF
export SLURM_CONF=$work/slurm.conf
slurmctld -D -c -f "$SLURM_CONF" >"$work/slurmctld.out" 2>&1 &
pids+=($!)
slurmd -D -f "$SLURM_CONF" >"$work/slurmd.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  sinfo -h -o '%T' 2>/dev/null | grep -qE '^(idle|mixed|allocated)' && break
  sleep 0.2
done
sinfo -h -o '%T' | grep -qE '^(idle|mixed|allocated)' || {
  echo "the one-node Slurm did not come up:" >&2
  tail -5 "$work/slurmctld.log" "$work/slurmd.log" >&2 || true
  exit 1
}

# The run's binary, except that job 4 fails until the file "allow" exists.
cat >"$work/flaky" <<FLAKY
#!/bin/sh
case " \$* " in *" --job 4/"*) [ -e "$work/allow" ] || exit 1 ;; esac
exec "$tool" "\$@"
FLAKY
chmod 755 "$work/flaky"

# Waits until job $1 has left the queue.
wait_for() {
  while squeue -h -j "$1" 2>/dev/null | grep -q .; do sleep 0.5; done
}

start=$(date +%s)
args=(varento 48000 7 "$n" --session 4000 --pool 20000)
submit=("$here/submit-slurm.sh" --partition main --time 10)
merge=$("${submit[@]}" "$work/flaky" "$work/out" "${args[@]}")
wait_for "$merge"
shopt -s nullglob
logs=("$work/out"/parsheet-*_*.log)
arrays=$(printf '%s\n' "${logs[@]}" | sed 's/_[0-9]*\.log$//' | sort -u | grep -c . || true)
[ "$arrays" -eq $(((n + 1) / 2)) ] || { echo "expected $(((n + 1) / 2)) arrays of at most 2 tasks, found $arrays" >&2; exit 1; }
if [ "$(cat "$work/out/missing.txt" 2>/dev/null)" != 4 ] || ! grep -q "missing .*jobs: 4" "$work/out/result.txt"; then
  echo "the merge did not name job 4 as missing:" >&2
  cat "$work/out"/parsheet-merge-*.log "$work/out/result.txt" >&2 2>/dev/null || true
  exit 1
fi
touch "$work/allow"
merge=$("${submit[@]}" --resume "$work/flaky" "$work/out" "${args[@]}" 2>"$work/resume.err")
grep -q "resume: 1 of $n jobs to run" "$work/resume.err" || { cat "$work/resume.err" >&2; exit 1; }
wait_for "$merge"
[ -s "$work/out/result.json" ] && [ ! -e "$work/out/missing.txt" ] || {
  echo "the resumed run's merge $merge wrote no whole result:" >&2
  cat "$work/out"/*.log >&2 2>/dev/null || true
  exit 1
}
"$tool" varento 48000 --seed 7 --session 4000 --pool 20000 --json --quiet | grep -v '^"speed":' >"$work/whole.json"
if ! cmp -s "$work/whole.json" "$work/out/result.json"; then
  echo "the merged Slurm run differs from the whole run" >&2
  diff "$work/whole.json" "$work/out/result.json" | cut -c1-300 >&2
  exit 1
fi
echo "Slurm: $n jobs in arrays of 2, one failed, resumed; the merge gave the whole run's result in $(($(date +%s) - start)) s"
