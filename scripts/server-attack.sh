#!/usr/bin/env bash
# Attack figures of the game server, against a tavlo-server of its own on a loopback port
# with a fresh database: a probing player's ServerInfo latency while 1,000 idle and 300
# slowloris connections are held open; a 1 GB body trickled and a 2 GB body sent fast;
# 10,000 kept-alive players. Prints figures; ends by itself.
#   scripts/server-attack.sh [BUILD_DIR] [--seconds S] [--players N] [--idle N] [--slow N]
set -euo pipefail
build=${1:-build}
shift || true
seconds=20 players=10000 idle=1000 slow=300
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2 ;;
    --players) players=$2 ;;
    --idle) idle=$2 ;;
    --slow) slow=$2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
cmake --build "$build" --target tavlo-server tavlo-server-attack >/dev/null

work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# One address holds every attacking connection here, so the per-address bound is lifted:
# these figures are of the front end itself.
"$build/server/tavlo-server" --host 127.0.0.1 --port 0 --data "$work/data" --opponents 0 \
  --warm-up 0 --per-address 100000 >"$work/server.out" 2>&1 &
pid=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/^tavlo-server listening on 127\.0\.0\.1:\([0-9]*\),.*/\1/p' "$work/server.out")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { cat "$work/server.out"; exit 1; }
rss() { awk '/^VmRSS/ {print $2 / 1024 " MB"}' "/proc/$pid/status"; }
echo "server on port $port, RSS $(rss)"

attack="$build/server/tavlo-server-attack"
"$attack" --port "$port" flood --idle "$idle" --slow "$slow" --seconds "$seconds"
echo "server RSS $(rss)"
"$attack" --port "$port" body
"$attack" --port "$port" players --players "$players" --pause-ms 1000 --seconds "$seconds"
echo "server RSS $(rss)"
