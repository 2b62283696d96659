#!/bin/bash
# A second start beside a stopped first copy, timed from the second process's start and
# read from the screen (Xvfb with openbox; orv_firstcard forks the program and watches
# its windows): when its box comes (its first window mapped), and, with the first copy
# killed KILL_AT seconds into the wait, when the start that took over shows its first
# card (never: the start gave up). Beside it, in the same rounds, the floor
# (bench/floor) to its first window mapped. LOAD=N keeps N busy loops running meanwhile.
#
#   bench/second_start_bench.sh [path/to/orv]          (default: build/bin/orv)
#   RUNS=5 LOAD=24 KILL_AT=4 bench/second_start_bench.sh build/bin/orv
#
# Prints a line a round ("round floor-mapped box-mapped card-after-takeover went-on"),
# then the medians (lowest-highest). Needs orv_floor and orv_firstcard beside the
# program (or in build/bin), xvfb-run, openbox, xdotool.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/startup_lib.sh"
bench_programs "$@"
bin=$(bench_tool_folder orv_floor)
for t in "$bin/orv_floor" "$bin/orv_firstcard"; do [ -x "$t" ] || { echo "no $t" >&2; exit 1; }; done
command -v openbox >/dev/null || { echo "missing openbox" >&2; exit 1; }
bench_setup

cat > "$work/inner.sh" <<'INNER'
#!/bin/bash
set -euo pipefail
lib=$1 work=$2 runs=$3 load=$4 killAt=$5 bin=$6 program=$7
. "$lib"
openbox >/dev/null 2>&1 &
sleep 1
bench_seed "$program" "$work/seed" "$work/klondike.orv"
busy=()
trap 'for p in "${busy[@]}"; do kill "$p" 2>/dev/null; done' EXIT
for _ in $(seq "$load"); do (while :; do :; done) & busy+=($!); done
for i in $(seq "$runs"); do
  floor=$("$bin/orv_firstcard" --until-mapped -- "$bin/orv_floor" | awk '{print $4}')
  d="$work/run$i"
  bench_run_home "$d" "$work/seed"
  env $(bench_env "$d") ORV_STARTUP_TRACE=1 "$program" > /dev/null 2> "$d/first.err" &
  first=$!
  # Stopped once its start-up is over and its splash gone: the splash would stay over
  # the box, and what it showed there until the box is drawn again could pass for a card.
  until grep -q "orv-trace charts-" "$d/first.err" 2>/dev/null; do sleep 0.05; done
  kill -STOP "$first"
  env $(bench_env "$d") ORV_STARTUP_TRACE=1 "$bin/orv_firstcard" --settle 1000 --timeout 20000 -- \
    "$program" "$work/klondike.orv" > "$d/out" 2> "$d/err" &
  watcher=$!
  sleep "$killAt"
  kill -9 "$first"
  box=-1 card=-1
  if wait "$watcher"; then
    read -r _ card _ box _ < "$d/out"
  else
    box=$(sed -n 's/.*first window mapped at \([0-9.-]*\) ms.*/\1/p' "$d/err")
  fi
  wenton=no
  grep -q "orv-trace created" "$d/err" && wenton=yes
  echo "$i $floor ${box:--1} $card $wenton"
  rm -rf "$d"
done
INNER
chmod +x "$work/inner.sh"
results=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$work/inner.sh" "$here/bench/startup_lib.sh" "$work" \
  "${RUNS:-5}" "${LOAD:-0}" "${KILL_AT:-4}" "$bin" "${programs[0]}")
echo "$results"
for c in 2 3 4; do
  printf '%s ' "$(awk -v c="$c" '$c >= 0 {print $c}' <<< "$results" | bench_summary)"
done | awk '{printf "median (lowest-highest), ms from the process start: floor window %s (%s-%s), box %s (%s-%s), card after the takeover %s (%s-%s)\n", $1, $2, $3, $4, $5, $6, $7, $8, $9}'
echo "the start went on in $(grep -c ' yes$' <<< "$results") of $(wc -l <<< "$results") rounds"
