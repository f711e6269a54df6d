#!/usr/bin/env bash
# run_fuzzers.sh BUILD SECONDS JOBS TIMEOUT: runs each fuzz target for SECONDS on its corpus
# (grown in BUILD, seeded from the repository) with JOBS processes at once, each run stopped
# after TIMEOUT seconds. Stops at the first broken promise, leaving its input in BUILD/artifacts.
# Comparisons guide the search too (value profile): the entry checks are ranges of bytes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2
jobs=$3
timeout=$4

for target in full_screen command_line; do
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  parallel=()
  if [[ $jobs -gt 1 ]]; then parallel=(-fork="$jobs"); fi
  echo "== ${target}_fuzzer for $seconds seconds, $jobs at once"
  "$build/fuzz/${target}_fuzzer" "${parallel[@]}" -max_total_time="$seconds" -timeout="$timeout" \
    -dict="$root/fuzz/$target.dict" -artifact_prefix="$artifacts/" -use_value_profile=1 \
    -print_final_stats=1 -print_funcs=0 "$corpus" "$root/fuzz/corpus/$target"
done
