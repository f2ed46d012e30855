#!/usr/bin/env bash
# Load figure of the game server: 200 players on kept-alive loopback connections submitting
# results and fetching result lists, against the server info in the same run. The server runs
# as a tavlo-server process of its own, so its memory figure is the server's alone.
#   scripts/server-load.sh [BUILD_DIR] [--players N] [--seconds S] [--pool N] [--threads N]
# (defaults: 200 players, 5 s a phase, 300 players per connection; see server/tools/load.cpp)
set -euo pipefail
build=${1:-build}
shift || true
cmake --build "$build" --target tavlo-server tavlo-server-load >/dev/null
exec "$build/server/tavlo-server-load" --server "$build/server/tavlo-server" "$@"
