# What the benchmarks share (sourced by startup_bench.sh, first_use_bench.sh, idle_bench.sh
# and the scripts they run under Xvfb).

# The programs named (default: this tree's build), made absolute, into the array
# "programs"; a missing one ends the script.
bench_programs() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  [ $# -gt 0 ] || set -- "$here/build/bin/orv"
  programs=()
  local p
  for p in "$@"; do
    p=$(readlink -f "$p")
    [ -x "$p" ] || { echo "no program at $p (build it first)" >&2; exit 1; }
    programs+=("$p")
  done
}

# The folder of the build whose tool $1 a benchmark uses: beside the last program named,
# else this tree's build.
bench_tool_folder() {
  local bin here
  bin=$(dirname "${programs[-1]}")
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  [ -x "$bin/$1" ] || bin=$here/build/bin
  echo "$bin"
}

# Ends the benchmark when Tool is not in the folder Bin (a build's bin/), saying why its
# build folder lacks it and what makes it: a build folder configured without the
# benchmarks, or before what the tool needs was installed (the X11 headers of the
# watchers: that folder then has no such target until it is configured again), or one
# that has the target and has only not built it yet. The targets are read off the
# build's list of them (Ninja's "name: rule", Make's "... name"), not off what a
# configure the listing sets off prints, which names the tools it leaves out.
bench_need_tool() {
  local tool=$1 bin=$2 build cache
  [ -x "$bin/$tool" ] && return 0
  build=$(dirname "$bin")
  cache=$build/CMakeCache.txt
  if [ ! -f "$cache" ]; then
    echo "no $bin/$tool, and $build is no build folder to build it in" >&2
  elif grep -qiE '^ORV_BUILD_BENCH:BOOL=(OFF|0|NO|N|FALSE)$' "$cache"; then
    echo "no $bin/$tool: $build was configured without the benchmarks (ORV_BUILD_BENCH=OFF); configure it with" >&2
    echo "them and build it: BUILD_DIR=$build TARGETS=$tool scripts/build.sh -DORV_BUILD_BENCH=ON" >&2
  elif cmake --build "$build" --target help 2>/dev/null | grep -qE "^(\.\.\. )?$tool(:|\$)"; then
    echo "no $bin/$tool: build it: cmake --build $build --target $tool" >&2
  else
    local needs="what it needs"
    case $tool in
      orv_firstcard | orv_idlewatch) needs="the X11 headers of Xext and DAMAGE (scripts/deps.sh --with-bench installs them)" ;;
      orv_bench) needs="Google Benchmark (libbenchmark-dev; scripts/deps.sh installs it)" ;;
    esac
    echo "no $bin/$tool: $build has no such target, as it was configured without $needs;" >&2
    echo "once that is installed, configure the folder again and build it: cmake $build && cmake --build $build --target $tool" >&2
  fi
  exit 1
}

# The tools every benchmark needs, and a scratch folder "work" removed at the end.
bench_setup() {
  local tool
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps.sh --with-bench)" >&2; exit 1; }
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# A fresh private home for one start: settings (Klondike, no questions; Extra adds
# lines), data folder and lock folder of its own.
bench_home() {
  local d=$1 extra=${2:-}
  rm -rf "$d"
  mkdir -p "$d/config/Kestro Duziz" "$d/data" "$d/tmp"
  printf '[Duziz]\nGame=108\nRunMaximized=0\nConfirm_On_Exit=0\nConfirm_New_Game=0\nTipShowAtStartup=0\n%b' "$extra" \
    > "$d/config/Kestro Duziz/Duziz.ini"
}

# A home for one measured start, with the seed's statistics (no first-run question);
# Extra adds settings lines.
bench_run_home() {
  bench_home "$1" "${3:-}"
  cp "$2/data/orvstat.dat" "$1/data/"
}

# N scratch files as a write killed half-way leaves them (the writer's names: the
# record's name, "orv-scratch-" and six base-36 digits), spread over the record files
# of the data folder and the settings file, each the size of the statistics file.
bench_leftovers() {
  local d=$1 n=$2 k
  local names=(orvstat.dat orvlog.dat asg.lpg custgame.dat custstat.dat orvcust.dat)
  for k in $(seq "$n"); do
    if [ $((k % 5)) -eq 0 ]; then
      cp "$d/data/orvstat.dat" "$d/config/Kestro Duziz/Duziz.ini.orv-scratch-$(printf '%06d' "$k")"
    else
      cp "$d/data/orvstat.dat" "$d/data/${names[$((k % ${#names[@]}))]}.orv-scratch-$(printf '%06d' "$k")"
    fi
  done
}

# The environment that points a program at a home.
bench_env() {
  echo HOME="$1" XDG_CONFIG_HOME="$1/config" ORV_DATA_DIR="$1/data" TMPDIR="$1/tmp"
}

# Under the running X server: a statistics file and a saved Klondike game (copied to
# Game), made by Program itself in the home Seed. A first start answers the name
# question, gets Klondike dealt, turns the stock and closes with "Save_On_Exit" on, which
# keeps the game. A busy machine can miss a key: a few tries.
bench_seed() {
  local program=$1 seed=$2 game=$3 pid try
  for try in 1 2 3 4 5; do
    bench_home "$seed" 'Save_On_Exit=1\n'
    env $(bench_env "$seed") ORV_DEAL_AT_START=1 "$program" >/dev/null 2>&1 &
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
    # The click on the stock waits for the splash to go: before, the board may not take it.
    for _ in $(seq 60); do
      [ "$(xdotool search --onlyvisible --class orv 2>/dev/null | wc -l)" -le 1 ] && break
      sleep 0.1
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
    if [ -s "$seed/data/orvstat.dat" ] && [ -s "$seed/data/asg.lpg" ]; then
      cp "$seed/data/asg.lpg" "$game"
      return 0
    fi
  done
  echo "could not make a statistics file and a saved game with $program" >&2
  exit 1
}

# Median, lowest and highest of numbers, one a line.
bench_summary() {
  sort -g | awk '{v[NR] = $1} END {if (NR == 0) exit; m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR]}'
}

# Build A against the first (build 0), round by round, over column C of "build value..."
# lines on stdin: the ratios of the rounds where the first build had something, one a
# line (nothing where it never had).
bench_ratios() {
  awk -v a="$1" -v c="$2" '$1 == 0 {x[++n0] = $c} $1 == a {y[++na] = $c}
    END {for (i = 1; i <= n0 && i <= na; ++i) if (x[i] > 0) printf "%.4f\n", y[i] / x[i]}'
}

# The rounds in $results ("build value value ..." a line, builds numbered from 0 as in
# $programs) as a table: per build the median (lowest-highest) of each column, then each
# later build against the first, the median (lowest-highest) of its round-by-round
# ratios ("-" where the first build never had anything). $1: the column width; $2, $3:
# the printf formats of a median and of a ratio (three numbers each); then a title a
# column.
bench_table() {
  local width=$1 median=$2 ratio=$3
  shift 3
  local columns=$# j c line
  line=$(printf '  %-10s' "")
  for title in "$@"; do line+=$(printf " %-${width}s" "$title"); done
  echo "$line"
  for j in "${!programs[@]}"; do
    line=$(printf '  %-10s' "program $((j + 1))")
    for c in $(seq 2 $((columns + 1))); do
      line+=$(printf " %-${width}s" "$(awk -v j="$j" -v c="$c" '$1 == j {print $c}' <<< "$results" | bench_summary |
        awk -v f="$median" '{printf f, $1, $2, $3}')")
    done
    echo "$line ${programs[$j]}"
  done
  for j in $(seq 1 $((${#programs[@]} - 1))); do
    line=$(printf '  %-10s' "$((j + 1)) / 1")
    for c in $(seq 2 $((columns + 1))); do
      line+=$(printf " %-${width}s" "$(bench_ratios "$j" "$c" <<< "$results" | bench_summary |
        awk -v f="$ratio" 'NF {printf f, $1, $2, $3} !NF {printf "-"}')")
    done
    echo "$line"
  done
}
