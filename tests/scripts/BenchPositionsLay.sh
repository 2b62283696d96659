#!/usr/bin/env bash
# Run by CTest: every benchmark that lays a position by hand (the stuck check's, the move
# search's and the demonstration's mid-game positions) or opens a saved game kept beside
# the benchmarks, run briefly. A game whose piles changed no longer takes the position
# written for it, and its benchmark stops with the reason: that shows here, when the
# piles change, rather than at the next comparison of two builds. So does a stuck check
# benchmark whose check answers before it asks any pile (a stock that still deals, a
# redeal left), which would time that answer rather than the walk over the piles.
#
#   BenchPositionsLay.sh <orv_bench>
set -uo pipefail
out=$(QT_QPA_PLATFORM=offscreen "$1" --benchmark_filter='^BM_(CheckStuck|MoveSearch|DemoMoveChoice|OpenLongSaved)' \
  --benchmark_min_time=0.001 2>&1)
status=$?
printf '%s\n' "$out"
ran=$(grep -c '^BM_' <<< "$out")
if [ "$status" != 0 ] || grep -q 'ERROR OCCURRED' <<< "$out" || [ "$ran" -lt 20 ]; then
  echo "FAIL: a benchmark's position or saved game no longer fits (exit $status, $ran benchmarks ran)"
  exit 1
fi
echo "ok   $ran benchmarks laid their positions"
