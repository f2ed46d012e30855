#!/usr/bin/env bash
# A second tavlo-server on a port in use must stop with a non-zero status and the reason,
# never share the port with the first.
#   scripts/check-port-in-use.sh PATH_TO_TAVLO_SERVER
set -euo pipefail
server=$1
work=$(mktemp -d)
first=""
cleanup() {
  if [ -n "$first" ]; then kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$server" --host 127.0.0.1 --port 0 --data "$work/first" --opponents 0 >"$work/first.out" 2>&1 &
first=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^tavlo-server listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$work/first.out")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the first server did not start:"; cat "$work/first.out"; exit 1; }

status=0
timeout 10 "$server" --host 127.0.0.1 --port "$port" --data "$work/second" --opponents 0 \
  >"$work/second.out" 2>&1 || status=$?
if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
  echo "the second server on port $port did not stop with an error (status $status)"
  exit 1
fi
grep -q "127.0.0.1:$port" "$work/second.out" || { echo "no port in:"; cat "$work/second.out"; exit 1; }
grep -qi "in use" "$work/second.out" || { echo "no reason in:"; cat "$work/second.out"; exit 1; }
echo "second server: status $status: $(cat "$work/second.out")"
