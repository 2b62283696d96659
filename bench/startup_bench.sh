#!/bin/bash
# Start-up measurement against the floor. Under Xvfb (1280x1024) each round starts the
# floor (bench/floor: a Qt Widgets program with the same flags and Qt that paints seven
# white cards on the board colour and nothing else) and each program given, in an order
# that turns round by round, each start with a fresh data folder that already holds a
# statistics file (so no first-run question) and a saved Klondike game on the command
# line. The times are read from the screen, not from the program: orv_firstcard starts
# the process and reads the window's pixels whenever it is drawn on until card-white shows
# (noting how long the program's main thread had run by then), then reads the peak RSS
# 3 s after the window mapped and ends the process.
#
# Prints per program the medians and spreads (lowest-highest) of process start to the
# first card, of the peak RSS and of the main thread's CPU time up to the first card (on
# a busy machine the least disturbed of the three), the ratios program / floor (of the medians, and the
# median of the per-round ratios), and, given several programs (a build before a change
# and after each of its steps), each against the one before it and the last against the
# first, the same way. Also each program's start-up steps from its own trace, as the
# median ms since main began began (where the time goes inside).
#
#   bench/startup_bench.sh [path/to/orv ...]     (default: build/bin/orv)
#   RUNS=30 bench/startup_bench.sh before/orv build/bin/orv
#   bench/startup_bench.sh before/orv step1/orv step2/orv build/bin/orv
#
# BACKGROUND=WIDTHxHEIGHT gives the programs' starts a picture file of that size as their
# board background (a smooth JPEG, written by build/bin/orv_bench with the program's own
# JPEG writer); every program is then also started without it, in the same rounds, so
# what the picture costs a start reads against the plain start:
#
#   BACKGROUND=10000x10000 bench/startup_bench.sh before/orv build/bin/orv
#
# LEFTOVERS=N plants in every start's home, before it, N scratch files of the kind a
# write killed half-way leaves beside the record files and the settings (each the size
# of the statistics file), which the start removes; every program is then also started
# without them, in the same rounds, so what the clean-up costs a start reads against
# the clean start:
#
#   LEFTOVERS=10 bench/startup_bench.sh before/orv build/bin/orv
#
# RUNS rounds (default 15). Needs the build's orv_floor and orv_firstcard (built
# beside the program when libx11-dev, libxext-dev and libxdamage-dev are there; a build
# folder configured before they were installed configures again at its next build),
# xvfb-run, xdotool (scripts/deps.sh --with-bench installs them).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/startup_lib.sh"
bench_programs "$@"
# The floor and the watcher from beside the last program, else from this tree's build.
bin=$(bench_tool_folder orv_floor)
floor=${FLOOR:-$bin/orv_floor}
watch=${FIRSTCARD:-$bin/orv_firstcard}
for t in "$floor" "$watch"; do
  bench_need_tool "$(basename "$t")" "$(dirname "$t")"
done
runs=${RUNS:-15}
[ "$runs" -ge 1 ] || { echo "RUNS must be at least 1" >&2; exit 1; }
bench_setup

# With a background picture each program runs twice a round: "<program>|plain" is the
# start without it.
background=""
if [ -n "${BACKGROUND:-}" ]; then
  [[ "$BACKGROUND" =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "BACKGROUND must be WIDTHxHEIGHT" >&2; exit 1; }
  writer="$here/build/bin/orv_bench"
  bench_need_tool orv_bench "$here/build/bin"
  "$writer" --write-jpeg "$work/background.jpg" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" ||
    { echo "could not write the background picture" >&2; exit 1; }
  echo "background: $BACKGROUND picture, $(stat -c %s "$work/background.jpg") bytes of JPEG"
  background="Pattern_Type=2\nPattern_File=$work/background.jpg\n"
  entries=()
  for p in "${programs[@]}"; do entries+=("$p" "$p|plain"); done
  programs=("${entries[@]}")
fi
export BENCH_BACKGROUND="$background"

# With leftovers each program also runs twice a round: "<program>|plain" is the start
# on a clean home. Not together with a background picture.
leftovers=${LEFTOVERS:-0}
[[ "$leftovers" =~ ^[0-9]+$ ]] || { echo "LEFTOVERS must be a number" >&2; exit 1; }
if [ "$leftovers" -gt 0 ]; then
  [ -z "$background" ] || { echo "LEFTOVERS and BACKGROUND are measured one at a time" >&2; exit 1; }
  echo "leftovers: $leftovers scratch files of an interrupted write in every start's home (and starts without)"
  entries=()
  for p in "${programs[@]}"; do entries+=("$p" "$p|plain"); done
  programs=("${entries[@]}")
fi
export BENCH_LEFTOVERS="$leftovers"

inner="$work/inner.sh"
cat > "$inner" <<'INNER'
#!/bin/bash
set -euo pipefail
lib=$1; work=$2; runs=$3; watch=$4; shift 4
. "$lib"
programs=("$@")  # the floor first
bench_seed "${programs[1]%|plain}" "$work/seed" "$work/klondike.orv"

n=${#programs[@]}
for i in $(seq "$runs"); do
  # The order turns each round, so no program always follows the same one.
  for k in $(seq 0 $((n - 1))); do
    j=$(( (k + i) % n ))
    d="$work/run$i-$j"
    program=${programs[$j]%|plain}
    extra=$BENCH_BACKGROUND
    [ "$program" = "${programs[$j]}" ] || extra=""
    bench_run_home "$d" "$work/seed" "$extra"
    [ "$program" = "${programs[$j]}" ] && [ "$j" -gt 0 ] && bench_leftovers "$d" "$BENCH_LEFTOVERS"
    args=()
    [ "$j" -gt 0 ] && args=("$work/klondike.orv")
    if ! env $(bench_env "$d") ORV_STARTUP_TRACE=1 "$watch" -- "$program" "${args[@]}" > "$d/out.log" 2> "$d/err.log"; then
      echo "round $i of ${programs[$j]} failed:" >&2; cat "$d/out.log" "$d/err.log" >&2; exit 1
    fi
    read -r _ card _ mapped _ rss _ cpu < "$d/out.log"
    echo "$i $j $card $mapped $rss $cpu"
    awk -v j="$j" '$1 == "orv-trace" {print j, $2, $3}' "$d/err.log" >> "$work/steps"
    rm -rf "$d"
  done
done
INNER
chmod +x "$inner"

touch "$work/steps"
all=("$floor" "${programs[@]}")
results=$(xvfb-run -a -s "-screen 0 1280x1024x24" "$inner" "$here/bench/startup_lib.sh" "$work" "$runs" "$watch" "${all[@]}")

# Lines of $results: round, program (0 the floor), first card ms, mapped ms, peak RSS kB,
# main thread's CPU ms at the first card.
column_of() { awk -v j="$1" -v c="$2" '$2 == j {print $c}' <<< "$results"; }
# Per round, program a's value over program b's.
ratios_of() {
  awk -v a="$1" -v b="$2" -v c="$3" '$2 == a {x[$1] = $c} $2 == b {y[$1] = $c}
    END {for (r in x) if (r in y && y[r] > 0) printf "%.4f\n", x[r] / y[r]}' <<< "$results"
}
name_of() {
  [ "$1" -eq 0 ] && { echo "floor"; return; }
  local p=${all[$1]}
  local without="no background"
  [ "$leftovers" -gt 0 ] && without="no leftovers"
  [ "${p%|plain}" = "$p" ] && echo "$p" || echo "${p%|plain} ($without)"
}

echo "Start-up, $runs interleaved rounds under Xvfb 1280x1024 (first card read from the screen):"
printf '  %-9s %-26s %-26s %-26s %s\n' "" "first card ms" "peak RSS MB (3 s after map)" "main thread CPU ms" ""
for j in "${!all[@]}"; do
  read -r cm cl ch <<< "$(column_of "$j" 3 | bench_summary)"
  read -r mm ml mh <<< "$(column_of "$j" 4 | bench_summary)"
  read -r rm rl rh <<< "$(column_of "$j" 5 | bench_summary)"
  read -r um ul uh <<< "$(column_of "$j" 6 | bench_summary)"
  label=$([ "$j" -eq 0 ] && echo floor || echo "program $j")
  printf '  %-9s %6.1f (%6.1f-%6.1f)     %6.1f (%5.1f-%5.1f)       %6.1f (%6.1f-%6.1f)     mapped %.1f ms; %s\n' \
    "$label" "$cm" "$cl" "$ch" \
    "$(awk -v v="$rm" 'BEGIN {print v / 1024}')" "$(awk -v v="$rl" 'BEGIN {print v / 1024}')" \
    "$(awk -v v="$rh" 'BEGIN {print v / 1024}')" "$um" "$ul" "$uh" "$mm" "$(name_of "$j")"
done
# a over b: the ratio of the medians, and the median (spread) of the ratios round by round.
compare() {
  local a=$1 b=$2 what=$3
  for c in 3 5 6; do
    read -r ma _ _ <<< "$(column_of "$a" "$c" | bench_summary)"
    read -r mb _ _ <<< "$(column_of "$b" "$c" | bench_summary)"
    read -r rm rl rh <<< "$(ratios_of "$a" "$b" "$c" | bench_summary)"
    printf '  %-28s %-10s %5.2f x   (per round: median %.2f, %.2f-%.2f)\n' "$what" \
      "$(case $c in 3) echo "first card" ;; 5) echo "peak RSS" ;; *) echo "main CPU" ;; esac)" \
      "$(awk -v a="$ma" -v b="$mb" 'BEGIN {print a / b}')" \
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
