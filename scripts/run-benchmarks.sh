#!/usr/bin/env bash
# Runs every benchmark program; each reports its figures beside a baseline measured in the same run.
set -euo pipefail
build=${1:-build}
shopt -s nullglob
found=0
for program in "$build"/bench/bench_*; do
  [ -x "$program" ] || continue
  found=1
  echo "== $(basename "$program")"
  "$program" --benchmark_counters_tabular=true "${@:2}"
done
[ $found -eq 1 ] || echo "No benchmark programs were built."
