#!/usr/bin/env bash
# clang-tidy (the checks of .clang-tidy, every warning an error) over the sources of the
# game, the server and the desktop program, one file per job. Prints the findings only, not
# the commands run nor clang's "N warnings generated" counts; exits non-zero on any finding.
#   scripts/lint.sh BUILD_DIR JOBS
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${2:-$(nproc)}
started=$SECONDS
strip_colour() { if [ -t 1 ]; then cat; else sed 's/\x1b\[[0-9;]*m//g'; fi; }
run-clang-tidy -p "$build" -quiet -j "$jobs" "$(pwd)/(src|server|apps)/.*\.cpp\$" 2>&1 |
  grep --line-buffered -vE '^clang-tidy(-[0-9]+)? |^[0-9]+ (warnings?|errors?)( and [0-9]+ (warnings?|errors?))? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^$' |
  strip_colour
status=${PIPESTATUS[0]}
if [ "$status" -eq 0 ]; then
  echo "lint: no findings ($((SECONDS - started)) s)"
else
  echo "lint: findings above ($((SECONDS - started)) s)" >&2
fi
exit "$status"
