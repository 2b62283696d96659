#!/bin/bash
# Start-up measurement: starts the program under Xvfb five times, each time with a
# fresh data folder that already holds a statistics file (so no first-run question)
# and a saved Klondike game on the command line, and reports the median times from
# process start to the first painted board and to the first painted board with the
# game on it, and the median peak RSS. The statistics file and the saved game are
# made by the program itself in a first run. Needs xvfb-run, xdotool and
# /usr/bin/time (Debian: xvfb xdotool time).
#
#   bench/startup_bench.sh [path/to/orv]     (default: build/bin/orv)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
orv=$(readlink -f "${1:-$here/build/bin/orv}")
runs=5
[ -x "$orv" ] || { echo "no program at $orv (build it first)" >&2; exit 1; }
for tool in xvfb-run xdotool /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run's private home: settings, data folder and lock folder of its own.
prepare_home() {
  local d=$1 extra=${2:-}
  mkdir -p "$d/config/Kestro Duziz" "$d/data" "$d/tmp"
  printf '[Duziz]\nGame=108\nRunMaximized=0\nConfirm_On_Exit=0\nTipShowAtStartup=0\n%b' "$extra" \
    > "$d/config/Kestro Duziz/Duziz.ini"
}

inner="$work/inner.sh"
cat > "$inner" <<'INNER'
#!/bin/bash
set -euo pipefail
orv=$1; work=$2; runs=$3
env_for() {
  echo HOME="$1" XDG_CONFIG_HOME="$1/config" ORV_DATA_DIR="$1/data" TMPDIR="$1/tmp"
}
# The statistics file and the saved game, made by the program itself: a first start
# answers the name question, gets Klondike dealt, turns the stock and closes with
# "Save_On_Exit" on, which keeps the game.
seed="$work/seed"
env $(env_for "$seed") ORV_DEAL_AT_START=1 "$orv" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 50); do
  sleep 0.1
  xdotool search --onlyvisible --class orv >/dev/null 2>&1 && break
done
sleep 0.5
xdotool key Return
for _ in $(seq 50); do [ -s "$seed/data/orvstat.dat" ] && break; sleep 0.1; done
sleep 0.3
xdotool mousemove 60 150 click 1  # the stock, below the toolbar
sleep 0.5
xdotool key alt+g
sleep 0.3
xdotool key e  # "&Exit"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ -s "$seed/data/orvstat.dat" ] || { echo "could not make a statistics file" >&2; exit 1; }
[ -s "$seed/data/asg.lpg" ] || { echo "could not make a saved game" >&2; exit 1; }
cp "$seed/data/asg.lpg" "$work/klondike.orv"

for i in $(seq "$runs"); do
  d="$work/run$i"
  cp "$seed/data/orvstat.dat" "$d/data/"
  start=$(date +%s%3N)
  env $(env_for "$d") ORV_STARTUP_TRACE=1 ORV_QUIT_AFTER_DEALT_PAINT=1 \
    /usr/bin/time -f "orv-rss %M" "$orv" "$work/klondike.orv" > "$d/out.log" 2>&1 || true
  board=$(awk '$2 == "board-painted" {print $4}' "$d/out.log")
  dealt=$(awk '$2 == "dealt-board-painted" {print $4}' "$d/out.log")
  rss=$(awk '/orv-rss/ {print $2}' "$d/out.log")
  [ -n "$board" ] && [ -n "$dealt" ] && [ -n "$rss" ] || { echo "run $i failed:"; cat "$d/out.log"; exit 1; }
  echo "$((board - start)) $((dealt - start)) $rss"
done
INNER
chmod +x "$inner"

prepare_home "$work/seed" 'Save_On_Exit=1\n'
for i in $(seq "$runs"); do prepare_home "$work/run$i"; done

results=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$inner" "$orv" "$work" "$runs")
echo "$results" | awk '{printf "run %d: board painted %d ms, saved game on the board %d ms, peak RSS %.1f MB\n", NR, $1, $2, $3 / 1024}'
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR + 1) / 2)]}'; }
board=$(echo "$results" | awk '{print $1}' | median)
dealt=$(echo "$results" | awk '{print $2}' | median)
kb=$(echo "$results" | awk '{print $3}' | median)
awk -v b="$board" -v d="$dealt" -v kb="$kb" -v n="$runs" 'BEGIN {
  printf "median of %d: board painted %d ms, saved game on the board %d ms, peak RSS %.1f MB\n", n, b, d, kb / 1024 }'
