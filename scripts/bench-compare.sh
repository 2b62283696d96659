#!/usr/bin/env bash
# Compares the speed of the work tree with an earlier revision: the benchmarks of the
# heavy sweeps and the hot paths, both programs run in turn from one run, the ratio of
# each benchmark's time now to its time then.
#
#   scripts/bench-compare.sh [REV]
#   scripts/bench-compare.sh --which [REV]    the revision it would compare with and why;
#                                             nothing is built
#
# REV defaults to the previous main: on a branch, the commit it left main at (its merge
# base with main, or origin/main in a clone that has no local main); on main itself, the
# main before the newest commit that changed what the benchmark program is built from
# (any file but the developers' pages, the tests, the scripts and the notes in .md):
# the parent of that commit, its first parent where it is a merge. A documentation
# commit or a new test on top of main thus leaves the comparison on the last change
# whose benchmarks can differ. On main with changes not committed yet to what the
# benchmark program is built from, REV is HEAD: the changes alone are compared, not
# mixed with the last commit's. The script says which revision it took and why. REV is
# checked out into a git worktree of its own, so the work tree is left as it is, and
# built there; the worktree stays for the next run (`git worktree remove --force
# $DIR/rev-src` ends it).
#
# Both are built at Release, the tests left out, only the benchmark program
# (orv_bench): REV in $DIR/rev (its sources in $DIR/rev-src), the work tree, with any
# change not committed yet, in $DIR/current. A second run builds only what changed.
# Then the two programs run in turn, ROUNDS rounds (REV first in odd rounds, the work
# tree first in even ones, so a drift of the machine's load falls on both alike), each
# run writing Google Benchmark's JSON to $DIR/results. The table gives per benchmark the
# median of its CPU time per iteration over the rounds for each, and the median of the
# rounds' ratios now/REV with their least and most (above 1: slower now). CPU time moves
# less than wall time with what else runs on the machine; TIME=real takes wall time.
#
#   ROUNDS     rounds (default 5); more rounds, steadier medians
#   MIN_TIME   Google Benchmark's least run time of each benchmark, seconds (default 0.2)
#   FILTER     the benchmarks, a --benchmark_filter regex (default: the heavy sweeps and
#              the hot paths, below)
#   TIME       cpu (default) or real
#   DIR        the folder of the builds and results (default: build-bench-compare)
#   JOBS       compile jobs (default: every core); a JOBS that is not a whole number of
#              1 or more is refused before anything is built or run
#   BENCH_REV, BENCH_NOW
#              two benchmark programs to compare as they are, REV's and the one of now:
#              nothing is checked out or built (the test command's check of this script
#              compares two stand-ins whose times differ by a known factor)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
rounds=${ROUNDS:-5}
min_time=${MIN_TIME:-0.2}
time_kind=${TIME:-cpu}
dir=${DIR:-build-bench-compare}
jobs=${JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "bench-compare: JOBS is '$jobs'; it must be a whole number of jobs, 1 or more" >&2; exit 2; }
# The heavy sweeps: the move search over every variation, every rules page generated.
# The hot paths: a deal of each family, the stuck check, the move search and the
# demonstration's choice on a mid-game position, automatic play, a move and its undo,
# the board's full repaint and a drag's repaint.
filter=${FILTER:-'^BM_(MoveSearchSurvey|HelpGenerateAllRulesPages|NewGame|CheckStuck|MoveSearchMidGame|DemoMoveChoiceMidGame|AutoPlay|DealWithMoveCardAndUndoAll|FullRepaint|DragFrameRepaint)'}

case "$time_kind" in cpu | real) ;; *) echo "bench-compare: TIME is cpu or real, not $time_kind" >&2; exit 2 ;; esac
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "bench-compare: ROUNDS is a number of rounds, not $rounds" >&2; exit 2; }

which_only=0
if [ "${1:-}" = --which ]; then
  which_only=1
  shift
fi
if [ $# -gt 1 ] || [[ ${1:-} == -* ]]; then
  echo "usage: scripts/bench-compare.sh [--which] [REV]" >&2
  exit 2
fi

# What the benchmark program is built from: every file but these, which no build of it reads.
built_from=(. ':(exclude)docs' ':(exclude)tests' ':(exclude)scripts' ':(exclude).ci' ':(exclude).gitignore'
            ':(exclude,glob)**/*.md')
# A commit's hash and subject on one line: a subject too long for it is cut after its
# last whole word that fits, and says so.
short() {
  local s
  s=$(git log -1 --format='%h %s' "$1")
  if [ ${#s} -gt 72 ]; then
    s=${s:0:73}
    s="${s% *} ..."
  fi
  printf '%s\n' "$s"
}

if [ -n "${BENCH_REV:-}${BENCH_NOW:-}" ]; then
  [ -n "${BENCH_REV:-}" ] && [ -n "${BENCH_NOW:-}" ] ||
    { echo "bench-compare: BENCH_REV and BENCH_NOW go together, the two programs compared" >&2; exit 2; }
  [ $# -eq 0 ] || { echo "bench-compare: BENCH_REV and BENCH_NOW are compared as they are; no REV is built" >&2; exit 2; }
  for p in "$BENCH_REV" "$BENCH_NOW"; do
    [ -x "$p" ] || { echo "bench-compare: $p is no program" >&2; exit 2; }
  done
  rev_name="the program $BENCH_REV"
  why=("as BENCH_REV names it, beside BENCH_NOW's $BENCH_NOW")
elif [ $# -eq 1 ]; then
  rev=$1
  why=("as named")
else
  mainline=
  for m in main origin/main; do
    git rev-parse -q --verify "$m^{commit}" >/dev/null && { mainline=$m; break; }
  done
  [ -n "$mainline" ] || { echo "bench-compare: no main nor origin/main here; name the revision" >&2; exit 2; }
  base=$(git merge-base HEAD "$mainline")
  # Changes not committed yet to what the benchmark program is built from (new files too).
  uncommitted=$(git status --porcelain --untracked-files=all -- "${built_from[@]}")
  if [ "$base" != "$(git rev-parse HEAD)" ]; then
    rev=$base
    why=("the commit this branch left $mainline at")
    [ -z "$uncommitted" ] || why+=("(the work tree's changes not committed yet are compared too, with the branch's commits)")
  elif [ -n "$uncommitted" ]; then
    # On main with changes not committed yet: those changes are what is being measured,
    # so the last commit's own change stays out of the comparison.
    rev=HEAD
    why=("HEAD: the work tree holds changes not committed yet to what the benchmark program is built from,"
         "and they alone are compared (name a revision to compare with an earlier one)")
  else
    # On main (or a branch with no commit of its own): the main before the newest commit
    # whose benchmarks can differ; a merge is weighed against its first parent.
    changed=$(git log --first-parent -1 --format=%H HEAD -- "${built_from[@]}")
    [ -n "$changed" ] ||
      { echo "bench-compare: no commit here changed what the benchmark program is built from; name the revision" >&2; exit 2; }
    git rev-parse -q --verify "$changed^1^{commit}" >/dev/null ||
      { echo "bench-compare: only the first commit, $(short "$changed"), changed what the benchmark program is built from; name the revision" >&2; exit 2; }
    rev=$changed^1
    why=("the main before the newest commit that changed what the benchmark program is built from:" "$(short "$changed")")
    since=$(git rev-list --first-parent --count "$changed..HEAD")
    if [ "$since" -eq 1 ]; then
      why+=("(the commit after it changed only the developers' pages, tests or scripts)")
    elif [ "$since" -gt 1 ]; then
      why+=("(the $since commits after it changed only the developers' pages, tests or scripts)")
    fi
  fi
fi
if [ -z "${BENCH_REV:-}" ]; then
  rev_id=$(git rev-parse -q --verify "$rev^{commit}") || { echo "bench-compare: $rev names no commit" >&2; exit 2; }
  rev_name=$(short "$rev_id")
fi
echo "REV: $rev_name"
printf '     %s\n' "${why[@]}"
if [ -z "${BENCH_REV:-}" ] && git diff --quiet "$rev_id" -- "${built_from[@]}" &&
   [ -z "$(git ls-files --others --exclude-standard -- "${built_from[@]}")" ]; then
  echo "     (nothing the benchmark program is built from differs between REV and the work tree)"
fi
[ "$which_only" -eq 0 ] || exit 0

mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
if [ -n "${BENCH_REV:-}" ]; then
  rev_bench=$BENCH_REV
  now_bench=$BENCH_NOW
else
  scripts/deps.sh

  # The revision's sources: a worktree of this repository, moved to the revision when it
  # is there already.
  src=$dir/rev-src
  if [ -e "$src/.git" ]; then
    git -C "$src" checkout -q --detach "$rev_id"
  else
    git worktree prune
    git worktree add -q --detach "$src" "$rev_id"
  fi

  build_bench() { # source folder, build folder
    local gen=()
    command -v ninja >/dev/null && gen=(-G Ninja)
    if [ ! -f "$2/CMakeCache.txt" ]; then
      cmake -S "$1" -B "$2" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCH=ON >/dev/null
    fi
    cmake --build "$2" --parallel "$jobs" --target orv_bench
    [ -x "$2/bin/orv_bench" ] || { echo "bench-compare: $2 made no bin/orv_bench" >&2; exit 1; }
  }
  echo "== building $rev_name in $dir/rev"
  build_bench "$src" "$dir/rev"
  echo "== building the work tree in $dir/current"
  build_bench "$top" "$dir/current"
  rev_bench=$dir/rev/bin/orv_bench
  now_bench=$dir/current/bin/orv_bench
fi

results=$dir/results
rm -rf "$results"
mkdir -p "$results"
export QT_QPA_PLATFORM=offscreen
run() { # which, round
  local program=$rev_bench
  [ "$1" = rev ] || program=$now_bench
  echo "   round $2: $1"
  "$program" --benchmark_filter="$filter" --benchmark_min_time="$min_time" \
    --benchmark_out="$results/$1-$2.json" --benchmark_out_format=json > "$results/$1-$2.txt" 2>&1 ||
    { echo "bench-compare: $program failed, see $results/$1-$2.txt" >&2; exit 1; }
}
start=$SECONDS
for ((r = 1; r <= rounds; r++)); do
  if ((r % 2)); then run rev "$r"; run current "$r"; else run current "$r"; run rev "$r"; fi
done
echo "== $rounds rounds in $((SECONDS - start)) s"

now_name="the work tree"
[ -z "${BENCH_NOW:-}" ] || now_name="the program $BENCH_NOW"
python3 - "$results" "$rounds" "$time_kind" "$rev_name" "$now_name" <<'PY'
import json, re, statistics, sys

results, rounds, kind, rev_name, now_name = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
key = kind + "_time"
times = {"rev": {}, "current": {}}
units, order = {}, []
stopped = {}  # a benchmark that stopped with an error: by whom, and why
for which in times:
    for r in range(1, rounds + 1):
        with open(f"{results}/{which}-{r}.json") as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type", "iteration") != "iteration":
                    continue
                # A fixed iteration count is part of the name; the time is per iteration either way.
                name = re.sub(r"/iterations:[0-9]+", "", b["name"])
                if b.get("error_occurred"):
                    stopped.setdefault(name, {})[which] = b.get("error_message", "")
                    continue
                if name not in units:
                    units[name] = b.get("time_unit", "ns")
                    order.append(name)
                times[which].setdefault(name, {})[r] = b[key]

print(f"\nREV: {rev_name}\nnow: {now_name}\n{kind.upper()} time per iteration, the median of {rounds} rounds; now/REV, the median of the rounds' ratios\n")
rows = []
for name in order:
    a, b = times["rev"].get(name, {}), times["current"].get(name, {})
    both = [r for r in a if r in b and a[r] > 0]
    if not both:
        rows.append((name, "-", "-", units[name], "-", "only in REV" if a else "only now"))
        continue
    ratios = sorted(b[r] / a[r] for r in both)
    rows.append((name, f"{statistics.median(a[r] for r in both):.4g}", f"{statistics.median(b[r] for r in both):.4g}",
                 units[name], f"{statistics.median(ratios):.3f}", f"{ratios[0]:.2f} to {ratios[-1]:.2f}"))
head = ("benchmark", "REV", "now", "unit", "now/REV", "rounds' ratios")
widths = [max(len(str(row[i])) for row in rows + [head]) for i in range(len(head))]
line = lambda row: "  ".join(str(c).ljust(w) if i in (0, 3, 5) else str(c).rjust(w) for i, (c, w) in enumerate(zip(row, widths)))
print(line(head))
print("  ".join("-" * w for w in widths))
for row in rows:
    print(line(row))
medians = [float(row[4]) for row in rows if row[4] != "-"]
if medians:
    print(f"\n{len(medians)} benchmarks; geometric mean of now/REV {statistics.geometric_mean(medians):.3f}, "
          f"least {min(medians):.3f}, most {max(medians):.3f}")
# A benchmark that stops (a file it needs not found, a position that no longer fits) is
# named, so that it does not leave the comparison unseen.
if stopped:
    print("\nStopped with an error, in rounds left out of the table:")
    for name, by in stopped.items():
        who = " and ".join(w for w, label in (("REV", "rev"), ("now", "current")) if label in by)
        why = "; ".join(sorted({m for m in by.values() if m}))
        print(f"  {name} ({who})" + (f": {why}" if why else ""))
PY
