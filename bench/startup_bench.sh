#!/bin/bash
# Start-up measurement against the floor. Under Xvfb (1280x1024) each round starts the
# floor (bench/floor: a Qt Widgets program with the same flags and Qt that paints seven
# white cards on the board colour and nothing else) and each program given, in an order
# that turns round by round, each start with a fresh data folder that already holds a
# statistics file (so no first-run question) and a saved Klondike game on the command
# line. The times are read from the screen, not from the program: orv_firstcard starts
# the process and reads the window's pixels whenever it is drawn on until card-white shows, then
# reads the peak RSS 3 s after the window mapped and ends the process.
#
# Prints per program the medians and spreads (lowest-highest) of process start to the
# first card and of the peak RSS, the ratios program / floor (of the medians, and the
# median of the per-round ratios), and, given several programs (a build before a change
# and after each of its steps), each against the one before it and the last against the
# first, the same way. Also each program's start-up steps from its own trace, as the
# median ms since main began began (where the time goes inside).
#
#   bench/startup_bench.sh [path/to/orv ...]     (default: build/bin/orv)
#   RUNS=30 bench/startup_bench.sh before/orv build/bin/orv
#   bench/startup_bench.sh before/orv step1/orv step2/orv build/bin/orv
#
# RUNS rounds (default 15). Needs the build's orv_floor and orv_firstcard (built
# beside the program when libx11-dev and libxext-dev are there), xvfb-run, xdotool
# (scripts/deps.sh --with-bench installs them).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
[ $# -gt 0 ] || set -- "$here/build/bin/orv"
programs=()
for p in "$@"; do
  p=$(readlink -f "$p")
  [ -x "$p" ] || { echo "no program at $p (build it first)" >&2; exit 1; }
  programs+=("$p")
done
# The floor and the watcher from beside the last program, else from this tree's build.
bin=$(dirname "${programs[-1]}")
[ -x "$bin/orv_floor" ] || bin=$here/build/bin
floor=${FLOOR:-$bin/orv_floor}
watch=${FIRSTCARD:-$bin/orv_firstcard}
for t in "$floor" "$watch"; do
  [ -x "$t" ] || { echo "no $t (build the bench targets: cmake --build build --target orv_floor orv_firstcard)" >&2; exit 1; }
done
runs=${RUNS:-15}
[ "$runs" -ge 1 ] || { echo "RUNS must be at least 1" >&2; exit 1; }
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh --with-bench)" >&2; exit 1; }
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
work=$1; runs=$2; watch=$3; shift 3
programs=("$@")  # the floor first
env_for() {
  echo HOME="$1" XDG_CONFIG_HOME="$1/config" ORV_DATA_DIR="$1/data" TMPDIR="$1/tmp"
}
# The statistics file and the saved game, made by the program itself: a first start
# answers the name question, gets Klondike dealt, turns the stock and closes with
# "Save_On_Exit" on, which keeps the game.
seed="$work/seed"
make_seed() {
  rm -f "$seed/data/orvstat.dat" "$seed/data/asg.lpg"
  env $(env_for "$seed") ORV_DEAL_AT_START=1 "${programs[1]}" >/dev/null 2>&1 &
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

n=${#programs[@]}
for i in $(seq "$runs"); do
  # The order turns each round, so no program always follows the same one.
  for k in $(seq 0 $((n - 1))); do
    j=$(( (k + i) % n ))
    d="$work/run$i-$j"
    mkdir -p "$d/config/Kestro Duziz" "$d/data" "$d/tmp"
    cp "$work/seed.ini" "$d/config/Kestro Duziz/Duziz.ini"
    cp "$seed/data/orvstat.dat" "$d/data/"
    args=()
    [ "$j" -gt 0 ] && args=("$work/klondike.orv")
    if ! env $(env_for "$d") ORV_STARTUP_TRACE=1 "$watch" -- "${programs[$j]}" "${args[@]}" > "$d/out.log" 2> "$d/err.log"; then
      echo "round $i of ${programs[$j]} failed:" >&2; cat "$d/out.log" "$d/err.log" >&2; exit 1
    fi
    read -r _ card _ mapped _ rss < "$d/out.log"
    echo "$i $j $card $mapped $rss"
    awk -v j="$j" '$1 == "orv-trace" {print j, $2, $3}' "$d/err.log" >> "$work/steps"
    rm -rf "$d"
  done
done
INNER
chmod +x "$inner"

prepare_home "$work/seed" 'Save_On_Exit=1\n'
prepare_home "$work/blank"
cp "$work/blank/config/Kestro Duziz/Duziz.ini" "$work/seed.ini"

touch "$work/steps"
all=("$floor" "${programs[@]}")
results=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$inner" "$work" "$runs" "$watch" "${all[@]}")

# Lines of $results: round, program (0 the floor), first card ms, mapped ms, peak RSS kB.
# median, lowest and highest of a list of numbers, one a line.
summary() {
  sort -g | awk '{v[NR] = $1} END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR]}'
}
column_of() { awk -v j="$1" -v c="$2" '$2 == j {print $c}' <<< "$results"; }
# Per round, program a's value over program b's.
ratios_of() {
  awk -v a="$1" -v b="$2" -v c="$3" '$2 == a {x[$1] = $c} $2 == b {y[$1] = $c}
    END {for (r in x) if (r in y && y[r] > 0) printf "%.4f\n", x[r] / y[r]}' <<< "$results"
}
name_of() { [ "$1" -eq 0 ] && echo "floor" || echo "${all[$1]}"; }

echo "Start-up, $runs interleaved rounds under Xvfb 1280x1024 (first card read from the screen):"
printf '  %-9s %-26s %-26s %s\n' "" "first card ms" "peak RSS MB (3 s after map)" ""
for j in "${!all[@]}"; do
  read -r cm cl ch <<< "$(column_of "$j" 3 | summary)"
  read -r mm ml mh <<< "$(column_of "$j" 4 | summary)"
  read -r rm rl rh <<< "$(column_of "$j" 5 | summary)"
  label=$([ "$j" -eq 0 ] && echo floor || echo "program $j")
  printf '  %-9s %6.1f (%6.1f-%6.1f)     %6.1f (%5.1f-%5.1f)       mapped %.1f ms; %s\n' "$label" "$cm" "$cl" "$ch" \
    "$(awk -v v="$rm" 'BEGIN {print v / 1024}')" "$(awk -v v="$rl" 'BEGIN {print v / 1024}')" \
    "$(awk -v v="$rh" 'BEGIN {print v / 1024}')" "$mm" "$(name_of "$j")"
done
# a over b: the ratio of the medians, and the median (spread) of the ratios round by round.
compare() {
  local a=$1 b=$2 what=$3
  for c in 3 5; do
    read -r ma _ _ <<< "$(column_of "$a" "$c" | summary)"
    read -r mb _ _ <<< "$(column_of "$b" "$c" | summary)"
    read -r rm rl rh <<< "$(ratios_of "$a" "$b" "$c" | summary)"
    printf '  %-28s %-10s %5.2f x   (per round: median %.2f, %.2f-%.2f)\n' "$what" \
      "$([ "$c" -eq 3 ] && echo "first card" || echo "peak RSS")" "$(awk -v a="$ma" -v b="$mb" 'BEGIN {print a / b}')" \
      "$rm" "$rl" "$rh"
  done
}
echo "Ratios from the same rounds:"
last=$((${#all[@]} - 1))
for j in $(seq 1 "$last"); do compare "$j" 0 "program $j / floor"; done
# Several builds (before a change and after each of its steps): each against the one
# before it, and the last against the first.
for j in $(seq 2 "$last"); do compare "$j" $((j - 1)) "program $j / program $((j - 1))"; done
if [ "$last" -gt 2 ]; then compare "$last" 1 "program $last / program 1"; fi

# Where the time goes inside each program: each step's median, in ms since its
# start-up block began. Steps of equal time keep the order the program wrote them in.
for j in $(seq 1 $((${#all[@]} - 1))); do
  echo "Steps of program $j (its own trace, median ms since main began):"
  awk -v j="$j" '$1 == j {print NR, $2, $3}' "$work/steps" | sort -k2,2 -k3,3n |
    awk '!($2 in first) {first[$2] = $1} {v[$2] = v[$2] " " $3}
         END {for (k in v) {n = split(v[k], a, " "); printf "%s %s %s\n", a[int((n + 1) / 2)], first[k], k}}' |
    sort -k1,1n -k2,2n | awk '{printf "    %-22s %5d ms\n", $3, $1}'
done
