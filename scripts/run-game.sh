#!/usr/bin/env bash
# Starts the product as it stands.
set -euo pipefail
build=${1:-build}
echo "tavlo is built in $build; the playable desktop game is not assembled yet (engine, rules and server are landing piece by piece)."
