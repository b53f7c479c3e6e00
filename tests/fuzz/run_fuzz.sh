#!/usr/bin/env bash
# Runs every fuzz target in DIR for SECONDS each (side by side), starting from the seeds in
# tests/fuzz/corpus/<target> and keeping what it finds out of the repository. A crash, a leak, an
# undefined behaviour or a broken invariant fails the run and leaves the reproducer in
# DIR/artifacts; the figures of each target (executions, coverage) are printed at the end.
set -euo pipefail
dir="${1:?usage: run_fuzz.sh DIR [SECONDS]}"
seconds="${2:-60}"
seeds="$(cd "$(dirname "$0")" && pwd)/corpus"

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p "$dir/artifacts" "$dir/logs"
pids=()
names=()
for target in "$dir"/*_fuzz; do
  name="$(basename "$target" _fuzz)"
  work="$dir/corpus/$name"
  rm -rf "$work"
  mkdir -p "$work"
  "$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$dir/artifacts/$name-" "$work" "$seeds/$name" >"$dir/logs/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done

failed=0
for i in "${!pids[@]}"; do
  name="${names[$i]}"
  log="$dir/logs/$name.log"
  if wait "${pids[$i]}"; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    cov="$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)"
    corpus="$(ls "$dir/corpus/$name" | wc -l)"
    printf 'fuzz %-20s %10s executions  %s  corpus %s\n' "$name" "$runs" "$cov" "$corpus"
  else
    failed=1
    echo "fuzz $name FAILED; the end of its log:"
    tail -n 40 "$log"
    ls "$dir/artifacts/$name-"* 2>/dev/null | sed 's/^/reproducer: /' || true
  fi
done
exit "$failed"
