#!/usr/bin/env bash
# Builds the browser version and serves it: the bundled time server serves
# build/web under /play/ and the time at its root, on one origin, until
# Ctrl-C. Prints the address to open; with a host other than loopback also
# the addresses a phone on the same network would open.
#   scripts/run-web.sh [--host ADDRESS] [--port PORT]     (./run --web ... calls it)
set -euo pipefail
cd "$(dirname "$0")/.."
HOST=127.0.0.1
PORT=$(sed -nE 's/^set\(VS_TIME_SERVER_PORT ([0-9]+).*/\1/p' CMakeLists.txt)
while [ $# -gt 0 ]; do
  case "$1" in
    --host) HOST=${2:?--host needs an address}; shift 2 ;;
    --port) PORT=${2:?--port needs a number}; shift 2 ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "run --web: unknown argument $1 (--host ADDRESS, --port PORT)" >&2; exit 2 ;;
  esac
done

SERVER=$(scripts/web-prepare.sh | tail -1)

OUT=$(mktemp)
"$SERVER" "$PORT" --host "$HOST" --serve build/web >"$OUT" &
SERVER_PID=$!
trap 'kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; rm -f "$OUT"' EXIT
trap 'exit 0' INT TERM
# Ready once it names its port (port 0 picks one).
for _ in $(seq 100); do
  if ! kill -0 "$SERVER_PID" 2>/dev/null; then echo "run --web: the server did not start" >&2; exit 1; fi
  grep -q '^listening on' "$OUT" && break
  sleep 0.1
done
PORT=$(sed -nE 's/^listening on .*:([0-9]+)$/\1/p' "$OUT")

case "$HOST" in
  127.*) echo "Open http://$HOST:$PORT/play/" ;;
  0.0.0.0)
    echo "Open http://127.0.0.1:$PORT/play/ here; on a phone in the same network:"
    for ip in $(hostname -I 2>/dev/null); do
      case "$ip" in *:*|127.*) ;; *) echo "  http://$ip:$PORT/play/" ;; esac
    done ;;
  *) echo "Open http://$HOST:$PORT/play/ (also on a phone in the same network)" ;;
esac
case "$HOST" in 127.*) ;; *)
  echo "Over plain http a phone plays, but cannot install the game or keep it for offline play:"
  echo "browsers allow that only on https or on this machine's own address." ;;
esac
echo "Ctrl-C stops the server."
wait "$SERVER_PID"
