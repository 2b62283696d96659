#!/bin/bash
# What the program costs at rest: a fresh Klondike deal on the board ("ORV_DEAL_AT_START=1",
# with a statistics file, so nothing is asked), nothing touched. After SETTLE ms (default
# 8000: the start-up and automatic play are over) orv_idlewatch watches SPAN ms (default
# 60000) under Xvfb (1280x1024): the CPU time of the process and the drawings on its
# windows that the X server reports (DAMAGE, one per rectangle drawn). Builds are
# started in turn round by round; per build the medians (lowest-highest), then each
# build against the first as the median of the round-by-round ratios.
#
#   bench/idle_bench.sh before/bin/orv build/bin/orv     (RUNS rounds, default 3)
#
# XVFB_SERVERNUM: the first X display number tried (default 99).
# Needs the build's orv_idlewatch (built beside the program when libx11-dev and
# libxdamage-dev are there), xvfb-run and xdotool (scripts/deps.sh --with-bench).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/startup_lib.sh"
bench_programs "$@"
bin=$(bench_tool_folder orv_idlewatch)
watch=${IDLEWATCH:-$bin/orv_idlewatch}
bench_need_tool "$(basename "$watch")" "$(dirname "$watch")"
runs=${RUNS:-3}
settle=${SETTLE:-8000}
span=${SPAN:-60000}
bench_setup

inner="$work/inner.sh"
cat > "$inner" <<'INNER'
#!/bin/bash
set -euo pipefail
lib=$1; work=$2; runs=$3; watch=$4; settle=$5; span=$6; shift 6
. "$lib"
programs=("$@")
bench_seed "${programs[0]}" "$work/seed" "$work/klondike.orv"
n=${#programs[@]}
for i in $(seq "$runs"); do
  for j in $(seq 0 $((n - 1))); do
    d="$work/run"
    bench_run_home "$d" "$work/seed"
    env $(bench_env "$d") ORV_DEAL_AT_START=1 "${programs[$j]}" > "$d/out.log" 2>&1 &
    pid=$!
    line=$("$watch" --pid "$pid" --settle "$settle" --span "$span") || {
      echo "round $i of ${programs[$j]} failed:" >&2; cat "$d/out.log" >&2; exit 1; }
    kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
    # program, CPU ms, drawings, drawn pixels
    awk -v j="$j" '{print j, $2, $4, $6}' <<< "$line"
  done
done
INNER
chmod +x "$inner"
results=$(xvfb-run -a -n "${XVFB_SERVERNUM:-99}" -s "-screen 0 1280x1024x24" "$inner" "$here/bench/startup_lib.sh" "$work" "$runs" "$watch" \
  "$settle" "$span" "${programs[@]}")
echo "At rest after a deal, $((span / 1000)) s watched, $runs interleaved rounds (median and lowest-highest; then each"
echo "build against the first, round by round, where the first had anything):"
bench_table 22 "%.0f (%.0f-%.0f)" "%.3f (%.3f-%.3f)" "CPU ms" "drawings" "drawn pixels"
