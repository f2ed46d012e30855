#!/usr/bin/env bash
# How soon every language is ready: starts a tavlo-server of its own on a loopback port with a
# fresh database, waits, then asks each language once for its game info and prints how long
# the answer took, with the server's memory at start, before and after.
#   scripts/server-languages.sh [BUILD_DIR] [--wait SECONDS]
set -euo pipefail
build=${1:-build}
shift || true
wait_seconds=10
[ "${1:-}" = "--wait" ] && wait_seconds=$2
cmake --build "$build" --target tavlo-server >/dev/null

work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$build/server/tavlo-server" --host 127.0.0.1 --port 0 --data "$work/data" --opponents 0 >"$work/server.out" 2>&1 &
pid=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^tavlo-server listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$work/server.out")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { cat "$work/server.out"; exit 1; }
rss() { awk '/^VmRSS/ {printf "%.0f MB", $2 / 1024}' "/proc/$pid/status"; }
echo "server on port $port, RSS $(rss) at start; waiting $wait_seconds s"
sleep "$wait_seconds"
echo "RSS $(rss) before the first requests"
body='{"commands":[{"function":"GameInfo"}],"parameters":{"udid":"languages-probe"}}'
for language in AF AL AR AZ BR BU CA CS DA DE EN ES FI FR GR HE HR HU ID IT JA KK KO LT MA NL NO PL PT RO RU SE SK SL SR TL TR UK; do
  result=$(curl -s -o "$work/reply" -w '%{time_total}' -H "Host: $language.localhost" \
    -H 'Content-Type: application/json' --data "$body" "http://127.0.0.1:$port/command")
  board=$(grep -o '"board":"[^"]*"' "$work/reply" | head -1 || true)
  awk -v l="$language" -v t="$result" -v b="${board:-(no board)}" 'BEGIN { printf "%s first GameInfo %6.1f ms %s\n", l, t * 1000, b }'
done
echo "RSS $(rss) after"
