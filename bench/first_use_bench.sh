#!/bin/bash
# What a player waits for right after the start, for builds compared round by round
# under Xvfb (1280x1024): each start opens a saved Klondike game and waits until the
# start-up is over (the splash gone, and a second more); then New Game (F2) and the
# score history chart (F7) are asked for by keys. Per build the medians (lowest-highest)
# of the key to the new deal on the screen, of the key to the chart's window on the
# screen, and of the first sound (the deal's, at the start) asked to the audio output
# ready, taken from the program's trace ("ORV_STARTUP_TRACE=1").
#
#   bench/first_use_bench.sh before/orv build/bin/orv     (RUNS rounds, default 10)
#
# Needs xvfb-run and xdotool (scripts/deps.sh --with-bench).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/startup_lib.sh"
bench_programs "$@"
runs=${RUNS:-10}
bench_setup

inner="$work/inner.sh"
cat > "$inner" <<'INNER'
#!/bin/bash
set -euo pipefail
lib=$1; work=$2; runs=$3; shift 3
. "$lib"
programs=("$@")
# Waits (up to 20 s) for a trace line with Step whose time is at least After; prints its time.
wait_step() {
  local log=$1 step=$2 after=$3
  for _ in $(seq 400); do
    t=$(awk -v s="$step" -v a="$after" '$1 == "orv-trace" && $2 == s && $4 >= a {print $4; exit}' "$log")
    [ -n "$t" ] && { echo "$t"; return 0; }
    sleep 0.05
  done
  return 1
}
bench_seed "${programs[0]}" "$work/seed" "$work/klondike.orv"
n=${#programs[@]}
for i in $(seq "$runs"); do
  for k in $(seq 0 $((n - 1))); do
    j=$(( (k + i) % n ))
    d="$work/run"
    bench_run_home "$d" "$work/seed"
    log="$d/trace.log"
    env $(bench_env "$d") ORV_STARTUP_TRACE=1 "${programs[$j]}" "$work/klondike.orv" > "$log" 2>&1 &
    pid=$!
    ok=1
    hidden=$(wait_step "$log" splash-hidden 0) || ok=0
    if [ "$ok" = 1 ]; then
      sleep 1
      xdotool mousemove 300 490  # over the status bar: the keys go to the window
      sleep 0.2
      k1=$(date +%s%3N); xdotool key F2
      dealt=$(wait_step "$log" deal-painted "$k1") || ok=0
      sleep 0.5
      k2=$(date +%s%3N); xdotool key F7
      chart=$(wait_step "$log" window-exposed:orv::TdgGraph "$k2") || ok=0
      xdotool key Escape
    fi
    asked=$(awk '$2 == "first-sound-asked" {print $4; exit}' "$log")
    ready=$(awk '$2 == "audio-ready" {print $4; exit}' "$log")
    kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
    [ "$ok" = 1 ] && [ -n "$asked" ] && [ -n "$ready" ] || { echo "round $i of ${programs[$j]} failed:" >&2; cat "$log" >&2; exit 1; }
    echo "$j $((dealt - k1)) $((chart - k2)) $((ready - asked))"
  done
done
INNER
chmod +x "$inner"
results=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$inner" "$here/bench/startup_lib.sh" "$work" "$runs" "${programs[@]}")
echo "After the start, $runs interleaved rounds (ms, median and lowest-highest; then each build against the first,"
echo "round by round):"
bench_table 20 "%.0f (%d-%d)" "%.2f (%.2f-%.2f)" "New Game (F2)" "score history (F7)" "first sound"
