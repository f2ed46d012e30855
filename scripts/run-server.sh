#!/usr/bin/env bash
# Starts the game server on loopback with its data under the user's data folder, with
# practice players, for playing the game on this machine.
#   scripts/run-server.sh [BUILD_DIR] [extra tavlo-server options...]
set -euo pipefail
build=${1:-build}
shift || true
data=${TAVLO_SERVER_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/tavlo/server}
mkdir -p "$data"
exec "$build/server/tavlo-server" --host 127.0.0.1 --port "${TAVLO_SERVER_PORT:-8888}" --data "$data" \
  --opponents "${TAVLO_OPPONENTS:-12}" "$@"
