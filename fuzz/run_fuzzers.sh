#!/usr/bin/env bash
# run_fuzzers.sh BUILD SECONDS JOBS TIMEOUT: runs each fuzz target for SECONDS on its corpus
# (grown in BUILD, seeded from the repository) with JOBS processes at once, each run stopped
# after TIMEOUT seconds. Stops at the first broken promise, leaving its input in BUILD/artifacts.
# Comparisons guide the search too (value profile): the entry checks are ranges of bytes.
# Then prints how many runs reached each mode of the command line, and how many of those
# ended in the mode's own success, how many runs met each kind of fault, how many commands
# told of a turn that is in (warned, or refused under --strict) and how many runs' changes
# wrote each game file (extmines.hst only behind a whole mines.hst); fails where a mode was
# never reached (the seeds reach every one, so only a mode the fuzzer cannot run fails).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2
jobs=$3
timeout=$4

# Each process of a target writes its counts into a file of its own at its exit (run_counts.h).
counts_table() {
  find "$2" -type f -exec cat {} + | awk -F'\t' -v target="$1" '
    $1 == "runs" { runs += $2 }
    $1 == "mode" { if (!($2 in reached)) order[++modes] = $2; reached[$2] += $3; done[$2] += $4 }
    $1 == "fault" { if (!($2 in faults)) fault_order[++kinds] = $2; faults[$2] += $3 }
    $1 == "said" { if (!($2 in said)) said_order[++saids] = $2; said[$2] += $3 }
    $1 == "wrote" { if (!($2 in wrote)) wrote_order[++files] = $2; wrote[$2] += $3 }
    END {
      printf "== %s_fuzzer: %d runs\n", target, runs
      if (modes) printf "%-8s %10s %10s\n", "mode", "reached", "done"
      for (i = 1; i <= modes; ++i) printf "%-8s %10d %10d\n", order[i], reached[order[i]], done[order[i]]
      printf "%-12s %10s\n", "fault", "runs"
      for (i = 1; i <= kinds; ++i) printf "%-12s %10d\n", fault_order[i], faults[fault_order[i]]
      if (saids) printf "%-16s %6s\n", "told", "commands"
      for (i = 1; i <= saids; ++i) printf "%-16s %6d\n", said_order[i], said[said_order[i]]
      if (files) printf "%-12s %10s\n", "written", "runs"
      for (i = 1; i <= files; ++i) printf "%-12s %10d\n", wrote_order[i], wrote[wrote_order[i]]
      for (i = 1; i <= modes; ++i) if (reached[order[i]] == 0) { print "mode never reached: " order[i]; unreached = 1 }
      exit unreached
    }'
}

status=0
tables=()
for target in full_screen command_line; do
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target
  counts=$build/counts/$target
  rm -rf "$counts"
  mkdir -p "$corpus" "$artifacts" "$counts"
  parallel=()
  if [[ $jobs -gt 1 ]]; then parallel=(-fork="$jobs"); fi
  echo "== ${target}_fuzzer for $seconds seconds, $jobs at once"
  # The new functions each job reaches say nothing here and drown the rest.
  set +e
  TARNWICK_FUZZ_COUNTS=$counts "$build/fuzz/${target}_fuzzer" "${parallel[@]}" \
    -max_total_time="$seconds" -timeout="$timeout" -dict="$root/fuzz/$target.dict" \
    -artifact_prefix="$artifacts/" -use_value_profile=1 -print_final_stats=1 -print_funcs=0 \
    "$corpus" "$root/fuzz/corpus/$target" 2>&1 | grep -v '^  NEW_FUNC'
  fuzzer_status=${PIPESTATUS[0]}
  set -e
  tables+=("$target")
  if [[ $fuzzer_status -ne 0 ]]; then status=$fuzzer_status; break; fi
done
for target in "${tables[@]}"; do
  counts_table "$target" "$build/counts/$target" || status=1
done
exit "$status"
