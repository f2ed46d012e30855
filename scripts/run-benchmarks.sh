#!/usr/bin/env bash
# Runs every benchmark program, then prints each measurement as a ratio to the baseline
# measured in the same run. A baseline is a benchmark whose name holds "Baseline" or
# "Naive"; it is paired with the measurements of the same argument (the part after the
# first "/"), or with the program's first baseline when no argument matches.
set -euo pipefail
build=${1:-build}
shift || true
shopt -s nullglob
found=0
for program in "$build"/bench/bench_*; do
  [ -x "$program" ] || continue
  found=1
  name=$(basename "$program")
  echo "== $name"
  csv=$(mktemp)
  "$program" --benchmark_counters_tabular=true --benchmark_out="$csv" --benchmark_out_format=csv "$@"
  awk -F, '
    # The argument part of a name, without run options such as /min_time:2.000.
    function plain(name,   argument) {
      argument = name; sub(/^[^\/]*/, "", argument)
      gsub(/\/(min_time|iterations|repeats|real_time|process_time|threads|manual_time)(:[^\/]*)?/, "", argument)
      return argument
    }
    /^name,/ { header = 1; next }
    !header { next }
    {
      gsub(/"/, "", $1)
      if ($1 ~ /_(mean|median|stddev|cv)$/) next
      names[++n] = $1; times[$1] = $4; units[$1] = $5
      argument = plain($1)
      if ($1 ~ /Baseline|Naive/) {
        if (!(argument in baseline)) baseline[argument] = $1
        if (first == "") first = $1
      }
    }
    END {
      if (first == "") exit
      print "-- ratios to the baseline of the same run (cpu time)"
      for (i = 1; i <= n; i++) {
        b = names[i]; if (b ~ /Baseline|Naive/) continue
        argument = plain(b)
        base = (argument in baseline) ? baseline[argument] : first
        if (times[base] <= 0 || times[b] <= 0) continue
        ratio = times[b] / times[base]
        if (ratio >= 0.1) shown = sprintf("%.2fx", ratio)
        else shown = sprintf("1/%.0fx (%.0f times faster)", 1 / ratio, 1 / ratio)
        printf "   %-45s %12.1f %s = %s of %s\n", b, times[b], units[b], shown, base
      }
    }' "$csv"
  rm -f "$csv"
done
[ $found -eq 1 ] || echo "No benchmark programs were built."
