#!/usr/bin/env bash
# Run by CTest: the benchmark comparison (scripts/bench-compare.sh) on two stand-in
# benchmark programs whose times differ by known factors, so a ratio turned over or a
# median taken wrong shows; and the revision it compares with by default, on scratch git
# repositories (a documentation commit on top of main leaves it on the last change whose
# benchmarks can differ). Nothing is built.
#
#   BenchCompare.sh <scripts/bench-compare.sh>
set -euo pipefail
script=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL $*"
  failed=1
}

# -- The comparison on two stand-ins --------------------------------------------------
# Each stand-in writes, at its N-th run, the Google Benchmark JSON laid out for it as
# $work/NAME-N.json, and notes its name and the filter it was given.
standin() {
  cat > "$work/$1" <<EOF
#!/usr/bin/env bash
n=\$(( \$(cat "$work/$1.count" 2>/dev/null || echo 0) + 1 ))
echo "\$n" > "$work/$1.count"
echo "$1" >> "$work/order"
out=
for a; do
  case \$a in
    --benchmark_out=*) out=\${a#*=} ;;
    --benchmark_filter=*) echo "\${a#*=}" >> "$work/$1.filters" ;;
  esac
done
[ -n "\$out" ] || exit 3
cp "$work/$1-\$n.json" "\$out"
echo "console output of round \$n"
EOF
  chmod +x "$work/$1"
}
# One run's JSON: entries "NAME CPU REAL UNIT", an aggregate and an errored benchmark
# beside them that the table must leave out (the one that stopped named below it).
runjson() {
  local file=$1 first=1 name cpu real unit
  shift
  {
    echo '{"context": {}, "benchmarks": ['
    for entry in "$@"; do
      read -r name cpu real unit <<< "$entry"
      [ "$first" = 1 ] || echo ','
      first=0
      printf '{"name": "%s", "run_type": "iteration", "iterations": 10, "real_time": %s, "cpu_time": %s, "time_unit": "%s"}' \
        "$name" "$real" "$cpu" "$unit"
    done
    echo ', {"name": "BM_Slower_mean", "run_type": "aggregate", "real_time": 1, "cpu_time": 1, "time_unit": "us"}'
    echo ', {"name": "BM_Broken", "run_type": "iteration", "error_occurred": true, "error_message": "no pile to lay",'
    echo '   "real_time": 0, "cpu_time": 0, "time_unit": "us"}'
    echo ']}'
  } > "$file"
}
standin rev
standin now
# BM_Slower: twice as slow now (median of 2.0, 1.8, 2.6), four times in wall time;
# BM_Faster: half the time now; BM_Same (a fixed iteration count in its name): equal;
# BM_Gone only in REV, BM_New only now.
for r in 1 2 3; do
  runjson "$work/rev-$r.json" "BM_Slower 100 100 us" "BM_Faster 80 80 ns" "BM_Same/iterations:1 1000 1000 ms" "BM_Gone 5 5 us"
done
runjson "$work/now-1.json" "BM_Slower 200 400 us" "BM_Faster 40 40 ns" "BM_Same/iterations:1 1000 1000 ms" "BM_New 7 7 us"
runjson "$work/now-2.json" "BM_Slower 180 400 us" "BM_Faster 40 40 ns" "BM_Same/iterations:1 1000 1000 ms" "BM_New 7 7 us"
runjson "$work/now-3.json" "BM_Slower 260 400 us" "BM_Faster 40 40 ns" "BM_Same/iterations:1 1000 1000 ms" "BM_New 7 7 us"

compare() { # TIME; the comparison's output in $work/out
  rm -f "$work/order" "$work"/*.count "$work"/*.filters
  local status=0
  (cd "$work" && BENCH_REV="$work/rev" BENCH_NOW="$work/now" ROUNDS=3 TIME=$1 FILTER='^BM_' DIR="$work/cmp" \
    bash "$script") > "$work/out" 2>&1 || status=$?
  [ "$status" = 0 ] || { fail "TIME=$1: the comparison failed ($status): $(cat "$work/out")"; return 1; }
}
# The fields of a benchmark's row after its name: REV, now, unit, now/REV, least to most.
row() { awk -v n="$1" '$1 == n { $1 = ""; sub(/^ /, ""); print }' "$work/out"; }
expect_row() { # TIME, name, fields
  local got
  got=$(row "$2")
  [ "$got" = "$3" ] && echo "ok   TIME=$1 $2: $got" || fail "TIME=$1 $2: '$got', not '$3'"
}

if compare cpu; then
  expect_row cpu BM_Slower "100 200 us 2.000 1.80 to 2.60"
  expect_row cpu BM_Faster "80 40 ns 0.500 0.50 to 0.50"
  expect_row cpu BM_Same "1000 1000 ms 1.000 1.00 to 1.00"
  expect_row cpu BM_Gone "- - us - only in REV"
  expect_row cpu BM_New "- - us - only now"
  for leftout in BM_Slower_mean BM_Broken 'BM_Same/iterations'; do
    ! grep -v '^ ' "$work/out" | grep -qF "$leftout" || fail "the table shows $leftout"
  done
  grep -qx "  BM_Broken (REV and now): no pile to lay" "$work/out" ||
    fail "the benchmark that stopped is not named with its reason: $(cat "$work/out")"
  grep -qF "3 benchmarks; geometric mean of now/REV 1.000, least 0.500, most 2.000" "$work/out" ||
    fail "the summary: $(tail -1 "$work/out")"
  grep -qx "REV: the program $work/rev" "$work/out" && grep -qx "now: the program $work/now" "$work/out" ||
    fail "the table does not name the two programs: $(cat "$work/out")"
  # REV first in odd rounds, the work tree first in even ones: a drift falls on both alike.
  order=$(tr '\n' ' ' < "$work/order")
  [ "$order" = "rev now now rev rev now " ] && echo "ok   rounds in turn: $order" || fail "rounds in the order $order"
  [ "$(sort -u "$work/rev.filters" "$work/now.filters")" = '^BM_' ] || fail "the filter given: $(cat "$work"/*.filters)"
fi
if compare real; then
  expect_row real BM_Slower "100 400 us 4.000 4.00 to 4.00"
fi

# A program that fails stops the comparison and names its output.
printf '#!/bin/sh\necho broken\nexit 1\n' > "$work/broken"
chmod +x "$work/broken"
status=0
out=$(cd "$work" && BENCH_REV="$work/rev" BENCH_NOW="$work/broken" ROUNDS=1 DIR="$work/cmp" bash "$script" 2>&1) || status=$?
[ "$status" != 0 ] && grep -q "$work/broken failed, see .*current-1.txt" <<< "$out" &&
  echo "ok   a failing program stops it" || fail "a failing program ($status): $out"

# -- The revision compared with by default -------------------------------------------
export GIT_AUTHOR_NAME=Dev GIT_AUTHOR_EMAIL=dev@example.org GIT_COMMITTER_NAME=Dev GIT_COMMITTER_EMAIL=dev@example.org
export GIT_CONFIG_NOSYSTEM=1 HOME=$work
repo=$work/repo
git init -q -b main "$repo"
mkdir -p "$repo/scripts"
cp "$script" "$repo/scripts/bench-compare.sh"
g() { git -C "$repo" "$@"; }
commit() { # message, then files to write
  local msg=$1 f
  shift
  for f in "$@"; do
    mkdir -p "$repo/$(dirname "$f")"
    echo "$msg" >> "$repo/$f"
  done
  g add -A
  g commit -q -m "$msg"
  g rev-parse --short HEAD
}
which_rev() { # expected REV (short hash), patterns its reasons must match ("!" before one:
  # must not match); run on HEAD
  local want=$1 out status=0
  shift
  out=$(bash "$repo/scripts/bench-compare.sh" --which 2>&1) || status=$?
  local bad=0 p
  [ "$status" = 0 ] || { fail "$(g log -1 --format=%s): --which failed ($status): $out"; return; }
  [[ $(head -1 <<< "$out") == "REV: $want "* ]] || { fail "$(g log -1 --format=%s): REV is not $want: $out"; bad=1; }
  for p in "$@"; do
    if [ "${p:0:1}" = "!" ]; then
      ! grep -qE -- "${p:1}" <<< "$out" || { fail "$(g log -1 --format=%s): says '${p:1}': $out"; bad=1; }
    else
      grep -qE -- "$p" <<< "$out" || { fail "$(g log -1 --format=%s): does not say '$p': $out"; bad=1; }
    fi
  done
  [ "$bad" = 1 ] || echo "ok   on '$(g log -1 --format=%s)': $(head -1 <<< "$out")"
}

commit "The first deal" cardtable/Deal.cpp README.md > /dev/null
commit "A faster deal" cardtable/Deal.cpp > /dev/null
g checkout -q -b feature
commit "A game's own check" games/Check.cpp > /dev/null
g checkout -q main
beforeMerge=$(commit "Developers' page: the check" docs/DEVELOPING.md)
g merge -q --no-ff feature -m "Merge branch 'feature'"
merge=$(g rev-parse --short HEAD)
commit "Developers' page: more" docs/DEVELOPING.md > /dev/null
commit "A test of the check" tests/games/CheckTest.cpp > /dev/null
commit "The comparison's note" scripts/notes.sh > /dev/null
notes=$(commit "Notes on the sounds" resources/README.md)
# A merge whose benchmarks can differ, then pages, tests, scripts and notes: the main
# before the merge (its first parent, not HEAD~1).
which_rev "$beforeMerge" "the main before the newest commit that changed what the benchmark program is built from" \
  "^     $merge Merge branch 'feature'" "the 4 commits after it changed only"
# A commit on main that changes a benchmark: the main before it.
bench=$(commit "A benchmark of the check" bench/bench_check.cpp)
which_rev "$notes" "^     $bench A benchmark of the check$"
! bash "$repo/scripts/bench-compare.sh" --which 2>&1 | grep -q "commits after it" || fail "commits after the newest change counted"
# A branch with no commit of its own is main as it stands.
g checkout -q -b fresh
which_rev "$notes" "^     $bench "
# A branch: the commit it left main at; a branch of pages only is told nothing differs.
g checkout -q -b topic main
commit "The check, once more" games/Check.cpp > /dev/null
which_rev "$bench" "the commit this branch left main at" "!nothing the benchmark program"
g checkout -q -b pages main
commit "Developers' page: the topic" docs/DEVELOPING.md > /dev/null
which_rev "$bench" "the commit this branch left main at" \
  "nothing the benchmark program is built from differs between REV and the work tree"
# With only origin/main, the branch point is taken from it.
g checkout -q topic
g update-ref refs/remotes/origin/main main
g branch -q -D main fresh pages
which_rev "$bench" "the commit this branch left origin/main at"
g branch -q main origin/main
# A repository where only the first commit made what the benchmarks build: REV must be named.
repo=$work/young
git init -q -b main "$repo"
mkdir -p "$repo/scripts"
cp "$script" "$repo/scripts/bench-compare.sh"
commit "The first deal" cardtable/Deal.cpp > /dev/null
commit "Developers' page" docs/DEVELOPING.md > /dev/null
status=0
out=$(bash "$repo/scripts/bench-compare.sh" --which 2>&1) || status=$?
[ "$status" = 2 ] && grep -q "only the first commit, .* The first deal, changed .*; name the revision" <<< "$out" &&
  echo "ok   a young repository asks for the revision" || fail "a young repository ($status): $out"

# A subject too long for its line is cut after a whole word and says so; one that fits
# is shown whole. Each case: the subject, then what the line shows of it.
repo=$work/words
git init -q -b main "$repo"
mkdir -p "$repo/scripts"
cp "$script" "$repo/scripts/bench-compare.sh"
printf '#!/usr/bin/env bash\nexit 0\n' > "$repo/scripts/deps.sh"
chmod +x "$repo/scripts/deps.sh"
first=$(commit "The first deal" cardtable/Deal.cpp)
commit "A deal to be named" cardtable/Deal.cpp > /dev/null
pages=$(commit "Developers' page: the deal" docs/DEVELOPING.md)
while IFS='|' read -r subject shown; do
  g checkout -q HEAD~1
  g commit -q --amend -m "$subject"
  named=$(g rev-parse --short HEAD)
  g cherry-pick "$pages" > /dev/null
  g branch -q -f main HEAD
  g checkout -q main
  which_rev "$first" "^     $named $shown\$"
done <<'CASES'
The deal lays all the cards of both packs face up, all in one go|The deal lays all the cards of both packs face up, all in one go
The deal lays all the cards of both packs face up, all in one go and then turns the stock|The deal lays all the cards of both packs face up, all in one go ...
The deal lays all the cards of both packs face up at once, without waiting|The deal lays all the cards of both packs face up at once, ...
CASES
# One page after the newest change is one commit, not "the 1 commits".
which_rev "$first" "the commit after it changed only the developers' pages" "!1 commits"
pages=$(g rev-parse --short HEAD)

# On main, changes not committed yet to what the benchmark program is built from (a file
# changed, a file new) are compared alone, with HEAD; a page changed leaves the rule as
# it is; on a branch they are compared with its commits, and said to be.
echo "one change more" >> "$repo/cardtable/Deal.cpp"
which_rev "$pages" "HEAD: the work tree holds changes not committed yet" "!nothing the benchmark program"
g checkout -q -- cardtable/Deal.cpp
mkdir -p "$repo/bench" && echo "a new benchmark" > "$repo/bench/bench_new.cpp"
which_rev "$pages" "HEAD: the work tree holds changes not committed yet" "!nothing the benchmark program"
rm -r "$repo/bench"
echo "one line more" >> "$repo/docs/DEVELOPING.md"
which_rev "$first" "the main before the newest commit" "!not committed yet"
g checkout -q -- docs/DEVELOPING.md
g checkout -q -b side
commit "The deal on the side" cardtable/Deal.cpp > /dev/null
echo "one change more" >> "$repo/cardtable/Deal.cpp"
which_rev "$pages" "the commit this branch left main at" "changes not committed yet are compared too"
g checkout -q -- cardtable/Deal.cpp
g checkout -q main

# JOBS: the compile jobs of both builds (every core unless given); a JOBS that is no
# number of jobs is refused before anything is checked out or built. A stand-in cmake
# notes its builds and leaves a stand-in benchmark program where the build goes.
mkdir -p "$work/tools"
cat > "$work/tools/cmake" <<STANDIN
#!/usr/bin/env bash
if [ "\$1" = --build ]; then
  echo "\$*" >> "$work/builds"
  mkdir -p "\$2/bin"
  cp "$work/one-round" "\$2/bin/orv_bench"
fi
STANDIN
cat > "$work/one-round" <<STANDIN
#!/usr/bin/env bash
for a; do case \$a in --benchmark_out=*) cp "$work/rev-1.json" "\${a#*=}" ;; esac; done
STANDIN
chmod +x "$work/tools/cmake" "$work/one-round"
build_with() { # JOBS ("-" for none); the output in $work/out, the builds in $work/builds
  rm -rf "$work/builds" "$work/wcmp"
  g worktree prune
  local set=(-u JOBS) status=0
  [ "$1" = - ] || set=(JOBS="$1")
  (cd "$repo" && env "${set[@]}" PATH="$work/tools:$PATH" ROUNDS=1 FILTER='^BM_' DIR="$work/wcmp" \
    bash scripts/bench-compare.sh) > "$work/out" 2>&1 || status=$?
  return "$status"
}
for jobs in - 3; do
  want=$jobs
  [ "$jobs" != - ] || want=$(nproc)
  if ! build_with "$jobs"; then
    fail "JOBS=$jobs: the comparison failed: $(cat "$work/out")"
  elif [ "$(grep -c -- "--parallel $want --target orv_bench\$" "$work/builds")" = 2 ] &&
       [ "$(wc -l < "$work/builds")" = 2 ] && [ "$(row BM_Slower)" = "100 100 us 1.000 1.00 to 1.00" ]; then
    echo "ok   JOBS=$jobs: both builds run $want compile jobs, and their programs compared"
  else
    fail "JOBS=$jobs: the builds were not both of $want jobs: $(cat "$work/builds" "$work/out")"
  fi
done
for jobs in 0 many 2.5; do
  status=0
  build_with "$jobs" || status=$?
  if [ "$status" = 2 ] && [ ! -e "$work/builds" ] && [ ! -e "$work/wcmp" ] &&
     grep -q "JOBS is '$jobs'; it must be a whole number of jobs, 1 or more" "$work/out"; then
    echo "ok   JOBS='$jobs' refused before anything was built, and said why"
  else
    fail "JOBS='$jobs' ($status): $(cat "$work/out" "$work/builds" 2>/dev/null)"
  fi
done
exit "$failed"
