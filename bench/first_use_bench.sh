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
[ $# -gt 0 ] || set -- "$here/build/bin/orv"
programs=()
for p in "$@"; do
  p=$(readlink -f "$p")
  [ -x "$p" ] || { echo "no program at $p (build it first)" >&2; exit 1; }
  programs+=("$p")
done
runs=${RUNS:-10}
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh --with-bench)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

inner="$work/inner.sh"
cat > "$inner" <<'INNER'
#!/bin/bash
set -euo pipefail
work=$1; runs=$2; shift 2
programs=("$@")
home() {
  local d=$1 extra=${2:-}
  rm -rf "$d"; mkdir -p "$d/config/Kestro Duziz" "$d/data" "$d/tmp"
  printf '[Duziz]\nGame=108\nRunMaximized=0\nConfirm_On_Exit=0\nConfirm_New_Game=0\nTipShowAtStartup=0\n%b' "$extra" \
    > "$d/config/Kestro Duziz/Duziz.ini"
}
env_for() { echo HOME="$1" XDG_CONFIG_HOME="$1/config" ORV_DATA_DIR="$1/data" TMPDIR="$1/tmp"; }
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
# A saved Klondike game and a statistics file, made by the first program.
seed="$work/seed"
home "$seed" 'Save_On_Exit=1\n'
for _ in 1 2 3; do
  env $(env_for "$seed") ORV_DEAL_AT_START=1 "${programs[0]}" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 40); do sleep 0.25; [ -s "$seed/data/orvstat.dat" ] && break; xdotool key Return; done
  sleep 0.5; xdotool mousemove 60 150 click 1; sleep 0.5; xdotool key alt+g; sleep 0.3; xdotool key e
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true
  [ -s "$seed/data/asg.lpg" ] && break
done
[ -s "$seed/data/asg.lpg" ] || { echo "could not make a saved game" >&2; exit 1; }
cp "$seed/data/asg.lpg" "$work/klondike.orv"
n=${#programs[@]}
for i in $(seq "$runs"); do
  for k in $(seq 0 $((n - 1))); do
    j=$(( (k + i) % n ))
    d="$work/run"
    home "$d"
    cp "$seed/data/orvstat.dat" "$d/data/"
    log="$d/trace.log"
    env $(env_for "$d") ORV_STARTUP_TRACE=1 "${programs[$j]}" "$work/klondike.orv" > "$log" 2>&1 &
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
results=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$inner" "$work" "$runs" "${programs[@]}")
summary() {
  sort -g | awk '{v[NR] = $1} END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.0f (%d-%d)", m, v[1], v[NR]}'
}
echo "After the start, $runs interleaved rounds (ms, median and lowest-highest):"
printf '  %-10s %-20s %-20s %-20s %s\n' "" "New Game (F2)" "score history (F7)" "first sound" ""
for j in "${!programs[@]}"; do
  printf '  %-10s %-20s %-20s %-20s %s\n' "program $((j + 1))" \
    "$(awk -v j="$j" '$1 == j {print $2}' <<< "$results" | summary)" \
    "$(awk -v j="$j" '$1 == j {print $3}' <<< "$results" | summary)" \
    "$(awk -v j="$j" '$1 == j {print $4}' <<< "$results" | summary)" "${programs[$j]}"
done
