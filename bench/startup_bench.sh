#!/bin/bash
# Start-up measurement: starts the program under Xvfb (1280x1024) RUNS times (default
# 10), each time with a fresh data folder that already holds a statistics file (so no
# first-run question) and a saved Klondike game on the command line, and reports per
# start the times from process start to the main window mapped, to the first painted
# board and to the board painted with the saved game on it, and the peak RSS; then
# the medians with their spread (lowest-highest). The statistics file and the saved
# game are made by the (first) program itself in a first run. Needs xvfb-run, xdotool
# and /usr/bin/time (Debian: xvfb xdotool time).
#
# Given several programs (a build before and after a change), the starts are
# interleaved round by round, so a machine whose load changes meanwhile weighs on
# every program alike, and each program gets its own medians.
#
#   bench/startup_bench.sh [path/to/orv ...]     (default: build/bin/orv)
#   RUNS=30 bench/startup_bench.sh before/orv build/bin/orv
#
# BACKGROUND=WIDTHxHEIGHT gives the starts a picture file of that size as their board
# background (a smooth JPEG, written by build/bin/orv_bench with the program's own
# JPEG writer); every program is then also started without it, in the same rounds, so
# what the picture costs a start reads against the plain start:
#
#   BACKGROUND=10000x10000 bench/startup_bench.sh before/orv build/bin/orv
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
[ "$runs" -ge 1 ] || { echo "RUNS must be at least 1" >&2; exit 1; }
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
work=$1; runs=$2; shift 2
programs=("$@")
env_for() {
  echo HOME="$1" XDG_CONFIG_HOME="$1/config" ORV_DATA_DIR="$1/data" TMPDIR="$1/tmp"
}
# The statistics file and the saved game, made by the program itself: a first start
# answers the name question, gets Klondike dealt, turns the stock and closes with
# "Save_On_Exit" on, which keeps the game.
seed="$work/seed"
make_seed() {
  rm -f "$seed/data/orvstat.dat" "$seed/data/asg.lpg"
  env $(env_for "$seed") ORV_DEAL_AT_START=1 "${programs[0]%|plain}" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 50); do
    sleep 0.1
    xdotool search --onlyvisible --class orv >/dev/null 2>&1 && break
  done
  # The name question takes Return once it is up.
  for _ in $(seq 40); do
    sleep 0.25
    [ -s "$seed/data/orvstat.dat" ] && break
    xdotool key Return
  done
  sleep 0.5
  xdotool mousemove 60 150 click 1  # the stock, below the toolbar
  sleep 0.5
  xdotool key alt+g
  sleep 0.3
  xdotool key e  # "&Exit"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -s "$seed/data/orvstat.dat" ] && [ -s "$seed/data/asg.lpg" ]
}
# A busy machine can miss a key: a few tries.
for _ in 1 2 3; do make_seed && break; done
[ -s "$seed/data/orvstat.dat" ] || { echo "could not make a statistics file" >&2; exit 1; }
[ -s "$seed/data/asg.lpg" ] || { echo "could not make a saved game" >&2; exit 1; }
cp "$seed/data/asg.lpg" "$work/klondike.orv"

for i in $(seq "$runs"); do
  for j in "${!programs[@]}"; do
    d="$work/run$i-$j"
    mkdir -p "$d/config/Kestro Duziz" "$d/data" "$d/tmp"
    # An entry "<program>|plain" starts without the background picture.
    program=${programs[$j]%|plain}
    ini="$work/seed.ini"
    [ "$program" = "${programs[$j]}" ] || ini="$work/plain.ini"
    cp "$ini" "$d/config/Kestro Duziz/Duziz.ini"
    cp "$seed/data/orvstat.dat" "$d/data/"
    start=$(date +%s%3N)
    env $(env_for "$d") ORV_STARTUP_TRACE=1 ORV_QUIT_AFTER_DEALT_PAINT=1 \
      /usr/bin/time -f "orv-rss %M" "$program" "$work/klondike.orv" > "$d/out.log" 2>&1 || true
    mapped=$(awk '$2 == "window-mapped" {print $4}' "$d/out.log")
    board=$(awk '$2 == "board-painted" {print $4}' "$d/out.log")
    dealt=$(awk '$2 == "dealt-board-painted" {print $4}' "$d/out.log")
    rss=$(awk '/orv-rss/ {print $2}' "$d/out.log")
    [ -n "$mapped" ] && [ -n "$board" ] && [ -n "$dealt" ] && [ -n "$rss" ] || { echo "run $i of ${programs[$j]} failed:" >&2; cat "$d/out.log" >&2; exit 1; }
    echo "$j $((mapped - start)) $((board - start)) $((dealt - start)) $rss"
    awk -v j="$j" '$1 == "orv-trace" {print j, $2, $3}' "$d/out.log" >> "$work/steps"
    rm -rf "$d"
  done
done
INNER
chmod +x "$inner"

background=""
if [ -n "${BACKGROUND:-}" ]; then
  [[ "$BACKGROUND" =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "BACKGROUND must be WIDTHxHEIGHT" >&2; exit 1; }
  writer="$here/build/bin/orv_bench"
  [ -x "$writer" ] || { echo "no $writer to write the picture (build it first)" >&2; exit 1; }
  "$writer" --write-jpeg "$work/background.jpg" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" ||
    { echo "could not write the background picture" >&2; exit 1; }
  echo "background: $BACKGROUND picture, $(stat -c %s "$work/background.jpg") bytes of JPEG"
  background="Pattern_Type=2\nPattern_File=$work/background.jpg\n"
fi
prepare_home "$work/seed" 'Save_On_Exit=1\n'
prepare_home "$work/blank"
cp "$work/blank/config/Kestro Duziz/Duziz.ini" "$work/plain.ini"
prepare_home "$work/blank" "$background"
cp "$work/blank/config/Kestro Duziz/Duziz.ini" "$work/seed.ini"
entries=()
labels=()
for p in "${programs[@]}"; do
  entries+=("$p")
  labels+=("$p")
  if [ -n "$background" ]; then
    entries+=("$p|plain")
    labels+=("$p (no background)")
  fi
done

touch "$work/steps"
results=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$inner" "$work" "$runs" "${entries[@]}")
# Median and spread of one column of one program's lines.
stat() {
  awk -v j="$1" -v c="$2" '$1 == j {print $c}' <<< "$results" | sort -n |
    awk '{v[NR] = $1} END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR]}'
}
for j in "${!labels[@]}"; do
  echo "${labels[$j]}:"
  awk -v j="$j" '$1 == j {n++; printf "  start %2d: mapped %4d ms, board painted %4d ms, saved game on the board %4d ms, peak RSS %.1f MB\n", n, $2, $3, $4, $5 / 1024}' <<< "$results"
  read -r m1 l1 h1 <<< "$(stat "$j" 2)"
  read -r m2 l2 h2 <<< "$(stat "$j" 3)"
  read -r m3 l3 h3 <<< "$(stat "$j" 4)"
  read -r m4 l4 h4 <<< "$(stat "$j" 5)"
  awk -v n="$runs" -v m1="$m1" -v l1="$l1" -v h1="$h1" -v m2="$m2" -v l2="$l2" -v h2="$h2" \
      -v m3="$m3" -v l3="$l3" -v h3="$h3" -v m4="$m4" -v l4="$l4" -v h4="$h4" 'BEGIN {
    printf "  median of %d: window mapped %.1f ms (%d-%d), board painted %.1f ms (%d-%d), saved game on the board %.1f ms (%d-%d), peak RSS %.1f MB (%.1f-%.1f)\n",
      n, m1, l1, h1, m2, l2, h2, m3, l3, h3, m4 / 1024, l4 / 1024, h4 / 1024 }'
  # Where the time goes inside the program: each step's median, in ms since the
  # start-up block began.
  # Steps of equal time keep the order the program wrote them in.
  awk -v j="$j" '$1 == j {print NR, $2, $3}' "$work/steps" | sort -k2,2 -k3,3n |
    awk '!($2 in first) {first[$2] = $1} {v[$2] = v[$2] " " $3}
         END {for (k in v) {n = split(v[k], a, " "); printf "%s %s %s\n", a[int((n + 1) / 2)], first[k], k}}' |
    sort -k1,1n -k2,2n | awk '{printf "    %-22s %5d ms\n", $3, $1}'
done
