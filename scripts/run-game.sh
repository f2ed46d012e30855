#!/usr/bin/env bash
# Starts the desktop game on its first scene, the start-up screen (see
# apps/desktop/FirstScene.h). When the game server is built it is started first, on
# loopback, and stopped when the game ends. Without a display the game prints one line on
# how to run it (under xvfb-run, or as an offscreen screenshot) and this script exits 0
# having run nothing else.
set -euo pipefail
build=${1:-build}
game="$build/apps/tavlo"
server="$build/server/tavlo-server"
# The server's flags; the game reaches the language servers at <code>.localhost:8888.
server_args=${TAVLO_SERVER_ARGS:---host 127.0.0.1 --port 8888}

if [ ! -x "$game" ]; then
  echo "The desktop game is not built in $build (run make build)." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  "$game" || true
  exit 0
fi

server_pid=""
stop_server() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
trap stop_server EXIT INT TERM
if [ -x "$server" ]; then
  # shellcheck disable=SC2086
  "$server" $server_args &
  server_pid=$!
  echo "tavlo-server started (pid $server_pid)"
fi
"$game" "${@:2}"
