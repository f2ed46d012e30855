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

# The first server's output comes through a pipe, read until it names its port.
mkfifo "$work/first.out"
"$server" --host 127.0.0.1 --port 0 --data "$work/first" --opponents 0 --warm-up 0 >"$work/first.out" 2>&1 &
first=$!
exec 3<"$work/first.out"
port=""
seen=""
while IFS= read -r -t 60 line <&3; do
  seen+="$line"$'\n'
  if [[ $line =~ ^tavlo-server\ listening\ on\ 127\.0\.0\.1:([0-9]+), ]]; then
    port=${BASH_REMATCH[1]}
    break
  fi
done
[ -n "$port" ] || { echo "the first server did not start:"; echo "$seen"; exit 1; }

status=0
timeout 10 "$server" --host 127.0.0.1 --port "$port" --data "$work/second" --opponents 0 --warm-up 0 \
  >"$work/second.out" 2>&1 || status=$?
if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
  echo "the second server on port $port did not stop with an error (status $status)"
  exit 1
fi
grep -q "127.0.0.1:$port" "$work/second.out" || { echo "no port in:"; cat "$work/second.out"; exit 1; }
grep -qi "in use" "$work/second.out" || { echo "no reason in:"; cat "$work/second.out"; exit 1; }
echo "second server: status $status: $(cat "$work/second.out")"
