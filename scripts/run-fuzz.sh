#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each from its committed seeds, and prints one line per
# target: executions, coverage (edges "cov", features "ft"), corpus size. A crash stops with
# its log and the input saved in the build folder (add it to the seeds once fixed).
#   scripts/run-fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-60}
# The fuzzers' scratch folders go here and nowhere else; removed whatever happens.
scratch="$build/scratch"
trap 'rm -rf "$scratch"' EXIT

status=0
for pair in response_dispatch:fuzz/corpus server_request:fuzz/server-corpus layout_reader:fuzz/layout-corpus; do
  target=${pair%%:*}
  seeds=${pair#*:}
  found="$build/found-$target"
  log="$build/$target.log"
  mkdir -p "$found" "$scratch"
  if TMPDIR="$scratch" "$build/${target}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/$target-" "$found" "$seeds" >"$log" 2>&1; then
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    summary=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9a-zA-Z]+' || true)
    echo "fuzz $target: ${execs:-?} executions in ${seconds} s, ${summary:-no summary}, no crash"
  else
    echo "fuzz $target: FAILED (log: $log)" >&2
    grep -E 'ERROR|SUMMARY|Test unit written|^    #[0-9]' "$log" | head -12 >&2 || true
    status=1
  fi
done
exit $status
